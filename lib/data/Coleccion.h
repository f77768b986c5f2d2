#pragma once
// The record collection in which the data-access class hands one record to a
// screen: item 1 the table name, item 2 the column entries, both by position.

#include <QString>
#include <memory>
#include <vector>

#include "platform/values/Value.h"

// One column entry of four items reached by position from 1: the column name,
// its value, the mandatory flag and the provider type code. As read, the flag
// is OBLIGA's yes/no (or the number 0) and the code a number; once a screen has
// gathered its controls, the flag is true/false and the code its decimal text.
class T_Campo {
  public:
    T_Campo() = default;
    T_Campo(const QString& nombre, const kestro::Value& valor, const kestro::Value& obliga,
            const kestro::Value& tipo);
    explicit T_Campo(std::vector<kestro::Value> items) : items_(std::move(items)) {}

    int Count() const { return int(items_.size()); }
    // Items by position from 1; error 9 (subscript out of range) past the end.
    const kestro::Value& Item(int position) const;
    kestro::Value& Item(int position);

    QString Nombre() const { return Item(1).toText(); }
    const kestro::Value& Valor() const { return Item(2); }
    kestro::Value& Valor() { return Item(2); }
    const kestro::Value& Obliga() const { return Item(3); }
    const kestro::Value& Tipo() const { return Item(4); }

  private:
    std::vector<kestro::Value> items_;
};

class T_Registro {
  public:
    T_Registro() = default;
    explicit T_Registro(const QString& tabla) : tabla_(tabla) {}

    const QString& Tabla() const { return tabla_; }  // item 1
    void setTabla(const QString& tabla) { tabla_ = tabla; }

    // Item 2: the entries in the order of the query's columns, from 1.
    int Count() const { return int(campos_.size()); }
    const T_Campo& Campo(int position) const;
    T_Campo& Campo(int position);
    void Add(T_Campo campo) { campos_.push_back(std::move(campo)); }
    // The first entry whose name equals nombre without regard to case; nullptr when none.
    T_Campo* Busca(const QString& nombre);
    const T_Campo* Busca(const QString& nombre) const;

    std::vector<T_Campo>& Campos() { return campos_; }
    const std::vector<T_Campo>& Campos() const { return campos_; }

  private:
    QString tabla_;
    std::vector<T_Campo> campos_;
};

// A collection is an object the screens hand around; none is an empty pointer.
using T_RegistroPtr = std::shared_ptr<T_Registro>;
