#pragma once
// Program-wide state: the shared variables every screen and shared routine
// reads and writes directly. They live in one object so that a test can put
// them all back to their initial values at once (ModVarCom::Reinicia); each
// keeps its own name as a reference into that object.
//
// Types: texts QString (a "letter" is a one-character QString), integers
// int16_t, Booleans bool, numbers double. The lists keep the design's
// numbering from 1: position p is element p - 1 (vgaPantallas[vgiPantalla - 1]).

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>

class ClsTamsic;    // the message box (lib/messages)
class clsAcDat;     // the data-access class (lib/data)
struct T_Registro;  // the record collection (lib/data)

// Phase state of one row of the training action list.
struct T_EstadoAccion {
    int16_t Fila = 0;
    int16_t IdAccion = 0;
    int16_t NumExp = 0;
    QString NomAccion;
    bool BSTROKII = false;
    bool BSTRENII = false;
    QString BSTRFEII;
    bool BSTROKIF = false;
    bool BSTRENIF = false;
    QString BSTRFEIF;
    bool BSTROKDE = false;
    bool BSTRENDE = false;
    QString BSTRFEDE;
};

// A shown control and the hidden tagged text box that holds its value; either may be empty.
struct T_EnlaceCombo {
    QPointer<QWidget> Visible;
    QPointer<QWidget> Oculto;
};

// One tagged control of the open screen, in tab order.
struct T_Tabulacion {
    QString Nombre;       // the control's name (the array's name for an element)
    int16_t Indice = -1;  // index in its control array, -1 for a single control
    int16_t OrdenTab = 0;
};

struct T_VarCom {
    // Configuration and paths, filled once by the start-up from KESTRO05.ini.
    QString vgsFicheroIni;  // program folder + "/KESTRO05.ini"
    QString vgsRutaBases;   // program folder + "/Bases/"; every database path is this + a file name
    QString vgsBaseDG;
    QString vgsBaseInfraestructura;
    QString vgsBaseInsercion;
    QString vgsBaseFormacion;
    QString vgsBaseAux;
    QString vgsBaseCargaInfraestructura;
    QString vgsBaseCargaInsercion;
    QString vgsBaseCargaFormacion;
    QString vgsLogCargaInfraestructura;
    QString vgsLogCargaInsercion;
    QString vgsLogCargaFormacion;
    QString vgsOrden;  // last order and grouping of the person picker, written back at exit
    QString vgsGrupo;
    QString vgsUbica;  // program folder + key UBICA, joined without a separator
    QString vgsUbicaTmp;
    QString vgsNombreDG;
    QString vgsNombreInsercion;
    QString vgsNombreFormacion;
    QString vgsNombreXML;
    QString vgsExtenBas;
    QString vgsExtenXMLC;
    QString vgsExtenBDC;
    QString vgsExtenLog;
    QString vgsFichLog;
    QString vgsUsuario;  // "DEFAULT" when the user name cannot be read
    QString vgsEquipo;   // "DEFAULT" when the computer name cannot be read

    // Language: always set together; "C" goes with 1, "E" with 2.
    QString vgsIdioma;  // one letter
    int16_t vgiNumIdioma = 0;

    // Current entity; vgsEntNIF empty means that no entity is chosen.
    QString vgsEntFJ;
    QString vgsEntNIF;
    QString vgsEntDiscri;
    QString vgsEntRazon;
    QString vgsEntDepartamento;
    QString vgsEntDomicilio;
    QString vgsEntMunicipio;
    QString vgsEntCPostal;
    QString vgsEntEmail;
    QString vgsEntTelefono;
    QString vgsEntFax;
    QString vgsRepDNI;
    QString vgsRepNombre;
    bool vgbHayInsercion = false;
    bool vgbHayFormacion = false;
    int16_t vgiFilaEntidad = 0;  // 0 = none

    // Current programme and its database.
    QString vgsPrograma;      // "FD", "GV" or "" when no list is open
    QString vgsBasePrograma;  // vgsBaseInsercion or vgsBaseFormacion
    QString vgsModoCarga;     // "FENDOR", "COLECTIVOSFENDOR" or ""

    // Loading of a received package.
    QString vgsBaseCarga;
    QString vgsLogCarga;
    QString vgsRutaBaseCarga;
    QString vgsCargaDNIResp;
    QString vgsCargaNombreResp;
    std::shared_ptr<void> vgoDescompresor;  // whatever the load keeps alive while it unpacks

