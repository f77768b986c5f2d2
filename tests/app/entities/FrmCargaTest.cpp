#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QRegularExpression>

#include "app/entities/FrmBuZIP.h"
#include "app/entities/FrmCarga.h"
#include "app/entities/ModDisqu.h"
#include "app/shell/Strings.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/entities/LoadFixture.h"
#include "tests/support/Gestos.h"
#include "tests/support/ProgressWatcher.h"

using namespace kestro::test;

namespace {

// The load's buttons, and those of the chooser of its package.
struct Carga {
    enum : int { Aceptar = 0, Cancelar = 1, Cargar = 2, Examinar = 3 };
};
struct ElegirPaquete {
    enum : int { Aceptar = 0, Cancelar = 1 };
};

void pressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

class FrmCargaTest : public LoadFixture {
  protected:
    void SetUp() override {
        LoadFixture::SetUp();
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(user.path());
        auto& e = FrmCarga::enlaces();
        e.MuestraEntidades = [this] { ++shown; };
        e.RecargaEntidades = [this] { ++reloaded; };
        e.HabilitaBarra = [this](bool on) { toolbar << on; };
    }
    void TearDown() override {
        FrmCarga::enlaces() = {};
        QDir::setCurrent(previousDir_);
        LoadFixture::TearDown();
    }

    // Answers the chooser by picking a file of the start folder and pressing Aceptar.
    void chooseFile(const QString& name) {
        modal.answer([name](QDialog& d) {
            auto& chooser = dynamic_cast<FrmBuZIP&>(d);
            const auto found = chooser.FICHEROS()->findItems(name, Qt::MatchExactly);
            if (!found.isEmpty()) chooser.FICHEROS()->setCurrentItem(found.first());
            chooser.Boton(ElegirPaquete::Aceptar)->click();
            return d.result();
        });
    }

    // The first page filled in and confirmed: the package's entity on page 2.
    void toSecondPage(FrmCarga& form, const QString& package) {
        chooseFile(package);
        form.Boton(Carga::Examinar)->click();
        Teclea_Y_Deja(form.txtDato(0), kNIF);
        Teclea_Y_Deja(form.txtDato(1), kClave);
        form.Boton(Carga::Aceptar)->click();
    }

    // Each package made from the sample by its statements, confirmed on page 1:
    // refused with nothing loaded and nothing left, or shown on page 2.
    struct HostileCase {
        const char* name;
        QStringList sql;
        bool refused;
    };
    void expectRefused(const std::vector<HostileCase>& cases) {
        const QString package = make(sample());
        int n = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            modal.clear();
            const QString file = retouch(package, c.sql, QString("HOSTIL%1.J05").arg(++n));
            FrmCarga form;
            form.show();
            form.Pon_Origen(file);
            for (int i : {0, 1}) form.txtDato(i)->setEnabled(true);
            form.Boton(Carga::Aceptar)->setEnabled(true);
            form.txtDato(0)->setText(kNIF);
            form.txtDato(1)->setText(kClave);
            form.Boton(Carga::Aceptar)->click();
            if (!c.refused) {
                EXPECT_EQ(modal.count(), 0);
                EXPECT_TRUE(form.Pagina(2)->isVisible());
                continue;
            }
            EXPECT_EQ(modal.count(), 1) << "not refused";
            if (modal.count() != 1) continue;
            EXPECT_EQ(modal.last().text,
                      QString::fromUtf8("El disquete no contiene la información deseada."));
            EXPECT_TRUE(form.Pagina(1)->isVisible());
            EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Descompresion()).isEmpty());
            EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Trabajo()).isEmpty());
            QDirIterator left(cache.path(), QDir::Files | QDir::Hidden,
                              QDirIterator::Subdirectories);
            while (left.hasNext()) {
                const QString f = left.next();
                EXPECT_TRUE(f.endsWith(".lck")) << f.toStdString();
            }
        }
        EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSDAGE"), "0");
        EXPECT_EQ(laValue("SELECT COUNT(*) FROM TBBSILGC"), "0");
    }

    int shown = 0, reloaded = 0;
    QList<bool> toolbar;

  private:
    QString previousDir_;
};

