/*
 * Builds and runs the SQL on single expense rows for two tables whose columns differ in name but
 * not in role, and folds the insurance lines into the project's expenses flag. A Tabla_Gasto
 * supplies the column names, while the values are bound to question marks, so each condition must
 * be paired with the key function that lists its values in the same order. The project part of
 * every key is read from the shared globals at the moment of the call. Small parsers and range
 * checks for amounts, dates and identifiers stand beside the statements.
 */
#include "app/insertion/expenses/GastosFactura.h"

#include <QDate>

#include "app/insertion/expenses/ControlesGasto.h"
#include "app/insertion/project/ImportesProyecto.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"

using kestro::Value;

// The initialisers are positional and must follow the member order of Tabla_Gasto; two names
// swapped would still compile and would send a value to the wrong column.
const Tabla_Gasto kTablaFacturas = {"TBBSILGC_J", "BSLA_NIF",     "BSLA_DISCRIMI", "BSLA_SUBTIPO",
                                    "BSLA_IDPRO", "BSLA_IDGASTO", "BSLA_TIPO",     "BSLA_OKDA",
                                    "BSLA_OKDE",  "BSLA_OK"};
const Tabla_Gasto kTablaSeguros = {"TBBSLASE_J", "BSLANIF",  "BSLADIS",  "BSLASUB",  "BSLAIDP",
                                   "BSLAIDG",    "BSLATIPO", "BSLAOKDA", "BSLAOKDE", "BSLAOK"};

namespace {

QString L(const char* psTexto) { return QString::fromLatin1(psTexto); }

// Four markers in the order Nif, Dis, Sub, Idp, which is the order of Clave_Proyecto; change both
// together.
QString Condicion_Proyecto(const Tabla_Gasto& t) {
    return " WHERE " + L(t.Nif) + "=? AND " + L(t.Dis) + "=? AND " + L(t.Sub) + "=? AND " +
           L(t.Idp) + "=?";
}

std::vector<Value> Clave_Proyecto() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId))};
}

}  // namespace

QString Condicion_Gasto(const Tabla_Gasto& pcTabla) {
    return Condicion_Proyecto(pcTabla) + " AND " + L(pcTabla.Idg) + "=?";
}

std::vector<Value> Clave_Gasto(int16_t piId) {
    std::vector<Value> clave = Clave_Proyecto();
    // The identifier goes last, to match the marker that Condicion_Gasto appends after the project
    // key.
    clave.push_back(Value(int32_t(piId)));
    return clave;
}

// With an amount of 100, an imputed 100 is accepted, while 0 and 100.01 are refused.
bool Importe_Correcto(double pdImputado, double pdImporte) {
    return pdImputado != 0 && pdImputado <= pdImporte;
}

double Importe_De(const Value& pvValor) {
    if (pvValor.isNull() || pvValor.isEmpty()) return 0;
    if (pvValor.type() == kestro::ValueType::Text) return Lee_Importe(pvValor.toText());
    // A value that cannot be converted counts as 0, like Null, so one odd row does not break off a
    // sum.
    try {
        return pvValor.toDouble();
    } catch (const std::exception&) {
        return 0;
    }
}

int Ventana_Fecha(const QString& psFecha) {
    if (psFecha.isEmpty()) return 0;
    QDate fecha;
    if (!kestro::regional::readDate(psFecha, &fecha)) return 8049;
    // Year, month and day at fixed width sort as text in date order, so plain string comparison is
    // enough: 20060430 is still inside and 20060501 gives 8118.
    const QString dia = fecha.toString(QStringLiteral("yyyyMMdd"));
    if (dia < QLatin1String("20050301")) return 8117;
    if (dia > QLatin1String("20060430")) return 8118;
    return 0;
}

std::optional<int16_t> Lee_Id(const QString& psTexto) {
    const QString texto = psTexto.trimmed();
    // Five characters are enough for 32767, and the limit keeps toInt far from overflow. "00012"
    // gives 12, but "000012" is refused for its length.
    if (texto.isEmpty() || texto.size() > 5) return std::nullopt;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int id = texto.toInt();
    // 40000 passes the length and digit tests and is stopped here, before the cast to 16 bits
    // could change its value.
    if (id < 1 || id > 32767) return std::nullopt;
    return int16_t(id);
}

