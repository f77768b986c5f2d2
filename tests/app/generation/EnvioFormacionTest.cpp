#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "app/shell/Strings.h"
#include "tests/app/generation/FormacionFixture.h"

using namespace kestro::test;

namespace {

class EnvioFormacionTest : public FormacionFixture {
  protected:
    bool genera(const QString& medio = "DISCODURO") {
        return EnvioFormacion::fm_Generar_Envio(sello, medio, seleccion(),
                                                &GeneracionFixture::reloj);
    }
    QString en(const char* base, const QString& sql) const {
        return TempProgramFolder::scalar(trabajo() + base, sql);
    }
    QString envios() const {
        return folder.file("C/XAQ/OSMIRTO/2004/JUSTIF/ENVIOS/G00123456001") + "/";
    }
    // The identification pairs of the XML, in order, and the text read as UTF-16LE.
    static QList<QPair<QString, QString>> identificacion(const QByteArray& xml, QString* texto,
                                                         QStringList* bases) {
        for (qsizetype i = 2; i + 1 < xml.size(); i += 2)
            *texto += QChar(char16_t(uchar(xml[i]) | (uchar(xml[i + 1]) << 8)));
        QXmlStreamReader lector(*texto);
        QList<QPair<QString, QString>> pares;
        bool dentro = false;
        while (!lector.atEnd()) {
            lector.readNext();
            if (lector.isStartElement() && lector.name() == u"IDENTIFICACION") {
                dentro = true;
            } else if (lector.isEndElement() && lector.name() == u"IDENTIFICACION") {
                dentro = false;
            } else if (lector.isStartElement() && lector.name() == u"BASE") {
                *bases << lector.attributes().value("NOMBRE").toString();
            } else if (dentro && lector.isStartElement()) {
                const QString clave = lector.name().toString();
                pares << qMakePair(clave, lector.readElementText());
            }
        }
        if (lector.hasError()) pares.clear();
        return pares;
    }

