/*
 * Copies selected rows into a fresh send database, renders whole databases as UTF-16 XML with an
 * optional MD5 digest, and packs a file into a ZIP with one member, which it can also read back.
 * SQLite, zlib and OpenSSL are called directly, with small owners closing the database handles and
 * statements. Failure travels as a bool: later steps are skipped once it is false, while handles
 * are still closed. The XML passes through one buffer that feeds both file and digest. The digest
 * and the ZIP header are known only at the end, so both are written back over space reserved
 * earlier.
 */
#include "bench/plain/PlainSubmission.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QFile>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "platform/profile/Windows1252.h"
#include "platform/provider/JetDialect.h"

namespace plain {
namespace {

QByteArray local(const QString& path) { return QFile::encodeName(path); }

// write may accept only part of the data, so the rest is offered again until nothing is left. A
// size of zero succeeds without a call.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// A connection with the functions and collation the databases declare.
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const QString& path) {
        if (sqlite3_open_v2(local(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK)
            kestro::data::jet::registerFunctions(db);
    }
    // A failed open can still leave a handle that has to be closed, and closing null does nothing.
    ~Db() { sqlite3_close(db); }
    bool exec(const QByteArray& sql) const {
        return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
};

struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const QByteArray& sql) {
        // SQL that does not compile leaves st null. Then text binds nothing and done returns
        // false, so the mistake surfaces as a failed step.
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    }
    ~Statement() { sqlite3_finalize(st); }
    // The bytes are not copied (SQLITE_STATIC), so value must outlive the statement's execution.
    void text(int i, const QByteArray& value) const {
        // Callers offer the same values to every statement, and one with fewer parameters takes
        // only the first ones.
        if (i <= sqlite3_bind_parameter_count(st))
            sqlite3_bind_text(st, i, value.constData(), int(value.size()), SQLITE_STATIC);
    }
    // Meant for statements that return no rows: one that yields a row gives SQLITE_ROW and counts
    // as failed.
    bool done() const { return st && sqlite3_step(st) == SQLITE_DONE; }
};

}  // namespace

