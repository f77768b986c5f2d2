#pragma once
// The provider connection strings the system builds: keys separated by ";",
// names without regard to case, values optionally in quotes.

#include <QString>
#include <QStringList>

namespace kestro::data {

struct ConnectionString {
    QString provider;
    QString dataSource;
    QString systemDatabase;    // workgroup file; empty when none is named
    QString databasePassword;  // empty when none
    bool persistSecurityInfo = false;

    // Throws ProviderError for a piece without "=" or a quote left open.
    static ConnectionString parse(const QString& text);

    // A value as it goes into a connection text: as it stands, or between
    // quotes when it holds ";", a quote or outer blanks (a quote of the kind
    // that encloses it written twice), so that parse gives it back.
    static QString quote(const QString& value);
};

}  // namespace kestro::data
