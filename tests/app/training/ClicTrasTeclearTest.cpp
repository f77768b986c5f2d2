#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "tests/app/training/actiontypes/TiposAccionFixture.h"
#include "tests/support/ClicTrasTeclear.h"

using kestro::test::borraPendientes;
using kestro::test::Practicas;
using kestro::test::Pulsa;
using kestro::test::Pulsa_Sin_Pausa;
using kestro::test::Teclea_Y_Deja;
using kestro::test::Teclea_Y_Pulsa;
using kestro::test::TipoAccion;
using kestro::test::TiposAccionTest;

namespace {

// On every action-type screen, a value typed and "Grabar" pressed at once is
// stored as typed, formatted, with its totals recomputed; leaving afterwards
// asks nothing.
class ClicTiposAccion : public TiposAccionTest {
  protected:
    struct Caso {
        const char* tipo;                                   // the screen list
        const char* formulario;                             // its first screen
        std::function<QLineEdit*(FrmTipoAccion&)> prepara;  // the field to type into
        const char* tecleado;
        const char* tabla;
        const char* prefijo;
        std::vector<std::pair<const char*, const char*>> guardado;  // column, value
        int grabar = TipoAccion::Grabar;
    };
    void comprueba(const Caso& c) {
        SCOPED_TRACE(c.formulario);
        abre(c.tipo);
        FrmTipoAccion* p = pantalla(c.formulario);
        ASSERT_NE(p, nullptr);
        QLineEdit* campo = c.prepara(*p);
        ASSERT_NE(campo, nullptr);
        modal.clear();
        Teclea_Y_Pulsa(campo, QString::fromUtf8(c.tecleado), p->Boton(c.grabar));
        borraPendientes();
        for (const auto& [columna, valor] : c.guardado)
            EXPECT_EQ(
                enTR1(QString("[%1]").arg(QLatin1String(columna)), c.tabla, c.prefijo).toDouble(),
                QString::fromUtf8(valor).toDouble())
                << columna << " after " << textos().join(" | ").toStdString();
        // Leaving asks nothing: what was typed is what was saved.
        modal.clear();
        pulsa(p, TipoAccion::MenuPrincipal);
        for (const QString& t : textos())
            EXPECT_FALSE(t.startsWith(Texto(8019))) << t.toStdString();
        for (const char* f : kFormularios) Formularios::Descarga(QLatin1String(f));
    }
};

TEST_F(ClicTiposAccion, WhatIsTypedBeforeAnInstantClickIsSaved) {
    const Caso casos[] = {
        {"0904",
         "FrmAseso",
         [this](FrmTipoAccion& p) {
             auto& f = static_cast<FrmAseso&>(p);
             pulsa(&f, TipoAccion::Siguiente);
             f.chkDato(0)->setChecked(true);
             f.chkDato(1)->setChecked(true);
             Teclea_Y_Deja(f.txtNumero(2), "20");
             return f.txtNumero(3);
         },
         "45",
         "TBBS0904",
         "0904",
         {{"0904ESTH", "45"}, {"0904MADH", "20"}, {"0904HORE", "65"}}},
        {"0903",
         "FrmFcpra",
         [this](FrmTipoAccion& p) {
             auto& f = static_cast<FrmFcpra&>(p);
             pulsa(&f, TipoAccion::Siguiente);
             for (const auto& [i, t] : {std::pair{1, "30"}, {2, "5"}, {3, "5"}})
                 Teclea_Y_Deja(f.txtNumero(i), t);
             return f.txtNumero(17);
         },
         "2,5",
         "TBBS0903",
         "0903",
         {{"0903HIPG", "2.5"}, {"0903TOHO", "42"}}},
        {"0901",
         "FrmCurso",
         [this](FrmTipoAccion& p) {
             auto& f = static_cast<FrmCurso&>(p);
             pulsa(&f, TipoAccion::Siguiente);
             for (const auto& [i, t] : {std::pair{0, "40"}, {2, "10"}, {3, "5"}})
                 Teclea_Y_Deja(f.txtNumero(i), t);
             return f.txtNumero(6);
         },
         "2,5",
         "TBBS0901",
         "0901",
         {{"0901HIPG", "2.5"}, {"0901HITO", "57.5"}}},
    };
    for (const Caso& c : casos) comprueba(c);
}

// The practices screen: the company's CIF is stored in capitals, and a
// refused date keeps the focus and writes nothing.
TEST_F(ClicTiposAccion, APracticesCifAndARefusedDateBeforeAnInstantClick) {
    abre("1302");
    auto* f = pantalla<FrmPract>("FrmPract");
    ASSERT_NE(f, nullptr);
    Pulsa(f->Boton(Practicas::Anadir));
    f->txtDato(4)->setText("Taller Uno");
    f->optDato(2)->click();
    modal.clear();
    Teclea_Y_Pulsa(f->txtDato(0), "32/13/2005", f->Boton(Practicas::Grabar));
    borraPendientes();
    EXPECT_TRUE(f->txtDato(0)->hasFocus());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8049));
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS1302"), "0");

    f->txtDato(0)->clear();
    modal.clear();
    Teclea_Y_Pulsa(f->txtDato(5), "b12345678", f->Boton(Practicas::Grabar));
    borraPendientes();
    EXPECT_EQ(f->txtDato(5)->text(), "B12345678");
    EXPECT_EQ(enTR("SELECT [1302NIFE] FROM TBBS1302"), "B12345678")
        << textos().join(" | ").toStdString();
    modal.clear();
    Pulsa(f->Boton(Practicas::Volver));
    for (const QString& t : textos()) EXPECT_FALSE(t.startsWith(Texto(8019))) << t.toStdString();
}