// Starts from a copy of the empty send database and fills it in one transaction. The selection
// goes into temp.sel, where the statements of copy.first and the table conditions can join against
// it; nif, discri and stamp are their parameters 1, 2 and 3.
bool copyRows(const Copy& copy, const std::vector<Selected>& selection, const QByteArray& nif,
              const QByteArray& discri, const QByteArray& stamp) {
    // QFile::copy refuses to overwrite, so a file left from an earlier run has to go first.
    QFile::remove(copy.send);
    if (!QFile::copy(copy.emptySend, copy.send)) return false;
    // With nothing to insert, the empty copy is already the result and the source is not opened.
    if (copy.first.isEmpty() && copy.tables.empty()) return true;
    Db db(copy.source);
    if (!db.db) return false;
    // The order matters: SQLite does not change temp_store inside a transaction, and the send file
    // must be attached as s before the inserts name it. Quotes in its path are doubled for the SQL
    // literal.
    bool ok = db.exec("PRAGMA temp_store = MEMORY") &&
              db.exec("ATTACH '" + local(copy.send).replace('\'', "''") + "' AS s") &&
              db.exec("BEGIN") &&
              db.exec("CREATE TEMP TABLE sel (s TEXT, n INTEGER, i INTEGER, f INTEGER)");
    {
        Statement add(db.db, "INSERT INTO temp.sel VALUES (?, ?, ?, ?)");
        for (const Selected& s : selection) {
            if (!ok) break;
            sqlite3_bind_text(add.st, 1, s.subtype.constData(), int(s.subtype.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int(add.st, 2, s.file);
            sqlite3_bind_int(add.st, 3, s.id);
            sqlite3_bind_int(add.st, 4, s.phase);
            // The reset below makes the statement ready for the next row, and the strings bound
            // here belong to selection, which outlives the loop.
            ok = add.done();
            sqlite3_reset(add.st);
        }
    }
    const auto run = [&](const QByteArray& sql) {
        Statement st(db.db, sql);
        st.text(1, nif);
        st.text(2, discri);
        st.text(3, stamp);
        return st.done();
    };
    // These run before the table copies, in the order given, and the first failure stops all that
    // follow.
    for (const QString& sql : copy.first) ok = ok && run(sql.toUtf8());
    for (const TableCopy& t : copy.tables)
        ok = ok && run(("INSERT INTO s." + t.table + " SELECT * FROM main." + t.table + " WHERE " +
                        t.where)
                           .toUtf8());
    ok = ok && db.exec("COMMIT");
    // Undoes the inserts of every table together, so a failed run leaves no partial rows in the
    // send file.
    if (!ok) db.exec("ROLLBACK");
    // DETACH comes after the transaction has ended, since SQLite refuses it while one is open on
    // s. It runs even after a failure because it stands before ok.
    return db.exec("DETACH s") && ok;
}

namespace {

// How a column's values are written, from its declared type.
enum class Kind { Text, Whole, YesNo, Real, Date };

// Only the start of the declared type counts, so "DOUBLE" and "double precision" are both Real. A
// type not listed, such as CURRENCY, or a column without one is written as Text.
Kind kindOf(const char* declared) {
    const QByteArray d = QByteArray(declared ? declared : "").toUpper();
    if (d.startsWith("BIT")) return Kind::YesNo;
    if (d.startsWith("DATETIME")) return Kind::Date;
    if (d.startsWith("DOUBLE")) return Kind::Real;
    if (d.startsWith("SMALLINT") || d.startsWith("INTEGER")) return Kind::Whole;
    return Kind::Text;
}

void number(std::string& out, long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The text with XML's four entities; false when it holds a character XML refuses.
bool escaped(std::string& out, const char* text, int size) {
    bool fine = true;
    // Start of the stretch not yet copied. For "a<b" the loop appends "a" and "&lt;" at i = 1 and
    // sets from to 2, and the final append adds "b".
    int from = 0;
    for (int i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char* entity = nullptr;
        switch (c) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            default:
                // The character is still copied; only the result tells the caller. Bytes from 0x80
                // up belong to multibyte UTF-8 and pass unchanged.
                if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') fine = false;
                continue;
        }
        out.append(text + from, size_t(i - from));
        out.append(entity);
        from = i + 1;
    }
    out.append(text + from, size_t(size - from));
    return fine;
}

// "dd/mm/yyyy", and " hh:mm:ss" unless it is midnight, from the stored ISO text.
void date(std::string& out, const char* iso, int size) {
    // Shorter text has no full date, and the element stays empty.
    if (size < 10) return;
    // Picks the parts by position: "2005-03-07 14:05:09" becomes "07/03/2005 14:05:09", and
    // "2005-03-07 00:00:00" just "07/03/2005".
    out.append(iso + 8, 2).append("/").append(iso + 5, 2).append("/").append(iso, 4);
    if (size >= 19 && std::memcmp(iso + 11, "00:00:00", 8) != 0)
        out.append(" ").append(iso + 11, 8);
}

// Appends one cell by the declared kind, though SQLite may store another type in it. NULL appends
// nothing, and false comes back only when escaped refuses the text.
bool value(std::string& out, sqlite3_stmt* st, int c, Kind kind) {
    const int type = sqlite3_column_type(st, c);
    if (type == SQLITE_NULL) return true;
    switch (kind) {
        case Kind::YesNo:
            out.append(sqlite3_column_int64(st, c) != 0 ? "Verdadero" : "Falso");
            return true;
        case Kind::Whole:
            // A Whole column holding something other than an integer leaves the switch and is
            // written as text.
            if (type != SQLITE_INTEGER) break;
            number(out, sqlite3_column_int64(st, c));
            return true;
        case Kind::Real: {
            const double d = sqlite3_column_double(st, c);
            // Also catches negative zero, which the format below would print as "-0".
            if (d == 0) {
                out.append("0");
                return true;
            }
            char digits[40];
            const int n = std::snprintf(digits, sizeof digits, "%.15G", d);
            // The decimal point becomes a comma, so 1234.5 is written "1234,5".
            for (int i = 0; i < n; ++i) out.push_back(digits[i] == '.' ? ',' : digits[i]);
            return true;
        }
        case Kind::Date:
            date(out, reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                 sqlite3_column_bytes(st, c));
            return true;
        case Kind::Text:
            break;
    }
    // The text is fetched before its size, so that the byte count belongs to the UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return escaped(out, text, sqlite3_column_bytes(st, c));
}

// UTF-8 as Windows-1252: ASCII eight bytes at a time, Latin-1 by its code,
// the rest by the code page's table.
void windows1252(std::string& out, const std::string& utf8) {
    out.clear();
    const char* p = utf8.data();
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        uint64_t word;
        // A byte outside ASCII has its top bit set, so one mask tests all eight. memcpy allows
        // reading from an unaligned position.
        if (i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080ULL) == 0)) {
            out.append(p + i, 8);
            i += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < 0x80) {
            out.push_back(char(c));
            ++i;
            continue;
        }
        // The lead byte alone gives the length, so the input must hold whole UTF-8 sequences.
        const size_t size = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (c == 0xC2 || c == 0xC3) {
            // For ñ, C3 B1, this gives 0xC0 | 0x31 = 0xF1, its byte in Windows-1252 as well. Codes
            // 0x80 to 0x9F differ between the two sets and go to the table.
            const unsigned code =
                ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(p[i + 1]) & 0x3Fu);
            if (code >= 0xA0) {
                out.push_back(char(code));
                i += 2;
                continue;
            }
        }
        out += kestro::text::toWindows1252(QString::fromUtf8(p + i, qsizetype(size))).toStdString();
        i += size;
    }
}