    // Current action, set by Abre_Accion.
    QString vgsAccSubtipo;
    int16_t vgiAccId = 0;
    int16_t vgiAccExpediente = 0;
    int16_t vgiAccTipo = 0;
    QString vgsAccNombre;
    QString vgsAccTipoProyecto;
    QString vgsAccTipoJus;  // screen codes separated by "|"
    QString vgsAccServicio;
    QString vgsAccTipoAyuda;
    QString vgsAccAnio;
    QString vgsAccPrograma;  // "FD" or "GV"
    int16_t vgiSubId = 0;
    QString vgsAccDuracionHoras;
    QString vgsAccNumParticipantes;
    bool vgbPorSubaccion = false;
    int16_t vgiFilaAccion = 0;                // 0 = none
    QList<T_EstadoAccion> vgaEstadoAcciones;  // grid row p is element p - 1

    // Justification flags of the current action.
    QString vgsOKESTR;  // one of "I", "T", "F" per screen of the specific-data list
    bool vgbOKES = false;
    bool vgbOKAD = false;
    bool vgbOKDA = false;
    bool vgbOKER = false;
    bool vgbOKSI = false;
    bool vgbOKDP = false;
    bool vgbOKPI = false;
    bool vgbOKPF = false;
    bool vgbOKDG = false;
    bool vgbOKDC = false;
    bool vgbOKDI = false;
    bool vgbOKDE = false;
    bool vgbOKII = false;
    bool vgbOKIF = false;

    // Report phase and screen sequence.
    QString vgsFase;  // "II" or "IF"
    // True while the initial report may only be consulted: both reports generated.
    // Set each time the action menu becomes active; read by the initial report's screens.
    bool vpbConsultaIntermedio = false;
    QStringList vgaPantallas;  // position vgiPantalla (from 1) is element vgiPantalla - 1
    int16_t vgiPantalla = 0;
    QStringList vgaPaginas;  // position vgiPagina (from 1) is element vgiPagina - 1
    int16_t vgiPagina = 0;
    QString vgsPaginas;         // the page codes, each followed by "|"
    QString vgsPantallaOrigen;  // "1301", "1302" or ""

    // Current participant.
    QString vgsParDNI;
    QString vgsParLetra;
    QString vgsParNombre;
    QString vgsParApe1;
    QString vgsParApe2;
    bool vgbParOKDE = false;
    bool vgbParOKSL = false;
    bool vgbParOKCU = false;
    bool vgbParOKSLF = false;
    bool vgbParOKDA = false;
    bool vgbParOKDP = false;
    bool vgbParOKPA = false;
    bool vgbParOKII = false;
    bool vgbParOKIF = false;
    QString vgsModo;  // "A" adding, "M" modifying, "" otherwise
    int16_t vgiFilaParticipante = 0;

    // Picker and dialog results; read the values only when the chosen flag is true.
    QString vgsPantallaLlamante;  // upper-case form name of the caller, e.g. "FRMPARDE"
    QString vgsMuniCodigo;
    QString vgsMuniNombre;
    QString vgsMuniProvincia;
    bool vgbMuniElegido = false;
    QString vgsCnaeCodigo;
    QString vgsCnaeGrupo;
    QString vgsCnaeDescripcion;
    bool vgbCnaeElegido = false;
    QString vgsCnoCodigo;
    QString vgsCnoGrupo;
    QString vgsCnoDescripcion;
    bool vgbCnoElegido = false;
    bool vgbReparElegido = false;
    std::shared_ptr<T_Registro> vgcReparRegistro;
    bool vgbRecuElegido = false;
    std::shared_ptr<T_Registro> vgcRecuRegistro;
    QString vgsRecuTipo;  // "PE" own staff, "EQ" equipment
    QString vgsRecuConcepto;
    double vgdRecuImputado = 0;
    double vgdRecuImporte = 0;
    QString vgsRecuDNI;
    QString vgsRecuLetra;
    QString vgsRecuNombre;
    QString vgsRecuApellido1;
    QString vgsRecuApellido2;
    int16_t vgiRecuHoras = 0;
    QString vgsRecuFormacionComplementaria;
    QString vgsRecuEntidad;
    QString vgsRecuActividad;
    int16_t vgiRecuAniosFormacion = 0;
    QString vgsRecuEquipo;
    QString vgsRecuFechaAdquisicion;
    double vgdRecuValorAmortizable = 0;
    double vgdRecuAmortizacionAcumulada = 0;
    double vgdRecuEquipoImputado = 0;
    QString vgsRecuMes;
    int16_t vgiRecuHorasMes = 0;
    double vgdRecuSalario = 0;
    double vgdRecuPagaExtra = 0;
    double vgdRecuSeguridadSocial = 0;
    double vgdRecuRetribucion = 0;
    double vgdRecuCosteHora = 0;
    double vgdRecuImputadoMes = 0;
    QString vgsRecuIdMaqueta;
    QString vgsRecuNombreMaqueta;
    bool vgbConsentimiento = false;
    int16_t vgiTipoEnvio = 0;  // 1 diskette, 2 disk folder, 0 none
    QString vgsCentroFJ;
    QString vgsCentroNIF;
    QString vgsCentroDiscri;
    QString vgsCentroNombre;
    QString vgsCentroDireccion;
    QString vgsCentroMunicipio;
    QString vgsCentroCP;
    QString vgsCentroTelefono;
    QString vgsCentroMovil;
    QString vgsCentroFax;
    QString vgsCentroEmail;
    QString vgsCentroDirector;
    QString vgsCentroDNIResp;
    QString vgsCentroNombreResp;
    QString vgsCentroTipo;

