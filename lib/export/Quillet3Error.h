#pragma once
// A failure of the export library itself (a count beyond its limits, a file
// that cannot be written or copied), with the number the runtime gives it.
// Failures of the provider and of the compression reach the caller as their
// own errors (kestro::data::ProviderError, kestro::zip::ZipError).

#include <QString>
#include <stdexcept>

#include "lib/export/Quillet3Export.h"

namespace quillet3 {

namespace errors {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
}  // namespace errors

class QUILLET3_EXPORT Quillet3Error : public std::runtime_error {
  public:
    Quillet3Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()),
          number_(number),
          description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

  private:
    int number_;
    QString description_;
};

}  // namespace quillet3
