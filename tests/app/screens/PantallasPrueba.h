#pragma once
// What the tests over every registered screen share: the state a user has
// reached when a screen opens (training screens on action 1 of entity B,
// insertion screens on project 1 of entity A, a participant chosen) and the
// name a fault gives a control.

#include <QString>
#include <QWidget>

#include "app/shell/ModVarCom.h"

namespace kestro::test {

inline void Estado_Pantalla(const QString& nombre) {
    const bool insercion = nombre.contains("LA", Qt::CaseSensitive);
    if (insercion) {
        vgsEntNIF = "A11111111";
        vgsEntDiscri = "000";
        vgsEntRazon = "Asociación Alfa";
        vgsPrograma = "FD";
        vgsAccPrograma = "FD";
        vgsAccSubtipo = "IL";
        vgiAccExpediente = 11;
        vgiAccId = 1;
        vgsAccNombre = "Itinerario norte";
        vgsBasePrograma = vgsBaseInsercion;
    } else {
        vgsEntNIF = "B22222222";
        vgsEntDiscri = "001";
        vgsEntRazon = "Beta Kooperatiba";
        vgsPrograma = "GV";
        vgsAccPrograma = "GV";
        vgsAccSubtipo = "GV";
        vgiAccExpediente = 31;
        vgiAccId = 1;
        vgsAccNombre = "Curso B";
        vgsBasePrograma = vgsBaseFormacion;
    }
    vgbHayFormacion = true;
    vgsModo = "A";
    vgsParDNI = "11111111";
    vgsParLetra = "H";
    vgsParNombre = "MARÍA";
    vgsParApe1 = "GARCÍA";
    vgsParApe2 = "ÑÚÑEZ";
}

// The control's name, index and containers as far as the screen.
inline QString Nombre_Control(const QWidget* w, const QWidget* pantalla) {
    QString n = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
    if (w->property("Index").isValid()) n += "(" + w->property("Index").toString() + ")";
    for (QWidget* p = w->parentWidget(); p && p != pantalla; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_"))
            n = p->objectName() +
                (p->property("Index").isValid() ? "(" + p->property("Index").toString() + ")"
                                                : QString()) +
                "/" + n;
    return n;
}

inline void Idioma_Pantalla(const char* letra) {
    vgsIdioma = letra;
    vgiNumIdioma = vgsIdioma == "E" ? 2 : 1;
}

}  // namespace kestro::test