    // Mode words and per-screen state.
    QString vgsTipoGasto;  // "1" to "5"
    QList<T_EnlaceCombo> vgaEnlacesCombo;
    QList<T_Tabulacion> vgaOrdenTabulacion;
    int16_t vgiFilaGrid = 0;
    int16_t vgiFilaDetalle = 0;
    std::shared_ptr<void> vgoRegistro;  // whatever the attendance page keeps alive for its viewer

    // The two service objects, owned by the main window for the whole run.
    ClsTamsic* vgoMensaje = nullptr;
    clsAcDat* vgoDatos = nullptr;
};

extern T_VarCom vgVarCom;

namespace ModVarCom {
// Every variable back to its initial value: texts empty, numbers 0, Booleans
// false, lists empty, objects absent. The service objects are not deleted.
void Reinicia();
}  // namespace ModVarCom

// The design's names, each a reference into vgVarCom.
inline QString& vgsFicheroIni = vgVarCom.vgsFicheroIni;
inline QString& vgsRutaBases = vgVarCom.vgsRutaBases;
inline QString& vgsBaseDG = vgVarCom.vgsBaseDG;
inline QString& vgsBaseInfraestructura = vgVarCom.vgsBaseInfraestructura;
inline QString& vgsBaseInsercion = vgVarCom.vgsBaseInsercion;
inline QString& vgsBaseFormacion = vgVarCom.vgsBaseFormacion;
inline QString& vgsBaseAux = vgVarCom.vgsBaseAux;
inline QString& vgsBaseCargaInfraestructura = vgVarCom.vgsBaseCargaInfraestructura;
inline QString& vgsBaseCargaInsercion = vgVarCom.vgsBaseCargaInsercion;
inline QString& vgsBaseCargaFormacion = vgVarCom.vgsBaseCargaFormacion;
inline QString& vgsLogCargaInfraestructura = vgVarCom.vgsLogCargaInfraestructura;
inline QString& vgsLogCargaInsercion = vgVarCom.vgsLogCargaInsercion;
inline QString& vgsLogCargaFormacion = vgVarCom.vgsLogCargaFormacion;
inline QString& vgsOrden = vgVarCom.vgsOrden;
inline QString& vgsGrupo = vgVarCom.vgsGrupo;
inline QString& vgsUbica = vgVarCom.vgsUbica;
inline QString& vgsUbicaTmp = vgVarCom.vgsUbicaTmp;
inline QString& vgsNombreDG = vgVarCom.vgsNombreDG;
inline QString& vgsNombreInsercion = vgVarCom.vgsNombreInsercion;
inline QString& vgsNombreFormacion = vgVarCom.vgsNombreFormacion;
inline QString& vgsNombreXML = vgVarCom.vgsNombreXML;
inline QString& vgsExtenBas = vgVarCom.vgsExtenBas;
inline QString& vgsExtenXMLC = vgVarCom.vgsExtenXMLC;
inline QString& vgsExtenBDC = vgVarCom.vgsExtenBDC;
inline QString& vgsExtenLog = vgVarCom.vgsExtenLog;
inline QString& vgsFichLog = vgVarCom.vgsFichLog;
inline QString& vgsUsuario = vgVarCom.vgsUsuario;
inline QString& vgsEquipo = vgVarCom.vgsEquipo;

