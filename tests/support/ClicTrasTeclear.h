#pragma once
// A user typing into a field and clicking a button straight away: the click
// into the field, the keys, then the button's press and release with nothing
// processed between them, as a touchpad tap gives them.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

namespace kestro::test {

inline void Teclea(QLineEdit* pcCampo, const QString& psTexto) {
    QWidget* ventana = pcCampo->window();
    ventana->activateWindow();
    QApplication::setActiveWindow(ventana);
    pcCampo->setFocus(Qt::MouseFocusReason);
    pcCampo->selectAll();
    QTest::keyClick(pcCampo, Qt::Key_Delete);
    for (const QChar letra : psTexto) {
        // A key of its own for what a plain keyboard has; the rest ("í", "ñ",
        // "€") come as their text, as a keyboard layout or a compose key gives them.
        if (letra.unicode() >= 0x20 && letra.unicode() < 0x7f)
            QTest::keyClick(pcCampo, char(letra.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, pcCampo, Qt::Key_unknown, QString(letra),
                                Qt::NoModifier);
    }
}

inline void Pulsa_Sin_Pausa(QAbstractButton* pcBoton) {
    QTest::mousePress(pcBoton, Qt::LeftButton);
    QTest::mouseRelease(pcBoton, Qt::LeftButton);
}

inline void Teclea_Y_Pulsa(QLineEdit* pcCampo, const QString& psTexto, QAbstractButton* pcBoton) {
    Teclea(pcCampo, psTexto);
    Pulsa_Sin_Pausa(pcBoton);
}

}  // namespace kestro::test
