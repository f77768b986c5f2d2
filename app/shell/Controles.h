#pragma once
// Building the controls of the training data screens in code: an element of a
// control array (objectName and "Index") at its place, and a text colour.

#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <map>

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

// Element piIndice of a control array; nullptr when it has none.
template <class T>
T* Busca(const std::map<int, T*>& pmControles, int piIndice) {
    auto it = pmControles.find(piIndice);
    return it == pmControles.end() ? nullptr : it->second;
}

inline void Color_Texto(QWidget* pcControl, const QColor& pcColor) {
    QPalette paleta = pcControl->palette();
    paleta.setColor(QPalette::WindowText, pcColor);
    paleta.setColor(QPalette::Text, pcColor);
    pcControl->setPalette(paleta);
}

// The data screens' font.
inline QFont Letra(bool pbNegrita) {
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(8.25);
    letra.setBold(pbNegrita);
    return letra;
}

// A field the user reads and does not type in: blue, out of the tab chain.
inline void Bloquea(QLineEdit* pcCampo) {
    pcCampo->setReadOnly(true);
    pcCampo->setFocusPolicy(Qt::NoFocus);
    Color_Texto(pcCampo, QColor(0, 0, 255));
}

}  // namespace controles