inline QString& vgsIdioma = vgVarCom.vgsIdioma;
inline int16_t& vgiNumIdioma = vgVarCom.vgiNumIdioma;

inline QString& vgsEntFJ = vgVarCom.vgsEntFJ;
inline QString& vgsEntNIF = vgVarCom.vgsEntNIF;
inline QString& vgsEntDiscri = vgVarCom.vgsEntDiscri;
inline QString& vgsEntRazon = vgVarCom.vgsEntRazon;
inline QString& vgsEntDepartamento = vgVarCom.vgsEntDepartamento;
inline QString& vgsEntDomicilio = vgVarCom.vgsEntDomicilio;
inline QString& vgsEntMunicipio = vgVarCom.vgsEntMunicipio;
inline QString& vgsEntCPostal = vgVarCom.vgsEntCPostal;
inline QString& vgsEntEmail = vgVarCom.vgsEntEmail;
inline QString& vgsEntTelefono = vgVarCom.vgsEntTelefono;
inline QString& vgsEntFax = vgVarCom.vgsEntFax;
inline QString& vgsRepDNI = vgVarCom.vgsRepDNI;
inline QString& vgsRepNombre = vgVarCom.vgsRepNombre;
inline bool& vgbHayInsercion = vgVarCom.vgbHayInsercion;
inline bool& vgbHayFormacion = vgVarCom.vgbHayFormacion;
inline int16_t& vgiFilaEntidad = vgVarCom.vgiFilaEntidad;

inline QString& vgsPrograma = vgVarCom.vgsPrograma;
inline QString& vgsBasePrograma = vgVarCom.vgsBasePrograma;
inline QString& vgsModoCarga = vgVarCom.vgsModoCarga;

inline QString& vgsBaseCarga = vgVarCom.vgsBaseCarga;
inline QString& vgsLogCarga = vgVarCom.vgsLogCarga;
inline QString& vgsRutaBaseCarga = vgVarCom.vgsRutaBaseCarga;
inline QString& vgsCargaDNIResp = vgVarCom.vgsCargaDNIResp;
inline QString& vgsCargaNombreResp = vgVarCom.vgsCargaNombreResp;
inline std::shared_ptr<void>& vgoDescompresor = vgVarCom.vgoDescompresor;

inline QString& vgsAccSubtipo = vgVarCom.vgsAccSubtipo;
inline int16_t& vgiAccId = vgVarCom.vgiAccId;
inline int16_t& vgiAccExpediente = vgVarCom.vgiAccExpediente;
inline int16_t& vgiAccTipo = vgVarCom.vgiAccTipo;
inline QString& vgsAccNombre = vgVarCom.vgsAccNombre;
inline QString& vgsAccTipoProyecto = vgVarCom.vgsAccTipoProyecto;
inline QString& vgsAccTipoJus = vgVarCom.vgsAccTipoJus;
inline QString& vgsAccServicio = vgVarCom.vgsAccServicio;
inline QString& vgsAccTipoAyuda = vgVarCom.vgsAccTipoAyuda;
inline QString& vgsAccAnio = vgVarCom.vgsAccAnio;
inline QString& vgsAccPrograma = vgVarCom.vgsAccPrograma;
inline int16_t& vgiSubId = vgVarCom.vgiSubId;
inline QString& vgsAccDuracionHoras = vgVarCom.vgsAccDuracionHoras;
inline QString& vgsAccNumParticipantes = vgVarCom.vgsAccNumParticipantes;
inline bool& vgbPorSubaccion = vgVarCom.vgbPorSubaccion;
inline int16_t& vgiFilaAccion = vgVarCom.vgiFilaAccion;
inline QList<T_EstadoAccion>& vgaEstadoAcciones = vgVarCom.vgaEstadoAcciones;

inline QString& vgsOKESTR = vgVarCom.vgsOKESTR;
inline bool& vgbOKES = vgVarCom.vgbOKES;
inline bool& vgbOKAD = vgVarCom.vgbOKAD;
inline bool& vgbOKDA = vgVarCom.vgbOKDA;
inline bool& vgbOKER = vgVarCom.vgbOKER;
inline bool& vgbOKSI = vgVarCom.vgbOKSI;
inline bool& vgbOKDP = vgVarCom.vgbOKDP;
inline bool& vgbOKPI = vgVarCom.vgbOKPI;
inline bool& vgbOKPF = vgVarCom.vgbOKPF;
inline bool& vgbOKDG = vgVarCom.vgbOKDG;
inline bool& vgbOKDC = vgVarCom.vgbOKDC;
inline bool& vgbOKDI = vgVarCom.vgbOKDI;
inline bool& vgbOKDE = vgVarCom.vgbOKDE;
inline bool& vgbOKII = vgVarCom.vgbOKII;
inline bool& vgbOKIF = vgVarCom.vgbOKIF;

