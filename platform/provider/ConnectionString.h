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

    // Throws ProviderError for a piece without "=".
    static ConnectionString parse(const QString& text);
};

}  // namespace kestro::data
