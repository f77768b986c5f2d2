#pragma once
// A screen button's picture: the program's icon resource of that name, or a
// standard picture of the style when the program draws none.

#include <QIcon>
#include <QStyle>
#include <QWidget>

#include "app/shell/Iconos.h"

inline QIcon Icono_Boton(const QWidget& pfPantalla, const char* psRecurso,
                         QStyle::StandardPixmap piSustituto) {
    QIcon icono = Icono_Recurso(QString::fromLatin1(psRecurso));
    return icono.isNull() ? pfPantalla.style()->standardIcon(piSustituto) : icono;
}
