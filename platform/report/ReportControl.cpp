/*
 * Takes a report's settings one call at a time, then on run(1) gathers the data, lays out the
 * pages and sends them to a preview, a printer or a PDF file. The definition is read as soon as it
 * is named, while the data and the selection wait for build(). So setReportFile() must come before
 * run() and before a subreport is chosen by name. build() joins query rows, formulas and labels
 * into the content that layOut() places, and output() picks the destination. Where there is no
 * printer, a file dialogue takes the place of printing.
 */
#include "platform/report/ReportControl.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>

#include "platform/files/Paths.h"
#include "platform/report/Formula.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include "platform/ui/FileDialogLook.h"
#include "platform/ui/ModalSeam.h"

namespace kestro::report {
namespace {

// One seam for the whole process, made on first use. A function left empty in it means that the
// real system is used.
PrinterSeam& printerSeam() {
    static PrinterSeam seam;
    return seam;
}

bool printerAvailable() {
    if (printerSeam().available) return printerSeam().available();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Full page puts the origin at the paper's corner, since the layout carries its own margins. The
// size is turned back upright because the orientation is given apart.
void preparePrinter(QPrinter& printer, const LaidOutReport& report) {
    printer.setFullPage(true);
    QSizeF portrait = report.pageSize;
    if (report.landscape) portrait.transpose();
    printer.setPageSize(QPageSize(portrait, QPageSize::Point));
    printer.setPageOrientation(report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(report.windowTitle);
}

QString& rememberedPdfFolder() {
    static QString folder;
    return folder;
}

// The report's own name as a file name: no folder separators, no characters
// a file system refuses, and short enough for any.
QString pdfFileName(const LaidOutReport& report) {
    // Trimmed again after the cut to 150, which can fall on a space; the suffix is added last so
    // that the cut cannot take it. "Sales: 3/4" becomes "Sales_ 3_4.pdf", and a name made only of
    // dots ends as "informe.pdf".
    QString name = report.documentName.trimmed();
    if (name.isEmpty()) name = report.windowTitle.trimmed();
    name.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])")),
                 QStringLiteral("_"));
    name = name.left(150).trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    return (name.isEmpty() ? QStringLiteral("informe") : name) + QStringLiteral(".pdf");
}

// Without a printer, Qt's PDF output stands in for it: the user names the
// file, offered under the report's own name in the folder used last. False
// when the user closed the dialogue without a name.
bool printToPdf(const LaidOutReport& report, QWidget* parent) {
    QFileDialog dialog(parent, QCoreApplication::translate("QPrintPreviewDialog", "Export to PDF"));
    dialog.setObjectName(QStringLiteral("ArchivoPdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ui::datesInDefaultLocale(dialog);
    ui::columnsWhole(dialog);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(pdfFolder());
    dialog.selectFile(pdfFileName(report));
    if (ui::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // A file that cannot be written fails with its own cause, not as a printer.
    const QString chosen = dialog.selectedFiles().first();
    // The folder is remembered only after the write succeeds; a throw here leaves the former one
    // to be offered next time.
    writePdf(report, chosen);
    rememberedPdfFolder() = QFileInfo(chosen).absolutePath();
    return true;
}

// False when the user closed the print or PDF file dialogue.
bool printOnSystemPrinter(const LaidOutReport& report, bool askDialog) {
    // Tested before the seam's print function, which is therefore not reached without a printer.
    // askDialog plays no part in that case, as the user has to name the file anyway.
    if (!printerAvailable()) return printToPdf(report, nullptr);
    if (printerSeam().print) {
        printerSeam().print(report, askDialog);
        return true;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    preparePrinter(printer, report);
    if (askDialog) {
        QPrintDialog dialog(&printer);
        if (ui::execModal(dialog) != QDialog::Accepted) return false;
    }
    paint(report, printer);
    return true;
}

// The preview's own print button, found by its text in the user's language.
QAction* previewPrintAction(QPrintPreviewDialog& dialog) {
    // Looked up in Qt's own translation context, so that it matches the loaded language. If no
    // action carries the text, the preview keeps its button as it is.
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* a : dialog.findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

QString fieldText(const TableData& data, const std::vector<Value>& row, const QString& name) {
    const int i = data.fieldIndex(name);
    return i < 0 ? QString() : row[size_t(i)].toText();
}

}  // namespace

void setPrinterSeam(PrinterSeam seam) { printerSeam() = std::move(seam); }

QString pdfFolder() {
    // A remembered folder that no longer exists is passed over without an error.
    const QString remembered = rememberedPdfFolder();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void setPdfFolder(const QString& folder) { rememberedPdfFolder() = folder; }

void ReportControl::reset() {
    *this = ReportControl();
    // The assignment above clears the log as well, so this becomes its first entry. The PDF folder
    // and the printer seam belong to the process and stay.
    operations_ << QStringLiteral("reset");
}

void ReportControl::setReportFile(const QString& path) {
    operations_ << QStringLiteral("report file: ") + path;
    // Dropped before reading: if readDefinition() throws, run() then fails for want of a report
    // instead of printing the former one. Data files, formulas and the selection are kept.
    definition_.reset();
    reportFile_ = path;
    definition_ = readDefinition(files::resolveCase(path));
}

void ReportControl::setDataFile(int n, const QString& path) {
    operations_ << QStringLiteral("data file %1: %2").arg(n).arg(path);
    // Paths go to the main report until setSubreportToChange() names a subreport, and then to that
    // one until the name changes.
    if (current_.isEmpty())
        main_.dataFiles[n] = path;
    else
        subreports_[current_].dataFiles[n] = path;
}

void ReportControl::setFormula(int n, const QString& text) {
    operations_ << QStringLiteral("formula %1: %2").arg(n).arg(text);
    // Text that does not parse throws and leaves the former formula n as it was, because the right
    // side is evaluated before the entry is touched.
    formulas_[n] = parseFormula(text);
}

void ReportControl::setSelectionFormula(const QString& text) {
    operations_ << QStringLiteral("selection: ") + text;
    // Only stored: a selection that cannot be compiled is refused by build(), during run(), and
    // not here.
    selection_ = text;
}

int ReportControl::subreportCount() const {
    return definition_ ? int(definition_->subreports.size()) : 0;
}

QString ReportControl::subreportName(int n) const {
    if (n < 0 || n >= subreportCount())
        throw ReportError(errors::Subreport, QStringLiteral("No subreport %1").arg(n));
    return definition_->subreports[n].name;
}

void ReportControl::setSubreportToChange(const QString& name) {
    operations_ << QStringLiteral("subreport: ") + name;
    if (!name.isEmpty()) {
        bool known = false;
        for (int i = 0; i < subreportCount(); ++i)
            known = known || definition_->subreports[i].name == name;
        // Thrown before current_ changes, so after a wrong name data files still go to the former
        // target. An empty name goes back to the main report.
        if (!known) throw ReportError(errors::Subreport, QStringLiteral("No subreport ") + name);
    }
    current_ = name;
}

void ReportControl::setWindowTitle(const QString& title) {
    operations_ << QStringLiteral("window title: ") + title;
    windowTitle_ = title;
}

// 0 shows the preview, 1 prints and 2 writes a PDF file. Other values are stored here and refused
// by output().
void ReportControl::setOutputA(int32_t value) {
    operations_ << QStringLiteral("output A: %1").arg(value);
    outputA_ = value;
}

// 2 opens the preview maximised; printing and PDF output do not read it.
void ReportControl::setOutputB(int32_t value) {
    operations_ << QStringLiteral("output B: %1").arg(value);
    outputB_ = value;
}

// 2 shows the print dialogue before printing; it is read only when output A is 1.
void ReportControl::setOutputC(int16_t value) {
    operations_ << QStringLiteral("output C: %1").arg(value);
    outputC_ = value;
}

void ReportControl::setOutputFile(const QString& path) {
    operations_ << QStringLiteral("output file: ") + path;
    outputFile_ = path;
}

// Not logged in operations_, unlike the other setters of the class. It becomes part of the name a
// PDF is offered under.
void ReportControl::setDocumentSubject(const QString& subject) { subject_ = subject; }

std::optional<QString> ReportControl::formula(const QString& name) const {
    // There are three outcomes: the value given, taking the last match if several share the name;
    // empty text for a formula that the definition declares but nobody set; and no value for an
    // unknown name, which lets callers look elsewhere.
    std::optional<QString> found;
    for (const NamedValue& nv : formulas_)
        if (nv.name.compare(name, Qt::CaseInsensitive) == 0) found = nv.value;
    if (!found && definition_ && definition_->formulas.contains(name, Qt::CaseInsensitive))
        found = QString();
    return found;
}

void ReportControl::run(int16_t action) {
    operations_ << QStringLiteral("run: %1").arg(action);
    if (action != 1) return;
    if (!definition_)
        throw ReportError(errors::ReportFile, QStringLiteral("No report file is given"));
    cancelled_ = false;
    const ReportContent content = build();
    LaidOutReport report = layOut(content);
    report.windowTitle = windowTitle_;
    QString name = content.title.trimmed();
    if (name.isEmpty()) name = windowTitle_.trimmed();
    const QString subject = subject_.trimmed();
    // "Invoices" and "North" give "Invoices - North". When one is empty, the plain sum is the
    // other alone, without a stray dash.
    report.documentName =
        name.isEmpty() || subject.isEmpty() ? name + subject : name + " - " + subject;
    // Kept before the output, so the pages are still there if that throws or the user cancels.
    last_ = report;
    cancelled_ = !output(report);
}

ReportContent ReportControl::build() const {
    const ReportDefinition& def = *definition_;
    const auto formulaValue = [this](const QString& name) -> std::optional<Value> {
        if (auto f = formula(name)) return Value(*f);
        return std::nullopt;
    };
    // Limits the detail query alone; the labels and the subreports are queried without it.
    const Condition selection = compileSelection(selection_, def.selectionTables);
    const DataSource source(def.schemas, main_.dataFiles, QStringLiteral("the report"));
    QMap<QString, QString> labels;  // by upper-case name
    if (!def.labels.trimmed().isEmpty()) {
        const TableData found = source.query(def.labels, formulaValue);
        if (!found.rows.empty())
            for (int f = 0; f < found.fields.size(); ++f)
                labels.insert(found.fields[f].toUpper(),
                              fieldText(found, found.rows[0], found.fields[f]));
    }
    // A formula hides a label of the same name, and a name found in neither gives empty text.
    const auto formulaText = [this, &labels](const QString& name) {
        if (auto f = formula(name)) return *f;
        return labels.value(name.toUpper());
    };
    const auto titled = [&](QList<ColumnDef> columns) {
        for (ColumnDef& c : columns) c.title = fillTemplate(c.title, formulaText);
        return columns;
    };
    TableData detail = source.query(def.detail.query, formulaValue, &selection);

    std::vector<TableContent> ends;
    for (const SubreportDef& sub : def.subreports) {
        QMap<int, QString> paths;
        const Target given = subreports_.value(sub.name);
        for (auto it = sub.schemas.cbegin(); it != sub.schemas.cend(); ++it) {
            const QString own = given.dataFiles.value(it.key());
            // A subreport uses the main report's file of the same number unless it was given its
            // own.
            paths[it.key()] = own.isEmpty() ? main_.dataFiles.value(it.key()) : own;
        }
        const DataSource subSource(sub.schemas, paths, QStringLiteral("subreport ") + sub.name);
        if (sub.placement == QLatin1String("row")) {
            // Its first row's fields join each detail row.
            QStringList added;
            for (auto& row : detail.rows) {
                // A name in the subreport's query is looked for in the detail row first and then
                // among the formulas, which ties the query to that row. It runs once per detail
                // row.
                const auto rowValue = [&](const QString& name) -> std::optional<Value> {
                    const int i = detail.fieldIndex(name);
                    if (i >= 0 && size_t(i) < row.size()) return row[size_t(i)];
                    return formulaValue(name);
                };
                const TableData found = subSource.query(sub.table.query, rowValue);
                if (added.isEmpty()) added = found.fields;
                // Each row gets one value per added field, null where the query found nothing,
                // because the indices of detail.fields are used on the rows further down. With
                // fields A and B and no match, two nulls are appended.
                for (int f = 0; f < added.size(); ++f)
                    row.push_back(found.rows.empty() || f >= int(found.rows[0].size())
                                      ? Value::null()
                                      : found.rows[0][size_t(f)]);
            }
            if (added.isEmpty()) {
                // No detail row: the query runs once for its field names alone.
                const auto nothing = [&](const QString& name) -> std::optional<Value> {
                    return formulaValue(name).value_or(Value::null());
                };
                // The columns below look these fields up, and without them a report with no rows
                // would fail as wrongly defined. Names that a detail row would have supplied are
                // passed as null.
                added = subSource.query(sub.table.query, nothing).fields;
            }
            // Joined after the loop; a later subreport placed in rows can then use these fields in
            // its own query.
            detail.fields << added;
        } else {
            TableData data = subSource.query(sub.table.query, formulaValue);
            TableContent t;
            t.title = fillTemplate(sub.table.title, formulaText);
            t.columns = titled(sub.table.columns);
            t.totalLabel = sub.table.totalLabel;
            t.emptyText = sub.table.emptyText;
            for (const auto& row : data.rows) {
                std::vector<Value> cells;
                for (const ColumnDef& c : t.columns) {
                    const int i = data.fieldIndex(c.field);
                    if (i < 0)
                        throw ReportError(
                            errors::Definition,
                            QStringLiteral("Subreport %1 has no field %2").arg(sub.name, c.field));
                    cells.push_back(row[size_t(i)]);
                }
                t.rows.push_back(std::move(cells));
            }
            ends.push_back(std::move(t));
        }
    }

    ReportContent content;
    content.pageSizeName = def.pageSize;
    content.landscape = def.landscape;
    content.marginMm = def.marginMm;
    content.title = fillTemplate(def.title, formulaText);
    for (const HeaderLine& line : def.header)
        content.header.append(
            {fillTemplate(line.label, formulaText), fillTemplate(line.text, formulaText)});
    content.footer = fillTemplate(def.footer, [&](const QString& name) {
        // Put back as placeholders, because the page numbers are known only when
        // Layouter::footers() fills the template a second time.
        if (name == QLatin1String("page") || name == QLatin1String("pages"))
            return "{" + name + "}";
        return formulaText(name);
    });

    TableContent main;
    main.title = fillTemplate(def.detail.title, formulaText);
    main.columns = titled(def.detail.columns);
    main.totalLabel = def.detail.totalLabel;
    main.emptyText = def.detail.emptyText;
    std::vector<int> indices;
    for (const ColumnDef& c : main.columns) {
        // Looked up once, before the rows, so a missing field is reported even when there are no
        // rows.
        const int i = detail.fieldIndex(c.field);
        if (i < 0)
            throw ReportError(errors::Definition,
                              QStringLiteral("The report's detail has no field ") + c.field);
        indices.push_back(i);
    }
    for (const auto& row : detail.rows) {
        std::vector<Value> cells;
        for (int i : indices) cells.push_back(row[size_t(i)]);
        main.rows.push_back(std::move(cells));
        if (!def.detail.groupField.isEmpty()) {
            const auto rowText = [&](const QString& name) {
                return detail.fieldIndex(name) >= 0 ? fieldText(detail, row, name)
                                                    : formulaText(name);
            };
            // All three lists get one entry per row, as Layouter::table() reads them by row index.
            // Without a group field they stay empty, which it takes as a table without groups.
            main.groupKeys << fieldText(detail, row, def.detail.groupField);
            main.groupLabels << fillTemplate(def.detail.groupLabel, rowText);
            main.groupTotals << fillTemplate(def.detail.groupTotal, rowText);
        }
    }
    content.tables.push_back(std::move(main));
    for (auto& t : ends) content.tables.push_back(std::move(t));
    return content;
}

// False only when the user closed the print or file dialogue of a direct print; closing the
// preview counts as done.
bool ReportControl::output(const LaidOutReport& report) const {
    switch (outputA_) {
        case 2:
            if (outputFile_.isEmpty())
                throw ReportError(errors::Output, QStringLiteral("No output file is given"));
            writePdf(report, outputFile_);
            return true;
        case 1:
            return printOnSystemPrinter(report, outputC_ == 2);
        case 0: {
            const bool hasPrinter = printerAvailable();
            QPrinter printer(hasPrinter ? QPrinterInfo::defaultPrinter() : QPrinterInfo(),
                             QPrinter::HighResolution);
            if (!hasPrinter) printer.setOutputFormat(QPrinter::PdfFormat);
            preparePrinter(printer, report);
            QPrintPreviewDialog dialog(&printer);
            dialog.setWindowTitle(report.windowTitle);
            if (outputB_ == 2) dialog.setWindowState(Qt::WindowMaximized);
            QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                             [&report](QPrinter* p) { paint(report, *p); });
            std::optional<ReportError> failure;
            if (!hasPrinter)
                if (QAction* print = previewPrintAction(dialog)) {
                    // The button's own link to the preview is cut first, or one click would run
                    // Qt's printing as well as the PDF dialogue.
                    QObject::disconnect(print, nullptr, &dialog, nullptr);
                    QObject::connect(print, &QAction::triggered, &dialog, [&] {
                        try {
                            if (printToPdf(report, &dialog)) dialog.accept();
                        } catch (const ReportError& e) {
                            // An exception must not pass through Qt's event loop, so it is kept
                            // here, the preview is closed, and it is thrown once execModal() has
                            // returned.
                            failure = e;
                            dialog.reject();
                        }
                    });
                }
            ui::execModal(dialog);
            if (failure) throw *failure;
            return true;
        }
        default:
            throw ReportError(errors::Output,
                              QStringLiteral("Output %1 is not known").arg(outputA_));
    }
}

}  // namespace kestro::report
