// Copying an entity's reference rows from one general-data file into another.

#include <functional>

#include "lib/entitydata/Marco.h"
#include "lib/entitydata/clsDG05.h"

using kestro::Value;
using ombrica::Marco;
using ombrica::vacio;

namespace {

// Source values that are null or do not convert leave the field empty.
QString texto(const RecordsetPtr& rs, const char* columna) {
    try {
        // Each column is read under its own try, so one unreadable value empties one field and the
        // rest of the row is still copied.
        return rs->value(QString::fromLatin1(columna)).toText();
    } catch (...) {
        return QString();
    }
}

// Gives 0 for a null or a value that does not convert. Inserta_Cuentas_Bancarias uses this result
// as a row key, so there 0 acts as an ordinary account number.
std::int32_t largo(const RecordsetPtr& rs, const char* columna) {
    try {
        const Value valor = rs->value(QString::fromLatin1(columna));
        return valor.isNull() ? 0 : valor.toLong();
    } catch (...) {
        return 0;
    }
}

bool booleano(const RecordsetPtr& rs, const char* columna) {
    try {
        // A null is answered before the conversion is tried, so a missing flag reads the same as a
        // false one.
        const Value valor = rs->value(QString::fromLatin1(columna));
        return valor.isNull() ? false : valor.toBoolean();
    } catch (...) {
        return false;
    }
}

// A column the destination cannot take is left as it was; the others are still set.
void pon(const RecordsetPtr& rs, const char* columna, const Value& valor) {
    try {
        rs->setValue(QString::fromLatin1(columna), valor);
    } catch (...) {
    }
}

// Describes the copy of one table: how to query and read the origin, and how to find and fill the
// destination row. Each Inserta_ method builds one and hands it to copia, which does the
// connecting, looping and storing. Fila must own its values, because the origin is closed before
// any row is written.
template <typename Fila>
struct Miembro {
    QString fuente;
    // Bound by position, one value per question mark in fuente and in the same order.
    std::vector<Value> parametrosFuente;
    std::function<Fila(const RecordsetPtr&)> lee;
    // Must hold exactly three question marks in the order NIF, discriminator, row key, since copia
    // binds them that way for every table.
    QString busqueda;  // the destination's rows of the entity with one row key
    std::function<Value(const Fila&)> clave;
    // Only sets fields. copia has already added or found the row and calls update afterwards, so
    // this must not do either.
    std::function<void(const RecordsetPtr&, const Fila&)> escribe;
};

// Reads every matching origin row, closes the origin, then adds or overwrites
// each row in the destination by its key. Only one file is open at a time; a
// failing step is skipped, and nothing leaves the call.
template <typename Fila>
void copia(std::unique_ptr<clsAdo05>& ranura, const Miembro<Fila>& m, const QString& nif,
           const QString& discriminante, const QString& origen, const QString& destino,
           const QString& contrasena) {
    Marco marco(ranura);
    marco.cierraAlFinal = false;
    try {
        if (!marco.conecta(origen, contrasena)) return;
        std::vector<Fila> filas;
        // Stays false when the origin query does not open or finds no rows; the destination is
        // then never opened. An exception halfway through the reading goes to the outer catch, so
        // a partly read list is never written.
        bool completa = false;
        if (marco.abre(m.fuente, m.parametrosFuente)) {
            if (!vacio(marco.rs)) {
                for (marco.rs->moveFirst(); !marco.rs->eof(); marco.rs->moveNext())
                    filas.push_back(m.lee(marco.rs));
                completa = true;
            }
            marco.rs->close();
        }
        marco.rs.reset();
        // The same marco serves both files in turn, so the recordset is closed and released and
        // the origin disconnected before the destination is connected.
        marco.ado().DesConectaADO(marco.con);
        if (!completa) return;

        if (!marco.conecta(destino, contrasena)) return;
        // Rows are written in reading order, each with its own search. If two origin rows share a
        // key, the second search finds what the first stored and overwrites it, so the last one
        // read wins.
        for (const Fila& fila : filas) {
            if (!marco.abre(m.busqueda, {Value(nif), Value(discriminante), m.clave(fila)}))
                continue;
            // This inner try confines a refused row to itself; without it the outer catch would
            // end the loop and lose the rows that follow.
            try {
                // With no match a new row is started; otherwise the fields are set on the row the
                // search found.
                if (vacio(marco.rs)) marco.rs->addNew();
                m.escribe(marco.rs, fila);
                // Stores whatever columns pon managed to set. A refusal of the row as a whole
                // throws here and the pending edit is dropped.
                marco.rs->update();
            } catch (...) {
                // The table refused the row: it is not written.
                if (marco.rs->isOpen() && marco.rs->editPending()) marco.rs->cancelUpdate();
            }
            marco.rs->close();
        }
        marco.rs.reset();
        marco.ado().DesConectaADO(marco.con);
    } catch (...) {
    }
}

// The two parameters of the origin queries that filter by NIF and discriminator, in that order.
std::vector<Value> entidad(const QString& nif, const QString& discriminante) {
    return {Value(nif), Value(discriminante)};
}

}  // namespace

