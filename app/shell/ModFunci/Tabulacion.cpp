#include "app/shell/ModFunci/Tabulacion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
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
// so that Tab moves the way the screen was laid out.
void encadenaFoco(QWidget* pantalla) {
    std::vector<std::pair<int16_t, QWidget*>> cadena;
    for (QWidget* c : pantalla->findChildren<QWidget*>())
        if (const auto orden = propiedadEntera(c, "TabIndex")) cadena.emplace_back(*orden, c);
    std::stable_sort(cadena.begin(), cadena.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < cadena.size(); ++i)
        QWidget::setTabOrder(cadena[i - 1].second, cadena[i].second);
}

}  // namespace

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
