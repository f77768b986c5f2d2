#pragma once
// Forcing what was written out of the page cache onto the disk: a file's data,
// and a folder's entries (the files made, renamed or removed in it). What must
// survive a power loss is on the disk only once both are.

#include <QString>
#include <functional>

namespace kestro::system {

// The file's data on the disk (fdatasync); false, with the reason, when the
// file cannot be opened or the disk refuses it.
bool syncFile(const QString& path, QString* error = nullptr);

// The folder's entries on the disk (fsync of the folder); false, with the reason.
bool syncFolder(const QString& path, QString* error = nullptr);

// Test seam: told of each path just before it is forced to the disk; an
// empty function stops telling.
void setSyncObserver(std::function<void(const QString&)> observer);
// Tells the observer of a path a writer forces to the disk itself.
void notifySync(const QString& path);

}  // namespace kestro::system
