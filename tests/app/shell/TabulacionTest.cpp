#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;

namespace {

template <class W>
W* control(QWidget* padre, const char* nombre, const char* tag, int tab) {
    auto* w = new W(padre);
    w->setObjectName(nombre);
    if (tag) w->setProperty("Tag", tag);
    if (tab >= 0) w->setProperty("TabIndex", tab);
    return w;
}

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
    txtOculto->hide();
    auto* txtDato = control<QLineEdit>(marco, "txtDato", "DATO", 7);
    txtDato->setProperty("Index", 3);
    txtDato->setEnabled(false);
    auto* cboCodigo = control<QComboBox>(&pantalla, "cboCodigo", nullptr, 8);
    auto* cmdGrabar = control<QPushButton>(&pantalla, "cmdGrabar", "VOLVER", 1);
    control<QLineEdit>(&pantalla, "txtLibre", nullptr, 0);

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
    EXPECT_EQ(lista(), (QStringList{"txtB(-1) 4", "txtA(-1) 3"})) << "kept as reached";

    QWidget vacia;
    Carga_Orden_Tabulacion(&vacia);
    EXPECT_TRUE(vgaOrdenTabulacion.isEmpty());
}
