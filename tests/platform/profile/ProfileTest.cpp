/*
 * Checks the reading and writing of INI files through readString, readStrings and writeString, and
 * the Windows-1252 conversion beneath them. Most tests put exact bytes into one INI file in a
 * temporary folder, make a call and compare either the value or the whole file byte for byte, so
 * that line endings, encoding and untouched lines count as well. The permission test goes further:
 * it runs the write in a child process, as another user when started by root, and then inspects
 * content, inode, links and leftovers from the parent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/profile/Profile.h"
#include "platform/profile/Windows1252.h"
#include "platform/system/DiskSync.h"
#include "tests/support/Hijo.h"

using kestro::profile::readString;
using kestro::profile::readStrings;
using kestro::profile::writeString;

namespace {

// ini_ is built from dir_, so dir_ must stay declared first. The file itself does not exist until
// put() or writeString makes it.
class ProfileTest : public testing::Test {
  protected:
    QTemporaryDir dir_;
    QString ini_ = dir_.filePath(QStringLiteral("KESTRO05.ini"));

    // Replaces the whole content; the bytes reach the disk when f is destroyed on return.
    void put(const QByteArray& content) {
        QFile f(ini_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The marker keeps a file that cannot be opened apart from an empty one.
    QByteArray content() const {
        QFile f(ini_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// One file content, one lookup and the value it must give; "<def>" is the default handed to the
// call, so expecting it means nothing was found.
struct ReadCase {
    const char* name;
    QByteArray file;  // "<none>": no file at all
    const char* section;
    const char* key;
    QString expected;
};

TEST_F(ProfileTest, ReadsAsWindowsDoes) {
    // 300 letters, longer than the 254 that a read returns.
    const QString longValue(300, QLatin1Char('x'));
    // The first match wins, yet a repeated section is searched as well: IDIOMA is found in the
    // second [PARAMETROS]. An empty value is a value and does not give the default. Quotes go only
    // as a pair, and the blanks inside them stay. The byte F1 followed by "a" is not valid UTF-8
    // and reads as Windows-1252, while C3 B1 reads as UTF-8; both give ñ. The literals are split
    // before "a" because it would otherwise be taken as another digit of the hex escape.
    const std::vector<ReadCase> cases = {
        {"names ignore case", "[Parametros]\r\nIDIOMA=E\r\n", "PARAMETROS", "idioma", "E"},
        {"names and value trimmed", "  [ Parametros ]  \n\t IDIOMA \t=  E  \n", " Parametros",
         "IDIOMA ", "E"},
        {"empty value", "[Parametros]\r\nIDIOMA=\r\n", "Parametros", "IDIOMA", ""},
        {"missing key", "[Parametros]\r\nORDEN=01\r\n", "Parametros", "IDIOMA", "<def>"},
        {"missing section", "[Otra]\r\nIDIOMA=E\r\n", "Parametros", "IDIOMA", "<def>"},
        {"missing file", "<none>", "Parametros", "IDIOMA", "<def>"},
        {"key of another section", "[Otra]\nIDIOMA=X\n[Parametros]\nORDEN=1\n", "Parametros",
         "IDIOMA", "<def>"},
        {"key before any section", "IDIOMA=X\n[Parametros]\n", "Parametros", "IDIOMA", "<def>"},
        {"comment is no key", "[Parametros]\n;IDIOMA=X\n", "Parametros", ";IDIOMA", "<def>"},
        {"first of two", "[Parametros]\nIDIOMA=C\nidioma=E\n", "Parametros", "IDIOMA", "C"},
        {"second section of same name", "[Parametros]\nA=1\n[Otra]\nB=2\n[PARAMETROS]\nIDIOMA=E\n",
         "Parametros", "IDIOMA", "E"},
        {"quotes removed", "[P]\nK=\"  a b \"\n", "P", "K", "  a b "},
        {"single quotes removed", "[P]\nK='x'\n", "P", "K", "x"},
        {"unpaired quote kept", "[P]\nK=\"x\n", "P", "K", "\"x"},
        {"equals inside value", "[P]\nK=a=b\n", "P", "K", "a=b"},
        {"last line without ending", "[P]\nK=v", "P", "K", "v"},
        {"cut to 254", "[P]\nK=" + longValue.toLatin1() + "\n", "P", "K", longValue.left(254)},
        {"Windows-1252",
         "[P]\nK=Espa\xF1"
         "a \x80\n",
         "P", "K", QString::fromUtf8("España €")},
        {"UTF-8 file",
         "[P]\nK=Espa\xC3\xB1"
         "a\n",
         "P", "K", QString::fromUtf8("España")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[P]\nK=v\n", "P", "K", "v"},
    };
    for (const auto& c : cases) {
        // Without this the "missing file" case would read what the case before it left.
        QFile::remove(ini_);
        if (c.file != "<none>") put(c.file);
        EXPECT_EQ(readString(c.section, c.key, QStringLiteral("<def>"), ini_), c.expected)
            << c.name;
        // Several keys from one reading: each in its place, as read alone.
        EXPECT_EQ(readStrings(c.section, {"NADA", c.key, c.key}, QStringLiteral("<def>"), ini_),
                  (QStringList{"<def>", c.expected, c.expected}))
            << c.name;
    }
}

// One write, with the complete file before and after it, so a change to any other line shows.
struct WriteCase {
    const char* name;
    QByteArray before;  // "<none>": no file
    const char* section;
    const char* key;
    QString value;
    QByteArray after;
};

TEST_F(ProfileTest, WritesOnlyTheKeyLine) {
    // A replaced line keeps the key's spelling but loses its blanks: "  idioma = E " becomes
    // "idioma=C". A new key goes after the last line of its section that is not blank, here after
    // "; end" and before the empty line. A new section is set off by an empty line, and a last
    // line without an ending first gets one. Line endings and encoding follow the file; a new file
    // gets CRLF and Windows-1252.
    const std::vector<WriteCase> cases = {
        {"creates the file", "<none>", "Parametros", "IDIOMA", "C", "[Parametros]\r\nIDIOMA=C\r\n"},
        {"replaces in place, keeps key spelling and other lines",
         "; Config\r\n[Otra]\r\nA = 1 \r\n\r\n[Parametros]\r\n  idioma = E \r\nORDEN=01\r\n",
         "PARAMETROS", "IDIOMA", "C",
         "; Config\r\n[Otra]\r\nA = 1 \r\n\r\n[Parametros]\r\nidioma=C\r\nORDEN=01\r\n"},
        {"adds a key at the end of its section, LF kept",
         "[Parametros]\nIDIOMA=E\n; end\n\n[Otra]\nA=1\n", "parametros", "ORDEN", "02",
         "[Parametros]\nIDIOMA=E\n; end\nORDEN=02\n\n[Otra]\nA=1\n"},
        {"adds the section at the end", "[Otra]\r\nA=1", "Parametros", "GRUPO", "03",
         "[Otra]\r\nA=1\r\n\r\n[Parametros]\r\nGRUPO=03\r\n"},
        {"empty section gets its first key", "[Parametros]\r\n[Otra]\r\n", "Parametros", "K", "v",
         "[Parametros]\r\nK=v\r\n[Otra]\r\n"},
        {"Windows-1252 file stays so", "[P]\r\nA=\xD1\r\n", "P", "B", QString::fromUtf8("ñ€"),
         "[P]\r\nA=\xD1\r\nB=\xF1\x80\r\n"},
        {"no 1252 form gives ?", "<none>", "P", "K", QString::fromUtf8("a\u4E2Db"),
         "[P]\r\nK=a?b\r\n"},
        {"UTF-8 file stays so", "[P]\nA=\xC3\x91\n", "P", "B", QString::fromUtf8("ñ"),
         "[P]\nA=\xC3\x91\nB=\xC3\xB1\n"},
        {"BOM kept", "\xEF\xBB\xBF[P]\nA=1\n", "P", "A", "2", "\xEF\xBB\xBF[P]\nA=2\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(ini_);
        if (c.before != "<none>") put(c.before);
        EXPECT_TRUE(writeString(c.section, c.key, c.value, ini_)) << c.name;
        EXPECT_EQ(content(), c.after) << c.name;
        // U+4E2D has no Windows-1252 form and is stored as "?", so that case cannot read back what
        // was written.
        const QString readBack = c.value.contains(QChar(0x4E2D)) ? QStringLiteral("a?b") : c.value;
        EXPECT_EQ(readString(c.section, c.key, {}, ini_), readBack) << c.name;
    }
}

TEST_F(ProfileTest, RefusesWhatWouldBreakTheFile) {
    const QByteArray before = "[P]\r\nA=1\r\n";
    put(before);
    // The line break would end the value early and turn "B=2" into a key of its own.
    EXPECT_FALSE(writeString("P", "A", "1\r\nB=2", ini_));
    // Written out, this would be "A=B=1", which reads as key A with the value "B=1".
    EXPECT_FALSE(writeString("P", "A=B", "1", ini_));
    // A line starting with ";" is a comment and one starting with "[" looks like a section header,
    // so neither key could be read back.
    EXPECT_FALSE(writeString("P", ";A", "1", ini_));
    EXPECT_FALSE(writeString("P", "[A", "1", ini_));
    EXPECT_FALSE(writeString("P]x", "A", "1", ini_));
    EXPECT_FALSE(writeString("P", "  ", "1", ini_));
    EXPECT_FALSE(writeString("", "A", "1", ini_));
    EXPECT_EQ(content(), before);
}

TEST_F(ProfileTest, WriteReplacesTheFileWholeAndKeepsItsMode) {
    put("[P]\r\nA=1\r\n");
    // 0600 differs from the mode a new file gets under the usual umask, so a replacement that
    // forgot to copy the mode would show.
    ASSERT_EQ(chmod(QFile::encodeName(ini_).constData(), 0600), 0);
    ASSERT_TRUE(writeString("P", "A", "2", ini_));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(ini_).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Nothing left behind beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("KESTRO05.ini")});
}

TEST_F(ProfileTest, FailedWriteLeavesTheFileAsItWas) {
    // The folder is missing, so the write fails, and it must not create the folder on the way.
    EXPECT_FALSE(writeString("P", "A", "1", dir_.filePath("missing/KESTRO05.ini")));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("missing")));
}

// The file as a user meets it on a shared machine, written by that user (the
// other user, in a child, where the tests run as root): a file the user may
// not write is left as it is, a link is written through to the file it
// leads to, and a file in a folder that takes no new file is written in
// place, its old bytes put back when that fails.
TEST_F(ProfileTest, TheFileIsWrittenOnlyWhereTheUserMayWriteIt) {
    using kestro::test::kOtroGrupo;
    using kestro::test::kOtroUsuario;
    // Only root can hand files to another user. Otherwise the child runs as the same user and the
    // case that needs a file of root's is skipped.
    const bool root = geteuid() == 0;
    // QTemporaryDir makes its folder for the owner alone, and the other user has to pass through
    // it.
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    const QString usuario = dir_.filePath("usuario"), comun = dir_.filePath("comun");
    const QString ini = usuario + "/KESTRO05.ini";
    const QByteArray antes = "[Parametros]\r\nIDIOMA=C\r\n";
    enum class Fallo { Ninguno, SincroniaRechazada, DiscoLleno };
    // One situation on disk and its outcome: escrito tells whether the write must succeed. Where
    // it is false the old bytes must still be there.
    struct Caso {
        const char* nombre;
        mode_t modo;     // the file's; 0: none there yet
        bool deRoot;     // the file root's, not the user's
        bool enlace;     // the user's file a link to one in another folder
        mode_t carpeta;  // the user's folder
        Fallo fallo;
        bool escrito;
    };
    // In the second case the folder belongs to the user, who could therefore replace root's file
    // by renaming another over it; the write must still be refused. The folders with mode 0555
    // take no new file, so there the existing file has to be written in place, and the last two
    // cases make that fail halfway.
    const std::vector<Caso> casos = {
        {"a file the user may only read", 0444, false, false, 0755, Fallo::Ninguno, false},
        {"root's file in the user's folder", 0644, true, false, 0755, Fallo::Ninguno, false},
        {"a link to a file in another folder", 0644, false, true, 0755, Fallo::Ninguno, true},
        {"a link to a file not made yet", 0, false, true, 0755, Fallo::Ninguno, true},
        {"the user's file in a folder of no new files", 0644, false, false, 0555, Fallo::Ninguno,
         true},
        {"the same, its sync refused", 0644, false, false, 0555, Fallo::SincroniaRechazada, false},
        {"the same, on a full disk", 0644, false, false, 0555, Fallo::DiscoLleno, false},
    };
    const auto ruta = [](const QString& r) { return QFile::encodeName(r); };
    // Gives 0 when there is no file, as for the link whose target is not made yet. stat follows
    // links, so a link gives its target's number.
    const auto inodo = [&](const QString& r) {
        struct stat st {};
        return ::stat(ruta(r).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    QStringList sinHacer;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.deRoot && !root) {
            sinHacer << c.nombre;
            continue;
        }
        // Both folders start empty for each case. On the first round they do not exist, and the
        // failing chmod is ignored.
        for (const QString& carpeta : {usuario, comun}) {
            chmod(ruta(carpeta).constData(), 0755);
            QDir(carpeta).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(carpeta));
            if (root) {
                ASSERT_EQ(chown(ruta(carpeta).constData(), kOtroUsuario, kOtroGrupo), 0);
            }
        }
        // The file that really holds the bytes: in comun when ini is to be a link, otherwise ini
        // itself.
        const QString fichero = c.enlace ? comun + "/KESTRO05.ini" : ini;
        if (c.modo) {
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antes);
            f.close();
            ASSERT_EQ(chmod(ruta(fichero).constData(), c.modo), 0);
        }
        if (root && !c.deRoot && c.modo) {
            ASSERT_EQ(chown(ruta(fichero).constData(), kOtroUsuario, kOtroGrupo), 0);
        }
        if (c.enlace) {
            // symlink does not need its target to exist, which is how the "not made yet" case gets
            // its dangling link.
            ASSERT_EQ(symlink(ruta(fichero).constData(), ruta(ini).constData()), 0);
        }
        // Set last, because with 0555 the file and the link could no longer be created by an
        // ordinary user.
        ASSERT_EQ(chmod(ruta(usuario).constData(), c.carpeta), 0);
        const ino_t antesInodo = inodo(fichero);
        // The 600 letters make the new content 623 bytes against the 24 of the old, so it runs
        // into the file limit set in the child.
        const QString valor = c.fallo == Fallo::DiscoLleno ? QString(600, 'x') : "E";

        // The change of user, the replaced sync call and the file limit stay in the child and do
        // not reach later cases. It answers 0 for written, 1 for refused, 3 when it could not
        // change user and 4 when that user cannot enter the folder.
        const int codigo = kestro::test::enHijo([&] {
            if (root && !kestro::test::comoOtroUsuario()) return 3;
            if (::access(ruta(usuario).constData(), X_OK) != 0) return 4;
            if (c.fallo == Fallo::SincroniaRechazada)
                kestro::system::setSyncCall([](int, const QString&) { return EIO; });
            if (c.fallo == Fallo::DiscoLleno) kestro::test::limitaFicheros(64);
            return writeString("Parametros", "IDIOMA", valor, ini) ? 0 : 1;
        });
        // Made writable again before any check can leave the test, so the temporary folder can be
        // cleaned up.
        chmod(ruta(usuario).constData(), 0755);
        if (codigo == 4) {
            // Leaves the whole test, not just this case: a parent folder closed to the other user
            // would stop the remaining cases as well.
            GTEST_SKIP() << "the other user cannot reach " << dir_.path().toStdString();
        }
        ASSERT_NE(codigo, 3) << "the child could not become another user";
        EXPECT_EQ(codigo, c.escrito ? 0 : 1);

        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(),
                  c.escrito ? "[Parametros]\r\nIDIOMA=" + valor.toLatin1() + "\r\n" : antes);
        // Left alone or written in place: the same file; a link stays a link.
        if (!c.enlace) {
            // A file put in place by renaming would have another inode. Link cases are left out,
            // since their target may be new.
            EXPECT_EQ(inodo(fichero), antesInodo);
        }
        EXPECT_EQ(QFileInfo(ini).isSymLink(), c.enlace);
        // Nothing left beside the file in either folder.
        const auto hay = [](const QString& carpeta) {
            return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };
        EXPECT_EQ(hay(usuario), QStringList{"KESTRO05.ini"});
        // comun is used by the link cases alone and must stay empty in the others.
        EXPECT_EQ(hay(comun), c.enlace ? QStringList{"KESTRO05.ini"} : QStringList{});
    }
    // Reached after the other cases have run, so the test is reported as skipped although they
    // were checked.
    if (!sinHacer.isEmpty())
        GTEST_SKIP() << "only root can give a file to another user: "
                     << sinHacer.join(", ").toStdString();
}

// All 256 byte values must survive, including the five to which Windows-1252 assigns no character,
// such as 0x81.
TEST(Windows1252, RoundTripsEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(kestro::text::toWindows1252(kestro::text::fromWindows1252(all)), all);
    EXPECT_EQ(kestro::text::fromWindows1252("\x80\x9F\xE9"), QString::fromUtf8("€Ÿé"));
    // A long text, sixteen bytes at a time, decodes as its bytes do one by one.
    QByteArray largo;
    QString uno;
    for (int i = 0; i < 1000; ++i) {
        // Every seventh byte falls in 0x80 to 0x9F, where Windows-1252 departs from Latin-1; i = 7
        // gives 0x87. Any sixteen bytes in a row hold at least two of these, and the rest are
        // spread over the whole range: i = 1 gives 37.
        const char b = static_cast<char>(i % 7 == 0 ? 0x80 + i % 32 : (i * 37) % 256);
        largo.append(b);
        // A single byte cannot fill a block of sixteen, so uno is built without the block path.
        uno += kestro::text::fromWindows1252(QByteArray(1, b));
    }
    EXPECT_EQ(kestro::text::fromWindows1252(largo), uno);
    // Starts 4 bytes past a multiple of sixteen and is 899 bytes long, 56 blocks and 3 bytes over,
    // so the blocks fall differently and a short tail is left. The full text leaves a tail of 8.
    EXPECT_EQ(kestro::text::fromWindows1252(largo.left(999).mid(100)), uno.left(999).mid(100));
}

}  // namespace
