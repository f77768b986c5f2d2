#include "app/shell/ModFunci/Tabulacion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPoint>
#include <QRadioButton>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/shell/ModVarCom.h"
#include "platform/ui/ModalSeam.h"

namespace {

bool esBotonComando(const QWidget* c) {
    return qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QCheckBox*>(c) &&
           !qobject_cast<const QRadioButton*>(c);
}

std::optional<int16_t> propiedadEntera(const QWidget* c, const char* nombre) {
    const QVariant v = c->property(nombre);
    bool ok = false;
    const int n = v.isValid() ? v.toInt(&ok) : 0;
    if (!ok || n < INT16_MIN || n > INT16_MAX) return std::nullopt;
    return int16_t(n);
}

// Every control with a tab index, the untagged combos and buttons included,
// so that Tab moves the way the screen was laid out; then the command buttons
// that carry none, each array in the order of its indexes, as they were
// designed: from a page's last field Tab goes on to that page's buttons
// (those of the pages behind it are passed over).
void encadenaFoco(QWidget* pantalla) {
    std::vector<std::pair<int16_t, QWidget*>> cadena;
    std::vector<QWidget*> botones;
    for (QWidget* c : pantalla->findChildren<QWidget*>()) {
        if (const auto orden = propiedadEntera(c, "TabIndex"))
            cadena.emplace_back(*orden, c);
        else if (esBotonComando(c))
            botones.push_back(c);
    }
    std::stable_sort(cadena.begin(), cadena.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList arrays;
    for (const QWidget* b : botones)
        if (!arrays.contains(b->objectName())) arrays << b->objectName();
    std::stable_sort(botones.begin(), botones.end(), [&](const QWidget* a, const QWidget* b) {
        const auto ia = arrays.indexOf(a->objectName()), ib = arrays.indexOf(b->objectName());
        if (ia != ib) return ia < ib;
        return propiedadEntera(a, "Index").value_or(-1) < propiedadEntera(b, "Index").value_or(-1);
    });
    std::vector<QWidget*> orden;
    for (const auto& [indice, c] : cadena) orden.push_back(c);
    orden.insert(orden.end(), botones.begin(), botones.end());
    for (size_t i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

// The screen a control belongs to: its nearest ancestor that is a window or
// a screen of the main window.
const QWidget* ambito(const QWidget* c) {
    const QWidget* w = c;
    while (w->parentWidget() && !w->isWindow() && !w->inherits("Pantalla")) w = w->parentWidget();
    return w;
}

}  // namespace

bool Control_A_La_Vista(const QWidget* pcControl) {
    if (!pcControl || !pcControl->isVisible()) return false;
    const QWidget* tope = pcControl->window();
    // A later sibling is drawn over the earlier ones: one that paints its
    // background hides what lies under it.
    for (const QWidget* a = pcControl; a != tope && a->parentWidget(); a = a->parentWidget()) {
        const QWidget* padre = a->parentWidget();
        const QPoint centro = pcControl->mapTo(padre, pcControl->rect().center());
        const QObjectList& hermanos = padre->children();
        for (qsizetype i = hermanos.indexOf(a) + 1; i < hermanos.size(); ++i) {
            const auto* h = qobject_cast<const QWidget*>(hermanos[i]);
            if (h && !h->isWindow() && h->isVisible() && h->autoFillBackground() &&
                h->geometry().contains(centro))
                return false;
        }
    }
    return true;
}

QWidget* Siguiente_Control(QWidget* pcDesde, bool pbAdelante) {
    if (!pcDesde) return nullptr;
    const QWidget* pantalla = ambito(pcDesde);
    for (QWidget* w = pbAdelante ? pcDesde->nextInFocusChain() : pcDesde->previousInFocusChain();
         w != pcDesde; w = pbAdelante ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // A control that hands its focus to another (a combo's box) is reached through it.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
            pantalla->isAncestorOf(w) && Control_A_La_Vista(w))
            return w;
    }
    return nullptr;
}

void Carga_Orden_Tabulacion(QWidget* pfPantalla) {
    vgaOrdenTabulacion.clear();
    if (!pfPantalla) return;
    for (const QWidget* c : pfPantalla->findChildren<QWidget*>()) {
        if (esBotonComando(c) || c->property("Tag").toString().isEmpty()) continue;
        const auto orden = propiedadEntera(c, "TabIndex");
        if (!orden) {
            kestro::ui::systemMessageBox(
                QString::fromUtf8("438-El objeto no admite esta propiedad o método"),
                kestro::ui::SysIcon::None, kestro::ui::SysButtons::Ok,
                QCoreApplication::applicationName());
            return;
        }
        vgaOrdenTabulacion.append(
            {c->objectName(), propiedadEntera(c, "Index").value_or(-1), *orden});
    }
    // By exchange: a screen's tab indexes are unique, so no tie decides anything.
    for (qsizetype i = 0; i + 1 < vgaOrdenTabulacion.size(); ++i)
        for (qsizetype j = i + 1; j < vgaOrdenTabulacion.size(); ++j)
            if (vgaOrdenTabulacion[j].OrdenTab < vgaOrdenTabulacion[i].OrdenTab)
                std::swap(vgaOrdenTabulacion[i], vgaOrdenTabulacion[j]);
    encadenaFoco(pfPantalla);
}
