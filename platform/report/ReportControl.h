#pragma once
// The report control: one per program. It is set up operation by operation
// (report file, data files, formulas, selection, subreports, window title,
// output settings) and produces the report when the run action is set.
//
// Output settings: A is the destination (0 a preview window, 1 the printer,
// 2 a PDF file, see setOutputFile); B 2 opens the preview maximised; C 2 asks
// the print dialogue before printing, 1 prints at once.

#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/report/Formula.h"
#include "platform/report/PageLayout.h"
#include "platform/report/ReportDefinition.h"

namespace kestro::report {

// The way to the printers; tests put a printer of their own in its place.
struct PrinterSeam {
    std::function<bool()> available;                                  // any printer at all
    std::function<void(const LaidOutReport&, bool askDialog)> print;  // to the printer
};
// Empty members: the system's printers.
void setPrinterSeam(PrinterSeam seam);

// The folder the next PDF file dialogue opens in: the one a PDF was last
// written to while the program runs, the user's documents folder at first or
// when that folder is gone. setPdfFolder with an empty text forgets it.
QString pdfFolder();
void setPdfFolder(const QString& folder);

class ReportControl {
  public:
    // Clears every setting of the previous report.
    void reset();
    // Reads the report definition at once; throws ReportError when it cannot.
    void setReportFile(const QString& path);
    // Data file n (from 0) of the report, or of the subreport chosen last.
    // An empty path leaves the main report's data file n to a subreport.
    void setDataFile(int n, const QString& path);
    // Formula n (from 1): a text name='value'; throws ReportError when not valid.
    void setFormula(int n, const QString& text);
    void setSelectionFormula(const QString& text);
    int subreportCount() const;
    QString subreportName(int n) const;  // throws ReportError for an index out of range
    // Later data files apply to that subreport; the empty name is the main report.
    void setSubreportToChange(const QString& name);
    void setWindowTitle(const QString& title);
    void setOutputA(int32_t value);
    void setOutputB(int32_t value);
    void setOutputC(int16_t value);
    // The PDF file of destination 2.
    void setOutputFile(const QString& path);
    // What the report is about (the project or action): a PDF of it is
    // offered under its title followed by this. Not an operation of the
    // control's design, so not listed in operations().
    void setDocumentSubject(const QString& subject);
    // Action 1 produces the report; throws ReportError. Without a printer the
    // preview still opens, and printing (from it or straight away) writes a PDF
    // file the user names; errors::NoPrinter is a print that failed.
    void run(int16_t action);
    // The last run was to go straight to the printer (destination 1) and the
    // user closed the print or PDF file dialogue: nothing was printed.
    bool cancelled() const { return cancelled_; }

    // What the control was given, operation by operation since the last reset.
    const QStringList& operations() const { return operations_; }
    // The report produced by the last run.
    const LaidOutReport& lastReport() const { return last_; }
    // The value of a formula by name, as the report sees it.
    std::optional<QString> formula(const QString& name) const;

  private:
    struct Target {
        QMap<int, QString> dataFiles;
    };
    ReportContent build() const;
    // False when the user closed the dialogue of a print at once.
    bool output(const LaidOutReport& report) const;

    std::optional<ReportDefinition> definition_;
    QString reportFile_;
    Target main_;
    QMap<QString, Target> subreports_;  // by the subreport's name
    QString current_;                   // subreport chosen last, empty for the main report
    QMap<int, NamedValue> formulas_;    // by formula number
    QString selection_;
    QString windowTitle_;
    int32_t outputA_ = 0;
    int32_t outputB_ = 0;
    int16_t outputC_ = 0;
    QString outputFile_;
    QString subject_;
    bool cancelled_ = false;
    QStringList operations_;
    LaidOutReport last_;
};

}  // namespace kestro::report
