/*
 * Checks a screen's buttons by drawing each icon named in the Icono property and comparing it with
 * the program's own picture.
 */
#pragma once
// Every button of a screen that names a picture shows the program's own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>

#include "app/shell/Iconos.h"

inline void Espera_Iconos_Propios(const QWidget& pfPantalla) {
    int nombrados = 0;
    for (const QAbstractButton* b : pfPantalla.findChildren<QAbstractButton*>()) {
        const QString nombre = b->property("Icono").toString();
        if (nombre.isEmpty()) continue;
        ++nombrados;
        const QIcon propio = Icono_Recurso(nombre);
        ASSERT_FALSE(propio.isNull()) << nombre.toStdString();
        // Compared as images, because QIcon has no equality operator.
        EXPECT_EQ(b->icon().pixmap(32, 32).toImage(), propio.pixmap(32, 32).toImage())
            << nombre.toStdString();
    }
    // Keeps a screen without named buttons from passing unchecked.
    EXPECT_GT(nombrados, 0);
}