// The BASES part written as it is rendered: UTF-16LE to the file, and its
// Windows-1252 bytes to the digest.
class Renderer {
  public:
    Renderer(int fd, EVP_MD_CTX* md5) : fd_(fd), md5_(md5) { text_.reserve(kPiece + 4096); }
    std::string& text() { return text_; }
    // Below the limit it does nothing and succeeds. It is called only between rows, so a flush
    // never splits a character.
    bool maybeFlush() { return text_.size() < kPiece || flush(); }
    bool flush() {
        const QString utf16 = QString::fromUtf8(text_.data(), qsizetype(text_.size()));
        bool ok =
            writeAll(fd_, reinterpret_cast<const char*>(utf16.utf16()), size_t(utf16.size()) * 2);
        if (md5_) {
            windows1252(bytes_, text_);
            ok = ok && EVP_DigestUpdate(md5_, bytes_.data(), bytes_.size()) == 1;
        }
        // Empties the buffer even after a failed write, but keeps its capacity for the next piece.
        text_.clear();
        return ok;
    }
    bool database(const Database& d);

  private:
    // 512 KiB of UTF-8. The buffer can pass this by the length of a row or of the tags between
    // rows, which the extra 4096 bytes usually absorb.
    static constexpr size_t kPiece = size_t(1) << 19;
    int fd_;
    EVP_MD_CTX* md5_;
    std::string text_;
    std::string bytes_;
};

