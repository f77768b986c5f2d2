#pragma once
// The files SQLite forces to the disk: the connections opened while it lives
// (and the files they attach) go through SQLite's default file system, which
// this puts in front of the real one, recording the path of each file
// (database, journal) that SQLite syncs. One at a time.

#include <QStringList>

namespace kestro::test {

class SincronizacionesSQLite {
  public:
    SincronizacionesSQLite();
    ~SincronizacionesSQLite();
    SincronizacionesSQLite(const SincronizacionesSQLite&) = delete;
    SincronizacionesSQLite& operator=(const SincronizacionesSQLite&) = delete;

    // Each synced path as SQLite opened it, cleaned, in order (repeated when
    // synced again).
    QStringList rutas() const;
};

}  // namespace kestro::test
