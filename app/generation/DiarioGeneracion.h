#pragma once
// The record of a generation in progress, so that the user never sees a
// stamp or a sent mark without its package: written before the first stamp,
// it holds what the run's projects or phases carried before it and the files
// the run puts on the diskette or in the send folder. A run that ends well
// removes it; a failed run, or the next start after a run that never ended,
// puts the earlier stamps and marks back in one transaction and takes the
// run's files away, then removes it.
//
// A run holds the generation's lock beside the record for its whole life,
// whichever program runs it: a record is undone only by whoever can take the
// lock, so a running generation is never taken for a crashed one.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/system/LockFile.h"
#include "platform/values/Value.h"

namespace DiarioGeneracion {

// FECGEN of a project of the insertion programme as it was before the run.
struct Sello {
    QString subtipo;
    int32_t numexp = 0;
    int32_t idaccion = 0;
    kestro::Value fecgen;
};

// The sent mark of a phase (1 to 3) of a training action before the run.
struct Marca {
    int32_t numexp = 0;
    int32_t idaccion = 0;
    int fase = 0;
    kestro::Value fecha;
    kestro::Value enviado;
};

struct Diario {
    QString base;  // full path of the database that holds the stamps or the marks
    QString nif, dis;
    std::vector<Sello> sellos{};  // insertion programme
    std::vector<Marca> marcas{};  // training programme
    QStringList ficheros{};       // full paths the run delivers to
    // Files of an earlier run under the same names in the send folder, set
    // aside (Aparte) while this run delivers, so a failure gives them back.
    QStringList apartados{};
    // The run's own: it drops a record only when the record bears it.
    QString id = Nuevo_Id();
    static QString Nuevo_Id();
};

// Where a file of an earlier delivery waits while this one is made.
QString Aparte(const QString& psFichero);

// The record's file, beside the databases, and the lock beside it.
QString Fichero_Diario();
QString Fichero_Cerrojo();

// Written whole or not at all, readable by all as its lock is; false when
// it could not be.
bool Escribe(const Diario& ptDiario);
// Just before the delivery: the files it will make (those not there yet)
// added to the record, so that an end of the run takes them away again; in
// the send folder, those already there are recorded and set aside.
bool Registra_Entrega(Diario& ptDiario, bool pbDisquete, const QStringList& psComprimidas,
                      const QString& psRaiz);
// A run delivered whole: its record is dropped, then what it set aside.
void Termina(const Diario& ptDiario);
// The record left on disk, if any; nothing when it cannot be read as one.
std::optional<Diario> Lee();
// Removes the record on disk when it is this run's.
void Borra(const Diario& ptDiario);

// The earlier stamps and marks back in one transaction, the run's files
// removed and what it set aside put back; the record is removed once all is done. False when the
// stamps could not be written (the record then stays for the next start).
bool Deshace(const Diario& ptDiario);

// At start: undoes a run that did not finish and tells the user; true when
// there was one. A run still going on in another program is left alone. A
// record this user cannot read is kept and its path told; one that cannot be
// read as a record is set aside under another name, and the user told to
// check the last generation.
bool pm_Deshacer_Pendiente();
// Before a new run: the generation's lock, held until the object goes, after
// undoing a run that did not finish. Nothing, after the message, while
// another run holds it (nothing is touched), when a run that did not finish
// cannot be undone yet (it keeps its record), or when its record was just
// set aside.
std::unique_ptr<kestro::system::LockFile> fm_Libre_Para_Generar();

// Test seam: called with the name of each step a generation reaches
// ("diario", "marcas", "generales", "programa", "xml", "comprimidos",
// "entrega", "entregado").
void Pon_Observador(std::function<void(const char*)> pfObservador);
void Paso(const char* psPaso);

}  // namespace DiarioGeneracion
