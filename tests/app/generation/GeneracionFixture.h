#pragma once
// A program folder ready for a submission: the shipped databases, the empty
// send databases in Envio/, the report files, a KESTRO05.ini whose drives A:
// (the diskette) and C: (the Kelvoro folders) lie inside it, a private
// scratch root for the work folder, and printers that only record.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "app/generation/DiarioGeneracion.h"
#include "app/shell/ModVarCom.h"
#include "platform/report/ReportControl.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

namespace kestro::test {

// The generation screens' buttons, and those of the choice of medium.
struct Genera {
    enum : int { Generar = 0, PantallaPrincipal = 1, Imprimir = 2, Plegar = 3, Desplegar = 4 };
};
struct Soporte {
    enum : int { Aceptar = 0, Cancelar = 1 };
};

class GeneracionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previousCache_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        ModVarCom::Reinicia();
        buildSendDatabases(folder);
        QFile shipped(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/program/KESTRO05.ini");
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QByteArray ini = shipped.readAll();
        ini.replace("A=~/KESTRO05/A", "A=" + folder.file("A").toUtf8());
        ini.replace("C=~/KESTRO05/C", "C=" + folder.file("C").toUtf8());
        QFile out(folder.file("KESTRO05.ini"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ini);
        out.close();
        QFile protec(folder.file("Protec.txt"));
        ASSERT_TRUE(protec.open(QIODevice::WriteOnly));
        protec.write("Texto de la licencia.");
        protec.close();
        QDir().mkpath(folder.file("RPT"));
        for (const char* r : {"ACCLAC.rpt", "ACCLAE.rpt", "RESLAC.rpt", "RESLAE.rpt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRO_SOURCE_DIR) + "/data/reports/" + r,
                                    folder.file(QStringLiteral("RPT/") + r)));
        report::setPrinterSeam(
            {[] { return true; }, [this](const report::LaidOutReport&, bool) { ++printed; }});
        dg = folder.basesPath() + shippedFileName("BASDG");
        la = folder.basesPath() + shippedFileName("BASLA");

        // The configuration as start-up reads it.
        vgsFicheroIni = folder.file("KESTRO05.ini");
        vgsRutaBases = folder.basesPath();
        vgsBaseDG = shippedFileName("BASDG");
        vgsBaseInsercion = shippedFileName("BASLA");
        vgsBaseFormacion = shippedFileName("BASTR");
        vgsBaseAux = shippedFileName("BASAUX");
        vgsUbica = folder.path() + "/Envio/";
        vgsUbicaTmp = "C:\\TEMP\\KESTRO05\\";
        vgsNombreDG = "BSDGEN05";
        vgsNombreInsercion = "BSLAEN05";
        vgsExtenBas = "mdb";
        vgsExtenBDC = "bdc";
        vgsFichLog = "Generacion.log";
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        vgsEquipo = "PUESTO1";
        vgsUsuario = "ana";
    }
    void TearDown() override {
        report::setPrinterSeam({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModVarCom::Reinicia();
        if (previousCache_.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", previousCache_);
    }

  public:
    // The chosen entity, as the entity list leaves it.
    static void eligeEntidad(const QString& nif, const QString& discri) {
        vgsEntNIF = nif;
        vgsEntDiscri = discri;
        vgsEntFJ = "G";
        vgsEntRazon = QString::fromUtf8("Asociación Ejemplo de Inserción");
        vgsEntDepartamento = "";
        vgsEntDomicilio = "Calle Mayor 1";
        vgsEntMunicipio = "48020";
        vgsEntCPostal = "48001";
        vgsEntEmail = "ejemplo@example.org";
        vgsEntTelefono = "944000000";
        vgsEntFax = "";
        vgsRepDNI = "33333333";
        vgsRepNombre = "Mikel Arana Goikoetxea";
        vgsPrograma = "FD";
    }

    // The run meets a value it cannot take (a number past its type) at the
    // step; until the observer is cleared.
    static void fallaEnElPaso(const char* psPaso) {
        DiarioGeneracion::Pon_Observador([psPaso](const char* p) {
            if (QLatin1String(p) == QLatin1String(psPaso)) throw kestro::ValueError(6, "Overflow");
        });
    }

    // 15:30:59 on 31 December 2005, for every reading.
    static QDateTime reloj() { return QDateTime(QDate(2005, 12, 31), QTime(15, 30, 59)); }
    static constexpr const char* kSello = "31/12/2005 - 15:30:59";
    static constexpr const char* kNombre = "BSLAIL0512311530";

    QString trabajo() const { return cache.path() + "/kestro05/TEMP/KESTRO05/"; }
    QString envios(const QString& entidad) const {
        return folder.file("C/XAQ/OSMIRTO/2005/JUSTIFICACIONES/FENDOR/ENVIOS/" + entidad) + "/";
    }
    QString dgValue(const QString& sql) const { return TempProgramFolder::scalar(dg, sql); }

    // The rows of one table of a generated XML (UTF-16LE with its mark), each
    // field's text by its ID, as the department reads them.
    static QList<QMap<QString, QString>> filasXml(const QString& fichero, const QString& tabla) {
        QFile xml(fichero);
        if (!xml.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = xml.readAll();
        QString texto;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            texto += QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8)));
        QXmlStreamReader lector(texto);
        QList<QMap<QString, QString>> filas;
        bool dentro = false;
        while (!lector.atEnd()) {
            lector.readNext();
            if (lector.isStartElement() && lector.name() == u"TABLA")
                dentro = lector.attributes().value("NOMBRE") == tabla;
            else if (dentro && lector.isStartElement() && lector.name() == u"REGISTRO")
                filas << QMap<QString, QString>();
            else if (dentro && lector.isStartElement() && lector.name() == u"CMP" &&
                     !filas.isEmpty()) {
                const QString campo = lector.attributes().value("ID").toString();
                filas.last().insert(campo, lector.readElementText());
            }
        }
        if (lector.hasError()) filas.clear();
        return filas;
    }

    QTemporaryDir cache;
    TempProgramFolder folder;
    ModalRecorder modal;
    QString dg, la;
    int printed = 0;

  private:
    QByteArray previousCache_;
};

}  // namespace kestro::test
