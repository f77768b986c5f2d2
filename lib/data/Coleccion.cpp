/*
 * Gives access by position, counted from 1, to the items of a column entry and to the entries of a
 * record, and finds an entry by name. A position outside the range throws a ProviderError instead
 * of reaching past the vector.
 */
#include "lib/data/Coleccion.h"

#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"

namespace {
[[noreturn]] void fueraDeRango() {
    throw kestro::data::ProviderError(kestro::data::errors::SubscriptOutOfRange,
                                      kestro::data::errortexts::subscriptOutOfRange());
}
}  // namespace

T_Campo::T_Campo(const QString& nombre, const kestro::Value& valor, const kestro::Value& obliga,
                 const kestro::Value& tipo)
    : items_{kestro::Value(nombre), valor, obliga, tipo} {}

const kestro::Value& T_Campo::Item(int position) const {
    // With four items, positions 1 to 4 map to indexes 0 to 3, while 0 and 5 throw. A default-made
    // entry has no items, so any position throws.
    if (position < 1 || position > Count()) fueraDeRango();
    return items_[size_t(position - 1)];
}

kestro::Value& T_Campo::Item(int position) {
    if (position < 1 || position > Count()) fueraDeRango();
    return items_[size_t(position - 1)];
}

const T_Campo& T_Registro::Campo(int position) const {
    if (position < 1 || position > Count()) fueraDeRango();
    return campos_[size_t(position - 1)];
}

T_Campo& T_Registro::Campo(int position) {
    if (position < 1 || position > Count()) fueraDeRango();
    return campos_[size_t(position - 1)];
}

T_Campo* T_Registro::Busca(const QString& nombre) {
    // Entries without items are skipped, since Nombre() would throw on them.
    for (T_Campo& c : campos_)
        if (c.Count() >= 1 && c.Nombre().compare(nombre, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const T_Campo* T_Registro::Busca(const QString& nombre) const {
    return const_cast<T_Registro*>(this)->Busca(nombre);
}
