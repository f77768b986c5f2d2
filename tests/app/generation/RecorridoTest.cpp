// The insertion road from the received package to the submission, checked
// from outside the program: the files, the archive, the XML bytes, the digest
// and the send databases.

#include <zip.h>

#include <QAction>
#include <QCryptographicHash>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include "app/entities/FrmAccio.h"
#include "app/entities/FrmEntid.h"
#include "app/entities/ModDisqu.h"
#include "app/entities/RegistroEntidades.h"
#include "app/generation/FrmGDLA.h"
#include "app/generation/FrmTiEnv.h"
#include "app/insertion/RegistroInsercion.h"
#include "app/insertion/project/FrmMDALA.h"
#include "app/shell/Formularios.h"
#include "app/shell/MDIKEST.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/entities/LoadFixture.h"
#include "tests/app/generation/GeneracionFixture.h"
#include "tests/app/insertion/project/ProyectoFixture.h"
#include "tests/app/shell/BarraPrincipal.h"

using namespace kestro::test;
using kestro::ui::ListGrid;

namespace {

// Adds the name of each entry to nombres and returns the unpacked bytes of the last one, since
// contenido is refilled on every turn. The caller therefore compares the whole list of names to
// prove there is a single entry. An archive that can't be opened gives no names and an empty
// array.
QByteArray Miembro(const QString& archivo, QStringList* nombres) {
    int error = 0;
    zip_t* z = zip_open(archivo.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!z) return {};
    QByteArray contenido;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        *nombres << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        // The size in st is the unpacked one, which is what zip_fread delivers.
        contenido.resize(qsizetype(st.size));
        zip_fread(f, contenido.data(), st.size);
        zip_fclose(f);
    }
    zip_close(z);
    return contenido;
}

class RecorridoTest : public GeneracionFixture {
  protected:
    // The main window is unloaded and destroyed while the screens are still registered and the
    // base fixture is still up. The pointer is null when a test ends before creating the window,
    // hence the guard.
    void TearDown() override {
        if (principal) principal->Form_Unload();
        principal.reset();
        Formularios::Quita_Registro("FrmGDLA");
        Formularios::Quita_Registro("FrmTiEnv");
        GeneracionFixture::TearDown();
    }

    // The package loaded as the load screen does it.
    void carga() {
        const QStringList esquema =
            createTablesFrom(loadSchemaFiles(KESTRO_SOURCE_DIR), packageTables());
        const QString paquete = usuario.filePath("EJEMPLO.J05");
        QString error;
        // ASSERT_TRUE leaves through a bare return, so this helper has to stay void, and a failure
        // here ends the helper but not the test that called it.
        ASSERT_TRUE(makePackage(samplePackage(esquema, kNIF, kClave), paquete, &error))
            << error.toStdString();
        ASSERT_TRUE(ModDisqu::fm_Descomprimir_Origen(paquete));
        // These shared names are pointed at the insertion values before the entity is checked and
        // its data loaded. The test later expects vgsBasePrograma to hold the same value once the
        // generation screen is open.
        vgsBaseCarga = vgsBaseCargaInsercion;
        vgsLogCarga = vgsLogCargaInsercion;
        vgsBasePrograma = vgsBaseInsercion;
        ASSERT_TRUE(ModDisqu::fm_Comprobar_Entidad(kNIF, kClave));
        ASSERT_TRUE(ModDisqu::fm_Cargar_Datos(kClave));
        ModDisqu::Limpia_Carga();
    }
    // The entity taken on the entity list, the consent accepted.
    void tomaEntidad() {
        // A list left from before is unloaded and its pending deletion carried out by hand, as no
        // event loop is running to do it, so the list shown next is built after the load.
        Formularios::Descarga("FrmEntid");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Formularios::Muestra("FrmEntid"));
        auto* lista = qobject_cast<FrmEntid*>(Formularios::Cargado("FrmEntid"));
        ListGrid& g = *lista->Entidades();
        // Rows count from 1, and value() reads the current row, so each row is made current before
        // its NIF is compared. Without a match the last row stays current, and the test's check of
        // vgsEntNIF shows it.
        for (int f = 1; f <= g.rowCount(); ++f) {
            g.setCurrentRow(f);
            if (g.value(2).toText() == kNIF) break;
        }
        emit g.clicked();
        // The answer is set before the press because the dialog is modal and has to be dealt with
        // while the press is still under way. Several radio buttons share the name "Aceptar", so
        // the one with Index 0 is picked. The timer slot is called directly, without waiting for
        // the timer.
        modal.answer([](QDialog& d) {
            for (auto* b : d.findChildren<QRadioButton*>("Aceptar"))
                if (b->property("Index").toInt() == 0) b->click();
            QMetaObject::invokeMethod(&d, "Reloj_Timer");
            return ModalRecorder::clickButton(d, "Continuar");
        });
        modal.press("Aceptar");
        lista->Boton_Click(Entidades::Proyectos);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir usuario;
    // Held by the fixture and not by the test body, so TearDown can still unload it after an
    // ASSERT has left the test early.
    std::unique_ptr<MDIKEST> principal;
};

