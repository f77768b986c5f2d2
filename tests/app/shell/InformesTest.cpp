/*
 * Prints reports over the fixture's databases and compares the operations recorded by the shared
 * report object, in order, with the expected list. The printer and the dialogues are replaced by
 * recorders: printed text ends up in printed and message box texts in messages. The entity and the
 * representative reach a report through globals set in SetUp, not through the call's arguments.
 * Failures have to surface as a message box, with a number and description or, for a PDF, with the
 * file and the cause in the current language.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <cerrno>

#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModVarCom.h"
#include "lib/messages/ClsTamsic.h"
#include "platform/report/ReportControl.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/ModalRecorder.h"

using kestro::report::LaidOutReport;
using kestro::test::ModalRecorder;

namespace {

class ImprimeInforme : public ::testing::Test {
  protected:
    kestro::test::ReportFixture fx;
    // Answers dialogues for as long as the fixture lives, unless a test creates a recorder of its
    // own, which then takes over.
    ModalRecorder modal;
    QStringList messages;  // the message boxes' texts, in order
    // Read by the printer seam each time it is asked, so a test can change it after SetUp.
    bool printerPresent = true;
    std::vector<QString> printed;

    // Sets the state a report reads from globals, then replaces the printer and queues ten
    // dialogue answers, enough for the few boxes a test raises.
    void SetUp() override {
        ModVarCom::Reinicia();
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        vgsEntNIF = "B12345678";
        vgsEntDiscri = "0";
        // The apostrophe exercises quoting: it must be doubled inside a formula literal, as in
        // O''Neill, and come out single on the printed page.
        vgsEntRazon = "Talleres O'Neill";
        vgsRepDNI = "12345678Z";
        vgsRepNombre = "Ana Pérez";
        // The first callback says whether a printer exists, the second receives the finished
        // report. Both capture this, so TearDown has to remove them before the fixture goes away.
        kestro::report::setPrinterSeam(
            {[this] { return printerPresent; },
             [this](const LaidOutReport& r, bool) { printed.push_back(r.text()); }});
        // The program's message boxes are read and accepted; a preview is closed.
        for (int i = 0; i < 10; ++i)
            modal.answer([this](QDialog& d) {
                // A dialogue with another name, such as a preview, is closed with 0 and leaves no
                // entry in messages.
                if (d.objectName() != "FrmTamsic") return 0;
                // A box can spread its text over several labels with the same name; the blank ones
                // are skipped and the rest joined with a space.
                QStringList lines;
                for (auto* l : d.findChildren<QLabel*>("Mensaje"))
                    if (!l->text().isEmpty()) lines << l->text();
                messages << lines.join(' ');
                return ModalRecorder::clickButton(d, "Aceptar");
            });
    }
    void TearDown() override {
        kestro::report::setPrinterSeam({});
        ModVarCom::Reinicia();
    }

    // The list starts again with "reset" at each report, so this returns the operations of the
    // latest one only.
    QStringList ops() const { return Informe().operations(); }

    // A definition over the fixture's databases with the subreports named.
    QString definition(const QString& name, const QStringList& subreports,
                       const QString& table = "TBBSACCI") {
        // The selection names TBBSACCI whatever table the detail reads, so a definition over
        // another table is best printed with an empty selection, as the BINIC draft below is.
        QString xml =
            "<report><formula name='Entidad'/><selection tables='TBBSACCI'/>"
            "<title>{Titulo}</title><detail><query>SELECT * FROM " +
            table + " WHERE {selection}</query></detail>";
        // These subreports read no table, so they run whichever data file they are connected to
        // and the tests can look at the wiring alone.
        for (const QString& s : subreports)
            xml += "<subreport name='" + s + "'><query>SELECT 1 AS UNO</query></subreport>";
        xml += "</report>";
        QFile f(fx.report(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Closing and flushing are left to the QFile destructor, which runs on return, so the
        // definition is complete on disk before the caller prints it.
        f.write(xml.toUtf8());
        return f.fileName();
    }

    // Passes "1", which sends the report straight to the printer (output A: 1), and an empty last
    // path, since this list has no subreport to connect.
    void listaProyectos(const QString& informe) {
        Imprime_Informe(informe, fx.general, kestro::test::ReportFixture::selection(),
                        "Titulo='Relación de proyectos de fendor justificación 2005'",
                        "PROYECTOS FENDOR", "1", fx.reference, "");
    }
};

}  // namespace

// The representative's two formulas are added because "ACCLAC.rpt" has no "RE" in it. The copy is
// placed under REPORTES so that a search through the whole path would wrongly drop them.
TEST_F(ImprimeInforme, ProjectListGetsEntityAndRepresentativeAndPrints) {
    // A program folder whose path holds "RE" does not count: only the file name does.
    QDir(fx.folder.path()).mkpath("REPORTES/RPT");
    const QString informe = fx.folder.path() + "/REPORTES/RPT/ACCLAC.rpt";
    QFile::copy(fx.report("ACCLAC.rpt"), informe);
    listaProyectos(informe);
    EXPECT_EQ(ops(),
              QStringList({"reset", "report file: " + informe, "data file 0: " + fx.general,
                           "data file 1: " + fx.reference,
                           "formula 1: Entidad='B12345678 - Talleres O''Neill'",
                           "formula 2: Titulo='Relación de proyectos de fendor "
                           "justificación 2005'",
                           "formula 3: DNIRESP='12345678Z'", "formula 4: NOMRESP='Ana Pérez'",
                           "selection: " + kestro::test::ReportFixture::selection(), "output A: 1",
                           "output C: 2", "run: 1"}));
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(printed.size(), 1u);
    // The page shows what the formulas evaluate to, so the quote doubled in the operation list is
    // single again here.
    EXPECT_TRUE(printed[0].contains("B12345678 - Talleres O'Neill"));
    EXPECT_TRUE(printed[0].contains("Ana Pérez - 12345678Z"));
    EXPECT_TRUE(printed[0].contains("Inserción de jóvenes"));
    EXPECT_TRUE(printed[0].contains("20.000,00"));
}

// The "RE" at the start of RESLAC.rpt is what keeps DNIRESP and NOMRESP out of this report.
TEST_F(ImprimeInforme, EconomicSummaryHasNoRepresentativeAndWiresItsSubreport) {
    Imprime_Informe(fx.report("RESLAC.rpt"), fx.general, kestro::test::ReportFixture::selection(),
                    "Titulo='Resumen económico'", "RESUMEN ECONÓMICO FENDOR", "1", fx.reference,
                    fx.insertion);
    const QStringList o = ops();
    EXPECT_FALSE(o.join('\n').contains("DNIRESP"));
    EXPECT_FALSE(o.join('\n').contains("NOMRESP"));
    const int sub = int(o.indexOf("subreport: ImportesProyecto"));
    // indexOf gives -1 when the subreport was never selected; stopping here keeps the next line
    // from reading an unrelated entry.
    ASSERT_GT(sub, 0);
    EXPECT_EQ(o[sub + 1], "data file 0: " + fx.insertion);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].contains("13.999,00"));
}

// The last argument, "IF", reaches the report as the TIPOINFORME formula. Subreports connect in a
// different order from the main report: there fx.general is data file 0 and fx.insertion is 2,
// while in a subreport fx.insertion is 0 and fx.general is 1.
TEST_F(ImprimeInforme, PhaseReportWiresThreeDataFilesFiveFormulasAndSubreports) {
    const QString informe = definition("ACTR_II_IF_C.rpt", {"Uno", "Dos"});
    Imprime_Informe_Fase(informe, fx.general, "{TBBSACCI.NIF}='B12345678'", "Titulo='Informe'",
                         "ACCIONES", "1", fx.reference, fx.insertion, "IF");
    // Data file numbers restart at 0 after a "subreport" entry and refer to that subreport until
    // the next one is selected, so the position of these lines matters as much as their text.
    EXPECT_EQ(ops(), QStringList({"reset",
                                  "report file: " + informe,
                                  "data file 0: " + fx.general,
                                  "data file 1: " + fx.reference,
                                  "data file 2: " + fx.insertion,
                                  "formula 1: Entidad='B12345678 - Talleres O''Neill'",
                                  "formula 2: Titulo='Informe'",
                                  "formula 3: TIPOINFORME='IF'",
                                  "formula 4: NOMRESP='Ana Pérez'",
                                  "formula 5: DNIRESP='12345678Z'",
                                  "selection: {TBBSACCI.NIF}='B12345678'",
                                  "subreport: Uno",
                                  "data file 0: " + fx.insertion,
                                  "data file 1: " + fx.general,
                                  "subreport: Dos",
                                  "data file 0: " + fx.insertion,
                                  "data file 1: " + fx.general,
                                  "output A: 1",
                                  "output C: 2",
                                  "run: 1"}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(printed.size(), 1u);
}

// The file name decides the wiring: BRIEE and BINIC have layouts of their own, and another name
// gets no data files at all. The list for BRIEE is built step by step because its subreports take
// different numbers of files.
TEST_F(ImprimeInforme, DraftsWireTheirDataFilesByKind) {
    const QString g = fx.general, p = fx.insertion, a = fx.reference;
    // The draft of the economic data with six subreports: the sixth is left alone.
    const QString brie = definition("BRIEE.RPT", {"S0", "S1", "S2", "S3", "S4", "S5"});
    Imprime_Borrador(brie, g, p, a, "{TBBSACCI.NIF}='B12345678'", "Informe Borrador", "0");
    QStringList expected{"reset",
                         "report file: " + brie,
                         "data file 0: " + g,
                         "data file 1: " + p,
                         "data file 2: " + p,
                         "data file 3: " + p,
                         "selection: {TBBSACCI.NIF}='B12345678'",
                         "subreport: S0",
                         "data file 0: " + p,
                         "data file 1: " + p};
    // S0 takes the reference database six times, as files 2 to 7, after two entries for
    // fx.insertion.
    for (int f = 2; f <= 7; ++f) expected << QString("data file %1: %2").arg(f).arg(a);
    expected << "subreport: S1"
             << "data file 0: " + p;
    // S1 has one fx.insertion file and then the reference database as files 1 to 4.
    for (int f = 1; f <= 4; ++f) expected << QString("data file %1: %2").arg(f).arg(a);
    // S2 to S4 take a single file. S5 does not appear in the expected list, so connecting it would
    // fail the comparison.
    for (const char* s : {"S2", "S3", "S4"})
        expected << QString("subreport: ") + s << "data file 0: " + p;
    // The "0" passed to the call gives output A: 0 and brings in output B and a window title,
    // neither of which appears in the lists for reports printed with "1".
    expected << "output A: 0"
             << "output B: 2"
             << "window title: Informe Borrador"
             << "output C: 1"
             << "run: 1";
    EXPECT_EQ(ops(), expected);

    // Data file 0 of this draft is fx.insertion instead of fx.general, so the detail reads a
    // different table from the default.
    const QString bini = definition("BINIC.RPT", {}, "TBBSILPR_J");
    Imprime_Borrador(bini, g, p, a, "", "Informe Borrador", "0");
    // Only the data file entries are kept, because the order of the ten connections is what sets
    // this draft apart.
    QStringList dataFiles;
    for (const QString& op : ops())
        if (op.startsWith("data file")) dataFiles << op;
    EXPECT_EQ(dataFiles, QStringList({"data file 0: " + p, "data file 1: " + g, "data file 2: " + p,
                                      "data file 3: " + p, "data file 4: " + g, "data file 5: " + a,
                                      "data file 6: " + a, "data file 7: " + a, "data file 8: " + a,
                                      "data file 9: " + a}));

    // Any other name: only the file, the output settings and the title. Its
    // data file 0 is missing, so that report fails with a message of its own.
    const QString otro = definition("OTROSC.RPT", {});
    Imprime_Borrador(otro, g, p, a, "{TBBSACCI.NIF}='X'", "Informe Borrador", "0");
    EXPECT_EQ(ops(), QStringList({"reset", "report file: " + otro, "output A: 0", "output B: 2",
                                  "window title: Informe Borrador", "output C: 1", "run: 1"}));
    // Messages pile up over the whole test, so a count of one also proves that the two earlier
    // drafts raised no box.
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith("20532 - ")) << messages[0].toStdString();
}

TEST_F(ImprimeInforme, NoPrinterWritesAPdfAndAPdfNotWrittenSaysWhichAndWhy) {
    // Must be set before the report is printed, since the seam is asked at that moment.
    printerPresent = false;
    QTemporaryDir out;
    QDir(fx.folder.path()).mkpath("INFORMES/RPT");
    const QString informe = fx.folder.path() + "/INFORMES/RPT/ACCLAC.rpt";
    QFile::copy(fx.report("ACCLAC.rpt"), informe);
    ModalRecorder dialogos;  // answers the dialogues of this test in its own order
    // Printing at once asks for the PDF file that stands in for the printer.
    dialogos.answerPdfFile(out.filePath("lista.pdf"));
    listaProyectos(informe);
    // A single dialogue, the file chooser, means that writing the PDF raised no message box.
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.seen()[0].className, "QFileDialog");
    // The PDF goes past the printer seam, so nothing is recorded here even though the report was
    // produced.
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(QFile::exists(out.filePath("lista.pdf")));

    // A PDF that cannot be written says which file and why, in the user's
    // language, and never that the printer is missing.
    struct Idioma {
        const char* letra;
        int numero;
        QString texto;
    };
    // The folder "falta" is never created, so opening the file fails and the cause given is the
    // one for a missing folder.
    const QString fichero = out.filePath("falta/lista.pdf");
    // The expected text has four parts separated by \r, not \n: the report's file name without its
    // folder, the notice that the file was not saved, the full path of the PDF, and the cause.
    for (const Idioma& i :
         {Idioma{"C", 1,
                 "No se ha podido imprimir el informe: ACCLAC.rpt\rNo se ha podido guardar el "
                 "fichero del informe:\r" +
                     fichero + "\rLa carpeta no existe."},
          Idioma{"E", 2,
                 "Ezin izan da txostena inprimatu: ACCLAC.rpt\rEzin izan da txostenaren "
                 "fitxategia gorde:\r" +
                     fichero + "\rKarpeta ez dago."}}) {
        SCOPED_TRACE(i.letra);
        vgsIdioma = i.letra;
        vgiNumIdioma = i.numero;
        // Starts the count again for each language, so the 2 expected below is the file chooser
        // followed by the error box.
        dialogos.clear();
        dialogos.answerPdfFile(fichero);
        listaProyectos(informe);
        ASSERT_EQ(dialogos.count(), 2);
        EXPECT_EQ(dialogos.last().text, i.texto);
        EXPECT_EQ(dialogos.last().icon, TI_Error);
    }
}

// Why a file could not be written, told in the user's language.
TEST_F(ImprimeInforme, TheCauseOfAFileNotWrittenIsToldInTheUsersLanguage) {
    // Three different errors, ENOSPC, EDQUOT and EFBIG, share the text for a full disk. EIO has no
    // text of its own and falls back to the generic sentence with its number, which is 5.
    struct Caso {
        int error;
        const char *castellano, *euskera;
    };
    const Caso casos[] = {
        {ENOSPC, "El disco está lleno.", "Diskoa beteta dago."},
        {EDQUOT, "El disco está lleno.", "Diskoa beteta dago."},
        {EFBIG, "El disco está lleno.", "Diskoa beteta dago."},
        {EACCES, "No tiene permiso para escribir en esa carpeta.",
         "Ez duzu karpeta horretan idazteko baimenik."},
        {EROFS, "La carpeta es de sólo lectura.", "Karpeta irakurtzeko soilik da."},
        {ENOENT, "La carpeta no existe.", "Karpeta ez dago."},
        {EIO, "Error del sistema número 5.", "Sistemaren 5 zenbakiko errorea."},
    };
    // The letter and the number of the language are switched together before each lookup, the same
    // pairing SetUp uses.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.error);
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        EXPECT_EQ(Causa_Escritura(c.error), QString::fromUtf8(c.castellano));
        vgsIdioma = "E";
        vgiNumIdioma = 2;
        EXPECT_EQ(Causa_Escritura(c.error), QString::fromUtf8(c.euskera));
    }
}

// Two reports fail in a row and two messages are expected, so a failure raises one box and does
// not stop the next report from being tried.
TEST_F(ImprimeInforme, OtherFailuresShowTheirNumberAndDescription) {
    listaProyectos(fx.report("NOEXISTE.rpt"));
    // "uno" stands where the other calls pass "0" or "1"; it cannot be turned into a number, which
    // gives error 13.
    Imprime_Informe(fx.report("ACCLAC.rpt"), fx.general, "", "Titulo='x'", "", "uno", fx.reference,
                    "");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("20507 - ")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("NOEXISTE.rpt"));
    EXPECT_TRUE(messages[1].startsWith("13 - ")) << messages[1].toStdString();
    // A value a report cannot take is told in the program's words.
    EXPECT_TRUE(messages[1].endsWith("No coinciden los tipos")) << messages[1].toStdString();
    EXPECT_TRUE(printed.empty());
}