void Copia_Estado_Datos(const Tabla_Gasto& pcTabla, int16_t piId) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    // Stays empty when the row is missing or the read fails, which is kept apart from a stored
    // false; only a value really read is written back.
    std::optional<bool> okda;
    RecordsetPtr rs;
    if (datos.RsADO(
            rs, conexion,
            "SELECT " + L(pcTabla.OkDa) + " FROM " + L(pcTabla.Tabla) + Condicion_Gasto(pcTabla),
            Clave_Gasto(piId))) {
        try {
            if (!rs->eof()) okda = Verdadero(rs->value(0));
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
        }
        rs->close();
    }
    // Closed first because Escribe_Estado opens its own connection.
    conexion.Cierra();
    if (okda) Escribe_Estado(pcTabla, piId, *okda, *okda);
}

void Escribe_Estado(const Tabla_Gasto& pcTabla, int16_t piId, bool pbImportes, bool pbCompleto) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    // The two flags come before the key because the SET markers precede those of the WHERE.
    std::vector<Value> parametros = {Value(pbImportes), Value(pbCompleto)};
    for (const Value& v : Clave_Gasto(piId)) parametros.push_back(v);
    RecordsetPtr rs;
    datos.RsADO(rs, conexion,
                "UPDATE " + L(pcTabla.Tabla) + " SET " + L(pcTabla.OkDe) + "=?, " + L(pcTabla.Ok) +
                    "=?" + Condicion_Gasto(pcTabla),
                parametros);
}

bool Borra_Gasto(const Tabla_Gasto& pcTabla, int16_t piId) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    RecordsetPtr rs;
    // A failed statement is reported; the row then stays listed.
    datos.RsADO(rs, conexion, "DELETE * FROM " + L(pcTabla.Tabla) + Condicion_Gasto(pcTabla),
                Clave_Gasto(piId));
    return true;
}

// Works in three steps: sum the type 5 lines and note whether each is complete, read the flags of
// the other kinds, then store the combined flag. Each later step depends on the first having read
// the lines to the end.
std::optional<double> Actualiza_Resumen_Seguros() {
    clsAcDat& datos = Acceso_Datos();
    const Tabla_Gasto& t = kTablaSeguros;
    std::optional<double> total;
    // Starts true, so a project without insurance lines gets a total of 0 and is not held back by
    // them.
    bool lineas = true;
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return std::nullopt;
    RecordsetPtr rs;
    if (datos.RsADO(
            rs, conexion,
            "SELECT BSLAIIM, BSLAOK FROM TBBSLASE_J" + Condicion_Proyecto(t) + " AND BSLATIPO=5",
            Clave_Proyecto())) {
        try {
            double suma = 0;
            for (; !rs->eof(); rs->moveNext()) {
                suma += Importe_De(rs->value(0));
                if (!Verdadero(rs->value(1))) lineas = false;
            }
            // Set only after the loop has ended; a provider error halfway leaves total empty and
            // the partial sum is dropped.
            total = suma;
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
        }
        rs->close();
    }
    // Stays false when the project row is missing or cannot be read, which makes the stored flag
    // false as well.
    bool clases = false;
    if (total && datos.RsADO(rs, conexion,
                             QStringLiteral("SELECT BSLA_OKPI, BSLA_OKGE, BSLA_OKGM, BSLA_OKPD "
                                            "FROM TBBSILPR_J WHERE BSLA_NIF=? AND "
                                            "BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND BSLA_IDPRO=?"),
                             Clave_Proyecto())) {
        try {
            if (!rs->eof())
                clases = Verdadero(rs->value(0)) && Verdadero(rs->value(1)) &&
                         Verdadero(rs->value(2)) && Verdadero(rs->value(3));
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
        }
        rs->close();
    }
    if (!total) {
        return std::nullopt;
    }
    // One incomplete line is enough to turn the flag off, even with the four other flags set.
    const bool okdg = clases && lineas;
    datos.RsADO(rs, conexion,
                QStringLiteral("UPDATE TBBSILPR_J SET BSLA_OKDG=? WHERE BSLA_NIF=? AND "
                               "BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND BSLA_IDPRO=?"),
                {Value(okdg), Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                 Value(int32_t(vgiAccId))});
    conexion.Cierra();
    vgbOKDG = okdg;
    // Comes last, once BSLA_OKDG and vgbOKDG have been given the new flag.
    Actualiza_Justificacion(QStringLiteral("DE"));
    return total;
}
