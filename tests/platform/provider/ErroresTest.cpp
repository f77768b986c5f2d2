#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/files/Scratch.h"
#include "platform/provider/Connection.h"
#include "platform/provider/ProviderError.h"

using kestro::data::Connection;
using kestro::data::ProviderError;

namespace {

// A working copy's or a package's place in the private scratch folders is
// never shown: an error names the file alone there, and any other path whole.
TEST(ProviderErrors, ShowNoPrivateScratchPath) {
    QTemporaryDir cache;
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const QString scratch = kestro::files::scratchRoot() + "/TBBSJU05LA/DBBSJLAD.mde";
    Connection connection;
    connection.setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + scratch);
    try {
        connection.open();
        FAIL() << "opened";
    } catch (const ProviderError& e) {
        EXPECT_FALSE(e.description().contains(cache.path())) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("'DBBSJLAD.mde'")) << e.description().toStdString();
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(cache.path()));
    }
    EXPECT_EQ(ProviderError::publicText("a " + scratch + " and " + scratch + "'"),
              "a DBBSJLAD.mde and DBBSJLAD.mde'");
    EXPECT_EQ(ProviderError::publicText("Could not find file '/home/u/Bases/X.mdb'."),
              "Could not find file '/home/u/Bases/X.mdb'.");
    if (before.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", before);
}

}  // namespace
