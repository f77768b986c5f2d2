#pragma once
// The few facts and services of the operating system the program asks for.

#include <QString>
#include <cstdint>
#include <optional>

namespace kestro::system {

// Login name of the user running the program; "" when it cannot be found.
QString userName();
// Host name of the machine; "" when it cannot be read.
QString computerName();

// Blocks the calling thread; nothing is repainted meanwhile. Screens wait
// through kestro::ui::wait instead, which tests can skip.
void sleepMilliseconds(int milliseconds);

struct DiskSpace {
    int64_t freeBytes = 0;   // available to this user
    int64_t totalBytes = 0;  // size of the file system
};
// Space of the file system that holds the folder; nullopt when it cannot be asked.
std::optional<DiskSpace> diskSpace(const QString& folder);

}  // namespace kestro::system
