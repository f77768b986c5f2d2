#pragma once
// Forcing what was written out of the page cache onto the disk: a file's data,
// and a folder's entries (the files made, renamed or removed in it). What must
// survive a power loss is on the disk only once both are.

#include <QString>
#include <functional>

namespace kestro::system {

// The file's data on the disk; false, with the reason (and its errno), when
// the file cannot be opened or the disk refuses it.
bool syncFile(const QString& path, QString* error = nullptr, int* errorNumber = nullptr);

// The folder's entries on the disk; false, with the reason and its errno.
bool syncFolder(const QString& path, QString* error = nullptr, int* errorNumber = nullptr);

// Every sync of the program goes through this one call: an open file or
// folder (opened by path) forced to the disk, 0 or the errno it failed with.
int forceToDisk(int fd, const QString& path);

// Test seam: the call itself, put in the system's place (to see what is
// forced, or to have the disk refuse it); an empty function gives the
// system's call back. systemSync is that call, for a seam that passes through.
using SyncCall = std::function<int(int fd, const QString& path)>;
void setSyncCall(SyncCall call);
int systemSync(int fd);
// The seam as an observer: told of each path as the system forces it.
void setSyncObserver(std::function<void(const QString&)> observer);

}  // namespace kestro::system
