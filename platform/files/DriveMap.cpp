/*
 * Turns paths with a drive letter into local ones. fromIni fills the map through setFolder, and
 * toLocal reads it through folder(), which falls back to the default folder for a letter without
 * an entry. Keys are upper-case letters and stored folders have no trailing slash; toLocal relies
 * on that when it adds its own.
 */
#include "platform/files/DriveMap.h"

#include <QDir>

#include "platform/files/Paths.h"
#include "platform/files/Scratch.h"
#include "platform/profile/Profile.h"

namespace kestro::files {
namespace {

bool isDrive(QChar c) { return c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z'); }

// Stops at one character, so the root folder "/" survives.
QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace

QString DriveMap::defaultFolder(QChar drive) {
    return joinPath(QDir::homePath(), QStringLiteral("KESTRO05/") + drive.toUpper());
}

DriveMap DriveMap::fromIni(const QString& iniFile, const QString& programFolder) {
    DriveMap map;
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters << QString(QLatin1Char(c));
    // One reading of the file for all the letters: paths are mapped at every step of a run.
    const QStringList values = profile::readStrings(kDriveSection, letters, QString(), iniFile);
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QChar c = letters[i].at(0);
        const QString& value = values[i];
        // No entry is made for an absent or empty key, so folder() uses the default.
        if (value.isEmpty()) continue;
        QString folder = toSlashes(value);
        if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/"))) {
            // "~/KESTRO05/C" loses its "~" and joinPath drops the slash left in front. A bare "~"
            // gives the home folder with a trailing slash, which setFolder cuts off.
            folder = joinPath(QDir::homePath(), folder.mid(1));
        } else if (!folder.startsWith(QLatin1Char('/'))) {
            folder = joinPath(programFolder, folder);
        }
        map.setFolder(c, folder);
    }
    return map;
}

void DriveMap::setFolder(QChar drive, const QString& folder) {
    if (!isDrive(drive)) return;
    folders_[drive.toUpper().unicode()] = withoutTrailingSlash(toSlashes(folder));
}

QString DriveMap::folder(QChar drive) const {
    const auto it = folders_.find(drive.toUpper().unicode());
    return it != folders_.end() ? it->second : withoutTrailingSlash(defaultFolder(drive));
}

QString DriveMap::toLocal(const QString& path) const {
    const QString slashed = toSlashes(path);
    if (slashed.size() < 2 || slashed.at(1) != QLatin1Char(':') || !isDrive(slashed.at(0))) {
        return slashed;
    }
    const QChar drive = slashed.at(0).toUpper();
    QString rest = slashed.mid(2);
    // Noted before the slashes go, so that "A:" gives the bare folder and "A:\" the folder with
    // "/" after it.
    const bool rooted = !rest.isEmpty();
    while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
    if (drive == QLatin1Char('C')) {
        const QString temp = QStringLiteral("TEMP");
        // Asking for the slash keeps names such as C:\TEMPORAL out of the scratch root.
        if (rest.compare(temp, Qt::CaseInsensitive) == 0 ||
            rest.startsWith(temp + QLatin1Char('/'), Qt::CaseInsensitive)) {
            const QString below = rest.mid(temp.size());
            return below.isEmpty() ? scratchRoot() : scratchRoot() + below;
        }
    }
    if (!rooted) return folder(drive);
    return folder(drive) + QLatin1Char('/') + rest;
}

}  // namespace kestro::files