// The legal form arguments are ignored: the form written comes from each origin row's RFREFJ.
void clsDG05::Inserta_Representantes(const QString& psNIF, const QString& psDiscriminante,
                                     const QString& psOrigen, const QString& psDestino,
                                     const QString& psContrasena, const QString&, const QString&) {
    Miembro<T_clsREPR> m;
    m.fuente = QStringLiteral(
        "SELECT RFREFJ, RFRENIF, RFREDISCRI, RFREDNI, RFRELETRA, RFRENOMBRE, RFRETIRE FROM "
        "TBBSRFRE WHERE RFRENIF = ? AND RFREDISCRI = ?");
    m.parametrosFuente = entidad(psNIF, psDiscriminante);
    m.lee = [](const RecordsetPtr& rs) {
        // The values are placed by position, so their order must follow the field order of
        // T_clsREPR, not that of the SELECT.
        return T_clsREPR{texto(rs, "RFREFJ"),  texto(rs, "RFRENIF"),   texto(rs, "RFREDISCRI"),
                         texto(rs, "RFREDNI"), texto(rs, "RFRELETRA"), texto(rs, "RFRENOMBRE"),
                         texto(rs, "RFRETIRE")};
    };
    m.busqueda = QStringLiteral(
        "SELECT * FROM TBBSREPR WHERE REPRNIF = ? AND REPRDISCRI = ? AND REPRDNI = ?");
    // The letter and the name are not part of the key: a representative with the same REPRDNI is
    // overwritten even if those differ.
    m.clave = [](const T_clsREPR& f) { return Value(f.REPRDNI); };
    m.escribe = [](const RecordsetPtr& rs, const T_clsREPR& f) {
        pon(rs, "REPRFJ", Value(f.REPRFJ));
        pon(rs, "REPRNIF", Value(f.REPRNIF));
        pon(rs, "REPRDISCRI", Value(f.REPRDISCRI));
        pon(rs, "REPRDNI", Value(f.REPRDNI));
        pon(rs, "REPRLETRA", Value(f.REPRLETRA));
        pon(rs, "REPRNOMBRE", Value(f.REPRNOMBRE));
        // An empty type of representation keeps the one already stored.
        if (!f.REPRTIRE.isEmpty()) pon(rs, "REPRTIRE", Value(f.REPRTIRE));
    };
    copia(vmoAdo_, m, psNIF, psDiscriminante, psOrigen, psDestino, psContrasena);
}

