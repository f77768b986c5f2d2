#pragma once
// Errors of the database provider, with the numbers the callers test.

#include <QString>
#include <stdexcept>

namespace kestro::data {

namespace errors {
constexpr long ItemNotFound = 3265;          // no such field or catalogue item
constexpr long PropertyNotFound = 3270;      // a field has no property of that name
constexpr long Generic = -2147467259;        // open failures, constraint violations
constexpr long NotValidPassword = 3031;      // wrong database password
constexpr long Syntax = -2147217900;         // statement not valid
constexpr long NoSuchTable = -2147217865;    // input table or query not found
constexpr long NoSuchColumn = -2147217904;   // an unknown name: "no value given" in Jet
constexpr long TypeMismatch = -2147217913;   // data type mismatch
constexpr long ObjectClosed = 3704;          // operation on a closed object
constexpr long NotEditable = 3251;           // the recordset cannot be changed
constexpr long NoCurrentRecord = 3021;       // BOF or EOF is true
constexpr long ProviderNotFound = 3706;      // the connection names no provider we have
constexpr long RowNotLocated = -2147217864;  // the row to update is no longer there
constexpr long ObjectExists = 3367;          // the collection already holds that name
constexpr long FieldTwice = 3191;            // a field defined twice in one table
constexpr long SubscriptOutOfRange = 9;      // a position past a collection's items
constexpr long ObjectNotSet = 91;            // a method called on an object never set up
constexpr long InvalidPropertyValue = 380;   // a property given a value it cannot take
}  // namespace errors

// The engine's own numbers behind a generic error, as DAO reports them.
namespace native {
constexpr long FileNotFound = 3024;
constexpr long FileInUse = 3045;
}  // namespace native

class ProviderError : public std::runtime_error {
  public:
    ProviderError(long number, const QString& description, bool constraint = false, long native = 0,
                  bool keyPresent = false)
        : std::runtime_error(publicText(description).toStdString()),
          number_(number),
          description_(publicText(description)),
          constraint_(constraint),
          native_(native),
          keyPresent_(keyPresent) {}
    long number() const { return number_; }
    // The engine's number behind it (native::), 0 when it has none.
    long native() const { return native_; }
    const QString& description() const { return description_; }
    // A key or rule of the table refused the row (Jet reports it as the generic number).
    bool isConstraintViolation() const { return constraint_; }
    // Of those, a row whose key (primary or unique) is already there.
    bool isKeyPresent() const { return keyPresent_; }

    // The text with the private scratch folders' paths cut down to the file
    // names, so that an error shows no working copy's location.
    static QString publicText(const QString& text);

  private:
    long number_;
    QString description_;
    bool constraint_ = false;
    long native_ = 0;
    bool keyPresent_ = false;
};

}  // namespace kestro::data
