#pragma once
// The descriptions of the provider's errors, in Spanish as a Spanish system
// gives them. Callers decide by the error's number, never by these texts.

#include <QString>

#include "platform/values/Value.h"

struct sqlite3;

namespace kestro::data::errortexts {

QString objectClosed();
QString objectOpen();
QString noCurrentRecord();
QString itemNotFound();
QString itemNotFound(const QString& name);
QString notUpdatable();
QString rowNotLocated();
QString typeMismatch();
QString typeMismatchInField(const QString& field);
QString fileNotFound(const QString& path);
QString fileInUse(const QString& path);
// A folder where the lock file cannot be written (read-only), as Jet words it.
QString exclusiveOrNoPermission(const QString& path);
QString fieldTooSmall();
QString diskFull();
QString readOnly();
QString unrecognizedFormat(const QString& path);
QString fileNotWritten(const QString& path);
QString providerNotFound();
QString workgroupMissing();
QString notValidPassword();
QString exclusiveToChangePassword();
QString privateFolder();
QString invalidStatement();
QString missingParameters();
QString syntaxError();
QString noSuchTable(const QString& name);
QString objectExists(const QString& name);
QString emptyQueryName();
QString badConnectionString();
QString savedQuery(const QString& name, const QString& description);
QString objectExistsInCollection();
QString fieldTwice(const QString& name);
QString propertyNotFound(const QString& name);
QString daoItemNotFound(const QString& name);
QString ambiguousField(const QString& name);

// What the provider's reading of a Jet statement refuses.
QString emptyStatement();
QString extraClosingParenthesis();
QString missingClosingParenthesis();
QString charactersAfterEnd();
QString syntaxErrorInString();
QString syntaxErrorInDate();
QString invalidBrackets();
QString unexpectedCharacter(QChar c);
QString syntaxErrorInFrom();
QString syntaxErrorInJoin();
QString joinNotSupported();
QString missingOperator();
QString syntaxErrorInUpdate();
QString setTableNotJoined();
// An UPDATE whose SET changes the fields of two tables.
QString updateOfTwoTables(const QString& first, const QString& second);
QString updateOverOuterJoin();
QString valueCountMismatch();
QString unknownInsertField(const QString& name);
QString noTargetTable(const QString& name);
QString escapeOneCharacter();

// The run-time errors' own texts.
QString invalidProcedureCall();  // 5
QString overflow();              // 6
QString subscriptOutOfRange();   // 9
QString divisionByZero();        // 11
QString invalidUseOfNull();      // 94
// A run-time error (13 type mismatch, 94 invalid use of Null, 5 invalid
// procedure call, 6 overflow, 9 subscript out of range, 11 division by zero, 91 object not set,
// 380 invalid property value); other numbers keep their text.
QString runtime(int number, const QString& description);
// A value error's text as the program shows it: its number's run-time text.
QString runtime(const ValueError& error);

// What the engine's failure code (primary and extended) and message mean:
// the provider's error number, its description, and whether a key or rule of
// the table refused the row.
struct EngineError {
    long number;
    QString description;
    bool constraint;
};
// The engine's message mapped to Jet's number and Spanish text; an English
// text the engine wrote itself gets a Spanish one.
// A failed write whose errno (systemErrno) says there was no room is the
// full disk, whatever code the engine gave it.
EngineError engineError(int code, int extendedCode, const QString& message, int systemErrno = 0);
// The errno behind the engine's last failure on db: its own, but a file it
// could not make (a journal) in a folder with no free inode or block left is
// the full disk, whatever errno its retries left.
int systemErrno(sqlite3* db);
// The message of an error raised by one of the statement's own functions, as
// they hand it to the engine, so engineError keeps it as it stands.
QString markOwn(const QString& message);

}  // namespace kestro::data::errortexts
