/*
 * Creates and empties the program's private folders under the user's cache folder. Paths build up
 * from cacheBase to programBase to scratchRoot, and createFolders makes the levels and has
 * checkPrivate test those from programBase down. A ScratchFolder makes its own uniquely named
 * folder below the scratch root and removes it with its contents when destroyed. Deletion goes
 * through open folder descriptors and does not follow links found inside.
 */
#include "platform/files/Scratch.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/files/Paths.h"

namespace kestro::files {
namespace {

// HOME comes first, then the user's entry in the password database, and the temporary folder when
// neither gives a path.
QString homeFolder() {
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty()) return QFile::decodeName(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        return QFile::decodeName(pw->pw_dir);
    }
    return QDir::tempPath();
}

QString cacheBase() {
    const QString xdg = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
    // A relative value is ignored, as it would change meaning with the current folder.
    if (!xdg.isEmpty() && xdg.startsWith(QLatin1Char('/'))) return xdg;
    return joinPath(homeFolder(), QStringLiteral(".cache"));
}

QString programBase() { return joinPath(cacheBase(), QStringLiteral("kestro05")); }

// Returns false in every case, so a caller can report and leave in one statement; error may be
// null.
bool fail(QString* error, const QString& what, const QString& path, int err = 0) {
    if (error) {
        *error = what + QStringLiteral(": ") + path;
        if (err) *error += QStringLiteral(" (") + QString::fromLocal8Bit(strerror(err)) + ')';
    }
    return false;
}

// Within base (or base itself)?
bool isInside(const QString& path, const QString& base) {
    // The added slash keeps a sibling such as "kestro05b" from passing as part of "kestro05".
    return path == base || path.startsWith(base + QLatin1Char('/'));
}

bool checkPrivate(const QString& path, QString* error) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat describes a link itself rather than its target, which is what lets the next test
    // refuse it.
    if (lstat(native.constData(), &st) != 0)
        return fail(error, "Cannot inspect folder", path, errno);
    if (S_ISLNK(st.st_mode)) return fail(error, "Private folder is a link", path);
    if (!S_ISDIR(st.st_mode)) return fail(error, "Not a folder", path);
    if (st.st_uid != geteuid()) return fail(error, "Private folder owned by another user", path);
    // Any right for group or others triggers the change: 0755 & 077 is 055, so the folder becomes
    // 0700, while 0700 is left alone.
    if ((st.st_mode & 077) != 0 && chmod(native.constData(), 0700) != 0) {
        return fail(error, "Cannot make folder private", path, errno);
    }
    return true;
}

// Removes the entry name of the open folder dirFd, descending into folders
// without following links.
bool removeTreeAt(int dirFd, const char* name) {
    struct stat st {};
    // An entry that is already gone counts as removed.
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return unlinkat(dirFd, name, 0) == 0 || errno == ENOENT;
    const int fd = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        // fdopendir takes over the descriptor when it succeeds, and closedir then closes it; only
        // after a failure must it be closed here.
        close(fd);
        return false;
    }
    bool ok = true;
    while (dirent* entry = readdir(dir)) {
        if (!strcmp(entry->d_name, ".") || !strcmp(entry->d_name, "..")) continue;
        // The call stands before ok so that it runs even after an earlier failure, and the
        // remaining entries are still removed.
        ok = removeTreeAt(fd, entry->d_name) && ok;
    }
    closedir(dir);
    // A folder can be removed only when empty, so this comes after its entries.
    return unlinkat(dirFd, name, AT_REMOVEDIR) == 0 && ok;
}

}  // namespace

QString scratchRoot() { return joinPath(programBase(), QStringLiteral("TEMP")); }

bool createFolders(const QString& folder, QString* error) {
    // Resolves "." and ".." in the text first, so that isInside compares plain levels.
    const QString target = QDir::cleanPath(toSlashes(folder));
    const QString privateBase = programBase();
    const bool absolute = target.startsWith(QLatin1Char('/'));
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString& level : pathLevels(target)) {
        current = joinPath(current, level);
        // For ~/.cache/kestro05/TEMP, a missing .cache gets the usual rights less the umask, while
        // kestro05 and TEMP get 0700.
        const bool isPrivate = isInside(current, privateBase);
        const QByteArray native = QFile::encodeName(current);
        // An existing entry is no error yet; the checks below decide whether it will do.
        if (mkdir(native.constData(), isPrivate ? 0700 : 0777) != 0 && errno != EEXIST) {
            return fail(error, "Cannot create folder", current, errno);
        }
        if (isPrivate) {
            if (!checkPrivate(current, error)) return false;
        } else if (!QFileInfo(current).isDir()) {
            return fail(error, "Not a folder", current);
        }
    }
    return true;
}

// Clears only the regular files directly in the folder: subfolders and links stay, and a missing
// folder is a success.
bool removeRegularFiles(const QString& folder, QString* error) {
    const QString path = toSlashes(folder);
    const int fd =
        open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        return fail(error, "Cannot open folder", path, errno);
    }
    struct stat st {};
    // Looks at the opened descriptor, so the owner tested is that of the very folder being
    // emptied.
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid()) {
        close(fd);
        return fail(error, "Folder owned by another user", path);
    }
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return fail(error, "Cannot list folder", path, errno);
    }
    bool ok = true;
    while (dirent* entry = readdir(dir)) {
        struct stat es {};
        if (fstatat(fd, entry->d_name, &es, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(es.st_mode)) continue;
        if (unlinkat(fd, entry->d_name, 0) != 0 && errno != ENOENT) {
            // The loop goes on after a failure; error ends up naming the last file that could not
            // be removed.
            ok = fail(error, "Cannot remove file", joinPath(path, QFile::decodeName(entry->d_name)),
                      errno);
        }
    }
    closedir(dir);
    return ok;
}

ScratchFolder::ScratchFolder(const QString& prefix) {
    const QString root = scratchRoot();
    // On failure path_ stays empty, error_ holds the reason and the destructor has nothing to
    // remove.
    if (!createFolders(root, &error_)) return;
    QByteArray templ = QFile::encodeName(joinPath(root, prefix + QStringLiteral("-XXXXXX")));
    // mkdtemp writes the chosen name over the X's in templ, which is why path_ is read from it
    // afterwards.
    if (!mkdtemp(templ.data())) {
        fail(&error_, "Cannot create scratch folder", root, errno);
        return;
    }
    path_ = QFile::decodeName(templ);
}

bool removeTree(const QString& folder) {
    // AT_FDCWD makes a relative folder count from the current one; an absolute path is unaffected.
    return removeTreeAt(AT_FDCWD, QFile::encodeName(toSlashes(folder)).constData());
}

ScratchFolder::~ScratchFolder() {
    if (path_.isEmpty()) return;
    removeTreeAt(AT_FDCWD, QFile::encodeName(path_).constData());
}

}  // namespace kestro::files