void clsDG05::Inserta_CNAE(const QString& psNIF, const QString& psDiscriminante,
                           const QString& psOrigen, const QString& psDestino,
                           const QString& psContrasena, const QString&, const QString&) {
    Miembro<T_clsCNAE> m;
    m.fuente = QStringLiteral(
        "SELECT RFCNFJ, RFCNNIF, RFCNDISCRI, RFCNCOD, RFCNDESC, RFCNREEF FROM TBBSRFCN WHERE "
        "RFCNNIF = ? AND RFCNDISCRI = ?");
    m.parametrosFuente = entidad(psNIF, psDiscriminante);
    m.lee = [](const RecordsetPtr& rs) {
        return T_clsCNAE{texto(rs, "RFCNFJ"),  texto(rs, "RFCNNIF"),  texto(rs, "RFCNDISCRI"),
                         texto(rs, "RFCNCOD"), texto(rs, "RFCNDESC"), booleano(rs, "RFCNREEF")};
    };
    m.busqueda = QStringLiteral(
        "SELECT * FROM TBBSCNAE WHERE CNAENIF = ? AND CNAEDISCRI = ? AND CNAECOD = ?");
    // An activity already stored under the same code gets its description and flag replaced; one
    // with another code is added beside it.
    m.clave = [](const T_clsCNAE& f) { return Value(f.CNAECOD); };
    m.escribe = [](const RecordsetPtr& rs, const T_clsCNAE& f) {
        pon(rs, "CNAEFJ", Value(f.CNAEFJ));
        pon(rs, "CNAENIF", Value(f.CNAENIF));
        pon(rs, "CNAEDISCRI", Value(f.CNAEDISCRI));
        pon(rs, "CNAECOD", Value(f.CNAECOD));
        pon(rs, "CNAEDESC", Value(f.CNAEDESC));
        pon(rs, "CNAEREEF", Value(f.CNAEREEF));
    };
    copia(vmoAdo_, m, psNIF, psDiscriminante, psOrigen, psDestino, psContrasena);
}

void clsDG05::Inserta_Cuentas_Bancarias(const QString& psNIF, const QString& psDiscriminante,
                                        const QString& psOrigen, const QString& psDestino,
                                        const QString& psContrasena, const QString&,
                                        const QString&) {
    Miembro<T_clsCUBA> m;
    m.fuente = QStringLiteral(
        "SELECT RFCBFJ, RFCBNIF, RFCBDISCRI, RFCBNCU, RFCBCEF, RFCBCS, RFCBDIGC, RFCBNCB FROM "
        "TBBSRFCB WHERE RFCBNIF = ? AND RFCBDISCRI = ?");
    m.parametrosFuente = entidad(psNIF, psDiscriminante);
    m.lee = [](const RecordsetPtr& rs) {
        // A copied account is always one to charge and active.
        return T_clsCUBA{texto(rs, "RFCBFJ"),
                         texto(rs, "RFCBNIF"),
                         texto(rs, "RFCBDISCRI"),
                         largo(rs, "RFCBNCU"),
                         texto(rs, "RFCBCEF"),
                         texto(rs, "RFCBCS"),
                         texto(rs, "RFCBDIGC"),
                         texto(rs, "RFCBNCB"),
                         true,
                         true};
    };
    m.busqueda = QStringLiteral(
        "SELECT * FROM TBBSCUBA WHERE CUBANIF = ? AND CUBADISCRI = ? AND CUBANCU = ?");
    // Accounts whose number is null or unreadable all get key 0. Two of them in the origin
    // therefore end as a single destination row, holding the data of the second.
    m.clave = [](const T_clsCUBA& f) { return Value(f.CUBANCU); };
    m.escribe = [](const RecordsetPtr& rs, const T_clsCUBA& f) {
        pon(rs, "CUBAFJ", Value(f.CUBAFJ));
        pon(rs, "CUBANIF", Value(f.CUBANIF));
        pon(rs, "CUBADISCRI", Value(f.CUBADISCRI));
        pon(rs, "CUBANCU", Value(f.CUBANCU));
        pon(rs, "CUBACEF", Value(f.CUBACEF));
        pon(rs, "CUBACS", Value(f.CUBACS));
        pon(rs, "CUBADIGC", Value(f.CUBADIGC));
        pon(rs, "CUBANCB", Value(f.CUBANCB));
        // These two are also set when the account already exists, so a destination row marked
        // inactive becomes active again after the copy.
        pon(rs, "CUBACGAS", Value(f.CUBACGAS));
        pon(rs, "CUBAACT", Value(f.CUBAACT));
    };
    copia(vmoAdo_, m, psNIF, psDiscriminante, psOrigen, psDestino, psContrasena);
}

