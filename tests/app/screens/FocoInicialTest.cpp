// Where the focus stands when a screen opens, as its caller opens it: on a
// control the user can see (not on a page another page covers), on the field
// the screen's design names where it names one, and an input field that has
// it is light yellow.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <functional>

#include "app/shell/ModVarCom.h"
#include "app/training/owncosts/frmTRCO.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/screens/PantallasFixture.h"

namespace kestro::test {
namespace {

const QColor kAmarillo(255, 255, 192);

QString nombre(const QWidget* w) {
    if (!w) return QStringLiteral("(nothing)");
    QString n = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
    if (w->property("Index").isValid()) n += "(" + w->property("Index").toString() + ")";
    return n;
}

// The control that has the focus, as the user reaches it.
QWidget* foco() {
    QWidget* w = QApplication::focusWidget();
    // A list box's own text box stands for the list.
    if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
    return w;
}

// Seen: shown, enabled, and not under a page raised over it.
bool aLaVista(QWidget* w) {
    if (!w || !w->isVisible()) return false;
    QWidget* ventana = w->window();
    QWidget* encima = ventana->childAt(w->mapTo(ventana, w->rect().center()));
    return encima && (encima == w || w->isAncestorOf(encima));
}

// A field the user types into (or chooses in), enabled.
bool campo(QWidget* w) {
    if (!w || !w->isEnabled()) return false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
    return qobject_cast<QComboBox*>(w) != nullptr;
}

// A box the user cannot type into: read-only, or disabled.
bool bloqueada(QWidget* w) {
    if (!w) return false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly() || !e->isEnabled();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->isReadOnly() || !t->isEnabled();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->isReadOnly() || !t->isEnabled();
    return false;
}

// The first control the user sees and reaches in the tab walk from the
// screen that pcAcepta takes; nullptr when there is none.
QWidget* primero(QWidget* pantalla, const std::function<bool(QWidget*)>& pcAcepta) {
    for (QWidget* w = pantalla->nextInFocusChain(); w && w != pantalla; w = w->nextInFocusChain()) {
        if (!pantalla->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled())
            continue;
        QWidget* lista = qobject_cast<QComboBox*>(w->parentWidget()) ? w->parentWidget() : w;
        if (aLaVista(lista) && pcAcepta(lista)) return lista;
    }
    return nullptr;
}

// The faults of the focus as it stands on the screen; psEsperado names the
// control the design puts it on (empty: any the user can see).
QStringList faltas(QWidget* pantalla, const QString& psEsperado) {
    QWidget* w = foco();
    QStringList f;
    if (!w || !(w == pantalla || pantalla->isAncestorOf(w) || w->window() != pantalla->window()))
        return {QStringLiteral("the focus is on %1, not on the screen").arg(nombre(w))};
    if (!aLaVista(w))
        f << QStringLiteral("%1 has the focus where the user cannot see it").arg(nombre(w));
    if (!psEsperado.isEmpty() && nombre(w) != psEsperado)
        f << QStringLiteral("the focus is on %1, not on %2").arg(nombre(w), psEsperado);
    // A locked box passes only where the screen has no field to type into,
    // nor anything else to act on.
    if (bloqueada(w)) {
        QWidget* libre = primero(pantalla, campo);
        if (!libre) libre = primero(pantalla, [](QWidget* c) { return !bloqueada(c); });
        if (libre)
            f << QStringLiteral("the focus is on the locked %1, not on %2")
                     .arg(nombre(w), nombre(libre));
    }
    // The project dates and texts screen colours no field (its design says so).
    if (campo(w) && Formularios::Nombre(pantalla) != QLatin1String("FrmSisIn")) {
        QWidget* pintado = w;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) pintado = area->viewport();
        const QColor fondo = pintado->palette().color(QPalette::Base);
        if (fondo != kAmarillo)
            f << QStringLiteral("%1 has the focus but is drawn %2").arg(nombre(w), fondo.name());
    }
    return f;
}

class FocoInicial : public PantallasTest {};

TEST_F(FocoInicial, EveryScreenOpensWithTheFocusOnAFieldTheUserSees) {
    // Project 1's justification rows: its income and expense screens open editable.
    TempProgramFolder::exec(
        la, {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_IMPPRE, BSLA_INGENT, BSLA_INGPRO_J, BSLA_IJUS) VALUES ('A11111111', '000', "
             "'IL', 1, 0, 0, 0, 0)",
             "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_TOTAL_F) VALUES ('A11111111', '000', 'IL', 1, 0)"});
    // Where the design names the first field; a data screen's first field
    // otherwise (the first of its front page in tab order).
    const std::map<QString, QString> nombrados = {
        {"FrmTRIN", "txtDato(0)"},    // the document number
        {"FrmCurso", "cmboDato(0)"},  // the centre page's legal form
        {"Frm92CU", "cmboDato(0)"},   // the centre frame's legal form
        {"FrmPAELA", "txtDato(0)"},   // a new participant's DNI
        {"FrmPARDE", "txtDato(0)"},   // a new participant's DNI
        {"FrmLAIN", "txtNumero(2)"},  // the own income, its one amount to type
        {"FrmSisIn", "txtDato(2)"},   // the first definitive date
    };
    for (const char* letra : {"C", "E"}) {
        for (const QString& n : pantallas()) {
            SCOPED_TRACE(std::string(letra) + " " + n.toStdString());
            QWidget* pantalla = abre(n, letra);
            ASSERT_NE(pantalla, nullptr);
            const auto it = nombrados.find(n);
            const QStringList f = faltas(pantalla, it == nombrados.end() ? QString() : it->second);
            EXPECT_TRUE(f.isEmpty()) << f.join("\n").toStdString();
        }
    }
}

// A participant chosen on the list opens on the name: the DNI is locked.
TEST_F(FocoInicial, AParticipantToModifyOpensOnTheName) {
    for (const char* n : {"FrmPARDE", "FrmPAELA"}) {
        SCOPED_TRACE(n);
        Formularios::Descarga_Todos();
        borraPendientes();
        estado(n);
        vgsModo = "M";
        principal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(principal.get()));
        Formularios::Muestra(n);
        QCoreApplication::processEvents();
        QWidget* pantalla = Formularios::Cargado(n);
        ASSERT_NE(pantalla, nullptr);
        const QStringList f = faltas(pantalla, "txtDato(2)");
        EXPECT_TRUE(f.isEmpty()) << f.join("\n").toStdString();
    }
}

// The own-staff work report, opened from a staff member's detail, puts the
// focus on its first hours field.
TEST_F(FocoInicial, TheWorkReportOpensOnItsFirstField) {
    QWidget* pantalla = abre("frmTRCO", "C");
    ASSERT_NE(pantalla, nullptr);
    auto* costes = qobject_cast<frmTRCO*>(pantalla);
    ASSERT_NE(costes, nullptr);
    costes->Boton(Costes::PersonalPropio)->click();  // own staff
    auto* lista = costes->findChild<ui::ListGrid*>("Costes");
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->setCurrentRow(1));
    costes->Boton(Costes::ModificarPersona)->click();  // modify
    borraPendientes();
    ASSERT_TRUE(costes->Boton(Costes::ParteTrabajo)->isVisible());
    costes->Boton(Costes::ParteTrabajo)->click();  // the work report
    QCoreApplication::processEvents();
    const QStringList f = faltas(pantalla, "txtNumero(19)");
    EXPECT_TRUE(f.isEmpty()) << f.join("\n").toStdString();
}

}  // namespace
}  // namespace kestro::test
