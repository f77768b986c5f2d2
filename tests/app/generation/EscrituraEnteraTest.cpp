// Every writer of the program on a disk with no room, in a child process of
// this test executable whose files may not grow past a few hundred bytes (as
// on a full disk): the write reports failure and the file it would have
// replaced is still there byte for byte, with nothing new beside it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "app/generation/DiarioGeneracion.h"
#include "app/generation/Envio.h"
#include "app/generation/LogGeneracion.h"
#include "app/shell/ModVarCom.h"
#include "lib/export/Quillet3Error.h"
#include "lib/export/clsXml3.h"
#include "platform/profile/Profile.h"
#include "platform/report/PageLayout.h"
#include "platform/report/ReportError.h"
#include "platform/system/DiskSync.h"
#include "tests/support/Hijo.h"
#include "tests/support/ModalRecorder.h"

using namespace kestro::test;

namespace {

constexpr const char* kVarCarpeta = "KESTRO_ESCRITOR_CARPETA";
constexpr const char* kVarEscritor = "KESTRO_ESCRITOR";
constexpr rlim_t kLimite = 512;

// The folder's files but the one a writer works from.
QStringList ficheros(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no está>");
}

void escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The configuration each writer reads, over the folder.
void configura(const QString& carpeta) {
    vgsFicheroIni = carpeta + "/KESTRO05.ini";
    vgsRutaBases = carpeta + "/";
    vgsUbicaTmp = carpeta + "/";
    vgsFichLog = "Generacion.log";
    vgsEntNIF = "G00123456";
    vgsEntDiscri = "001";
}

// A writer: the file it replaces, the write itself (true when it says it
// wrote), and whether the file is forced to the disk: the program's own files
// are; the work folder's are scratch, and what is delivered from it is forced
// where it is delivered.
struct Escritor {
    const char* nombre;
    QString fichero;  // relative to the folder
    std::function<bool(const QString&)> escribe;
    bool aDisco;
};

std::vector<Escritor> escritores() {
    const QByteArray grande(4 * kLimite, 'x');
    return {
        {"ajustes", "KESTRO05.ini",
         [grande](const QString& c) {
             return kestro::profile::writeString("Parametros", "IDIOMA", QString(grande),
                                                 c + "/KESTRO05.ini");
         },
         true},
        {"registro de la generación", "GENERACION.PEN",
         [](const QString& c) {
             DiarioGeneracion::Diario d{c + "/base.mdb", "G00123456", "001", {}, {}, {}, {}};
             for (int i = 0; i < 100; ++i) d.sellos.push_back({"IL", i, i, kestro::Value()});
             return DiarioGeneracion::Escribe(d);
         },
         true},
        {"log de la generación", "Generacion.log",
         [grande](const QString&) {
             try {
                 LogGeneracion::pm_Escribir_Log(
                     [grande](const QString&) { return QString(grande); },
                     &QDateTime::currentDateTime);
                 return true;
             } catch (const LogGeneracion::ErrorLog& e) {
                 return !e.discoLleno();  // the log knows why
             }
         },
         false},
        {"copia de entrega", "Envios/G00123456001/PAQUETE.J05",
         [](const QString& c) {
             return Envio::fm_Entrega_Carpeta(c + "/Envios/", {{"grande.bin", "PAQUETE.J05"}});
         },
         false},
        {"fichero comprimido", "grande.J05",
         [](const QString& c) {
             try {
                 return clsXml3().Comprime_XML(T_XML{c + "/", "grande.bin", "J05"});
             } catch (const quillet3::Quillet3Error& e) {
                 return e.description() != QString::fromUtf8("El disco está lleno.");
             }
         },
         false},
        {"informe en PDF", "informe.pdf",
         [](const QString& c) {
             kestro::report::LaidOutReport informe;
             informe.pageSize = QSizeF(595, 842);
             informe.pages.resize(3);
             for (auto& p : informe.pages)
                 p.items.push_back({kestro::report::PageItem::Text, QRectF(50, 50, 400, 20),
                                    QStringLiteral("Resumen económico"), 10, true});
             try {
                 kestro::report::writePdf(informe, c + "/informe.pdf");
                 return true;
             } catch (const kestro::report::ReportError&) {
                 return false;
             }
         },
         true},
    };
}

// The folder a writer works in, with what it reads from (larger than the
// files may grow in the child) and the file it replaces.
const QByteArray kAnterior = "[Parametros]\r\nIDIOMA=E\r\n";
void prepara(const QString& c, const Escritor& e) {
    QDir().mkpath(c + "/Envios/G00123456001");
    QByteArray datos;
    for (int i = 0; datos.size() < int(8 * kLimite); ++i) datos += QByteArray::number(i * 7919);
    escribe(c + "/grande.bin", datos);
    escribe(c + "/" + e.fichero, kAnterior);
}

TEST(EscrituraEntera, CadaEscritorFuerzaAlDiscoSoloLosFicherosDelPrograma) {
    for (const Escritor& e : escritores()) {
        SCOPED_TRACE(e.nombre);
        QTemporaryDir carpeta;
        const QString c = carpeta.path();
        prepara(c, e);
        configura(c);
        ModalRecorder modal;
        QStringList forzados;
        kestro::system::setSyncObserver(
            [&](const QString& ruta) { forzados << QDir::cleanPath(ruta); });
        EXPECT_TRUE(e.escribe(c));
        kestro::system::setSyncObserver({});
        EXPECT_NE(contenido(c + "/" + e.fichero), kAnterior);
        EXPECT_EQ(forzados.contains(QDir::cleanPath(c + "/" + e.fichero)), e.aDisco)
            << forzados.join(' ').toStdString();
    }
    ModVarCom::Reinicia();
}

TEST(EscrituraEntera, EnUnDiscoLlenoCadaEscritorFallaYDejaElFicheroComoEstaba) {
    for (const Escritor& e : escritores()) {
        SCOPED_TRACE(e.nombre);
        QTemporaryDir carpeta;
        const QString c = carpeta.path();
        prepara(c, e);
        const QByteArray anterior = kAnterior;
        const QStringList antes = ficheros(c);

        QProcess hijo;
        QProcessEnvironment entorno;
        entorno.insert(kVarCarpeta, c);
        entorno.insert(kVarEscritor, e.nombre);
        kestro::test::arrancaHijo(hijo, "EscrituraEnteraHijo.DISABLED_Escribe", entorno);
        ASSERT_TRUE(hijo.waitForFinished(60000));
        EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardOutput().toStdString();
        EXPECT_EQ(contenido(c + "/" + e.fichero), anterior);
        EXPECT_EQ(ficheros(c), antes);
        EXPECT_EQ(ficheros(c + "/Envios/G00123456001"),
                  e.fichero.startsWith("Envios") ? QStringList{"PAQUETE.J05"} : QStringList{});
    }
}

// Run only as the child of the test above: one writer, on small files.
TEST(EscrituraEnteraHijo, DISABLED_Escribe) {
    const QString carpeta = qEnvironmentVariable(kVarCarpeta);
    ASSERT_FALSE(carpeta.isEmpty());
    ModVarCom::Reinicia();
    configura(carpeta);
    ModalRecorder modal;
    ASSERT_TRUE(kestro::test::limitaFicheros(kLimite));
    for (const Escritor& e : escritores())
        if (qEnvironmentVariable(kVarEscritor) == QString::fromUtf8(e.nombre)) {
            EXPECT_FALSE(e.escribe(carpeta)) << "it said it wrote";
        }
}

}  // namespace