TEST_F(RecorridoTest, FromThePackageToTheSubmissionInTheSendFolder) {
    principal = std::make_unique<MDIKEST>(folder.path());
    Registra_Formularios_Entidades();
    Registra_Formularios_Insercion();
    Registra_FrmGDLA();
    Registra_FrmTiEnv();
    ASSERT_TRUE(principal->Form_Load());
    // This build's configuration reaches the generation as start-up read it.
    EXPECT_EQ(vgsExtenBDC, "Z05");
    EXPECT_EQ(vgsUbica, folder.path() + "/Envio/");
    carga();
    tomaEntidad();
    ASSERT_EQ(vgsEntNIF, kNIF);
    const QString entidad = kNIF + vgsEntDiscri;

    // Project IL 1 completed: opened from the action list, its participants
    // entered complete, the sections whose screens this edition lacks flagged,
    // and the menu's return writing the flags into the action index.
    TempProgramFolder::exec(
        dg, {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPADNI, "
             "BSPAOKPA) SELECT NIF, DISCRI, SUBTIPO, NUMEXP, IDACCION, '1234567' || IDACCION, -1 "
             "FROM TBBSACCI"});
    auto* acciones = qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio"));
    ASSERT_NE(acciones, nullptr);
    ListGrid& lista = *acciones->Acciones();
    // The comma makes the row current before value(1) reads it. Group rows are passed over, and
    // the loop stops with the first IL row current, which the signals below act on.
    for (int f = 1; f <= lista.rowCount(); ++f)
        if (lista.setCurrentRow(f), !lista.isGroupRow(f) && lista.value(1).toText() == "IL") break;
    emit lista.clicked();
    emit lista.doubleClicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* menu = qobject_cast<FrmMDALA*>(Formularios::Cargado("FrmMDALA"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(vgsAccSubtipo, "IL");
    // The flags are set while the menu is open, because it is the return that writes them to the
    // index.
    vgbOKAD = vgbOKDA = true;
    vgbOKDG = vgbOKDI = true;
    Actualiza_Justificacion("DP");
    Actualiza_Justificacion("DE");
    menu->Boton(MenuProyecto::Volver)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each flag is stored as -1 when true, so three set flags join to "-1-1-1". One at 0 would
    // give, for example, "-10-1".
    EXPECT_EQ(dgValue("SELECT OKDA || OKDP || OKDE FROM TBBSACCI WHERE SUBTIPO = 'IL'"), "-1-1-1");

    // The toolbar's "Genera disquete" opens the screen.
    principal->Barra_ButtonClick(BarraPrincipal::Generar);
    auto* pantalla = qobject_cast<FrmGDLA*>(Formularios::Cargado("FrmGDLA"));
    ASSERT_NE(pantalla, nullptr);
    EXPECT_TRUE(pantalla->isVisible());
    // The button stays disabled while the screen is open; the end of the test checks that it comes
    // back.
    EXPECT_FALSE(principal->Boton(BarraPrincipal::Generar)->isEnabled());
    EXPECT_EQ(vgsBasePrograma, vgsBaseInsercion);
    // The fixture's clock replaces the real one before anything is generated, so the dates and
    // stamps expected below can be constants.
    pantalla->Pon_Reloj(&GeneracionFixture::reloj);
    ListGrid& g = *pantalla->Acciones();
    int fila = 0;
    // Finds the first row that isn't a group heading. Setting fila ends the loop without moving
    // the grid again, so that row is still current for the reads below, and 0 means none was
    // found.
    for (int f = 1; f <= g.rowCount() && !fila; ++f)
        if (g.setCurrentRow(f), !g.isGroupRow(f)) fila = f;
    ASSERT_GT(fila, 0);
    EXPECT_EQ(g.value(1).toText(), "IL");
    g.setRowSelected(fila, true);

    // Set before the click, since the click only returns once the message boxes have been
    // answered.
    modal.answer([](QDialog& d) { return ModalRecorder::clickButton(d, Texto(9005)); });
    QTest::mouseClick(pantalla->Boton(Genera::Generar), Qt::LeftButton);
    ASSERT_GE(modal.count(), 2);
    EXPECT_EQ(modal.last().text, Texto(8076));
    EXPECT_EQ(printed, 2);
    // The list shows the new date, the same row selected again.
    g.setCurrentRow(fila);
    EXPECT_EQ(g.value(9).toText(), "31/12/2005");
    EXPECT_EQ(g.selectedRows(), std::vector<int>({fila}));

    // The send folder: the package and the log.
    const QString envio = envios(entidad);
    QStringList entregados = QDir(envio).entryList(QDir::Files);
    entregados.sort();
    // The exact list also fails if any working file is left behind in the folder.
    EXPECT_EQ(entregados, QStringList({QString(kNombre) + ".J05", QString(kNombre) + ".LOG"}));

    // The package is a ZIP holding the XML alone.
    QStringList miembros;
    const QByteArray xml = Miembro(envio + kNombre + ".J05", &miembros);
    EXPECT_EQ(miembros, QStringList({QString(kNombre) + ".xml"}));
    ASSERT_GE(xml.size(), 2);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(uchar(xml[0]), 0xFF);
    EXPECT_EQ(uchar(xml[1]), 0xFE);
    // An even size keeps xml[i + 1] inside the array in the loop below.
    ASSERT_EQ(xml.size() % 2, 0);
    QString texto;
    // Starts after the mark and joins the low byte first: F3 00 becomes 0x00F3, "ó". The uchar
    // casts stop a byte above 0x7F from being extended as a negative number.
    for (qsizetype i = 2; i < xml.size(); i += 2)
        texto += QChar(char16_t(uchar(xml[i]) | (uchar(xml[i + 1]) << 8)));
    EXPECT_TRUE(texto.endsWith("\r\n"));
    // Equal counts mean that no line feed stands outside a CR LF pair; the next line does the same
    // for carriage returns.
    EXPECT_EQ(texto.count('\n'), texto.count("\r\n"));
    EXPECT_EQ(texto.count('\r'), texto.count("\r\n"));
    const QStringList lineas = texto.split("\r\n");
    EXPECT_EQ(lineas[0], "<?xml version='1.0'?>");
    EXPECT_EQ(lineas[1], "<!-- " + EnvioInsercion::kTitulo + " -->");

    // It parses, with the identification pairs in their order and two bases.
    QXmlStreamReader lector(texto);
    QStringList claves, bases;
    QMap<QString, QString> valores;
    // Holds the names of the open elements from the root down, so a size of 3 under IDENTIFICACION
    // means one of its direct children.
    QStringList camino;
    while (!lector.atEnd()) {
        lector.readNext();
        if (lector.isStartElement()) {
            camino << lector.name().toString();
            if (camino.size() == 3 && camino[1] == "IDENTIFICACION") {
                claves << camino[2];
                // Reading the text also consumes the end tag, so the loop never sees it and the
                // name has to be removed here.
                valores[camino[2]] = lector.readElementText();
                camino.removeLast();
            } else if (lector.name() == u"BASE") {
                bases << lector.attributes().value("NOMBRE").toString();
            }
        } else if (lector.isEndElement()) {
            camino.removeLast();
        }
    }
    // A parse error also makes atEnd() true, so the loop ends either way and only this check tells
    // the two apart.
    EXPECT_FALSE(lector.hasError()) << lector.errorString().toStdString();
    EXPECT_EQ(claves,
              QStringList({"FJ", "NIF", "DISCRIMINANTE", "RAZON_SOCIAL", "DEPARTAMENTO", "DIRE",
                           "MUNI", "CP", "EMAIL", "TFIJO", "FAX", "RESP_DNI", "RESP_NOMBRE",
                           "FECHA_GEN", "EQUIPO_GEN", "USUARIO_GEN", "HASH"}));
    EXPECT_EQ(valores["NIF"], kNIF);
    EXPECT_EQ(valores["RAZON_SOCIAL"], QString::fromUtf8("Asociación Ejemplo de Inserción"));
    EXPECT_EQ(valores["FECHA_GEN"], kSello);
    EXPECT_EQ(bases, QStringList({"BSDGEN05", "BSLAEN05"}));

    // HASH: MD5 of the appendix and the BASES part as Windows-1252 bytes.
    const qsizetype desde = texto.indexOf("<BASES ");
    const QString fin = "</BASES>\r\n";
    // The end lies past the closing tag and its CR LF, so that line break is part of the digest.
    const qsizetype hasta = texto.indexOf(fin) + fin.size();
    ASSERT_GT(desde, 0);
    const QString digerido = "K05" + texto.mid(desde, hasta - desde);
    // Latin-1 and Windows-1252 differ only from 0x80 to 0x9F. Keeping the text out of that range
    // makes toLatin1() give the Windows-1252 bytes: "ó" is F3 in both, while "€" would stop the
    // test here.
    for (QChar c : digerido)
        ASSERT_TRUE(c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF));
    EXPECT_EQ(valores["HASH"],
              QString::fromLatin1(
                  QCryptographicHash::hash(digerido.toLatin1(), QCryptographicHash::Md5).toHex())
                  .toUpper());

    // The send databases hold the selected project's rows and nothing else.
    const auto en = [this](const char* base, const QString& sql) {
        return TempProgramFolder::scalar(trabajo() + base, sql);
    };
    // Joining the rows into one string checks their number and content together, since a second
    // project would add a comma and another entry.
    EXPECT_EQ(en("BSDGEN05.mdb",
                 "SELECT group_concat(SUBTIPO || IDACCION || ':' || FECGEN) "
                 "FROM TBBSACCI"),
              QString("IL1:") + kSello);
    EXPECT_EQ(en("BSDGEN05.mdb", "SELECT group_concat(BSPASUB || BSPAIDAC) FROM TBBSPARTI"), "IL1");
    EXPECT_EQ(en("BSDGEN05.mdb", "SELECT COUNT(*) FROM TBBSDAGE"), "1");
    for (const char* t : {"TBBSILPR", "TBBSILPR_G", "TBBSILPR_J", "TBBSILGC", "TBBSILIN"}) {
        const QString cuenta = QString("SELECT COUNT(*) FROM %1 WHERE BSLA_SUBTIPO = 'IL'").arg(t);
        // The total must equal the IL rows of the source table, and the next check rules out rows
        // of another subtype making up that number.
        EXPECT_EQ(en("BSLAEN05.mdb", QString("SELECT COUNT(*) FROM %1").arg(t)),
                  TempProgramFolder::scalar(la, cuenta))
            << t;
        EXPECT_EQ(en("BSLAEN05.mdb", QString("SELECT COUNT(*) FROM %1 WHERE BSLA_SUBTIPO <> "
                                             "'IL'")
                                         .arg(t)),
                  "0")
            << t;
    }
    EXPECT_EQ(en("BSLAEN05.mdb", "SELECT COUNT(*) FROM TBBSILAU"), "1");
    // In the program's own index only the generated project is stamped. IFNULL is needed because
    // joining a NULL gives NULL, which group_concat skips, and AC would vanish from the result.
    EXPECT_EQ(dgValue("SELECT group_concat(SUBTIPO || ':' || IFNULL(FECGEN, 'NULL')) FROM "
                      "TBBSACCI"),
              QString("IL:%1,AC:NULL").arg(kSello));

    // The log's 17 lines.
    QFile log(envio + kNombre + ".LOG");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lineasLog = QString::fromLatin1(log.readAll()).split("\r\n");
    ASSERT_EQ(lineasLog.size(), 18);  // the last one ends with CR LF too
    EXPECT_EQ(lineasLog[0],
              QString::fromUtf8("Fichero Log de generación de disquete justificación 2005"));
    // Values start after 32 characters: 4 for "NIF:" plus 28 spaces here, and 7 for "AYUDAS:" plus
    // 25 below.
    EXPECT_EQ(lineasLog[8], "NIF:" + QString(28, ' ') + kNIF);
    EXPECT_EQ(lineasLog[11], "AYUDAS:" + QString(25, ' ') + "IL (NUMEXP: 17)");
    EXPECT_EQ(lineasLog[16], "Fin");

    // "Pantalla Principal" returns to the action list with the toolbar.
    QTest::mouseClick(pantalla->Boton(Genera::PantallaPrincipal), Qt::LeftButton);
    // Carries out the screen's pending deletion before the checks, so pantalla must not be used
    // from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Formularios::EstaCargado("FrmGDLA"));
    ASSERT_NE(Formularios::Cargado("FrmAccio"), nullptr);
    EXPECT_TRUE(Formularios::Cargado("FrmAccio")->isVisible());
    EXPECT_TRUE(principal->Boton(BarraPrincipal::Generar)->isEnabled());
}

}  // namespace
