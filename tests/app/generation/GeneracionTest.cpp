/*
 * Exercises the log writer, the identification list that goes with the XML, the diskette checks
 * and the dialog that chooses the medium, all inside a temporary program folder. Most inputs reach
 * the code under test through global configuration and entity variables, which the fixture fills,
 * and through an ini that maps drive letters to subfolders. Results come back as raw bytes on
 * disk, as returned values or in the global vgiTipoEnvio. As these globals and the dialog registry
 * outlive a single test, the fixture resets the variables before and after each one, and the tests
 * that register the dialog remove it again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "app/generation/Disquete.h"
#include "app/generation/FrmTiEnv.h"
#include "app/generation/LogGeneracion.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModIni.h"
#include "app/shell/ModVarCom.h"
#include "lib/export/Quillet3Error.h"
#include "lib/export/clsXml3.h"
#include "platform/profile/Windows1252.h"
#include "tests/app/generation/GeneracionFixture.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::ModalRecorder;
using kestro::test::Soporte;
using kestro::test::TempProgramFolder;

namespace {

// A program folder whose KESTRO05.ini maps A: (the diskette) and D: (the work
// folder) into it.
class Generacion : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        vgsIdioma = QStringLiteral("C");
        vgiNumIdioma = 1;
        vgsFicheroIni = carpeta.file(QStringLiteral("KESTRO05.ini"));
        QFile ini(vgsFicheroIni);
        // A fatal failure here makes gtest skip the test body, so no test runs against a missing
        // ini.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // Only the mapping is written for A and C: SetUp makes no folder for either. The diskette
        // test relies on A being absent at first.
        ini.write("[Unidades]\r\nA=" + carpeta.file("A").toUtf8() + "\r\nC=" +
                  carpeta.file("C").toUtf8() + "\r\nD=" + carpeta.file("D").toUtf8() + "\r\n");
        // Closing flushes the text, so that later readers of the ini see all three drives.
        ini.close();
        QDir().mkpath(carpeta.file("D/TMP"));
        vgsUbicaTmp = QStringLiteral("D:\\TMP\\");
        vgsFichLog = QStringLiteral("Generacion.log");
        vgsRutaBases = carpeta.basesPath();
        vgsBaseDG = QStringLiteral("DBBSDG.mdb");
        vgsBaseInsercion = QStringLiteral("DBBSLA.mdb");
        vgsBaseFormacion = QStringLiteral("DBBSTR.mdb");
        vgsEntFJ = QStringLiteral("G");
        vgsEntNIF = QStringLiteral("G12345678");
        vgsEntDiscri = QStringLiteral("01");
        // The accented letters here and in vgsRepNombre make the encoding checks meaningful.
        // vgsEntDepartamento is left unset, and the identification test expects it as an empty
        // value.
        vgsEntRazon = QStringLiteral("Asociación Peña Ibáñez");
        vgsEntDomicilio = QStringLiteral("Calle Mayor 1");
        vgsEntMunicipio = QStringLiteral("Gasteiz");
        vgsEntCPostal = QStringLiteral("01001");
        vgsEntEmail = QStringLiteral("a@b.es");
        vgsEntTelefono = QStringLiteral("945000000");
        vgsEntFax = QStringLiteral("945000001");
        vgsRepDNI = QStringLiteral("12345678Z");
        vgsRepNombre = QStringLiteral("Begoña Núñez");
        vgsEquipo = QStringLiteral("PUESTO1");
        vgsUsuario = QStringLiteral("ana");
    }
    void TearDown() override { ModVarCom::Reinicia(); }

    // Two IL actions with an AC between them, so that a log which grouped or merged by subtype
    // would differ from the expected "IL (12) - AC (7) - IL (9)" order. The fifth field is the
    // NUMEXP shown there.
    static QList<T_AccionGenerada> acciones() {
        return {{"IL", 3, "D1", "Uno", 12, ""},
                {"AC", 1, "D1", "Dos", 7, ""},
                {"IL", 4, "D2", "Tres", 9, ""}};
    }

    TempProgramFolder carpeta;
};

QDateTime en(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

TEST_F(Generacion, LogHoldsTheSeventeenLinesInWindows1252) {
    int lecturas = 0;
    // The clock is passed in, which fixes the stamp and lets the test count how often it is read:
    // once for the date and once for the time.
    const QString sello = LogGeneracion::pm_Escribir_Log(acciones(), [&] {
        ++lecturas;
        return en("2005-12-31T15:30:59");
    });
    EXPECT_EQ(lecturas, 2);
    EXPECT_EQ(sello, QStringLiteral("31/12/2005 - 15:30:59"));
    // 10 characters of date, 3 of separator and 8 of time.
    EXPECT_EQ(sello.size(), 21);

    QFile f(carpeta.file("D/TMP/Generacion.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Values start at column 33: each label is padded to 32 characters. "Ubicación bases de datos
    // origen:" is exactly 32 long, which is why the path follows it with no space.
    const QString esperado =
        QStringLiteral(
            "Fichero Log de generación de disquete justificación 2005\r\n"
            "========================================================\r\n"
            "\r\n"
            "Fecha de generación:            31/12/2005\r\n"
            "Hora de generación:             15:30:59\r\n"
            "Ubicación bases de datos origen:") +
        carpeta.basesPath() +
        QStringLiteral(
            "\r\n"
            "Bases de datos origen:          DBBSDG.mdb - DBBSLA.mdb - DBBSTR.mdb\r\n"
            "ENTIDAD:                        Asociación Peña Ibáñez\r\n"
            "NIF:                            G12345678\r\n"
            "DISCRIMINANTE:                  01\r\n"
            "RESPONSABLE:                    12345678Z - Begoña Núñez\r\n"
            "AYUDAS:                         IL (NUMEXP: 12) - AC (NUMEXP: 7) - IL (NUMEXP: 9)\r\n"
            "Nombre Equipo:                  PUESTO1\r\n"
            "Nombre Usuario:                 ana\r\n"
            "\r\n"
            "========================================================\r\n"
            "Fin\r\n");
    // Comparing all the bytes also pins the CRLF line ends and that nothing follows "Fin".
    EXPECT_EQ(bytes, kestro::text::toWindows1252(esperado));
    // Single-byte: "ó" is 0xF3, not a UTF-8 pair.
    EXPECT_FALSE(bytes.contains("\xC3\xB3"));
    // The escape ends at "n", which is not a hexadecimal digit, so the literal holds the single
    // byte F3 followed by "n:".
    EXPECT_TRUE(bytes.contains("generaci\xF3n:"));
}

TEST_F(Generacion, StampJoinsTwoReadingsAcrossMidnightAndReplacesTheLog) {
    // The old file is far longer than the new log, so writing over it without truncating would
    // leave a tail of "x" for the check below to find.
    QFile viejo(carpeta.file("D/TMP/Generacion.log"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write(QByteArray(5000, 'x'));
    viejo.close();

    // The first reading supplies the date and the second the time. Exactly two are provided, so a
    // third call would take from an empty list.
    QList<QDateTime> lecturas = {en("2005-12-31T23:59:59"), en("2006-01-01T00:00:00")};
    const QString sello = LogGeneracion::pm_Escribir_Log({{"IL", 1, "", "Uno", 5, ""}},
                                                         [&] { return lecturas.takeFirst(); });
    // The two halves come from different days, giving a stamp almost 24 hours before either
    // reading. The log lines checked below must carry the same halves as the returned stamp.
    EXPECT_EQ(sello, QStringLiteral("31/12/2005 - 00:00:00"));

    QFile f(carpeta.file("D/TMP/Generacion.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = kestro::text::fromWindows1252(f.readAll());
    EXPECT_FALSE(texto.contains(QString(50, 'x'))) << "the earlier log is replaced whole";
    EXPECT_TRUE(texto.contains(QStringLiteral("Fecha de generación:            31/12/2005\r\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Hora de generación:             00:00:00\r\n")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("AYUDAS:                         IL (NUMEXP: 5)\r\n")));
}

TEST_F(Generacion, UnwritableLogIsRaisedAndLeavesNoFile) {
    // D is mapped but this subfolder does not exist; the writer must raise the error rather than
    // create it.
    vgsUbicaTmp = QStringLiteral("D:\\NOEXISTE\\");
    EXPECT_THROW(LogGeneracion::pm_Escribir_Log(acciones()), LogGeneracion::ErrorLog);
    EXPECT_FALSE(QFile::exists(carpeta.file("D/NOEXISTE/Generacion.log")));

    vgsUbicaTmp = QStringLiteral("D:\\TMP\\");
    // The folder above TMP does exist, so here the error comes from the name leaving the work
    // folder and not from a missing directory.
    vgsFichLog = QStringLiteral("..\\fuera.log");
    EXPECT_THROW(LogGeneracion::pm_Escribir_Log(acciones()), LogGeneracion::ErrorLog);
    EXPECT_FALSE(QFile::exists(carpeta.file("D/fuera.log")));
}

TEST_F(Generacion, IdentificationPairsInOrderWithTheDigestOfTheSendRowsLast) {
    carpeta.createDatabase(QStringLiteral("EnvioDG.mdb"),
                           {"CREATE TABLE TBBSDAGE (DAGENIF TEXT(9), DAGEDISCRI TEXT(2))"});
    T_BasesArray bases;
    // Folder, name and extension travel as separate parts and together point to the EnvioDG.mdb
    // created above.
    bases.elements.push_back(
        {carpeta.basesPath(), QStringLiteral("EnvioDG"), QStringLiteral("mdb"), {}});
    const T_XML xml{carpeta.file("D/TMP/"), QStringLiteral("BSLAIL0512311530.xml"),
                    QStringLiteral("J05")};
    clsXml3 exportador;

    // Taken while the table is still empty, as the baseline for the digest comparisons below.
    const auto vacio =
        LogGeneracion::fm_Datos_Identificacion(exportador, bases, xml, "31/12/2005 - 15:30:59");
    const QStringList claves = {
        "FJ",          "NIF",       "DISCRIMINANTE", "RAZON_SOCIAL", "DEPARTAMENTO", "DIRE",
        "MUNI",        "CP",        "EMAIL",         "TFIJO",        "FAX",          "RESP_DNI",
        "RESP_NOMBRE", "FECHA_GEN", "EQUIPO_GEN",    "USUARIO_GEN",  "HASH"};
    // Fatal, because the loops below index the list by position.
    ASSERT_EQ(vacio.size(), size_t(claves.size()));
    for (int i = 0; i < claves.size(); ++i) EXPECT_EQ(vacio[i].first, claves[i]) << i;
    // Sixteen values for seventeen keys: the last, HASH, is checked by its form only. An unset
    // department still keeps its place as an empty string, so the later pairs do not shift.
    const QStringList valores = {"G",
                                 "G12345678",
                                 "01",
                                 "Asociación Peña Ibáñez",
                                 "",
                                 "Calle Mayor 1",
                                 "Gasteiz",
                                 "01001",
                                 "a@b.es",
                                 "945000000",
                                 "945000001",
                                 "12345678Z",
                                 "Begoña Núñez",
                                 "31/12/2005 - 15:30:59",
                                 "PUESTO1",
                                 "ana"};
    for (int i = 0; i < valores.size(); ++i) EXPECT_EQ(vacio[i].second, valores[i]) << i;
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(vacio.back().second).hasMatch())
        << vacio.back().second.toStdString();

    // The digest is taken when the list is built: rows added since change it.
    TempProgramFolder::exec(carpeta.basesPath() + "EnvioDG.mdb",
                            {"INSERT INTO TBBSDAGE VALUES ('G12345678', '01')"});
    // The stamp changes to "x" as well, but the next check shows the digest matches one computed
    // without any stamp, so the new row accounts for the difference.
    const auto lleno = LogGeneracion::fm_Datos_Identificacion(exportador, bases, xml, "x");
    EXPECT_NE(lleno.back().second, vacio.back().second);
    // The ini has no Generacion section yet, so this also pins kApendiceHash as the default
    // appendix.
    EXPECT_EQ(lleno.back().second,
              exportador.Obten_Hash_En_XML(LogGeneracion::kApendiceHash, bases, xml));

    // The appendix is a setting: another value in the configuration file gives another digest.
    Escribe_Ini("Generacion", "APENDICEHASH", "OTR", vgsFicheroIni);
    // The same exporter and rows give a new digest, so the setting is read on each call and not
    // kept from the first.
    const auto otro = LogGeneracion::fm_Datos_Identificacion(exportador, bases, xml, "x");
    EXPECT_EQ(otro.back().second, exportador.Obten_Hash_En_XML("OTR", bases, xml));
    EXPECT_NE(otro.back().second, lleno.back().second);
    // One of another length stops the generation.
    Escribe_Ini("Generacion", "APENDICEHASH", "OTRO", vgsFicheroIni);
    // "OTRO" has four characters where the accepted "OTR" has three.
    EXPECT_THROW(LogGeneracion::fm_Datos_Identificacion(exportador, bases, xml, "x"),
                 quillet3::Quillet3Error);
}

TEST_F(Generacion, DisketteChecksOverTheMappedDrive) {
    const QString a = carpeta.file("A");
    EXPECT_FALSE(Disquete::fm_Hay_Disquete());
    // Starts as true so that the false below proves the call wrote it. A missing diskette reports
    // not empty and no room, so only fm_Hay_Disquete tells it apart from a full one.
    bool vacio = true;
    Disquete::pm_Disquete_Vacio(vacio);
    EXPECT_FALSE(vacio);
    EXPECT_FALSE(Disquete::fm_Cabe_En_Disquete(1));

    ASSERT_TRUE(QDir().mkpath(a));
    EXPECT_TRUE(Disquete::fm_Hay_Disquete());
    Disquete::pm_Disquete_Vacio(vacio);
    EXPECT_TRUE(vacio);

    // Each entry is tried alone. The dot file matters because a plain QDir listing leaves hidden
    // files out.
    for (const char* entrada : {"viejo.J05", ".oculto"}) {
        QFile f(a + "/" + entrada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        Disquete::pm_Disquete_Vacio(vacio);
        EXPECT_FALSE(vacio) << entrada;
        // Removed so that the next entry, and then the subfolder, is the only thing that can make
        // the drive count as occupied.
        QFile::remove(a + "/" + entrada);
    }
    // A folder counts even when it is empty.
    QDir().mkpath(a + "/sub");
    Disquete::pm_Disquete_Vacio(vacio);
    EXPECT_FALSE(vacio);

    // The flag selects free space (true) or total space (false). The host volume may exceed what
    // an int32_t holds; when both readings reach the bound they are equal, hence the check for
    // greater or equal.
    const int32_t libre = Disquete::fml_Espacio_Disquete(true);
    const int32_t total = Disquete::fml_Espacio_Disquete(false);
    EXPECT_GT(libre, 0);
    EXPECT_GE(total, libre);  // bounded, never wrapped negative
    EXPECT_TRUE(Disquete::fm_Cabe_En_Disquete(1));
    // The size must stay 64 bits wide: cut to 32 bits this value would become -1 and seem to fit.
    EXPECT_FALSE(Disquete::fm_Cabe_En_Disquete(std::numeric_limits<int64_t>::max()));
}

TEST_F(Generacion, SendFoldersLieOnTheMappedDrive) {
    // The result ends in a slash, so the entity's folder name can be appended directly. The two
    // programmes differ in year and in the folders below it.
    EXPECT_EQ(Disquete::Carpeta_Local(Disquete::kEnviosInsercion),
              carpeta.file("C/XAQ/OSMIRTO/2005/JUSTIFICACIONES/FENDOR/ENVIOS/"));
    EXPECT_EQ(Disquete::Carpeta_Local(Disquete::kEnviosFormacion),
              carpeta.file("C/XAQ/OSMIRTO/2004/JUSTIF/ENVIOS/"));
}

// Opens the registered dialog as a caller does and answers it with pfRespuesta.
int16_t elige(const std::function<int(FrmTiEnv&)>& pfRespuesta, QString* psTexto1 = nullptr,
              QString* psTexto0 = nullptr) {
    ModalRecorder grabadora;
    grabadora.answer([&](QDialog& d) {
        // The cast to a reference throws if some other dialog is opened, instead of answering the
        // wrong one.
        auto& dialogo = dynamic_cast<FrmTiEnv&>(d);
        EXPECT_TRUE(dialogo.TipoGen(1)->isChecked());
        // The captions are copied while the dialog is alive, since it is gone by the time elige
        // returns.
        if (psTexto1) *psTexto1 = dialogo.TipoGen(1)->text();
        if (psTexto0) *psTexto0 = dialogo.TipoGen(0)->text();
        return pfRespuesta(dialogo);
    });
    Formularios::Muestra_Modal(QStringLiteral("FrmTiEnv"));
    EXPECT_EQ(grabadora.count(), 1);
    // No event loop runs here, so pending deferred deletions must be delivered by hand before
    // checking that the form is unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Formularios::EstaCargado(QStringLiteral("FrmTiEnv")));
    // Callers learn the choice from this global, not from the dialog's result.
    return vgiTipoEnvio;
}

TEST_F(Generacion, MediumChoiceGivesOneTwoOrNothing) {
    Registra_FrmTiEnv();
    // Clicking closes the dialog, and its result is handed back as the recorder's answer.
    const auto acepta = [](FrmTiEnv& d) {
        d.Boton(Soporte::Aceptar)->click();
        return d.result();
    };
    EXPECT_EQ(elige(acepta), 2);  // untouched: the hard disk
    EXPECT_EQ(elige([&](FrmTiEnv& d) {
                  d.TipoGen(0)->click();
                  return acepta(d);
              }),
              1);
    // Each opening starts afresh on the hard-disk option.
    EXPECT_EQ(elige(acepta), 2);
    // A value the dialog never gives, so the 0 below proves that cancelling overwrites it, even
    // with the diskette option selected.
    vgiTipoEnvio = 5;
    EXPECT_EQ(elige([](FrmTiEnv& d) {
                  d.TipoGen(0)->click();
                  d.Boton(Soporte::Cancelar)->click();
                  return d.result();
              }),
              0);
    vgiTipoEnvio = 5;
    EXPECT_EQ(elige([](FrmTiEnv& d) {
                  d.reject();  // Escape
                  return d.result();
              }),
              0);
    // The registration is not part of what the fixture resets.
    Formularios::Quita_Registro(QStringLiteral("FrmTiEnv"));
}

TEST_F(Generacion, MediumChoiceNamesTheSendFolderOfTheOpenProgramme) {
    Registra_FrmTiEnv();
    const auto cancela = [](FrmTiEnv& d) {
        d.Boton(Soporte::Cancelar)->click();
        return d.result();
    };
    QString disco, disquete;
    // FD leads to the insertion folder and GV, below, to the training one. The last folder is the
    // NIF followed by the discriminant: G12345678 and 01 give G1234567801.
    vgsPrograma = QStringLiteral("FD");
    elige(cancela, &disco, &disquete);
    EXPECT_EQ(disco, QStringLiteral("Generar el envío en el disco duro (") +
                         carpeta.file("C/XAQ/OSMIRTO/2005/JUSTIFICACIONES/FENDOR/ENVIOS/") +
                         QStringLiteral("G1234567801/), para enviarlo posteriormente a través de "
                                        "Internet, vía servio KELVORO."));
    EXPECT_TRUE(disquete.startsWith(QStringLiteral("Generar el envío en un disquete.")));

    // Programme and language change without registering the dialog again, so its captions must be
    // built at each opening. The language letter and number are changed together.
    vgsPrograma = QStringLiteral("GV");
    vgsIdioma = QStringLiteral("E");
    vgiNumIdioma = 2;
    elige(cancela, &disco, &disquete);
    EXPECT_EQ(disco,
              QStringLiteral("Fitxategia disko gogorrean gorde (") +
                  carpeta.file("C/XAQ/OSMIRTO/2004/JUSTIF/ENVIOS/") +
                  QStringLiteral("G1234567801/), gero KELVORO zerbitzuaren bidez bidaltzeko."));
    EXPECT_TRUE(
        disquete.startsWith(QStringLiteral("Bidali beharreko fitxategia disketean gorde.")));
    // Built directly, without being shown, because the dialogs opened through elige no longer
    // exist. The captions must therefore be set by construction alone.
    FrmTiEnv d;
    EXPECT_EQ(d.Boton(Soporte::Aceptar)->text(), QStringLiteral("Ados"));
    EXPECT_EQ(d.Boton(Soporte::Cancelar)->text(), QStringLiteral("Utzi"));
    Formularios::Quita_Registro(QStringLiteral("FrmTiEnv"));
}

}  // namespace
