// A program that loads a package as the load screen does, holding the
// package database open as page 2 does, for a test to end it mid-load.
// Arguments: databases folder, package file, NIF, password. With
// KESTRO_MATAR_EN=n in its environment it kills itself at the n-th time the
// load syncs or deletes a file: each such moment of a commit in turn.
// With KESTRO_ESPERA_CARGA it says "comprobado" once the package is checked
// and waits for a line on its input before it loads.
#include <sqlite3.h>

#include <QApplication>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/entities/ModDisqu.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ModalSeam.h"
#include "tests/app/entities/EstadoCarga.h"

namespace {

sqlite3_vfs* real = nullptr;
std::atomic<bool> counting{false};
std::atomic<int> left{0};

void point() {
    if (counting && --left == 0) std::raise(SIGKILL);
}

struct File {
    sqlite3_file base;
    sqlite3_file* inner;
};
sqlite3_io_methods methods;

sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

int xClose(sqlite3_file* f) {
    const int rc = inner(f)->pMethods->xClose(inner(f));
    sqlite3_free(inner(f));
    return rc;
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return inner(f)->pMethods->xRead(inner(f), b, n, o);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return inner(f)->pMethods->xWrite(inner(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
    return inner(f)->pMethods->xTruncate(inner(f), s);
}
int xSync(sqlite3_file* f, int flags) {
    point();
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) {
    return inner(f)->pMethods->xFileSize(inner(f), s);
}
int xLock(sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int xUnlock(sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int xCheck(sqlite3_file* f, int* r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
int xControl(sqlite3_file* f, int op, void* a) {
    return inner(f)->pMethods->xFileControl(inner(f), op, a);
}
int xSector(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDevice(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    auto* file = reinterpret_cast<File*>(f);
    file->inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
    std::memset(file->inner, 0, size_t(real->szOsFile));
    const int rc = real->xOpen(real, name, file->inner, flags, out);
    if (rc != SQLITE_OK || !file->inner->pMethods) {
        sqlite3_free(file->inner);
        file->base.pMethods = nullptr;
        return rc;
    }
    file->base.pMethods = &methods;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int sync) {
    point();
    return real->xDelete(real, name, sync);
}
int xAccess(sqlite3_vfs*, const char* n, int f, int* r) { return real->xAccess(real, n, f, r); }
int xFull(sqlite3_vfs*, const char* n, int s, char* o) {
    return real->xFullPathname(real, n, s, o);
}

sqlite3_vfs shim;

void installShim() {
    real = sqlite3_vfs_find(nullptr);
    // Version 1 of the methods: no shared memory, no memory mapping.
    methods = {1,       xClose,  xRead,   xWrite,   xTruncate, xSync,   xFileSize,
               xLock,   xUnlock, xCheck,  xControl, xSector,   xDevice, nullptr,
               nullptr, nullptr, nullptr, nullptr,  nullptr};
    shim = *real;
    shim.iVersion = 1;
    shim.szOsFile = int(sizeof(File));
    shim.zName = "kestro-matar";
    shim.pAppData = nullptr;
    shim.xOpen = xOpen;
    shim.xDelete = xDelete;
    shim.xAccess = xAccess;
    shim.xFullPathname = xFull;
    sqlite3_vfs_register(&shim, 1);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const char* matar = std::getenv("KESTRO_MATAR_EN");
    if (matar) {
        left = std::atoi(matar);
        installShim();
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 2;
    // Nobody answers a message here: each is closed as soon as it is shown.
    kestro::ui::setModalHandler([](QDialog&) { return 0; });
    ModVarCom::Reinicia();
    kestro::test::estadoCarga(args[1], args[1] + "KESTRO05.ini");
    if (!ModDisqu::fm_Descomprimir_Origen(args[2])) {
        ModDisqu::Limpia_Carga();  // as the load screen does after a refusal
        return 3;
    }
    vgsBaseCarga = vgsBaseCargaInsercion;
    vgsLogCarga = vgsLogCargaInsercion;
    vgsBasePrograma = vgsBaseInsercion;
    if (!ModDisqu::fm_Comprobar_Entidad(args[3], args[4])) return 4;
    kestro::data::ConnectionPtr paquete;
    if (!Acceso_Datos().ConectaADO(paquete, ModDisqu::Carpeta_Descompresion() + vgsBaseCarga,
                                   args[4]))
        return 5;
    counting = matar != nullptr;
    // With KESTRO_ESPERA_CARGA, the check passed, it waits for a line before it loads.
    if (std::getenv("KESTRO_ESPERA_CARGA")) {
        std::puts("comprobado");
        std::fflush(stdout);
        std::getchar();
    }
    return ModDisqu::fm_Cargar_Datos(args[4]) ? 0 : 1;
}
