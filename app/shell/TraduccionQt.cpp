#include "app/shell/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

QString Instala_Traduccion_Qt(const QString& psIdioma) {
    static std::unique_ptr<QTranslator> instalado;
    if (instalado) {
        QCoreApplication::removeTranslator(instalado.get());
        instalado.reset();
    }
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList idiomas;
    if (psIdioma.startsWith(QLatin1Char('E'))) idiomas << QStringLiteral("eu");
    idiomas << QStringLiteral("es");
    for (const QString& idioma : idiomas) {
        auto traductor = std::make_unique<QTranslator>();
        if (!traductor->load(QStringLiteral("qtbase_") + idioma, carpeta)) continue;
        QCoreApplication::installTranslator(traductor.get());
        instalado = std::move(traductor);
        return idioma;
    }
    return {};
}