void clsDG05::Inserta_Documentacion(const QString& psNIF, const QString& psDiscriminante,
                                    const QString& psOrigen, const QString& psDestino,
                                    const QString& psContrasena, const QString& psFJ,
                                    const QString& psFJE) {
    Miembro<T_clsDO> m;
    // The documents of the legal form that have no second code, and those of
    // the exact pair of codes, each once.
    std::vector<Value> p{Value(psNIF), Value(psDiscriminante)};
    // The condition text and the parameter list are built together: each question mark added needs
    // its value pushed at the same point. An empty psFJ needs IS NULL, because an equality never
    // matches a null column.
    QString primera = QStringLiteral("FJE IS NULL AND ");
    if (psFJ.isEmpty()) {
        primera += QStringLiteral("FJ IS NULL");
    } else {
        primera += QStringLiteral("FJ = ?");
        p.emplace_back(psFJ);
    }
    // The second SELECT has its own question marks, so NIF and discriminator are bound again. With
    // psFJ "A" and psFJE "B" the list is NIF, discriminator, A, NIF, discriminator, A, B: seven
    // values for seven marks. With psFJE empty the last one goes, along with its mark.
    p.emplace_back(psNIF);
    p.emplace_back(psDiscriminante);
    p.emplace_back(psFJ);
    QString segunda = QStringLiteral("FJ = ? AND ");
    if (psFJE.isEmpty()) {
        segunda += QStringLiteral("FJE IS NULL");
    } else {
        segunda += QStringLiteral("FJE = ?");
        p.emplace_back(psFJE);
    }
    // CONDOCU is filtered by legal form only; NIF and discriminator are added as constant columns
    // so that lee can read them like the others. UNION drops equal rows: a document listed for "A"
    // alone and for "A" with "B" comes out once, as FJE is not selected.
    m.fuente = "SELECT FJ, ? AS NIF, ? AS DISCRI, ID_DOCU FROM CONDOCU WHERE " + primera +
               " UNION SELECT FJ, ? AS NIF, ? AS DISCRI, ID_DOCU FROM CONDOCU WHERE " + segunda;
    m.parametrosFuente = std::move(p);
    m.lee = [](const RecordsetPtr& rs) {
        return T_clsDO{texto(rs, "FJ"), texto(rs, "NIF"), texto(rs, "DISCRI"), texto(rs, "ID_DOCU"),
                       false};
    };
    m.busqueda = QStringLiteral(
        "SELECT * FROM TBBSDOCU WHERE DOCUNIF = ? AND DOCUDISCRI = ? AND DOCUCODDOC = ?");
    // The legal form is not in the key, so a document already stored for the entity under another
    // form is reused and its DOCUFJ changed.
    m.clave = [](const T_clsDO& f) { return Value(f.DOCUCODDOC); };
    // Whether a document was handed in is the destination's own: never set.
    m.escribe = [](const RecordsetPtr& rs, const T_clsDO& f) {
        pon(rs, "DOCUFJ", Value(f.DOCUFJ));
        pon(rs, "DOCUNIF", Value(f.DOCUNIF));
        pon(rs, "DOCUDISCRI", Value(f.DOCUDISCRI));
        pon(rs, "DOCUCODDOC", Value(f.DOCUCODDOC));
    };
    copia(vmoAdo_, m, psNIF, psDiscriminante, psOrigen, psDestino, psContrasena);
}