// Appends one BASE element to the shared buffer, flushing as rows fill it. What remains stays
// there for the next database or for writeXml's last flush.
bool Renderer::database(const Database& d) {
    Db db(d.path);
    // One transaction spans all the reads, so the row count written ahead of a table agrees with
    // the rows that follow.
    if (!db.db || !db.exec("BEGIN")) return false;
    std::vector<QByteArray> tables;
    {
        // Leaves out SQLite's own tables, those beginning with MSYS in any case, and OBLIGA. The
        // backslash makes the underscore literal, as LIKE would otherwise match any character
        // there.
        Statement names(db.db,
                        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                        "'sqlite\\_%' ESCAPE '\\' AND upper(substr(name, 1, 4)) <> 'MSYS' AND "
                        "name <> 'OBLIGA' ORDER BY name COLLATE NOCASE");
        while (sqlite3_step(names.st) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names.st, 0)));
    }
    text_.append("<BASE NOMBRE=\"").append(d.name.toStdString()).append("\">\r\n<TABLAS NUMERO='");
    number(text_, qsizetype(tables.size()));
    text_.append("'>\r\n");
    bool ok = true;
    for (const QByteArray& table : tables) {
        text_.append("<TABLA NOMBRE=\"").append(table.constData()).append("\">\r\n");
        long long rows = 0;
        {
            Statement count(db.db, "SELECT COUNT(*) FROM \"" + table + "\"");
            if (sqlite3_step(count.st) == SQLITE_ROW) rows = sqlite3_column_int64(count.st, 0);
        }
        // An empty table keeps its TABLA element but gets no REGISTROS inside.
        if (rows > 0) {
            text_.append("<REGISTROS NUMERO='");
            number(text_, rows);
            text_.append("'>\r\n");
            Statement all(db.db, "SELECT * FROM \"" + table + "\"");
            const int columns = sqlite3_column_count(all.st);
            std::vector<std::string> openings;
            std::vector<Kind> kinds;
            for (int c = 0; c < columns; ++c) {
                // The opening tag and kind of a column are the same in every row, so they are
                // worked out once per table.
                openings.push_back(std::string("<CMP ID='") + sqlite3_column_name(all.st, c) +
                                   "' IMP='S' PRC='S'>");
                kinds.push_back(kindOf(sqlite3_column_decltype(all.st, c)));
            }
            for (long long k = 1; ok && sqlite3_step(all.st) == SQLITE_ROW; ++k) {
                text_.append("<REGISTRO NOMBRE='");
                number(text_, k);
                text_.append("'>\r\n<CAMPOS NUMERO='");
                number(text_, columns);
                text_.append("'>\r\n");
                for (int c = 0; c < columns; ++c) {
                    text_.append(openings[size_t(c)]);
                    // value stands before ok so that the remaining cells are still written after a
                    // refused one; the loop ends after that row.
                    ok = value(text_, all.st, c, kinds[size_t(c)]) && ok;
                    text_.append("</CMP>\r\n");
                }
                text_.append("</CAMPOS>\r\n</REGISTRO>\r\n");
                ok = ok && maybeFlush();
            }
            text_.append("</REGISTROS>\r\n");
        }
        text_.append("</TABLA>\r\n");
    }
    text_.append("</TABLAS>\r\n</BASE>\r\n");
    return db.exec("COMMIT") && ok;
}

}  // namespace

