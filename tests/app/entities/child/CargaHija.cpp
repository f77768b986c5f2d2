// A program that loads a package as the load screen does, holding the
// package database open as page 2 does, for a test to end it mid-load.
// Arguments: databases folder, package file, NIF, password.
#include <QApplication>

#include "app/entities/ModDisqu.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ModalSeam.h"
#include "tests/app/entities/EstadoCarga.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) return 2;
    // Nobody answers a message here: each is closed as soon as it is shown.
    kestro::ui::setModalHandler([](QDialog&) { return 0; });
    ModVarCom::Reinicia();
    kestro::test::estadoCarga(args[1], args[1] + "KESTRO05.ini");
    if (!ModDisqu::fm_Descomprimir_Origen(args[2])) return 3;
    vgsBaseCarga = vgsBaseCargaInsercion;
    vgsLogCarga = vgsLogCargaInsercion;
    vgsBasePrograma = vgsBaseInsercion;
    if (!ModDisqu::fm_Comprobar_Entidad(args[3], args[4])) return 4;
    kestro::data::ConnectionPtr paquete;
    if (!Acceso_Datos().ConectaADO(paquete, ModDisqu::Carpeta_Descompresion() + vgsBaseCarga,
                                   args[4]))
        return 5;
    return ModDisqu::fm_Cargar_Datos(args[4]) ? 0 : 1;
}
