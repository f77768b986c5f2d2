// Every registered screen, each of its pages in front in turn: Tab from each
// control reaches only controls the user sees and can use, and comes back to
// the first.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QtTest/QTest>
#include <map>

#include "app/RegistroFormularios.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "tests/app/entities/ListasFixture.h"
#include "tests/app/screens/PantallasPrueba.h"

namespace kestro::test {
namespace {

// Pages: frames of one parent laid in one place, painted, shown.
std::vector<std::vector<QWidget*>> paginas(QWidget* pantalla) {
    std::vector<std::vector<QWidget*>> grupos;
    std::vector<QWidget*> padres{pantalla};
    for (QWidget* w : pantalla->findChildren<QWidget*>()) padres.push_back(w);
    for (QWidget* padre : padres) {
        std::map<std::tuple<int, int, int, int>, std::vector<QWidget*>> porSitio;
        for (QWidget* h : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (h->isHidden() || !h->autoFillBackground() || h->isWindow()) continue;
            const QRect r = h->geometry();
            porSitio[{r.x(), r.y(), r.width(), r.height()}].push_back(h);
        }
        for (auto& [sitio, grupo] : porSitio)
            if (grupo.size() > 1) grupos.push_back(grupo);
    }
    return grupos;
}

// The widget that holds the focus as the user sees it: a combo, not its line edit.
QWidget* enfocado() {
    QWidget* w = QApplication::focusWidget();
    if (w && qobject_cast<QComboBox*>(w->parentWidget())) return w->parentWidget();
    return w;
}

class TabulacionPantallas : public ListasTest {
  protected:
    void SetUp() override {
        ListasTest::SetUp();
        Registra_Formularios();
        arranca();
    }
    // Whether the user sees w and can use it: shown, enabled, and what a
    // click on its middle meets is w itself. A page brought to the front here
    // and not by its own button may show both of two twins that the screen
    // lays in one place and shows one at a time: one of them stands for both.
    static bool aLaVista(QWidget* w, QWidget* pantalla) {
        if (!w->isVisible() || !w->isEnabled() || !pantalla->isAncestorOf(w)) return false;
        QWidget* arriba = pantalla->childAt(w->mapTo(pantalla, w->rect().center()));
        if (!arriba) return false;
        if (arriba == w || w->isAncestorOf(arriba)) return true;
        for (QWidget* a = w; a != pantalla; a = a->parentWidget()) {
            QWidget* x = arriba;
            while (x && x->parentWidget() != a->parentWidget()) x = x->parentWidget();
            if (!x) continue;
            if (x == a) return false;
            // Pages are painted and cover one another; twins are not.
            if (!a->autoFillBackground() && x->geometry() == a->geometry() &&
                x->metaObject() == a->metaObject())
                return true;
        }
        return false;
    }
    // Tab from the first control in turn; the faults met.
    QStringList recorre(QWidget* pantalla, const QString& como) {
        QStringList fallos;
        QWidget* primero = nullptr;
        for (QWidget* w = pantalla->nextInFocusChain(); w != pantalla; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && aLaVista(w, pantalla) &&
                !qobject_cast<QComboBox*>(w->parentWidget())) {
                primero = w;
                break;
            }
        if (!primero) return {};
        primero->setFocus(Qt::TabFocusReason);
        Completa_Dejar_Campo();
        QStringList camino{Nombre_Control(primero, pantalla)};
        int vistos = 0;
        for (QWidget* w : pantalla->findChildren<QWidget*>())
            vistos += w->focusPolicy() != Qt::NoFocus;
        for (int paso = 0; paso <= vistos + 1; ++paso) {
            QWidget* desde = enfocado();
            if (!desde) {
                fallos << como + ": the focus went nowhere after " + camino.join(" > ");
                return fallos;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Completa_Dejar_Campo();
            QCoreApplication::processEvents();
            QWidget* a = enfocado();
            if (a == primero) {
                // Every control the user could Tab into is on the way round.
                for (QWidget* w : pantalla->findChildren<QWidget*>())
                    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
                        aLaVista(w, pantalla) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                        !camino.contains(Nombre_Control(w, pantalla)))
                        fallos << como + ": Tab never reaches " + Nombre_Control(w, pantalla);
                return fallos;
            }
            if (!a || !aLaVista(a, pantalla)) {
                fallos << como + ": Tab from " + Nombre_Control(desde, pantalla) + " went to " +
                              (a ? Nombre_Control(a, pantalla) +
                                       (a->isVisible()
                                            ? " (covered by " +
                                                  [&] {
                                                      QWidget* x = pantalla->childAt(
                                                          a->mapTo(pantalla, a->rect().center()));
                                                      return x ? Nombre_Control(x, pantalla) +
                                                                     QString(" ") +
                                                                     x->metaObject()->className()
                                                               : QString("-");
                                                  }() +
                                                  ")"
                                            : " (hidden)")
                                 : "nothing");
                return fallos;
            }
            camino << Nombre_Control(a, pantalla);
        }
        fallos << como + ": never back to " + Nombre_Control(primero, pantalla) + ": " +
                      camino.join(" > ");
        return fallos;
    }
};

TEST_F(TabulacionPantallas, TabStaysOnThePageInFrontAndGoesRound) {
    QStringList nombres = Formularios::Registrados();
    std::sort(nombres.begin(), nombres.end());
    QStringList fallos;
    for (const QString& nombre : nombres) {
        if (nombre == "FrmCarga") continue;  // the load runs as soon as it shows
        Formularios::Descarga_Todos();
        borraPendientes();
        Idioma_Pantalla("C");
        Estado_Pantalla(nombre);
        modal.clear();
        Formularios::Muestra(nombre);
        QCoreApplication::processEvents();
        QWidget* pantalla = Formularios::Cargado(nombre);
        if (!pantalla || !pantalla->isVisible()) continue;
        QApplication::setActiveWindow(pantalla->window());
        fallos << recorre(pantalla, nombre);
        for (const auto& grupo : paginas(pantalla))
            for (QWidget* pagina : grupo) {
                pagina->raise();
                fallos << recorre(pantalla, nombre + " " + Nombre_Control(pagina, pantalla));
            }
        // A page that shows only once the user chooses it (a frame hidden at load).
        for (QWidget* marco :
             pantalla->findChildren<QWidget*>("Frame", Qt::FindDirectChildrenOnly)) {
            if (marco->isVisibleTo(pantalla)) continue;
            marco->show();
            marco->raise();
            fallos << recorre(pantalla, nombre + " " + Nombre_Control(marco, pantalla) + " shown");
            marco->hide();
        }
    }
    Formularios::Descarga_Todos();
    borraPendientes();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}

}  // namespace
}  // namespace kestro::test