// Writes header, BASES part and footer in that order. digestAt is the byte offset in the file
// where the header reserves room for the digest, or negative for none. The header and footer bytes
// are not digested.
QString writeXml(const QString& path, const QByteArray& header, qint64 digestAt,
                 const QByteArray& appendix, const std::vector<Database>& databases, bool* ok) {
    const int fd = ::open(local(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    *ok = fd >= 0 && writeAll(fd, header.constData(), size_t(header.size()));
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md5(
        digestAt >= 0 ? EVP_MD_CTX_new() : nullptr, &EVP_MD_CTX_free);
    // The appendix enters the digest ahead of the BASES part but is not written to the file, so
    // anyone recomputing the digest needs the same bytes first.
    if (md5)
        *ok = *ok && EVP_DigestInit_ex(md5.get(), EVP_md5(), nullptr) == 1 &&
              EVP_DigestUpdate(md5.get(), appendix.constData(), size_t(appendix.size())) == 1;
    Renderer bases(fd, md5.get());
    bases.text().append("<BASES NUMERO='");
    number(bases.text(), qsizetype(databases.size()));
    bases.text().append("'>\r\n");
    for (const Database& d : databases) *ok = *ok && bases.database(d);
    bases.text().append("</BASES>\r\n");
    *ok = *ok && bases.flush();
    const QString footer = QStringLiteral("</ENTIDAD>\r\n");
    *ok = *ok &&
          writeAll(fd, reinterpret_cast<const char*>(footer.utf16()), size_t(footer.size()) * 2);
    QString hex;
    if (md5) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        *ok = *ok && EVP_DigestFinal_ex(md5.get(), digest, &size) == 1;
        // MD5's 16 bytes become 32 uppercase digits, which fill 64 bytes of the header as UTF-16.
        hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), size).toHex())
                  .toUpper();
        *ok = *ok && ::pwrite(fd, hex.utf16(), size_t(hex.size()) * 2, digestAt) ==
                         ssize_t(hex.size()) * 2;
    }
    *ok = *ok && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    // An empty result also means that no digest was asked for, so callers must look at ok to
    // detect failure.
    return *ok ? hex : QString();
}

