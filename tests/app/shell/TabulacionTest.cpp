/*
 * Checks how Carga_Orden_Tabulacion reads the Tag, TabIndex and Index properties of a screen's
 * controls. It rebuilds the shared list vgaOrdenTabulacion from tagged controls and also links the
 * widgets for the Tab key. Further tests cover a tagged control without a tab index, which ends in
 * a message, and a screen with two overlapping pages, where the focus must stay on the one in
 * front. The list is global, so each test begins with Reinicia.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QtTest/QTest>

#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Pantalla.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;

namespace {

// A null tag or a negative tab leaves the property unset, which is not the same as an empty tag or
// index 0. The parent owns the control.
template <class W>
W* control(QWidget* padre, const char* nombre, const char* tag, int tab) {
    auto* w = new W(padre);
    w->setObjectName(nombre);
    if (tag) w->setProperty("Tag", tag);
    if (tab >= 0) w->setProperty("TabIndex", tab);
    return w;
}

// Writes each entry as name(index) order; an index of -1 stands for a control without the Index
// property.
QStringList lista() {
    QStringList l;
    for (const T_Tabulacion& t : vgaOrdenTabulacion)
        l << QString("%1(%2) %3").arg(t.Nombre).arg(t.Indice).arg(t.OrdenTab);
    return l;
}

}  // namespace

TEST(CargaOrdenTabulacion, TaggedControlsSortedAndChainedForTheFocus) {
    ModVarCom::Reinicia();
    QWidget pantalla;
    auto* marco = new QFrame(&pantalla);
    auto* txtTexto = control<QLineEdit>(&pantalla, "txtTexto", "TEXTO", 5);
    auto* chkSi = control<QCheckBox>(marco, "chkSi", "SI", 2);
    auto* txtOculto = control<QLineEdit>(&pantalla, "txtOculto", "CODIGO", 9);
    // Hidden and disabled controls, such as txtDato below, still belong in the list.
    txtOculto->hide();
    auto* txtDato = control<QLineEdit>(marco, "txtDato", "DATO", 7);
    txtDato->setProperty("Index", 3);
    txtDato->setEnabled(false);
    auto* cboCodigo = control<QComboBox>(&pantalla, "cboCodigo", nullptr, 8);
    auto* cmdGrabar = control<QPushButton>(&pantalla, "cmdGrabar", "VOLVER", 1);
    control<QLineEdit>(&pantalla, "txtLibre", nullptr, 0);

    // A leftover from another screen, which the rebuild must throw away.
    vgaOrdenTabulacion.append({"deOtraPantalla", -1, 0});
    Carga_Orden_Tabulacion(&pantalla);
    const QStringList esperada{"chkSi(-1) 2", "txtTexto(-1) 5", "txtDato(3) 7", "txtOculto(-1) 9"};
    EXPECT_EQ(lista(), esperada);
    Carga_Orden_Tabulacion(&pantalla);
    EXPECT_EQ(lista(), esperada) << "rebuilt, the same list";

    // Tab follows the tab indexes of every control that has one, untagged ones included.
    QList<QWidget*> orden;
    const QList<QWidget*> conTab{cmdGrabar, chkSi, txtTexto, txtDato, cboCodigo, txtOculto};
    QWidget* w = cmdGrabar;
    // The focus chain is a ring that also passes through the window, the frame and txtLibre, so
    // only the controls under test are collected until the walk is back at its start.
    do {
        if (conTab.contains(w)) orden << w;
        w = w->nextInFocusChain();
    } while (w != cmdGrabar);
    EXPECT_EQ(orden, conTab);
}

TEST(CargaOrdenTabulacion, ATaggedControlWithoutTabIndexStopsTheList) {
    ModVarCom::Reinicia();
    QWidget pantalla;
    control<QLineEdit>(&pantalla, "txtB", "B", 4);
    control<QLineEdit>(&pantalla, "txtA", "A", 3);
    control<QLineEdit>(&pantalla, "txtSin", "SIN", -1);
    // Has the lowest index but comes after the faulty control, so it must be absent from the list.
    control<QLineEdit>(&pantalla, "txtC", "C", 1);
    ModalRecorder boxes;
    Carga_Orden_Tabulacion(&pantalla);
    ASSERT_EQ(boxes.count(), 1);
    // In the program's own box, in Spanish, with the error icon.
    EXPECT_EQ(boxes.last().className, "FrmTamsic");
    EXPECT_EQ(boxes.last().text,
              QString::fromUtf8("438-El objeto no admite esta propiedad o método"));
    EXPECT_EQ(boxes.last().icon, int(TI_Error));
    EXPECT_EQ(boxes.last().buttons, QStringList{"Aceptar"});
    // The entries stand in creation order, 4 before 3, because the error comes before any sorting.
    EXPECT_EQ(lista(), (QStringList{"txtB(-1) 4", "txtA(-1) 3"})) << "kept as reached";

    QWidget vacia;
    // A screen without tagged controls must empty the list, not leave the earlier entries in it.
    Carga_Orden_Tabulacion(&vacia);
    EXPECT_TRUE(vgaOrdenTabulacion.isEmpty());
}

// Two pages laid in one place: Tab goes from the page in front's last field
// to its buttons, in the order of their indexes however they were built, and
// round to its first field; the page behind is never reached.
TEST(CargaOrdenTabulacion, TabStaysOnThePageInFrontAndGoesOnToItsButtons) {
    ModVarCom::Reinicia();
    Pantalla pantalla;
    QFrame* paginas[2];
    for (auto*& p : paginas) {
        p = new QFrame(&pantalla);
        p->setGeometry(0, 0, 400, 300);
        p->setAutoFillBackground(true);
    }
    auto* atras = control<QLineEdit>(paginas[0], "txtDato", "ATRAS", 1);
    auto* primero = control<QLineEdit>(paginas[1], "txtDato", "PRIMERO", 2);
    auto* ultimo = control<QLineEdit>(paginas[1], "txtDato", "ULTIMO", 3);
    auto* botonAtras = control<QPushButton>(paginas[0], "Boton", nullptr, -1);
    QPushButton* botones[3];
    // Built out of order on purpose, so that following creation order instead of Index would give
    // a different path.
    for (int i : {2, 0, 1}) {
        botones[i] = control<QPushButton>(paginas[1], "Boton", nullptr, -1);
        botones[i]->setProperty("Index", i);
        botones[i]->setGeometry(10 + 100 * i, 250, 90, 30);
    }
    botonAtras->setProperty("Index", 3);
    primero->setGeometry(10, 10, 100, 20);
    ultimo->setGeometry(10, 40, 100, 20);
    // Same rectangle as ultimo, so the page in front covers this field completely.
    atras->setGeometry(10, 40, 100, 20);
    Carga_Orden_Tabulacion(&pantalla);
    pantalla.show();
    // Without an active window focusWidget would return null and the key presses would have no
    // target.
    QApplication::setActiveWindow(&pantalla);
    paginas[1]->raise();
    EXPECT_FALSE(Control_A_La_Vista(atras));
    EXPECT_TRUE(Control_A_La_Vista(ultimo));
    ultimo->setFocus();
    QList<QWidget*> camino;
    // Five presses make a full round: three buttons, the first field, then the field it started
    // from.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        camino << QApplication::focusWidget();
    }
    EXPECT_EQ(camino, (QList<QWidget*>{botones[0], botones[1], botones[2], primero, ultimo}));
    primero->setFocus();
    QTest::keyClick(primero, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), botones[2]);
    // A disabled or hidden button is passed over.
    botones[1]->setEnabled(false);
    botones[2]->hide();
    // Button 1 is disabled and button 2 hidden, so the search runs past both and wraps round to
    // the first field.
    EXPECT_EQ(Siguiente_Control(botones[0]), primero);
}
