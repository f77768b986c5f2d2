#pragma once
// The steps a submission of either programme goes through, free of any
// screen: the checks of the settings, the work folder with its copies of the
// empty send databases, the copy statements, the export and the delivery.
// Each step reports its own failure through the program's message box and
// gives false; the caller then puts its stamps back.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "lib/export/clsXml3.h"
#include "platform/values/Value.h"

namespace kestro::ui {
class Progress;
}

namespace Envio {

using kestro::data::ConnectionPtr;

// One statement of a copy step with the values bound to its "?" markers.
struct Sentencia {
    QString sql;
    std::vector<kestro::Value> valores;
};

// "(psExpresion) IN (...)" over the keys of a selection, bound as one text
// added to pvValores: a statement over thousands of projects is prepared and
// bound as a short one.
QString En_Lista(const QString& psExpresion, const QStringList& pcClaves,
                 std::vector<kestro::Value>& pvValores);

// The work folder vgsUbicaTmp on this machine, with a trailing "/".
QString Carpeta_Trabajo();
// The folder of the empty send databases (vgsUbica), with a trailing "/".
QString Carpeta_Bases_Vacias();

// "INSERT INTO t IN '<send database>' SELECT * FROM t", the conditions to follow.
QString Insercion(const QString& psTabla, const QString& psBaseEnvio);

// Year in two digits, month, day, hour and minute of a stamp
// "dd/mm/yyyy - hh:mm:ss": the XML's name after its prefix.
QString Sello_Nombre(const QString& psSello);

// A database's file name: psNombre "." psExtension.
QString Fichero(const QString& psNombre, const QString& psExtension);

// What makes a submission impossible before it starts, as the message to
// show; "" when nothing does. EXTENBAS must be three characters, EXTENBDC
// must not be "zip" (the clean-up of the compression would take the copy),
// and the work folder must be a folder of its own: step 3 empties it.
QString fms_Ajustes_No_Validos();
// The same for the entity's send folder, named by its NIF (nine letters or
// digits) and its discriminator (three).
QString fms_Entidad_No_Valida();

// Both checks before a run, the entity's only for the send folder; false
// after the message.
bool fm_Ajustes_Validos(bool pbDisquete);

// Step 1: every missing folder of the path; false after its message.
bool pm_Crear_Directorios(const QString& psCarpeta);
// Step 2: the empty send databases psFicheros are in vgsUbica.
bool fm_Existen_Bases_Envio(const QStringList& psFicheros);
// Steps 3 and 4: the work folder emptied of its files and the empty send
// databases copied into it; false after its message.
bool fm_Prepara_Carpeta_Trabajo(const QStringList& psFicheros);

// Steps 6 to 8: the statements in order over one connection to the database
// at the full path psRuta. A failure is reported by the data-access object
// ("number - description") and gives false. They run in one transaction
// (which covers psDestino, the file the statements write into with IN, when
// given), so a failure leaves every file as it was.
bool fm_Ejecuta_En(const QString& psRuta, const std::vector<Sentencia>& pvSentencias,
                   const QString& psDestino = QString());
// The same over a connection the run holds open.
bool fm_Ejecuta_En(const ConnectionPtr& pcConexion, const std::vector<Sentencia>& pvSentencias,
                   const QString& psDestino = QString());

// Before anything of a run is done: the first copy statement whose rows
// would pass the submission format's cap of 32,766 per table, counted no
// further than one row past it, refused with the message that names its
// table; false. Only a table that holds more rows than the cap is counted,
// all of a connection's tables in one statement. A failure is the
// data-access object's report, false.
bool fm_Filas_Admitidas(const ConnectionPtr& pcConexion,
                        const std::vector<Sentencia>& pvSentencias);

// Steps 7 and 8: fm_Ejecuta_En, each statement's rows counted as it copies
// them against the submission format's cap of 32,766 per table. A statement
// over it undoes the copy and shows the message that names its table: false
// with pbExcedida set. Any other failure is the data-access object's report,
// false with pbExcedida clear. psDestino, a send database of the work folder,
// is scratch: nothing of the copy is forced to the disk.
bool fm_Copia_Datos(const ConnectionPtr& pcConexion, const std::vector<Sentencia>& pvSentencias,
                    const QString& psDestino, bool& pbExcedida);

// Step 9 of a submission, all its raised errors trapped: psIdentificacion
// builds the identification pairs once both send databases are filled, then
// the XML is written and the files compressed in order. False on any failure,
// with nothing shown: each programme has its own message for it.
struct Exportacion {
    T_BasesArray bases;
    T_XML xml;  // the XML file; its Extension that of the package
    QString titulo;
    QStringList comprimir;  // send databases to compress, file names in the work folder
    QString extensionComprimidas;
    std::function<T_Identificacion(clsXml3&)> identificacion;
    kestro::ui::Progress* progreso = nullptr;  // told when the compression begins
};
bool fm_Exporta(clsXml3& pcXml, const Exportacion& ptExportacion);

// A file to deliver: the name in the work folder and the name it takes.
struct Entrega {
    QString origen;
    QString destino;
};
// Step 10 to the diskette: present and empty, then the files copied into its
// root. False after the message, which says the submission was not
// delivered; what this run copied is taken off the diskette again.
bool fm_Entrega_Disquete(const std::vector<Entrega>& pvFicheros);
// Step 10 to the hard disk: the send folder psRaiz + NIF + discriminator,
// created when missing, and the files copied into it in place of any of the
// same names. False after the message; what this run copied is taken away.
bool fm_Entrega_Carpeta(const QString& psRaiz, const std::vector<Entrega>& pvFicheros);
// Step 10 of either programme: to the diskette the compressed send databases
// psComprimidas, the package vgsNombreXML.vgsExtenXMLC and the log; to the send
// folder psRaiz the package and the log named vgsNombreXML.LOG. True only once
// the files and the folder entries that name them are on the disk; false
// after the message.
bool fm_Entregar(bool pbDisquete, const QStringList& psComprimidas, const QString& psRaiz);
// The full paths fm_Entregar would write, for the record of the run; empty
// when the send folder cannot be named.
QStringList Destinos_Entrega(bool pbDisquete, const QStringList& psComprimidas,
                             const QString& psRaiz);
// The local send folder of the chosen entity under psRaiz, "/" at the end;
// "" when the NIF or the discriminator cannot name it.
QString Carpeta_Envio_Entidad(const QString& psRaiz);

// The message of a file step that failed: psDetalle (operation and file) and,
// when the submission was not delivered, the line that says so.
void Avisa_Fallo(const QString& psDetalle, bool pbNoEntregado = false);
// A value a step could not take (a number beyond its type, a text for a
// number), told as the program tells a run-time error: its number and text.
void Avisa_Error_Valor(const kestro::ValueError& pcError, bool pbNoEntregado = false);

}  // namespace Envio