TEST_F(FrmCargaTest, PageFlowFromChoosingThePackageToLoadingIt) {
    make(sample(), "entidad.j05");
    FrmCarga form;
    form.show();
    EXPECT_EQ(form.size(), QSize(788, 465));
    EXPECT_TRUE(form.Pagina(1)->isVisible());
    EXPECT_FALSE(form.Pagina(2)->isVisible());
    EXPECT_FALSE(form.txtDato(0)->isEnabled());
    EXPECT_FALSE(form.txtDato(1)->isEnabled());
    EXPECT_FALSE(form.Boton(Carga::Aceptar)->isEnabled());

    chooseFile("entidad.j05");
    form.Boton(Carga::Examinar)->click();
    EXPECT_EQ(form.txtDato(8)->text(), (user.path() + "/entidad.j05").toUpper());
    EXPECT_TRUE(form.txtDato(0)->isEnabled());
    EXPECT_TRUE(form.Boton(Carga::Aceptar)->isEnabled());

    Teclea_Y_Deja(form.txtDato(0), "g00123456");
    Teclea_Y_Deja(form.txtDato(1), "muestra05");
    EXPECT_EQ(form.txtDato(0)->text(), "G00123456");  // upper-cased on leaving the box
    EXPECT_EQ(form.txtDato(1)->displayText(), QString(9, QChar('*')));  // the password hidden
    form.txtDato(1)->setText("muestra05");
    pressEnter(form.txtDato(1));  // Enter confirms the first page
    EXPECT_EQ(modal.count(), 1) << "only the chooser";
    ASSERT_TRUE(form.Pagina(2)->isVisible());
    EXPECT_FALSE(form.Pagina(1)->isVisible());
    EXPECT_EQ(form.Pagina(2)->title(), "FENDOR");
    EXPECT_EQ(form.txtDato(0)->text(), "G00123456");
    EXPECT_EQ(form.txtDato(2)->text(), "G - G00123456 - 001");
    EXPECT_EQ(form.txtDato(3)->text(), QString::fromUtf8("Asociación Ejemplo de Inserción"));
    EXPECT_EQ(form.txtDato(4)->text(), "22222222");
    EXPECT_FALSE(form.txtDato(6)->isVisible());
    EXPECT_EQ(form.focusWidget(), form.Boton(Carga::Cargar));

    form.Boton(Carga::Cargar)->click();
    ASSERT_EQ(modal.count(), 2);
    EXPECT_EQ(modal.last().text, "Disquete cargado correctamente.");
    EXPECT_EQ(modal.last().icon, TI_Informacion);
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI WHERE NIF='G00123456'"), "2");
    EXPECT_EQ(vgsBaseCarga, "");
    EXPECT_EQ(vgsBasePrograma, "");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(toolbar, QList<bool>{true});
    EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Descompresion()).isEmpty());
    EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Trabajo()).isEmpty());
}

