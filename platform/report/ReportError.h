#pragma once
// Errors of the report engine, with the numbers the printing routines test.

#include <QString>
#include <stdexcept>

namespace kestro::report {

namespace errors {
constexpr long NoPrinter = 20526;   // no printer is available
constexpr long ReportFile = 20507;  // the report file cannot be found or read
constexpr long Definition = 20510;  // the report file is not a valid report definition
constexpr long Formula = 20515;     // a formula or the selection is not valid
constexpr long DataFile = 20532;    // a data file is missing or cannot be opened
constexpr long Query = 20599;       // a query of the report failed
constexpr long Subreport = 20536;   // no subreport of that name or index
constexpr long Output = 20545;      // the output cannot be produced
}  // namespace errors

class ReportError : public std::runtime_error {
  public:
    ReportError(long number, const QString& description)
        : std::runtime_error(description.toStdString()),
          number_(number),
          description_(description) {}
    // A file the output could not write, with the system's errno of the failure.
    ReportError(long number, const QString& description, const QString& file, int systemError)
        : ReportError(number, description) {
        file_ = file;
        systemError_ = systemError;
    }
    long number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& file() const { return file_; }
    int systemError() const { return systemError_; }

  private:
    long number_;
    QString description_;
    QString file_;
    int systemError_ = 0;
};

}  // namespace kestro::report
