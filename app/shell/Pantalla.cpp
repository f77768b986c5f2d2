/*
 * Gives screens their shared behaviour: fields are prepared on showing, Tab moves by the program's
 * own order, and captions are set by control name. Pon_Titulo joins the two free functions below,
 * one finding the widget and the other writing its text.
 */
#include "app/shell/Pantalla.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Tabulacion.h"

Pantalla::Pantalla(QWidget* parent) : QWidget(parent) { setFixedSize(kAncho, kAlto); }

void Pantalla::showEvent(QShowEvent* event) {
    Prepara_Campos(this);
    QWidget::showEvent(event);
}

bool Pantalla::focusNextPrevChild(bool next) {
    QWidget* desde = window()->focusWidget();
    // Focus on nothing, on the screen itself or outside it is left to Qt's own order.
    if (!desde || !isAncestorOf(desde)) return QWidget::focusNextPrevChild(next);
    if (QWidget* hacia = Siguiente_Control(desde, next))
        hacia->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // True even when no next control was found: the key counts as handled and the focus stays put.
    return true;
}

void Pantalla::Pon_Titulo(const QString& psControl, int piIndice, const QString& psTexto) {
    Pon_Texto_Control(Control(this, psControl, piIndice), psTexto);
}

QWidget* Control(const QWidget* pcFormulario, const QString& psNombre, int piIndice) {
    if (!pcFormulario) return nullptr;
    const auto hijos = pcFormulario->findChildren<QWidget*>(psNombre);
    for (QWidget* hijo : hijos) {
        const QVariant indice = hijo->property("Index");
        // Without an index only a control lacking "Index" matches; with piIndice 2, a namesake
        // whose "Index" is 0 is passed over.
        if (piIndice < 0 ? !indice.isValid() : (indice.isValid() && indice.toInt() == piIndice))
            return hijo;
    }
    return nullptr;
}

bool Pon_Texto_Control(QWidget* pcControl, const QString& psTexto) {
    if (auto* etiqueta = qobject_cast<QLabel*>(pcControl)) {
        etiqueta->setText(psTexto);
    } else if (auto* boton = qobject_cast<QAbstractButton*>(pcControl)) {
        boton->setText(psTexto);
    } else if (auto* marco = qobject_cast<QGroupBox*>(pcControl)) {
        marco->setTitle(psTexto);
    } else {
        return false;
    }
    return true;
}