inline QString& vgsFase = vgVarCom.vgsFase;
inline bool& vpbConsultaIntermedio = vgVarCom.vpbConsultaIntermedio;
inline QStringList& vgaPantallas = vgVarCom.vgaPantallas;
inline int16_t& vgiPantalla = vgVarCom.vgiPantalla;
inline QStringList& vgaPaginas = vgVarCom.vgaPaginas;
inline int16_t& vgiPagina = vgVarCom.vgiPagina;
inline QString& vgsPaginas = vgVarCom.vgsPaginas;
inline QString& vgsPantallaOrigen = vgVarCom.vgsPantallaOrigen;

inline QString& vgsParDNI = vgVarCom.vgsParDNI;
inline QString& vgsParLetra = vgVarCom.vgsParLetra;
inline QString& vgsParNombre = vgVarCom.vgsParNombre;
inline QString& vgsParApe1 = vgVarCom.vgsParApe1;
inline QString& vgsParApe2 = vgVarCom.vgsParApe2;
inline bool& vgbParOKDE = vgVarCom.vgbParOKDE;
inline bool& vgbParOKSL = vgVarCom.vgbParOKSL;
inline bool& vgbParOKCU = vgVarCom.vgbParOKCU;
inline bool& vgbParOKSLF = vgVarCom.vgbParOKSLF;
inline bool& vgbParOKDA = vgVarCom.vgbParOKDA;
inline bool& vgbParOKDP = vgVarCom.vgbParOKDP;
inline bool& vgbParOKPA = vgVarCom.vgbParOKPA;
inline bool& vgbParOKII = vgVarCom.vgbParOKII;
inline bool& vgbParOKIF = vgVarCom.vgbParOKIF;
inline QString& vgsModo = vgVarCom.vgsModo;
inline int16_t& vgiFilaParticipante = vgVarCom.vgiFilaParticipante;

