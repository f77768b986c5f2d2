/*
 * Wraps POSIX calls so that failures come back as an empty string or nullopt.
 */
#include "platform/system/System.h"

#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <ctime>
#include <vector>

namespace kestro::system {

QString userName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to suggest, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles, as from 16384 to 32768, and the
    // lookup repeats.
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    if (result && result->pw_name) return QString::fromLocal8Bit(result->pw_name);
    return {};
}

QString computerName() {
    // The zeroed last byte is never offered to gethostname, so a truncated name still ends.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return QString::fromLocal8Bit(name);
}

void sleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) return;
    // 1500 ms becomes 1 s and 500000000 ns.
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // A signal leaves the remaining time in left, and the loop sleeps just that.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

std::optional<DiskSpace> diskSpace(const QString& folder) {
    struct statvfs fs {};
    if (statvfs(QFile::encodeName(folder).constData(), &fs) != 0) return std::nullopt;
    const auto unit = static_cast<int64_t>(fs.f_frsize ? fs.f_frsize : fs.f_bsize);
    return DiskSpace{static_cast<int64_t>(fs.f_bavail) * unit,
                     static_cast<int64_t>(fs.f_blocks) * unit};
}

}  // namespace kestro::system