namespace {

// Writes byte by byte, so the order does not depend on the machine: 0x1234 becomes 34 12.
void le16(std::string& out, unsigned v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

void le32(std::string& out, uint32_t v) {
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

}  // namespace

// Writes a provisional header, the deflated data, the central directory and the end record, then
// replaces the header with the final one. Checksum and packed size are thus known without reading
// the file twice.
bool zipFile(const QString& file, const QString& member, const QString& archive) {
    const int in = ::open(local(file).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (in < 0 || ::fstat(in, &st) != 0) {
        if (in >= 0) ::close(in);
        return false;
    }
    const int out =
        ::open(local(archive).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::tm t{};
    ::localtime_r(&st.st_mtime, &t);
    // 1 January 1980 at midnight, the earliest date the format can hold, kept for files older than
    // that.
    unsigned dosDate = 1 << 5 | 1, dosTime = 0;
    if (t.tm_year >= 80) {
        // Year, month and day share 16 bits: 7 March 2005 is 25 << 9 | 3 << 5 | 7 = 12903. The
        // time below keeps seconds in steps of two, so 14:05:09 is stored as 14:05:08.
        dosDate = unsigned((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
        dosTime = unsigned(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
    }
    const std::string name = member.toStdString();
    uint32_t crc = uint32_t(crc32_z(0, nullptr, 0));
    uint32_t packed = 0;
    // The run of fields that the local header and the central directory share. It reads crc and
    // packed by reference, so the values are those at the time of the call.
    const auto common = [&](std::string& h) {
        le16(h, 20);  // deflate
        le16(h, 0);
        le16(h, 8);
        le16(h, dosTime);
        le16(h, dosDate);
        le32(h, crc);
        le32(h, packed);
        le32(h, uint32_t(st.st_size));
        le16(h, unsigned(name.size()));
        le16(h, 0);
    };
    const auto localHeader = [&] {
        std::string h;
        le32(h, 0x04034b50);
        common(h);
        return h + name;
    };
    // Checksum and packed size are still zero here; this write reserves the bytes.
    std::string head = localHeader();
    bool ok = out >= 0 && writeAll(out, head.data(), head.size());

    z_stream z{};
    // Negative window bits give a raw deflate stream without zlib's own header, as ZIP expects.
    // Level 1 favours speed over size.
    ok = ok && deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    std::string input(size_t(1) << 20, '\0'), output(size_t(1) << 20, '\0');
    for (bool last = false; ok && !last;) {
        const ssize_t n = ::read(in, input.data(), input.size());
        if (n < 0) {
            ok = false;
            break;
        }
        // A read of zero bytes is the end of the file, and that pass only tells deflate to finish.
        last = n == 0;
        crc = uint32_t(crc32_z(crc, reinterpret_cast<const Bytef*>(input.data()), size_t(n)));
        z.next_in = reinterpret_cast<Bytef*>(input.data());
        z.avail_in = uInt(n);
        // A full output buffer may mean more is pending, so deflate is called again until it
        // leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(output.data());
            z.avail_out = uInt(output.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            const size_t made = output.size() - z.avail_out;
            ok = ok && writeAll(out, output.data(), made);
        } while (ok && z.avail_out == 0);
    }
    packed = uint32_t(z.total_out);
    deflateEnd(&z);
    ::close(in);

    std::string central;
    le32(central, 0x02014b50);
    le16(central, 3 << 8 | 20);  // made on Unix
    common(central);
    // Comment length, disk number and internal attributes, none of them used.
    le16(central, 0);
    le16(central, 0);
    le16(central, 0);
    // The Unix mode goes in the upper 16 bits, which readers interpret through the "made on Unix"
    // mark above.
    le32(central, uint32_t(st.st_mode) << 16);
    // Offset of the local header: the single member starts the archive.
    le32(central, 0);
    central += name;
    std::string end;
    le32(end, 0x06054b50);
    le16(end, 0);
    le16(end, 0);
    le16(end, 1);
    le16(end, 1);
    // Taken before the end record is appended to central, because the size must cover the
    // directory alone.
    le32(end, uint32_t(central.size()));
    // Where the directory begins: a 10-byte name makes a 40-byte header, so 500 packed bytes put
    // it at 540.
    le32(end, uint32_t(head.size()) + packed);
    le16(end, 0);
    central += end;
    // Rebuilt with the final crc and packed. Those fields have fixed width, so it covers exactly
    // the bytes reserved at the start.
    head = localHeader();
    ok = ok && writeAll(out, central.data(), central.size()) &&
         ::pwrite(out, head.data(), head.size(), 0) == ssize_t(head.size()) &&
         ::fdatasync(out) == 0;
    if (out >= 0) ::close(out);
    return ok;
}

bool copyFile(const QString& from, const QString& to) {
    const int in = ::open(local(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(local(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    while (ok) {
        // The null offsets make the kernel use and advance both file positions, so each call
        // carries on where the last stopped. Zero means the end of the source.
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
    }
    ok = ok && ::fdatasync(out) == 0;
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    return ok;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(local(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok =
        fd >= 0 && writeAll(fd, bytes.constData(), size_t(bytes.size())) && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

// Syncing a file does not by itself make its name in the folder durable, so this belongs after the
// files have been created.
bool syncFolder(const QString& folder) {
    const int fd = ::open(local(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

// Unpacks the first member using only its local header, which must therefore hold the real sizes,
// as zipFile's does. Failure gives an empty array, and so does an empty member.
QByteArray memberOf(const QString& archive) {
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray zip = f.readAll();
    if (zip.size() < 30) return {};
    // The uchar casts keep bytes from 0x80 up from turning negative before they are combined.
    const auto u16 = [&](qsizetype at) {
        return unsigned(uchar(zip[at])) | unsigned(uchar(zip[at + 1])) << 8;
    };
    const auto u32 = [&](qsizetype at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    // The data follows the 30 fixed bytes, the name and the extra field: a 10-byte name without
    // extra puts it at 40.
    const qsizetype data = 30 + u16(26) + u16(28);
    QByteArray bytes(qsizetype(u32(22)), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
    z.avail_in = uInt(u32(18));
    z.next_out = reinterpret_cast<Bytef*>(bytes.data());
    z.avail_out = uInt(bytes.size());
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // Accepted only if the stream ended and filled the buffer exactly, so uninitialized bytes are
    // never returned.
    return r == Z_STREAM_END && z.avail_out == 0 ? bytes : QByteArray();
}

}  // namespace plain
