/*
 * Reads a report definition from XML into plain structures and fills the text templates such a
 * definition carries. readDefinition opens the file and hands it to a Reader, which goes through
 * the elements once, in whatever order they stand, and passes tables and data files to helpers
 * shared by the main report and its subreports. Unknown elements and bad values stop the reading
 * with a ReportError, so a caller gets a complete definition or none. fillTemplate works on its
 * own and takes its values from a callback.
 */
#include "platform/report/ReportDefinition.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/report/ReportError.h"

namespace kestro::report {
namespace {

// Each branch must consume its element to the end, by skipCurrentElement, readElementText or a
// nested loop. Otherwise the next readNextStartElement would descend into that element's children
// or stop at its end tag, and the outer loop would end early. The device is borrowed and must stay
// open while reading.
class Reader {
  public:
    explicit Reader(QIODevice* device, const QString& path) : xml_(device), path_(path) {}

    ReportDefinition read() {
        ReportDefinition def;
        def.path = path_;
        // Entered before any element is read, so data file 0 is expected even when the definition
        // has no datafile element for it.
        def.schemas.insert(0, QStringLiteral("main"));
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("report"))
            fail(QStringLiteral("the file is not a report definition"));
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == QLatin1String("page")) {
                def.pageSize = attr("size", QStringLiteral("A4"));
                def.landscape = attr("orientation") == QLatin1String("landscape");
                // A missing margin gives 15, but margin="" is present and empty, so number()
                // rejects it.
                def.marginMm = number(attr("margin", QStringLiteral("15")));
                xml_.skipCurrentElement();
            } else if (name == QLatin1String("datafile")) {
                readDataFile(def.schemas);
            } else if (name == QLatin1String("formula")) {
                def.formulas << required("name");
                xml_.skipCurrentElement();
            } else if (name == QLatin1String("selection")) {
                // "orders, items" gives "orders" and "items"; the blank after the comma is trimmed
                // in the next step.
                def.selectionTables = required("tables").split(',', Qt::SkipEmptyParts);
                for (QString& t : def.selectionTables) t = t.trimmed();
                xml_.skipCurrentElement();
            } else if (name == QLatin1String("labels")) {
                def.labels = xml_.readElementText();
            } else if (name == QLatin1String("title")) {
                def.title = xml_.readElementText();
            } else if (name == QLatin1String("header")) {
                while (xml_.readNextStartElement()) {
                    if (xml_.name() != QLatin1String("line"))
                        fail(QStringLiteral("unknown header item"));
                    HeaderLine line;
                    // Attributes belong to the start tag, so the label is taken before
                    // readElementText moves the reader on.
                    line.label = attr("label");
                    line.text = xml_.readElementText();
                    def.header << line;
                }
            } else if (name == QLatin1String("detail")) {
                // Called without a schema map, so a datafile element inside the detail is refused
                // as unknown; the main report's data files stand directly under the root.
                def.detail = readTable();
            } else if (name == QLatin1String("subreport")) {
                SubreportDef sub;
                sub.name = required("name");
                sub.placement = attr("placement", QStringLiteral("end"));
                if (sub.placement != QLatin1String("end") && sub.placement != QLatin1String("row"))
                    fail(QStringLiteral("unknown placement of subreport ") + sub.name);
                sub.schemas.insert(0, QStringLiteral("main"));
                sub.table = readTable(&sub.schemas);
                def.subreports << sub;
            } else if (name == QLatin1String("footer")) {
                def.footer = xml_.readElementText();
            } else {
                fail(QStringLiteral("unknown element ") + name.toString());
            }
        }
        // The loops also end quietly on malformed XML, so the reader's error is checked here. It
        // comes before the query check, which would otherwise blame a missing query for a file
        // that broke off early.
        if (xml_.hasError()) fail(xml_.errorString());
        if (def.detail.query.trimmed().isEmpty()) fail(QStringLiteral("the detail has no query"));
        return def;
    }

  private:
    // Shared by the detail and the subreports; schemas is null for the detail and otherwise
    // collects the subreport's own data files.
    TableDef readTable(QMap<int, QString>* schemas = nullptr) {
        TableDef t;
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == QLatin1String("datafile") && schemas) {
                readDataFile(*schemas);
            } else if (name == QLatin1String("title")) {
                t.title = xml_.readElementText();
            } else if (name == QLatin1String("query")) {
                t.query = xml_.readElementText();
            } else if (name == QLatin1String("group")) {
                t.groupField = required("field");
                t.groupLabel = attr("label");
                t.groupTotal = attr("total");
                xml_.skipCurrentElement();
            } else if (name == QLatin1String("column")) {
                ColumnDef c;
                c.field = required("field");
                c.title = attr("title");
                c.width = number(attr("width", QStringLiteral("1")));
                const QString align = attr("align");
                // A missing or unrecognised value falls back to left instead of failing.
                c.align = align == QLatin1String("right")    ? Qt::AlignRight
                          : align == QLatin1String("center") ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
                c.format = attr("format");
                c.total = attr("total") == QLatin1String("sum");
                xml_.skipCurrentElement();
                t.columns << c;
            } else if (name == QLatin1String("total")) {
                t.totalLabel = attr("label");
                xml_.skipCurrentElement();
            } else if (name == QLatin1String("empty")) {
                t.emptyText = xml_.readElementText();
            } else {
                fail(QStringLiteral("unknown element ") + name.toString());
            }
        }
        return t;
    }

    void readDataFile(QMap<int, QString>& schemas) {
        bool ok = false;
        const int index = required("index").toInt(&ok);
        const QString schema = required("schema");
        // The schema name later becomes a database name when the file is attached, so it must look
        // like an identifier: "archive_1" passes, "1archive" and "a b" fail.
        static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!ok || index < 0 || !id.match(schema).hasMatch())
            fail(QStringLiteral("data file not valid"));
        // Index 0 may be listed, but only under the name it already has.
        if (index == 0 && schema != QLatin1String("main"))
            fail(QStringLiteral("data file 0 is the main database"));
        // A repeated index replaces the earlier schema name.
        schemas.insert(index, schema);
        xml_.skipCurrentElement();
    }

    // The fallback stands in for an absent attribute only; one that is present but empty returns
    // the empty text.
    QString attr(const char* name, const QString& fallback = QString()) const {
        const auto a = xml_.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString()
                                                   : fallback;
    }
    // Treats an empty attribute like an absent one.
    QString required(const char* name) {
        const QString v = attr(name);
        if (v.isEmpty()) fail(QStringLiteral("missing attribute ") + QLatin1String(name));
        return v;
    }
    double number(const QString& text) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok || d < 0) fail(QStringLiteral("not a number: ") + text);
        return d;
    }
    // Never returns, so code after a failed check can rely on the condition. The line reported is
    // where the reader stands now, which for checks made after the main loop is near the end of
    // the document.
    [[noreturn]] void fail(const QString& why) const {
        throw ReportError(errors::Definition,
                          QStringLiteral("Report file not valid (%1, line %2): %3")
                              .arg(path_)
                              .arg(xml_.lineNumber())
                              .arg(why));
    }

    QXmlStreamReader xml_;
    QString path_;
};

}  // namespace

ReportDefinition readDefinition(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(errors::ReportFile, QStringLiteral("Report file not found: ") + path);
    return Reader(&file, path).read();
}

// With a = 5, "{{{a}}}" gives "{5}": the doubled brace is taken first, then the name, then the
// closing pair. Inserted values are not scanned again, so braces inside them stay as they are. A
// single closing brace outside a name is copied.
QString fillTemplate(const QString& text, const std::function<QString(const QString&)>& value) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if ((ch == '{' || ch == '}') && i + 1 < text.size() && text[i + 1] == ch) {
            out += ch;
            ++i;
        } else if (ch == '{') {
            const qsizetype end = text.indexOf('}', i);
            // An opening brace that is never closed is kept as text together with everything after
            // it.
            if (end < 0) {
                out += text.mid(i);
                break;
            }
            // The name is trimmed, so "{ page }" asks for "page".
            out += value(text.mid(i + 1, end - i - 1).trimmed());
            i = end;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace kestro::report
