#pragma once
// A submission made the plain way, for the generation's benchmark to be read
// against: the same outputs (the send databases with the selected rows, the
// stamps, the XML with its digest, the archives, the log and the delivered
// copies) made with direct SQLite, OpenSSL's MD5 and zlib, each file synced
// as it is finished. It keeps no record of the run and checks nothing it is
// given: what it leaves out is the system's safety, not its work.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace plain {

// One selected project or action: its subtype (upper case), file number, id
// and phase (0 where the programme has none). The copies see the selection
// as the table temp.sel (s, n, i, f).
struct Selected {
    QByteArray subtype;
    int file = 0;
    int id = 0;
    int phase = 0;
};

// The rows of a table whose condition holds, copied into the send database.
// The condition may read temp.sel and binds ?1 and ?2 to the entity's key.
struct TableCopy {
    QString table;
    QString where;
};

// One source database into its send database, in one transaction.
struct Copy {
    QString source;     // the program database read (and stamped)
    QString emptySend;  // the empty send database it starts from
    QString send;       // the send database made
    QStringList first;  // run first (the stamps): ?1, ?2 the entity, ?3 the stamp
    std::vector<TableCopy> tables;
};

bool copyRows(const Copy& copy, const std::vector<Selected>& selection, const QByteArray& nif,
              const QByteArray& discri, const QByteArray& stamp);

struct Database {
    QString name;  // its name in the XML
    QString path;
};

// The XML: header (the bytes as they go, byte-order mark first), the BASES
// part of the databases, the closing line. With digestAt >= 0 the MD5 of
// appendix + BASES (as Windows-1252) goes at that offset of the header, in
// upper-case hex, once BASES is written: the file is written once. Gives the
// digest, "" without one or on failure (then false in *ok).
QString writeXml(const QString& path, const QByteArray& header, qint64 digestAt,
                 const QByteArray& appendix, const std::vector<Database>& databases, bool* ok);

// The file deflated at level 1 (the system's level) as the one member of a
// ZIP archive written at archive.
bool zipFile(const QString& file, const QString& member, const QString& archive);
bool copyFile(const QString& from, const QString& to);
bool writeFile(const QString& path, const QByteArray& bytes);
bool syncFolder(const QString& folder);

// For the checks: the bytes of an archive's one member, inflated; empty when
// it cannot be read.
QByteArray memberOf(const QString& archive);

}  // namespace plain
