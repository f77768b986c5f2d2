/*
 * Prints the six shipped draft reports through Imprime_Borrador and checks the text each one
 * leaves behind. The test fills temporary databases, installs a fake printer and queues answers
 * for the dialogs, then runs one print per report. Nothing is read from the dialogs except message
 * texts: the results come from Informe().lastReport(), shared state that must be read before the
 * next print. The printer seam and the ModVarCom globals are also shared, so the fixture restores
 * both.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModVarCom.h"
#include "platform/report/ReportControl.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

namespace {

// The fake printer and the program's globals go back however a test ends.
class Borradores : public ::testing::Test {
  protected:
    void SetUp() override { ModVarCom::Reinicia(); }
    void TearDown() override {
        kestro::report::setPrinterSeam({});
        ModVarCom::Reinicia();
    }
};

// The draft reports shipped in RPT/, over the shipped databases, as the
// training action menu prints them.
TEST_F(Borradores, TheShippedDraftsPrintTheActionInBothLanguages) {
    TempProgramFolder folder;
    kestro::test::buildShippedDatabases(folder);
    // The database paths are built from the folder object, which has to outlive the prints that
    // open them.
    const QString dg = folder.basesPath() + kestro::test::shippedFileName("BASDG");
    const QString tr = folder.basesPath() + kestro::test::shippedFileName("BASTR");
    const QString aux = folder.basesPath() + kestro::test::shippedFileName("BASAUX");
    // Two actions with the same name that differ in IDACCION, 5 and 6. If the selection were
    // ignored the name would print twice, which the count of 1 below would catch.
    TempProgramFolder::exec(
        dg, {"INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, NUMEXP, IDACCION, DEPAR, NOMBRE) "
             "VALUES ('A11111111', '000', 'GV', 12, 5, 'Gorvastina', 'Curso de soldadura')",
             "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, NUMEXP, IDACCION, DEPAR, NOMBRE) "
             "VALUES ('A11111111', '000', 'GV', 12, 6, 'Gorvastina', 'Curso de soldadura')"});
    // Both actions get a TBBSTRAC row, but the figures belong to action 5.
    TempProgramFolder::exec(
        tr, {"INSERT INTO TBBSTRAC (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO) "
             "VALUES ('A11111111', '000', 12, 5)",
             "INSERT INTO TBBSTRAC (BSACNIF, BSACDISCRIMI, BSACNUMEXP, BSACNRO) "
             "VALUES ('A11111111', '000', 12, 6)",
             "INSERT INTO TBBSTRAC_J (BSTRNIF, BSTRDIS, BSTRNEXP, BSTRNRO, BSTRHORA, BSTRPART, "
             "BSTRMUJE, BSTRCOST, BSTRSUBJ) VALUES ('A11111111', '000', 12, 5, 120, 15, 9, "
             "24500.5, 20000)"});
    // A printer is there; the draft is shown in its preview, which is closed.
    kestro::report::setPrinterSeam({[] { return true; }, {}});
    // The answers must be queued before the first print. Twelve of them for six reports leaves
    // room for two dialogs per report.
    ModalRecorder modal;
    QStringList mensajes;
    for (int i = 0; i < 12; ++i)
        modal.answer([&](QDialog& d) {
            // A dialog with another name ends with result 0 and adds nothing to mensajes, while a
            // FrmTamsic one has its text kept before it is accepted.
            if (d.objectName() != "FrmTamsic") return 0;
            for (auto* l : d.findChildren<QLabel*>("Mensaje"))
                if (!l->text().isEmpty()) mensajes << l->text();
            return ModalRecorder::clickButton(d, "Aceptar");
        });
    const QString seleccion =
        "{TBBSTRAC.BSACNIF}='A11111111' AND {TBBSTRAC.BSACDISCRIMI}='000' AND "
        "{TBBSTRAC.BSACNUMEXP}=12 AND {TBBSTRAC.BSACNRO}=5";
    // Each figure comes from the TBBSTRAC_J row in the form the report shows it: 24500.5 is
    // expected as 24.500,50 and 20000 as 20.000,00.
    const struct {
        const char* informe;
        const char* titulo;
        const char* cifra;
    } casos[] = {
        {"BINIC", "Informe Borrador - Informe Inicial", "120"},
        {"BINIE", "Zirriborroa - Hasierako txostena", "120"},
        {"BINFC", "Informe Borrador - Informe Final", "15"},
        {"BINFE", "Zirriborroa - Azken txostena", "9"},
        {"BRIEC", "Informe Borrador - Datos Económicos", "24.500,50"},
        {"BRIEE", "Zirriborroa - Datu ekonomikoak", "20.000,00"},
    };
    // The expected document name ends in this number and name, so both are set before printing.
    vgiAccId = 5;
    vgsAccNombre = "Curso de soldadura";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.informe);
        mensajes.clear();
        // The same title argument goes in for all six reports although the expected titles differ.
        Imprime_Borrador(QString(KESTRO_DIST_DIR "/RPT/") + c.informe + ".RPT", dg, tr, aux,
                         seleccion, "Informe Borrador", "0");
        // The preview only: no message.
        EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join('\n').toStdString();
        const QString texto = Informe().lastReport().text();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Curso de soldadura")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.cifra)) << texto.toStdString();
        // Only the selected action.
        EXPECT_EQ(texto.count("Curso de soldadura"), 1);
        // A PDF of it is offered under its own title and the action.
        EXPECT_EQ(Informe().lastReport().documentName,
                  QString::fromUtf8(c.titulo) + " - 5 - Curso de soldadura");
    }
}

}  // namespace
