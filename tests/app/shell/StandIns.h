#pragma once
// Stand-in screens for the shell's tests: what the later screens expose to
// the main window, and nothing more.

#include <QLabel>
#include <QPushButton>
#include <map>

#include "app/shell/Pantalla.h"
#include "app/shell/Strings.h"

namespace kestro::test {

// A screen whose caption is text 49 of the language in force when it loads,
// with the label and button arrays the language switch re-captions.
class PantallaPrueba : public Pantalla {
    Q_OBJECT
  public:
    explicit PantallaPrueba(QWidget* parent = nullptr) : Pantalla(parent) {
        Titulo = new QLabel(Texto(49), this);
        Titulo->setObjectName("Titulo");
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18}) {
            auto* etiqueta = new QLabel(this);
            etiqueta->setObjectName("Etiqueta");
            etiqueta->setProperty("Index", i);
        }
        for (int i : {0, 3, 4, 5}) {
            auto* boton = new QPushButton(this);
            boton->setObjectName("Boton");
            boton->setProperty("Index", i);
        }
        ++creadas;
    }
    ~PantallaPrueba() override { ++destruidas; }

    void Form_Unload() override { ++descargas; }
    void Pon_Titulo(const QString& control, int indice, const QString& texto) override {
        if (control == "Entidades")
            columnas[indice] = texto;
        else
            Pantalla::Pon_Titulo(control, indice, texto);
    }

    QLabel* Titulo = nullptr;
    std::map<int, QString> columnas;  // captions given to the grid Entidades
    int recargas = 0;

    static inline int creadas = 0;
    static inline int destruidas = 0;
    static inline int descargas = 0;

  public slots:
    void pg_Cargar_Formulario() { ++recargas; }
};

}  // namespace kestro::test
