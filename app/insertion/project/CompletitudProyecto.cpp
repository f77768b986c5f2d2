/*
 * Decides whether the specific data of the current project count as complete, reading the stored
 * rows and not what a screen shows. Calcula_OKDA picks the rule by subtype, Lee_Filas fetches the
 * few columns it needs, and Socios_Completos and Estado_De_Empresas judge the values without
 * touching the database. The project is identified by global variables, which must be set before
 * the call. A read that fails ends as false, the same answer as incomplete data.
 */
#include "app/insertion/project/CompletitudProyecto.h"

#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"

using kestro::Value;

namespace {

constexpr double kMinimoSocios = 6000;

double Importe(const Value& v) {
    // Null, empty, blank or unconvertible payments count as 0, so one unusable value lowers the
    // total instead of stopping the calculation.
    if (v.isNull() || v.isEmpty()) return 0;
    if (v.type() == kestro::ValueType::Text && v.toText().trimmed().isEmpty()) return 0;
    try {
        return v.toDouble();
    } catch (const kestro::ValueError&) {
        return 0;
    }
}

using listas::Bandera_Celda;

std::vector<Value> Clave() {
    // The order of these four values is that of the placeholders in Regla_Proyecto and in the
    // clause of Calcula_OKDA.
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId))};
}

// The rows of a query over the current project, column by column; false when
// the database or the query fails (reported by the data-access class).
bool Lee_Filas(const QString& psSql, const QStringList& psColumnas,
               std::vector<std::vector<Value>>* pvFilas) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    RecordsetPtr rs;
    const bool leido = datos.RsADO(rs, conexion, psSql, Clave());
    if (leido) {
        for (; !rs->eof(); rs->moveNext()) {
            std::vector<Value> fila;
            for (const QString& c : psColumnas) fila.push_back(rs->value(c));
            pvFilas->push_back(std::move(fila));
        }
        rs->close();
    }
    // A query without rows still gives true, which lets the caller tell an empty list from a
    // failed read.
    return leido;
}

// A project without a stored row counts as incomplete.
bool Regla_Proyecto() {
    std::vector<std::vector<Value>> filas;
    if (!Lee_Filas(QStringLiteral("SELECT BSLA_OKPR FROM TBBSILPR_J WHERE BSLA_NIF=? AND "
                                  "BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND BSLA_IDPRO=?"),
                   {QStringLiteral("BSLA_OKPR")}, &filas) ||
        filas.empty())
        return false;
    return Bandera_Celda(filas.front().front());
}

}  // namespace

bool Socios_Completos(const std::vector<Socio_Completitud>& pvSocios) {
    if (pvSocios.empty()) return false;
    double total = 0;
    for (const Socio_Completitud& s : pvSocios) {
        // One incomplete partner decides the result, whatever the payments add up to.
        if (!s.completo) return false;
        total += Importe(s.desembolso);
    }
    // Two complete partners paying 3000 each reach the minimum exactly and pass; 3000 and 2999 do
    // not.
    return total >= kMinimoSocios;
}

Estado_Empresas Estado_De_Empresas(const std::vector<bool>& pvCompletas) {
    if (pvCompletas.empty()) return Estado_Empresas::Ninguna;
    for (bool completa : pvCompletas)
        if (!completa) return Estado_Empresas::Incompleta;
    return Estado_Empresas::Completas;
}

bool Calcula_OKDA() {
    const QString clave =
        QStringLiteral(" WHERE BSLANIF=? AND BSLADIS=? AND BSLASUB=? AND BSLAIDP=?");
    if (vgsAccSubtipo == QLatin1String("ES")) {
        std::vector<std::vector<Value>> filas;
        if (!Lee_Filas("SELECT BSLAOKSO, BSLADESE FROM TBBSLASO_J" + clave + " ORDER BY BSLAIDS",
                       {QStringLiteral("BSLAOKSO"), QStringLiteral("BSLADESE")}, &filas))
            return false;
        std::vector<Socio_Completitud> socios;
        for (const auto& f : filas) socios.push_back({Bandera_Celda(f[0]), f[1]});
        return Socios_Completos(socios);
    }
    if (vgsAccSubtipo == QLatin1String("AC")) {
        std::vector<std::vector<Value>> filas;
        if (!Lee_Filas("SELECT BSLAOKRE FROM TBBSLARE" + clave + " ORDER BY BSLAIDE",
                       {QStringLiteral("BSLAOKRE")}, &filas))
            return false;
        std::vector<bool> completas;
        for (const auto& f : filas) completas.push_back(Bandera_Celda(f[0]));
        // A failed read has already returned above, so "no company" here means that the query
        // worked and found none.
        switch (Estado_De_Empresas(completas)) {
            case Estado_Empresas::Ninguna:
                Muestra_Mensaje(Texto(8088), TI_Informacion);
                return false;
            case Estado_Empresas::Incompleta:
                Muestra_Mensaje(Texto(8089), TI_Informacion);
                return false;
            case Estado_Empresas::Completas:
                break;
        }
    }
    // "ES" has returned before this point, and "AC" arrives only with all its companies complete.
    return Regla_Proyecto();
}