inline QString& vgsPantallaLlamante = vgVarCom.vgsPantallaLlamante;
inline QString& vgsMuniCodigo = vgVarCom.vgsMuniCodigo;
inline QString& vgsMuniNombre = vgVarCom.vgsMuniNombre;
inline QString& vgsMuniProvincia = vgVarCom.vgsMuniProvincia;
inline bool& vgbMuniElegido = vgVarCom.vgbMuniElegido;
inline QString& vgsCnaeCodigo = vgVarCom.vgsCnaeCodigo;
inline QString& vgsCnaeGrupo = vgVarCom.vgsCnaeGrupo;
inline QString& vgsCnaeDescripcion = vgVarCom.vgsCnaeDescripcion;
inline bool& vgbCnaeElegido = vgVarCom.vgbCnaeElegido;
inline QString& vgsCnoCodigo = vgVarCom.vgsCnoCodigo;
inline QString& vgsCnoGrupo = vgVarCom.vgsCnoGrupo;
inline QString& vgsCnoDescripcion = vgVarCom.vgsCnoDescripcion;
inline bool& vgbCnoElegido = vgVarCom.vgbCnoElegido;
inline bool& vgbReparElegido = vgVarCom.vgbReparElegido;
inline std::shared_ptr<T_Registro>& vgcReparRegistro = vgVarCom.vgcReparRegistro;
inline bool& vgbRecuElegido = vgVarCom.vgbRecuElegido;
inline std::shared_ptr<T_Registro>& vgcRecuRegistro = vgVarCom.vgcRecuRegistro;
inline QString& vgsRecuTipo = vgVarCom.vgsRecuTipo;
inline QString& vgsRecuConcepto = vgVarCom.vgsRecuConcepto;
inline double& vgdRecuImputado = vgVarCom.vgdRecuImputado;
inline double& vgdRecuImporte = vgVarCom.vgdRecuImporte;
inline QString& vgsRecuDNI = vgVarCom.vgsRecuDNI;
inline QString& vgsRecuLetra = vgVarCom.vgsRecuLetra;
inline QString& vgsRecuNombre = vgVarCom.vgsRecuNombre;
inline QString& vgsRecuApellido1 = vgVarCom.vgsRecuApellido1;
inline QString& vgsRecuApellido2 = vgVarCom.vgsRecuApellido2;
inline int16_t& vgiRecuHoras = vgVarCom.vgiRecuHoras;
inline QString& vgsRecuFormacionComplementaria = vgVarCom.vgsRecuFormacionComplementaria;
inline QString& vgsRecuEntidad = vgVarCom.vgsRecuEntidad;
inline QString& vgsRecuActividad = vgVarCom.vgsRecuActividad;
inline int16_t& vgiRecuAniosFormacion = vgVarCom.vgiRecuAniosFormacion;
inline QString& vgsRecuEquipo = vgVarCom.vgsRecuEquipo;
inline QString& vgsRecuFechaAdquisicion = vgVarCom.vgsRecuFechaAdquisicion;
inline double& vgdRecuValorAmortizable = vgVarCom.vgdRecuValorAmortizable;
inline double& vgdRecuAmortizacionAcumulada = vgVarCom.vgdRecuAmortizacionAcumulada;
inline double& vgdRecuEquipoImputado = vgVarCom.vgdRecuEquipoImputado;
inline QString& vgsRecuMes = vgVarCom.vgsRecuMes;
inline int16_t& vgiRecuHorasMes = vgVarCom.vgiRecuHorasMes;
inline double& vgdRecuSalario = vgVarCom.vgdRecuSalario;
inline double& vgdRecuPagaExtra = vgVarCom.vgdRecuPagaExtra;
inline double& vgdRecuSeguridadSocial = vgVarCom.vgdRecuSeguridadSocial;
inline double& vgdRecuRetribucion = vgVarCom.vgdRecuRetribucion;
inline double& vgdRecuCosteHora = vgVarCom.vgdRecuCosteHora;
inline double& vgdRecuImputadoMes = vgVarCom.vgdRecuImputadoMes;
inline QString& vgsRecuIdMaqueta = vgVarCom.vgsRecuIdMaqueta;
inline QString& vgsRecuNombreMaqueta = vgVarCom.vgsRecuNombreMaqueta;
inline bool& vgbConsentimiento = vgVarCom.vgbConsentimiento;
inline int16_t& vgiTipoEnvio = vgVarCom.vgiTipoEnvio;
inline QString& vgsCentroFJ = vgVarCom.vgsCentroFJ;
inline QString& vgsCentroNIF = vgVarCom.vgsCentroNIF;
inline QString& vgsCentroDiscri = vgVarCom.vgsCentroDiscri;
inline QString& vgsCentroNombre = vgVarCom.vgsCentroNombre;
inline QString& vgsCentroDireccion = vgVarCom.vgsCentroDireccion;
inline QString& vgsCentroMunicipio = vgVarCom.vgsCentroMunicipio;
inline QString& vgsCentroCP = vgVarCom.vgsCentroCP;
inline QString& vgsCentroTelefono = vgVarCom.vgsCentroTelefono;
inline QString& vgsCentroMovil = vgVarCom.vgsCentroMovil;
inline QString& vgsCentroFax = vgVarCom.vgsCentroFax;
inline QString& vgsCentroEmail = vgVarCom.vgsCentroEmail;
inline QString& vgsCentroDirector = vgVarCom.vgsCentroDirector;
inline QString& vgsCentroDNIResp = vgVarCom.vgsCentroDNIResp;
inline QString& vgsCentroNombreResp = vgVarCom.vgsCentroNombreResp;
inline QString& vgsCentroTipo = vgVarCom.vgsCentroTipo;

inline QString& vgsTipoGasto = vgVarCom.vgsTipoGasto;
inline QList<T_EnlaceCombo>& vgaEnlacesCombo = vgVarCom.vgaEnlacesCombo;
inline QList<T_Tabulacion>& vgaOrdenTabulacion = vgVarCom.vgaOrdenTabulacion;
inline int16_t& vgiFilaGrid = vgVarCom.vgiFilaGrid;
inline int16_t& vgiFilaDetalle = vgVarCom.vgiFilaDetalle;
inline std::shared_ptr<void>& vgoRegistro = vgVarCom.vgoRegistro;

inline ClsTamsic*& vgoMensaje = vgVarCom.vgoMensaje;
inline clsAcDat*& vgoDatos = vgVarCom.vgoDatos;
