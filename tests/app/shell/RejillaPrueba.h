/*
 * Keeps one value per column, numbered from 1, and logs in orden_ the column of each write made
 * through Escribe_Fila, so a test can check order as well as content.
 */
#pragma once
// An action list row held in memory, recording what is written into it.

#include <vector>

#include "app/shell/ModFunci/RejillaAcciones.h"

class RejillaPrueba : public Rejilla_Acciones {
  public:
    RejillaPrueba(QString nombre, int columnas) : nombre_(std::move(nombre)), celdas_(columnas) {}
    QString Nombre() const override { return nombre_; }
    int Columnas() const override { return int(celdas_.size()); }
    kestro::Value Valor(int c) const override { return celdas_.at(c - 1); }
    void Escribe_Fila(const std::vector<std::pair<int, kestro::Value>>& v) override {
        for (const auto& [c, valor] : v) {
            orden_.push_back(c);
            celdas_.at(c - 1) = valor;
        }
    }
    // Sets up a starting value without leaving a trace in orden_.
    void Pon(int c, const kestro::Value& v) { celdas_.at(c - 1) = v; }

    QString nombre_;
    std::vector<kestro::Value> celdas_;
    std::vector<int> orden_;
};