// While the save message is up the number boxes show their display form, the
// one the user was typing in too; back in it after OK, the user edits it
// again. Saved here by the button's shortcut, so the box keeps the focus.
TEST_F(ClicTiposAccion, NumberBoxesShowTheirDisplayFormWhileTheSaveMessageIsUp) {
    abre("0901");
    auto* f = pantalla<FrmCurso>("FrmCurso");
    ASSERT_NE(f, nullptr);
    pulsa(f, TipoAccion::Siguiente);
    for (const auto& [i, t] : {std::pair{0, "40"}, {2, "10"}, {3, "5"}})
        Teclea_Y_Deja(f->txtNumero(i), t);
    QLineEdit* campo = f->txtNumero(6);
    QWidget* ventana = campo->window();
    QApplication::setActiveWindow(ventana);
    campo->setFocus(Qt::TabFocusReason);
    campo->selectAll();
    QTest::keyClicks(campo, "1234,5");
    ASSERT_TRUE(campo->hasFocus());
    EXPECT_EQ(campo->text(), "1234,5");
    QString visto, total;
    modal.clear();
    modal.answer([&](QDialog& d) {
        // The box as the user meets it: shown and the active window.
        d.show();
        QApplication::setActiveWindow(&d);
        d.activateWindow();
        QCoreApplication::processEvents();
        visto = campo->text();
        total = f->txtNumero(7)->text();
        return kestro::test::ModalRecorder::clickButton(d, "Aceptar");
    });
    Pulsa(f->Boton(TipoAccion::Grabar));
    ASSERT_EQ(textos(), QStringList{Texto(8021)});
    EXPECT_EQ(visto, "1.234,5");
    EXPECT_EQ(total, "1.289,5");
    EXPECT_EQ(enTR1("[0901HIPG]", "TBBS0901", "0901").toDouble(), 1234.5);
    QApplication::setActiveWindow(ventana);
    QCoreApplication::processEvents();
    if (campo->hasFocus()) {
        EXPECT_EQ(campo->text(), "1234,5");
    } else {
        EXPECT_EQ(campo->text(), "1.234,5");
    }
    for (const char* nombre : kFormularios) Formularios::Descarga(QLatin1String(nombre));
}

}  // namespace
