/*
 * Converts separators, joins and splits paths, and finds entries on disk whatever their case.
 * resolveCase walks a path level by level and asks findInFolder for each real name, so every level
 * found decides where the next is looked up.
 */
#include "platform/files/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace kestro::files {

QString toSlashes(const QString& path) {
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString joinPath(const QString& folder, const QString& name) {
    QString head = toSlashes(folder);
    QString tail = toSlashes(name);
    if (head.isEmpty()) return tail;
    while (head.size() > 1 && head.endsWith(QLatin1Char('/'))) head.chop(1);
    while (tail.startsWith(QLatin1Char('/'))) tail.remove(0, 1);
    // Avoids "//name" when the folder is the root.
    if (head == QLatin1String("/")) return head + tail;
    return head + QLatin1Char('/') + tail;
}

QString fileName(const QString& path) {
    // With no separator both searches give -1, and mid(0) returns the whole path.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QStringList pathLevels(const QString& path) {
    return toSlashes(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString findInFolder(const QString& folder, const QString& name) {
    if (name.isEmpty()) return {};
    // An empty folder is searched as ".", but the result is joined to the empty folder, so no "./"
    // gets in front.
    const QString dirPath = folder.isEmpty() ? QStringLiteral(".") : toSlashes(folder);
    // exists() follows links and says no for one whose target is gone; the second test still finds
    // the link itself.
    if (QFileInfo::exists(joinPath(dirPath, name)) ||
        QFileInfo(joinPath(dirPath, name)).isSymLink()) {
        return joinPath(folder, name);
    }
    const QDir dir(dirPath);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return joinPath(folder, entry);
    }
    return {};
}

QString resolveCase(const QString& path) {
    const QString slashed = toSlashes(path);
    const bool absolute = slashed.startsWith(QLatin1Char('/'));
    const bool trailing = slashed.endsWith(QLatin1Char('/')) && slashed.size() > 1;
    QString current = absolute ? QStringLiteral("/") : QString();
    bool found = true;
    for (const QString& level : pathLevels(slashed)) {
        QString next;
        if (found && level != QLatin1String(".") && level != QLatin1String("..")) {
            next = findInFolder(current, level);
        }
        if (next.isEmpty()) {
            // After the first missing level the disk is no longer asked. "." and ".." are copied
            // without a look-up and do not count as missing.
            if (level != QLatin1String(".") && level != QLatin1String("..")) found = false;
            next = joinPath(current, level);
        }
        current = next;
    }
    // pathLevels drops the empty level after a final separator, so it is put back here.
    if (trailing && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
    return current;
}

}  // namespace kestro::files
