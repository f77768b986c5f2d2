/*
 * Puts a wrapper file system in front of SQLite's default one and notes the path of each file that
 * SQLite syncs. The constructor copies the real sqlite3_vfs into a static one and registers it as
 * the default; abre then opens the real file inside a larger record and gives SQLite kMetodos as
 * its methods. Those methods forward to the real file, and sincroniza also adds the path to a
 * shared list that rutas() copies. The state is static, so a second object alive at the same time
 * would wrap the wrapper itself.
 */
#include "tests/support/SincronizacionesSQLite.h"

#include <sqlite3.h>

#include <QDir>
#include <mutex>

namespace kestro::test {
namespace {

// Guards registradas, since connections on different threads may sync while a test reads the list.
std::mutex cerrojo;
QStringList registradas;
sqlite3_vfs* real = nullptr;

// A file of the real file system, with its path; the real file follows it.
struct Fichero {
    // Must stay the first member: SQLite knows the record only as a sqlite3_file pointer, and de()
    // casts that pointer back.
    sqlite3_file base;
    QString* ruta;
    // The real file starts right behind this record, in the extra room asked for through szOsFile.
    sqlite3_file* dentro() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// A size that is a multiple of 8 keeps the real file behind it aligned for pointers and 64-bit
// numbers.
static_assert(sizeof(Fichero) % 8 == 0);

Fichero* de(sqlite3_file* f) { return reinterpret_cast<Fichero*>(f); }
const sqlite3_io_methods* metodos(sqlite3_file* f) { return de(f)->dentro()->pMethods; }

int cierra(sqlite3_file* f) {
    const int rc = metodos(f)->xClose(de(f)->dentro());
    // SQLite owns the memory of the record itself, so only the path is freed here.
    delete de(f)->ruta;
    return rc;
}

int sincroniza(sqlite3_file* f, int flags) {
    {
        const std::lock_guard<std::mutex> guarda(cerrojo);
        // Noted before the real sync runs, so a sync that fails is listed too. The inner block
        // releases the lock before the slow disk call.
        registradas << *de(f)->ruta;
    }
    return metodos(f)->xSync(de(f)->dentro(), flags);
}

// The entries are positional and must keep the order of sqlite3_io_methods; version 3 is the one
// that includes xFetch and xUnfetch.
const sqlite3_io_methods kMetodos = {
    3,
    cierra,
    [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return metodos(f)->xRead(de(f)->dentro(), p, n, o);
    },
    [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        return metodos(f)->xWrite(de(f)->dentro(), p, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 n) { return metodos(f)->xTruncate(de(f)->dentro(), n); },
    sincroniza,
    [](sqlite3_file* f, sqlite3_int64* n) { return metodos(f)->xFileSize(de(f)->dentro(), n); },
    [](sqlite3_file* f, int n) { return metodos(f)->xLock(de(f)->dentro(), n); },
    [](sqlite3_file* f, int n) { return metodos(f)->xUnlock(de(f)->dentro(), n); },
    [](sqlite3_file* f, int* n) { return metodos(f)->xCheckReservedLock(de(f)->dentro(), n); },
    [](sqlite3_file* f, int op, void* p) {
        return metodos(f)->xFileControl(de(f)->dentro(), op, p);
    },
    [](sqlite3_file* f) { return metodos(f)->xSectorSize(de(f)->dentro()); },
    [](sqlite3_file* f) { return metodos(f)->xDeviceCharacteristics(de(f)->dentro()); },
    [](sqlite3_file* f, int i, int n, int e, void volatile** p) {
        return metodos(f)->xShmMap(de(f)->dentro(), i, n, e, p);
    },
    [](sqlite3_file* f, int o, int n, int b) {
        return metodos(f)->xShmLock(de(f)->dentro(), o, n, b);
    },
    [](sqlite3_file* f) { metodos(f)->xShmBarrier(de(f)->dentro()); },
    [](sqlite3_file* f, int b) { return metodos(f)->xShmUnmap(de(f)->dentro(), b); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return metodos(f)->xFetch(de(f)->dentro(), o, n, p);
    },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return metodos(f)->xUnfetch(de(f)->dentro(), o, p);
    },
};

int abre(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int flags, int* salida) {
    Fichero* fichero = de(f);
    // SQLite closes a file after a failed open only if pMethods is set, so null keeps cierra away
    // from a record that has no path yet.
    fichero->base.pMethods = nullptr;
    const int rc = real->xOpen(real, nombre, fichero->dentro(), flags, salida);
    if (rc != SQLITE_OK || !fichero->dentro()->pMethods) return rc;
    // SQLite passes a null name for temporary files; their syncs are listed as empty strings.
    fichero->ruta = new QString(nombre ? QDir::cleanPath(QString::fromUtf8(nombre)) : QString());
    fichero->base.pMethods = &kMetodos;
    return rc;
}

sqlite3_vfs envoltura;

}  // namespace

SincronizacionesSQLite::SincronizacionesSQLite() {
    real = sqlite3_vfs_find(nullptr);
    envoltura = *real;
    envoltura.zName = "kestro-sincronizaciones";
    // SQLite allocates this many bytes for each file. With 8-byte pointers Fichero takes 16, so a
    // real size of 120 would give 136.
    envoltura.szOsFile = int(sizeof(Fichero)) + real->szOsFile;
    envoltura.pNext = nullptr;
    envoltura.xOpen = abre;
    envoltura.xDelete = [](sqlite3_vfs*, const char* n, int s) {
        return real->xDelete(real, n, s);
    };
    envoltura.xAccess = [](sqlite3_vfs*, const char* n, int f, int* r) {
        return real->xAccess(real, n, f, r);
    };
    envoltura.xFullPathname = [](sqlite3_vfs*, const char* n, int l, char* o) {
        return real->xFullPathname(real, n, l, o);
    };
    registradas.clear();
    // The 1 makes it the default, so a connection that names no file system gets it.
    sqlite3_vfs_register(&envoltura, 1);
}

SincronizacionesSQLite::~SincronizacionesSQLite() { sqlite3_vfs_unregister(&envoltura); }

QStringList SincronizacionesSQLite::rutas() const {
    const std::lock_guard<std::mutex> guarda(cerrojo);
    return registradas;
}

}  // namespace kestro::test
