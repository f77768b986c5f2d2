#pragma once
// The screen toolkit: what the data screens build their controls with in
// code. An element of a control array carries the array's name as its
// objectName and its index in "Index"; the screens share one font, one focus
// colour, one text colour call and one lookup of an array's element.

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QWidget>

namespace controles {

// piIndice < 0: a control outside any array.
template <class T>
T* Nuevo(QWidget* padre, const char* nombre, int indice, const QRect& sitio) {
    auto* control = new T(padre);
    control->setObjectName(QLatin1String(nombre));
    if (indice >= 0) control->setProperty("Index", indice);
    control->setGeometry(sitio);
    return control;
}

// The element of a control array (a map by index or by name); nullptr when
// it has none.
template <class Mapa>
typename Mapa::mapped_type Busca(const Mapa& pmControles, const typename Mapa::key_type& pkClave) {
    auto it = pmControles.find(pkClave);
    return it == pmControles.end() ? nullptr : it->second;
}

inline void Color_Texto(QWidget* pcControl, const QColor& pcColor) {
    QPalette paleta = pcControl->palette();
    paleta.setColor(QPalette::WindowText, pcColor);
    paleta.setColor(QPalette::Text, pcColor);
    pcControl->setPalette(paleta);
}

// The data screens' font, 8.25 points unless told.
inline QFont Letra(bool pbNegrita, double pdPuntos = 8.25) {
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(pdPuntos);
    letra.setBold(pbNegrita);
    return letra;
}

// The font of the "J" button that recovers a record already entered.
inline QFont Letra_Recupera() {
    QFont letra(QStringLiteral("Comic Sans MS"));
    letra.setPointSizeF(14.25);
    letra.setBold(true);
    return letra;
}

// The background of an input field while it has the focus.
inline QColor Color_Foco() { return QColor(255, 255, 192); }

// A field the user reads and does not type in: blue, out of the tab chain.
inline void Bloquea(QLineEdit* pcCampo) {
    pcCampo->setReadOnly(true);
    pcCampo->setFocusPolicy(Qt::NoFocus);
    Color_Texto(pcCampo, QColor(0, 0, 255));
}

}  // namespace controles