// The origin shows the path in upper case; the load takes the very file chosen,
// not a neighbour differing in case, from a folder whose upper case is longer.
TEST_F(FrmCargaTest, TheFileChosenIsTheFileLoaded) {
    const QString carpeta = user.filePath(QString::fromUtf8("straße"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    make(sample(), QString::fromUtf8("straße/e.j05"));
    QFile vecino(carpeta + "/E.J05");
    ASSERT_TRUE(vecino.open(QIODevice::WriteOnly));
    vecino.write("no package");
    vecino.close();
    QDir::setCurrent(carpeta);
    FrmCarga form;
    form.show();
    chooseFile("e.j05");
    form.Boton(Carga::Examinar)->click();
    EXPECT_EQ(form.txtDato(8)->text(), form.Origen().toUpper());
    EXPECT_TRUE(form.txtDato(8)->text().contains("STRASSE"));
    EXPECT_TRUE(form.Origen().endsWith(QString::fromUtf8("straße/e.j05")))
        << form.Origen().toStdString();
    Teclea_Y_Deja(form.txtDato(0), kNIF);
    Teclea_Y_Deja(form.txtDato(1), kClave);
    form.Boton(Carga::Aceptar)->click();
    EXPECT_EQ(modal.count(), 1) << modal.last().text.toStdString();  // only the chooser
    EXPECT_TRUE(form.Pagina(2)->isVisible());
}

TEST_F(FrmCargaTest, FirstPageRefusalsKeepThePageAndLeaveNothingUnpacked) {
    const QString package = make(sample(), "ENTIDAD.J05");
    // Packages no department makes: cut short, unprotected, a row without its entity key.
    QFile cut(make(sample(), "CORTADO.J05"));
    cut.resize(cut.size() - 200);
    PackageContents open = sample();
    open.password.clear();
    PackageContents nullNif = hostile();
    nullNif.tables.last().rows[0][0] = kestro::Value::null();
    const QString noPassword = make(open, "ABIERTO.J05"), orphan = make(nullNif, "HUERFANO.J05");
    const QString wrong = QString::fromUtf8("El disquete no contiene la información deseada.");
    struct Case {
        const char* name;
        QString nif, clave, configured, message;
        int focus;  // index of the box that gets the focus, -1 none
        QString file = {};
    };
    const std::vector<Case> cases = {
        {"empty NIF", "", kClave, "DBBSJLAD.mde", "Debe indicar el dato.", 0},
        {"empty password", kNIF, "", "DBBSJLAD.mde", "Debe indicar el dato.", 1},
        {"wrong password", kNIF, "OTRA", "DBBSJLAD.mde",
         QString::fromUtf8("La contraseña es incorrecta."), -1},
        {"configured database absent", kNIF, kClave, "DBBSJLBD.mde",
         "Este disquete ya ha sido cargado anteriormente.", -1},
        {"a truncated archive", kNIF, kClave, "DBBSJLAD.mde", wrong, -1, cut.fileName()},
        {"a database without a password", kNIF, kClave, "DBBSJLAD.mde",
         QString::fromUtf8("La contraseña es incorrecta."), -1, noPassword},
        {"a row with a Null NIF", kNIF, kClave, "DBBSJLAD.mde", wrong, -1, orphan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modal.clear();
        vgsBaseCargaInsercion = c.configured;
        FrmCarga form;
        form.show();
        form.Pon_Origen(c.file.isEmpty() ? package : c.file);
        for (int i : {0, 1}) form.txtDato(i)->setEnabled(true);
        form.Boton(Carga::Aceptar)->setEnabled(true);
        form.txtDato(0)->setText(c.nif);
        form.txtDato(1)->setText(c.clave);
        form.Boton(Carga::Aceptar)->click();
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, c.message);
        EXPECT_EQ(modal.last().icon, TI_Error);
        EXPECT_TRUE(form.Pagina(1)->isVisible());
        EXPECT_FALSE(form.Pagina(2)->isVisible());
        if (c.focus >= 0) {
            EXPECT_EQ(form.focusWidget(), form.txtDato(c.focus));
        }
        EXPECT_TRUE(regularFiles(ModDisqu::Carpeta_Descompresion()).isEmpty());
        EXPECT_EQ(form.txtDato(1)->text(), c.clave);  // what was typed stays
    }
    EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSDAGE"), "0");
}

// What the check reads must be what the load copies: a package whose tables
// are not plain tables, or whose keys are not text, is refused before anything
// is loaded, and nothing of it stays on disk.
// A table's key index swapped with that of a decoy table KX of the same key:
// what reads the keys from the index sees the decoy's, what reads the table
// (as the copy does) sees the table's. The foreign keys (of another entity,
// by foreignSet) stand in the table or in the decoy alone (foreignInTable).
QStringList keyIndexSwapped(const QString& table, const QString& keyColumns,
                            const QString& foreignSet, bool foreignInTable) {
    QStringList declared;
    for (const QString& c : keyColumns.split(", "))
        declared << c + (c.contains("ID") && !c.contains("IDCB") ? " SMALLINT"
                                                                 : " TEXT COLLATE JETTEXT");
    const QString index = "sqlite_autoindex_" + table + "_1";
    QStringList sql = {
        "CREATE TABLE KX (" + declared.join(", ") + ", PRIMARY KEY (" + keyColumns + "))",
        "INSERT INTO KX SELECT " + keyColumns + " FROM " + table};
    if (foreignInTable)
        sql << "CREATE TEMP TABLE F AS SELECT * FROM " + table + " LIMIT 1"
            << "UPDATE F SET " + foreignSet << "INSERT INTO " + table + " SELECT * FROM F";
    else
        sql << "UPDATE KX SET " + foreignSet;
    // The two root pages read before either is written: each index then has
    // the other's pages and the file's own structure stays sound, so only a
    // check that compares each index with its table sees the swap.
    const QString both = "name IN ('" + index + "', 'sqlite_autoindex_KX_1')";
    return sql << "CREATE TEMP TABLE RAICES AS SELECT name, rootpage FROM sqlite_master WHERE " +
                      both
               << "PRAGMA writable_schema = ON"
               << "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM RAICES WHERE "
                  "RAICES.name <> sqlite_master.name) WHERE " +
                      both;
}

// A row of another entity added to a table, and the table's key index
// swapped with that of a decoy holding only the package's own keys: a query
// that reads the keys from the index sees the package's entity alone, while
// the copy, which reads the table, would take the foreign row too.
QStringList swappedKeyIndex(const QString& table, const QString& keyColumns,
                            const QString& foreignSet) {
    return keyIndexSwapped(table, keyColumns, foreignSet, true);
}

// The table made again with one column declared as a package maker may
// declare it, its rows kept.
QStringList redeclared(const QStringList& schema, const QString& table, const QString& column,
                       const QString& type) {
    QString ddl;
    for (const QString& s : schema)
        if (s.startsWith("CREATE TABLE " + table + " (")) ddl = s;
    ddl.replace(QRegularExpression("\\b" + column + " [A-Z]+(\\(\\d+\\))?( COLLATE JETTEXT)?"),
                column + (type.isEmpty() ? "" : " " + type));
    return {"ALTER TABLE " + table + " RENAME TO V", ddl,
            "INSERT INTO " + table + " SELECT * FROM V", "DROP TABLE V"};
}

// The table made again without its key, its rows kept: nothing in the
// package then keeps two rows from one key.
QStringList withoutKey(const QString& table) {
    return {"ALTER TABLE " + table + " RENAME TO V",
            "CREATE TABLE " + table + " AS SELECT * FROM V", "DROP TABLE V"};
}

// A text the way no UTF-8 reader gives it back.
QString bytes(const char* hex) { return QStringLiteral("CAST(x'%1' AS TEXT)").arg(hex); }

TEST_F(FrmCargaTest, PackagesThatCouldFoolTheCheckAreRefusedAndLeaveNothing) {
    const std::vector<HostileCase> cases = {
        {"unchanged but re-enveloped", {"UPDATE TBBSILGC SET BSLA_NIF = BSLA_NIF"}, false},
        {"a view under a table's name",
         {"ALTER TABLE TBBSILGC RENAME TO TBBSILGC_R",
          "CREATE VIEW TBBSILGC AS SELECT * FROM TBBSILGC_R"},
         true},
        {"a trigger", {"CREATE TRIGGER kx AFTER UPDATE ON TBBSILAU BEGIN SELECT 1; END"}, true},
        {"a view without end",
         {"DROP TABLE TBBSILGC",
          "CREATE VIEW TBBSILGC AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
          "FROM r) SELECT 'G00123456' AS BSLA_NIF, '001' AS BSLA_DISCRIMI, n AS BSLA_IDGC FROM r"},
         true},
        {"a BLOB NIF",
         {"UPDATE TBBSILGC SET BSLA_NIF = CAST(BSLA_NIF AS BLOB) "
          "WHERE rowid = (SELECT MAX(rowid) FROM TBBSILGC)"},
         true},
        {"a BLOB discriminator",
         {"UPDATE TBBSILCB SET BSLA_DISCRIMI = CAST(BSLA_DISCRIMI AS BLOB)"},
         true},
        {"a BLOB entity key", {"UPDATE TBBSDAGE SET DAGENIF = CAST(DAGENIF AS BLOB)"}, true},
    };
    expectRefused(cases);
}

// The check reads the very rows the copy copies: a table whose key index
// tells another story, or a key of another storage class than its column's.
TEST_F(FrmCargaTest, PackagesWhoseIndexOrKeysDisagreeWithTheirRowsAreRefused) {
    expectRefused({
        {"a second entity behind a swapped key index",
         swappedKeyIndex("TBBSDAGE", "DAGENIF, DAGEDISCRI", "DAGEDISCRI = '002'"), true},
        {"a foreign project behind a swapped key index",
         swappedKeyIndex("TBBSILPR", "BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO",
                         "BSLA_NIF = 'B99999999', BSLA_IDPRO = 9"),
         true},
        {"a foreign cost row behind a swapped key index",
         swappedKeyIndex("TBBSILGC",
                         "BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, BSLA_IDGASTO",
                         "BSLA_NIF = 'B99999999'"),
         true},
        // The mirror: the rows are the entity's own, but the whole-table copy
        // would carry the index as it stands, another entity's keys in it.
        {"clean projects behind a key index of another entity",
         keyIndexSwapped("TBBSILPR", "BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO",
                         "BSLA_NIF = 'B99999999'", false),
         true},
        {"cost rows behind a key index of other numbers",
         keyIndexSwapped("TBBSILGC",
                         "BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, BSLA_IDGASTO",
                         "BSLA_IDGASTO = BSLA_IDGASTO + 100", false),
         true},
        // A key of another storage class than its column's would not meet the local rows.
        {"text in a project number", {"UPDATE TBBSILCB SET BSLA_IDPRO = '1a'"}, true},
        {"a BLOB subtype", {"UPDATE TBBSILGC SET BSLA_SUBTIPO = CAST(BSLA_SUBTIPO AS BLOB)"}, true},
        {"a real in a cost number",
         {"UPDATE TBBSILGC SET BSLA_IDGASTO = 1.5 WHERE rowid = (SELECT MIN(rowid) FROM TBBSILGC)"},
         true},
        // The local table's type holds, whatever the package declares.
        {"a project number declared text holding a word",
         redeclared(packageSchema, "TBBSILCB", "BSLA_IDPRO", "TEXT") +
             QStringList{"UPDATE TBBSILCB SET BSLA_IDPRO = 'uno'"},
         true},
        {"an untyped budget line number holding a BLOB",
         redeclared(packageSchema, "TBBSILCB", "BSLA_IDCB", "") +
             QStringList{"UPDATE TBBSILCB SET BSLA_IDCB = x'01'"},
         true},
        {"a cost number declared double holding a real",
         redeclared(packageSchema, "TBBSILGC", "BSLA_IDGASTO", "DOUBLE") +
             QStringList{"UPDATE TBBSILGC SET BSLA_IDGASTO = 1.5 WHERE BSLA_IDGASTO = 1"},
         true},
        {"a project number no SMALLINT holds",
         {"UPDATE TBBSILPR SET BSLA_IDPRO = 99999 WHERE BSLA_IDPRO = 2"},
         true},
        {"a file number no SMALLINT holds, the key of its index row",
         {"UPDATE TBBSILPR SET BSLA_NUMEXP = 1099511627776 WHERE BSLA_IDPRO = 2"},
         true},
        {"a subtype longer than its column", {"UPDATE TBBSILGC SET BSLA_SUBTIPO = 'ILX'"}, true},
        // Keys the program could not read back as it wrote them.
        {"a discriminator that is not UTF-8 in every table",
         {"UPDATE TBBSDAGE SET DAGEDISCRI = " + bytes("3030FF"),
          "UPDATE TBBSPECO SET PECODISCRI = " + bytes("3030FF"),
          "UPDATE TBBSREPR SET REPRDISCRI = " + bytes("3030FF"),
          "UPDATE TBBSCPROM SET CPROMDISCRI = " + bytes("3030FF"),
          "UPDATE TBBSILPR SET BSLA_DISCRIMI = " + bytes("3030FF"),
          "UPDATE TBBSILPR_G SET BSLA_DISCRIMI = " + bytes("3030FF"),
          "UPDATE TBBSILCB SET BSLA_DISCRIMI = " + bytes("3030FF"),
          "UPDATE TBBSILCO SET BSLA_DISCRIMI = " + bytes("3030FF"),
          "UPDATE TBBSILCP SET BSLA_DISCRIMI = " + bytes("3030FF"),
          "UPDATE TBBSILGC SET BSLA_DISCRIMI = " + bytes("3030FF"),
          "UPDATE TBBSILIN SET BSLA_DISCRIMI = " + bytes("3030FF"),
          "UPDATE TBBSILAU SET DISCRIMI = " + bytes("3030FF")},
         true},
        {"a representative's identity number holding a NUL",
         {"UPDATE TBBSREPR SET REPRDNI = " + bytes("3333333300")},
         true},
        {"an authorised person's identity number that is not UTF-8",
         {"UPDATE TBBSILAU SET DNI = " + bytes("34343434C0")},
         true},
        // Two rows of one package under one local key.
        {"two representatives differing only in case",
         withoutKey("TBBSREPR") +
             QStringList{"UPDATE TBBSREPR SET REPRDNI = '3333333a'",
                         "INSERT INTO TBBSREPR SELECT REPRFJ, REPRNIF, REPRDISCRI, '3333333A', "
                         "REPRLETRA, 'Otra persona', REPRTIRE FROM TBBSREPR"},
         true},
        {"two projects differing only in the subtype's case, with their grants",
         withoutKey("TBBSILPR") + withoutKey("TBBSILPR_G") +
             QStringList{"INSERT INTO TBBSILPR SELECT * FROM TBBSILPR WHERE BSLA_IDPRO = 1",
                         "UPDATE TBBSILPR SET BSLA_SUBTIPO = 'il', BSLA_DENCOR = 'Otro' WHERE "
                         "rowid = (SELECT MAX(rowid) FROM TBBSILPR)",
                         "INSERT INTO TBBSILPR_G SELECT * FROM TBBSILPR_G",
                         "UPDATE TBBSILPR_G SET BSLA_SUBTIPO = 'il', ImporteSubvProyecto = 5 "
                         "WHERE rowid = (SELECT MAX(rowid) FROM TBBSILPR_G)"},
         true},
        {"two cost rows of one key, their amounts apart",
         withoutKey("TBBSILGC") +
             QStringList{"INSERT INTO TBBSILGC SELECT BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                         "BSLA_IDPRO, BSLA_IDGASTO, BSLA_TIPO, BSLA_CONCEPTO, BSLA_IMPORTE + 1 "
                         "FROM TBBSILGC WHERE BSLA_IDGASTO = 1"},
         true},
        {"two authorised persons one once trimmed",
         withoutKey("TBBSILAU") +
             QStringList{"INSERT INTO TBBSILAU SELECT NIF, DISCRIMI, trim(DNI), 'Otra', TIPO "
                         "FROM TBBSILAU"},
         true},
        {"a cost table without its key, its rows apart", withoutKey("TBBSILGC"), false},
    });
}

// A load that takes more than a moment shows each of its steps in the user's
// language while it runs, and the program's windows are painted meanwhile.
TEST_F(FrmCargaTest, ALongLoadShowsItsStepsAndTheWindowsRepaintWhileItRuns) {
    make(sample(), "entidad.j05");
    struct Idioma {
        const char* letra;
        int numero;
    };
    for (const Idioma idioma : {Idioma{"C", 1}, Idioma{"E", 2}}) {
        SCOPED_TRACE(idioma.letra);
        vgsIdioma = idioma.letra;
        vgiNumIdioma = idioma.numero;
        TempProgramFolder::exec(dg, {"DELETE FROM TBBSACCI", "DELETE FROM TBBSDAGE"});
        modal.clear();
        FrmCarga form;
        form.show();
        toSecondPage(form, "entidad.j05");
        ASSERT_TRUE(form.Pagina(2)->isVisible());

        ProgressWatcher vigia(&form);
        QStringList alAcabar;
        int pantallaAlAcabar = 0;
        bool progresoAlAcabar = true;
        modal.answer([&](QDialog&) {  // the message that the load went well
            alAcabar = vigia.texts;
            pantallaAlAcabar = vigia.screenPaints;
            progresoAlAcabar = ProgressWatcher::progressWindowExists();
            return 0;
        });
        form.Boton(Carga::Cargar)->click();
        ASSERT_EQ(modal.count(), 2);
        EXPECT_EQ(modal.last().text, Texto(8006));
        QStringList pasos;
        for (int texto = 8230; texto <= 8236; ++texto) pasos << Texto(texto);
        EXPECT_EQ(alAcabar, pasos);
        EXPECT_GT(pantallaAlAcabar, 0);
        EXPECT_FALSE(progresoAlAcabar) << "the progress goes with the load";
        EXPECT_EQ(dgValue("SELECT COUNT(*) FROM TBBSACCI WHERE NIF='G00123456'"), "2");
    }
}

TEST_F(FrmCargaTest, CancelClosesWithoutLoading) {
    FrmCarga form;
    form.show();
    form.Boton(Carga::Cancelar)->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(toolbar, QList<bool>{true});
    EXPECT_EQ(reloaded, 0);
    EXPECT_EQ(modal.count(), 0);
}

class FrmBuZIPTest : public FrmCargaTest {};

TEST_F(FrmBuZIPTest, ListsPackageFilesWithoutRegardToCase) {
    for (const char* name : {"b.j05", "A.J05", "c.zip", "d.J05.bak", "e.J05"}) {
        QFile f(user.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir(user.path()).mkdir("sub.J05");
    FrmCarga form;
    FrmBuZIP chooser(form);
    EXPECT_EQ(chooser.Carpeta(), QDir(user.path()).canonicalPath());
    QStringList listed;
    for (int i = 0; i < chooser.FICHEROS()->count(); ++i)
        listed << chooser.FICHEROS()->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"A.J05", "b.j05", "e.J05"}));
}

// The hourglass covers the chooser's loading only: the user picks with the
// pointer, and none is left behind once the chooser closes.
TEST_F(FrmBuZIPTest, TheUserChoosesWithThePointerAndNoHourglassStays) {
    make(sample(), "entidad.j05");
    FrmCarga form;
    form.show();
    bool answered = false;
    modal.answer([&](QDialog& d) {
        answered = true;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        d.reject();
        return d.result();
    });
    form.Boton(Carga::Examinar)->click();
    EXPECT_TRUE(answered);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FrmBuZIPTest, AceptarNeedsASelectionAndCancelLeavesTheScreen) {
    make(sample(), "Paquete.J05");
    FrmCarga form;
    form.txtDato(0)->setText("typed");
    {
        FrmBuZIP chooser(form);
        chooser.Boton(ElegirPaquete::Aceptar)->click();  // nothing selected
        EXPECT_EQ(chooser.result(), 0);
        EXPECT_EQ(form.txtDato(8)->text(), "");
        EXPECT_FALSE(form.Boton(Carga::Aceptar)->isEnabled());
        chooser.FICHEROS()->setCurrentRow(0);
        chooser.Boton(ElegirPaquete::Cancelar)->click();
        EXPECT_EQ(form.txtDato(8)->text(), "");
    }
    // A later choice replaces the origin and keeps what was typed.
    form.Pon_Origen("/ANTES.J05");
    FrmBuZIP chooser(form);
    chooser.FICHEROS()->setCurrentRow(0);
    chooser.Boton(ElegirPaquete::Aceptar)->click();
    EXPECT_EQ(form.txtDato(8)->text(),
              (QDir(user.path()).canonicalPath() + "/Paquete.J05").toUpper());
    EXPECT_EQ(form.txtDato(0)->text(), "typed");
}

TEST_F(FrmBuZIPTest, FoldersOpenWithEnterAndAnUnreadyDriveIsLeftQuietly) {
    QDir(user.path()).mkpath("Recibidos");
    QFile f(user.filePath("Recibidos/R.J05"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Two mapped drives: one ready, one without its folder.
    QFile ini(vgsFicheroIni);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Unidades]\r\nA=" + user.path() + "/nohay\r\nD=" + user.path() + "\r\n").toUtf8());
    ini.close();

    FrmCarga form;
    FrmBuZIP chooser(form);
    EXPECT_EQ(chooser.UNIDAD()->itemText(0), "A:");
    EXPECT_EQ(chooser.UNIDAD()->itemText(1), "D:");
    EXPECT_EQ(chooser.UNIDAD()->currentText(), "D:");
    const auto sub = chooser.DIRECTORIO()->findItems("Recibidos", Qt::MatchEndsWith);
    ASSERT_EQ(sub.size(), 1);
    chooser.DIRECTORIO()->setCurrentItem(sub.first());
    EXPECT_EQ(chooser.FICHEROS()->count(), 0);  // highlighting alone opens nothing
    pressEnter(chooser.DIRECTORIO());
    EXPECT_TRUE(chooser.Carpeta().endsWith("/Recibidos"));
    ASSERT_EQ(chooser.FICHEROS()->count(), 1);
    EXPECT_EQ(chooser.FICHEROS()->item(0)->text(), "R.J05");

    chooser.UNIDAD()->setCurrentIndex(0);  // A: has no folder
    EXPECT_EQ(chooser.UNIDAD()->currentText(), "D:");
    EXPECT_TRUE(chooser.Carpeta().endsWith("/Recibidos"));
    EXPECT_EQ(modal.count(), 0);
}

}  // namespace
