#include "app/insertion/expenses/ControlesGasto.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

template <class T>
T* Elemento(QWidget* pcPadre, const char* psArray, int piIndice, QRect pcZona) {
    auto* w = new T(pcPadre);
    w->setObjectName(QString::fromLatin1(psArray));
    w->setProperty("Index", piIndice);
    w->setGeometry(pcZona);
    return w;
}

}  // namespace

QGroupBox* Nuevo_Marco(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* m = Elemento<QGroupBox>(pcPadre, "Frame", piIndice, pcZona);
    m->setAutoFillBackground(true);
    QFont negrita = m->font();
    negrita.setBold(true);
    m->setFont(negrita);
    return m;
}

QToolButton* Nuevo_Boton(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* b = Elemento<QToolButton>(pcPadre, "Boton", piIndice, pcZona);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(24, 24));
    return b;
}

QLineEdit* Nuevo_Campo_Numero(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* n = Elemento<QLineEdit>(pcPadre, "txtNumero", piIndice, pcZona);
    n->setAlignment(Qt::AlignRight);
    QFont negrita = n->font();
    negrita.setBold(true);
    n->setFont(negrita);
    return n;
}

bool Verdadero(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return false;
    try {
        return pvValor.toBoolean();
    } catch (const std::exception&) {
        return false;
    }
}

double Numero(const kestro::Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return 0;
    try {
        return pvValor.toDouble();
    } catch (const std::exception&) {
        return 0;
    }
}