    QString sello;
};

TEST_F(EnvioFormacionTest, TwoActionsOfTwoFilesOverThreePhasesToTheSendFolder) {
    ASSERT_TRUE(genera()) << (modal.count() ? modal.last().text.toStdString() : std::string());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8076));
    EXPECT_EQ(sello, kSello);
    EXPECT_EQ(printed, 4);  // the initial and final reports, the economic data and its summary
    EXPECT_EQ(vgsNombreXML, kNombreTR);
    EXPECT_EQ(vgsExtenXMLC, "J04");

    // The marks: the listed phases carry the stamp, the others what they had.
    EXPECT_EQ(marcas(1), QString("%1:-1|%1:-1|:0").arg(kSello));
    EXPECT_EQ(marcas(2), QString(":0|:0|%1:-1").arg(kSello));
    EXPECT_EQ(marcas(3), ":0|:0|:0");

    // General data: the index rows of both actions, the participants of the
    // initial report's action only.
    EXPECT_EQ(en("BSDGEN05.mdb", "SELECT group_concat(DAGENIF) FROM TBBSDAGE"), "G00123456");
    EXPECT_EQ(en("BSDGEN05.mdb",
                 "SELECT group_concat(NUMEXP || '/' || IDACCION) FROM (SELECT * FROM TBBSACCI "
                 "ORDER BY 1, 2, 3, 4)"),
              "40/1,41/2");
    EXPECT_EQ(en("BSDGEN05.mdb", "SELECT group_concat(BSPANEXP || '/' || BSPAIDAC) FROM TBBSPARTI"),
              "40/1");
    // Training data by phase; the authorised persons of both file numbers.
    const std::pair<const char*, const char*> tablas[] = {
        {"SELECT group_concat(BSTRNEXP || ':' || BSTRFEII) FROM (SELECT * FROM TBBSTRAC_J "
         "ORDER BY BSTRNEXP)",
         "40:31/12/2005 - 15:30:59"},
        {"SELECT group_concat(BSACNRO) FROM (SELECT * FROM TBBSTRAC ORDER BY BSACNRO)", "1,2"},
        {"SELECT group_concat(BSACNRO) FROM (SELECT * FROM TBBSTRAC_G ORDER BY BSACNRO)", "1,2"},
        {"SELECT group_concat(BSAUNUMEXP) FROM (SELECT * FROM TBBSTRAU ORDER BY 3)", "40,41"},
        {"SELECT group_concat([0901IDAC]) FROM TBBS0901", "1"},
        {"SELECT group_concat(FC94IDAC) FROM TBBSFC94", "1"},
        {"SELECT group_concat(BSPAIDAC) FROM TBBSPARTR", "1"},
        {"SELECT group_concat(GA81IDAC) FROM TBBS81GA", "2"},
        {"SELECT COUNT(*) FROM TBBS0902", "0"}};
    for (const auto& [sql, esperado] : tablas)
        EXPECT_EQ(en("BSTREN05.mdb", QString::fromUtf8(sql)), QString::fromUtf8(esperado)) << sql;
    // Soldadura's justification row carries its new mark; the insertion one stays empty.
    EXPECT_EQ(en("BSTREN05.mdb", "SELECT BSTRFEDE || BSTRENDE FROM TBBSTRAC_J WHERE BSTRNRO = 2"),
              QString(kSello) + "-1");
    EXPECT_EQ(en("BSLAEN05.mdb", "SELECT COUNT(*) FROM TBBSILPR"), "0");

    // The work folder's file set; the send folder's package and log.
    QStringList ficheros = QDir(trabajo()).entryList(QDir::Files);
    ficheros.sort();
    const QString nombre = kNombreTR;
    QStringList esperados = {nombre + ".J04", nombre + ".xml", "Generacion.log"};
    for (const char* b : {"BSDGEN05", "BSLAEN05", "BSTREN05"})
        esperados << QString(b) + ".mdb" << QString(b) + "." + vgsExtenBDC;
    esperados.sort();
    EXPECT_EQ(ficheros, esperados);
    QStringList entregados = QDir(envios()).entryList(QDir::Files);
    entregados.sort();
    EXPECT_EQ(entregados, QStringList({nombre + ".J04", nombre + ".LOG"}));

    // The XML: UTF-16LE with its mark, CR LF lines, well-formed, the
    // placeholder digest and one ENVIO pair per entry in order.
    QFile xml(trabajo() + nombre + ".xml");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray bytes = xml.readAll();
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(uchar(bytes[0]), 0xFF);
    EXPECT_EQ(uchar(bytes[1]), 0xFE);
    QString texto;
    QStringList bases;
    const auto pares = identificacion(bytes, &texto, &bases);
    EXPECT_EQ(texto.count('\n'), texto.count("\r\n"));
    EXPECT_TRUE(texto.contains("<!-- " + EnvioFormacion::kTitulo + " -->"));
    ASSERT_EQ(pares.size(), 20);
    EXPECT_EQ(pares[13], qMakePair(QString("FECHA_GEN"), QString(kSello)));
    EXPECT_EQ(pares[16], qMakePair(QString("HASH"), "HASH" + QString(28, '0')));
    EXPECT_EQ(pares[17].first, "ENVIO_1");
    EXPECT_EQ(pares[17].second, QString::fromUtf8("1--Carpintería--II-Informe inicial"));
    EXPECT_EQ(pares[18].second, QString::fromUtf8("1--Carpintería--IF-Informe final"));
    EXPECT_EQ(pares[19], qMakePair(QString("ENVIO_3"),
                                   QString::fromUtf8("2--Soldadura--DE-Datos económicos")));
    EXPECT_EQ(bases, QStringList({"BSDGEN05", "BSTREN05"}));

    // The log: 21 lines and one per entry, in Spanish, Windows-1252.
    QFile log(envios() + nombre + ".LOG");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(log.readAll()).split("\r\n");
    ASSERT_EQ(lineas.size(), 21 + 3 + 1);  // the last line ends with CR LF too
    EXPECT_EQ(lineas[0],
              QString::fromUtf8("Fichero Log de generación de disquete justificación 2004"));
    EXPECT_EQ(lineas[11], "AYUDAS:" + QString(25, ' ') + "GV");
    EXPECT_EQ(lineas[15], QString(56, '='));
    EXPECT_EQ(lineas.mid(16, 5),
              QStringList({"", QString::fromUtf8("1--Carpintería--II-Informe inicial"),
                           QString::fromUtf8("1--Carpintería--IF-Informe final"),
                           QString::fromUtf8("2--Soldadura--DE-Datos económicos"), ""}));
    EXPECT_EQ(lineas[21], QString(56, '='));
    EXPECT_EQ(lineas[23], "Fin");
}

TEST_F(EnvioFormacionTest, ToTheDisketteFiveFiles) {
    QDir().mkpath(folder.file("A"));
    ASSERT_TRUE(genera("DISQUETE"));
    QStringList disquete = QDir(folder.file("A")).entryList(QDir::Files);
    disquete.sort();
    const QString z = "." + vgsExtenBDC;
    QStringList esperados = {QString(kNombreTR) + ".J04", "BSDGEN05" + z, "BSLAEN05" + z,
                             "BSTREN05" + z, "Generacion.log"};
    esperados.sort();
    EXPECT_EQ(disquete, esperados);
}

