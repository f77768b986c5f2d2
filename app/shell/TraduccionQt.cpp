#include "app/shell/TraduccionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "app/shell/Strings.h"

namespace {

// Texts of Qt's that its Spanish catalogue lacks under the context Qt asks
// them in (the file dialog's type column): the program's own, from its table.
class Textos_Propios : public QTranslator {
  public:
    explicit Textos_Propios(bool pbEuskera) : euskera_(pbEuskera) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        // Qt's English text and the program's own, by its number.
        static const struct {
            const char* ingles;
            int texto;
        } kTextos[] = {{"Folder", 8314}, {"Shortcut", 8315}, {"Drive", 8316}, {"Unknown", 8317}};
        for (const auto& t : kTextos)
            if (qstrcmp(sourceText, t.ingles) == 0)
                return LoadResString((euskera_ ? 2 : 1) * 10000 + t.texto);
        return {};
    }

  private:
    bool euskera_;
};

}  // namespace

QString Instala_Traduccion_Qt(const QString& psIdioma) {
    static std::unique_ptr<QTranslator> instalado;
    static std::unique_ptr<QTranslator> propios;
    for (auto* t : {&instalado, &propios})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    const bool euskera = psIdioma.startsWith(QLatin1Char('E'));
    // Dates, month names and the like in Qt's own widgets: Basque where Qt's
    // locale data has it.
    const QLocale vasco(QLocale::Basque, QLocale::Spain);
    QLocale::setDefault(euskera && vasco.language() == QLocale::Basque
                            ? vasco
                            : QLocale(QLocale::Spanish, QLocale::Spain));
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList idiomas;
    if (euskera) idiomas << QStringLiteral("eu");
    idiomas << QStringLiteral("es");
    QString cargado;
    for (const QString& idioma : idiomas) {
        auto traductor = std::make_unique<QTranslator>();
        if (!traductor->load(QStringLiteral("qtbase_") + idioma, carpeta)) continue;
        QCoreApplication::installTranslator(traductor.get());
        instalado = std::move(traductor);
        cargado = idioma;
        break;
    }
    // Installed last, asked first: only for what it holds.
    propios = std::make_unique<Textos_Propios>(euskera);
    QCoreApplication::installTranslator(propios.get());
    return cargado;
}
