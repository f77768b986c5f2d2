#pragma once
// What a user does on a screen, done the user's way: the field taken with the
// focus, typed into and left, a code picked from its list, a button pressed.
// Whatever a screen runs on entering, typing into or leaving a field runs as
// it does for the user, and what leaving queues runs before the test reads.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "tests/support/ClicTrasTeclear.h"

namespace kestro::test {

// The windows a closed screen leaves to be deleted, deleted.
inline void borraPendientes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The focus leaves the field as Tab or a click elsewhere takes it away; what
// the field's leaving queued then runs.
inline void Deja(QWidget* pcCampo) {
    ASSERT_NE(pcCampo, nullptr);
    ASSERT_TRUE(pcCampo->hasFocus())
        << "no user reaches " << pcCampo->objectName().toStdString() << "("
        << pcCampo->property("Index").toInt() << "): it never took the focus";
    pcCampo->clearFocus();
    QCoreApplication::processEvents();
}

// The field taken, its text replaced by what is typed, and left.
inline void Teclea_Y_Deja(QLineEdit* pcCampo, const QString& psTexto) {
    ASSERT_NE(pcCampo, nullptr);
    ASSERT_FALSE(pcCampo->isReadOnly())
        << "no user types into " << pcCampo->objectName().toStdString() << "("
        << pcCampo->property("Index").toInt() << "): the screen locks it";
    Teclea(pcCampo, psTexto);
    Deja(pcCampo);
}

// The list's entry for a code ("02" picks "02 - ..."), as the user picks it.
inline void Elige(QComboBox* pcLista, const QString& psCodigo) {
    ASSERT_NE(pcLista, nullptr);
    for (int i = 0; i < pcLista->count(); ++i) {
        const QString entrada = pcLista->itemText(i);
        if (!entrada.startsWith(psCodigo)) continue;
        // "1" is not the code of "12 - ...".
        if (entrada.size() > psCodigo.size() && entrada.at(psCodigo.size()).isLetterOrNumber())
            continue;
        pcLista->setCurrentIndex(i);
        return;
    }
    ADD_FAILURE() << "no entry for " << psCodigo.toStdString() << " in "
                  << pcLista->objectName().toStdString() << "("
                  << pcLista->property("Index").toInt() << ")";
}

// The button pressed; a screen the press closed is gone when the test reads on.
inline void Pulsa(QAbstractButton* pcBoton) {
    ASSERT_NE(pcBoton, nullptr);
    pcBoton->click();
    borraPendientes();
}

}  // namespace kestro::test