// Each failure gives every listed phase back its earlier mark, also the
// diskette found missing at the delivery.
TEST_F(EnvioFormacionTest, AFailureRestoresTheEarlierMarks) {
    const QString antes1 = marcas(1), antes2 = marcas(2);
    ASSERT_EQ(antes1, QString(kAnterior) + ":-1|:0|:0");
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString medio;
        int mensaje;
    };
    const QString vacia = folder.file("Envio/BSTREN05.mdb");
    ASSERT_TRUE(QFile::copy(vacia, vacia + ".copia"));
    const Caso casos[] = {
        {"missing send database", [&] { QFile::rename(vacia, vacia + ".x"); }, "DISCODURO", 8081},
        {"training copy",
         [&] {
             QFile::rename(vacia + ".x", vacia);
             TempProgramFolder::exec(vacia, {"DROP TABLE TBBS81GA"});
         },
         "DISCODURO", 8078},
        {"no diskette",
         [&] {
             QFile::remove(vacia);
             QFile::copy(vacia + ".copia", vacia);
         },
         "DISQUETE", 8009},
        // Told with its number and the program's text, before the line that says so.
        {"a value a step cannot take", [&] { fallaEnElPaso("programa"); }, "DISCODURO", 8205},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        modal.clear();
        EXPECT_FALSE(genera(c.medio));
        ASSERT_GE(modal.count(), 1);
        EXPECT_TRUE(modal.last().text.contains(Texto(c.mensaje)))
            << modal.last().text.toStdString();
        EXPECT_EQ(sello, "");
        EXPECT_EQ(marcas(1), antes1);
        EXPECT_EQ(marcas(2), antes2);
        EXPECT_EQ(printed, 0);
    }
    DiarioGeneracion::Pon_Observador({});
    EXPECT_TRUE(modal.last().text.startsWith("6 - Desbordamiento"));
}

// A final report whose participants pass the format's 32,766 rows is refused
// naming the table before anything is marked or copied: the work folder an
// earlier run left and the marks stay as they were.
TEST_F(EnvioFormacionTest, ASelectionOverTheRowCapIsRefusedBeforeAnythingIsDone) {
    TempProgramFolder::exec(
        tr, {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32766) "
             "INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
             "BSPADNI) SELECT 'G00123456', '001', 'GV', 40, 1, i + 1, 'P' || i FROM n"});
    QDir().mkpath(trabajo());
    QFile anterior(trabajo() + "anterior.txt");
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.close();
    const QString antes1 = marcas(1), antes2 = marcas(2);
    EXPECT_FALSE(genera());
    ASSERT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, Texto(8211) + "\rTBBSPARTR");
    EXPECT_EQ(sello, "");
    EXPECT_EQ(marcas(1), antes1);
    EXPECT_EQ(marcas(2), antes2);
    EXPECT_TRUE(QFile::exists(trabajo() + "anterior.txt"));
    EXPECT_FALSE(QFile::exists(trabajo() + "BSTREN05.mdb"));
    EXPECT_FALSE(QDir(envios()).exists());
}

TEST_F(EnvioFormacionTest, NamesAndTexts) {
    EXPECT_EQ(EnvioFormacion::Nombre_XML("05/03/2004 - 09:07:31"), "BSTR0403050907");
    EXPECT_EQ(EnvioFormacion::Texto_Fase(3), QString::fromUtf8("DE-Datos económicos"));
    EXPECT_EQ(EnvioFormacion::kHash.size(), 32);
}

// A selection of final reports only copies the action tables, the authorised
// persons and the final report's participants.
TEST_F(EnvioFormacionTest, FinalReportsOnly) {
    const QList<T_Fase_Accion> finales = {{0, 0, 40, 1, "C", 2, false},
                                          {0, 0, 41, 2, "S", 2, false}};
    const auto programa = EnvioFormacion::Sentencias_Datos_Programa(finales, "T.mdb");
    QStringList tablas;
    for (const auto& s : programa) tablas << s.sql.section(' ', 2, 2);
    EXPECT_EQ(tablas,
              QStringList({"TBBSTRAC_J", "TBBSTRAC", "TBBSTRAC_G", "TBBSTRAU", "TBBSPARTR"}));
    const auto generales = EnvioFormacion::Sentencias_Datos_Generales(finales, "G.mdb");
    ASSERT_EQ(generales.size(), 2u);  // no participants without an initial report
    EXPECT_TRUE(generales[1].sql.startsWith("INSERT INTO TBBSACCI"));
}

}  // namespace
