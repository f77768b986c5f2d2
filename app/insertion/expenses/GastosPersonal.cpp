/*
 * Computes and checks the monthly lines of a staff expense and keeps the stored lines and their
 * parent row in step. Lines live in TBBSILP2 and the parent in TBBSILGC_J, and both are reached
 * with the same five key values. The agreed yearly hours give a monthly base, the pay divided by
 * that base gives an hourly cost, and the hours times that cost give the imputed amount.
 * Calcula_Linea does this on the texts of one line, while Recalcula_Importes_Hora does it on the
 * stored rows. Statements that must succeed together run inside one transaction.
 */
#include "app/insertion/expenses/GastosPersonal.h"

#include <cmath>
#include <optional>
#include <vector>

#include "app/insertion/expenses/ControlesGasto.h"
#include "app/insertion/project/ImportesProyecto.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Connection.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "platform/provider/Transaction.h"

using kestro::Value;

namespace {

// Same order of markers as kClavePersonal under other column names, so Clave serves both; its last
// value is the expense the lines belong to, not a line's own identifier.
const QString kClaveLineas =
    QStringLiteral(" WHERE BSLANIFD=? AND BSLADISD=? AND BSLASUBD=? AND BSLAIDPD=? AND BSLAIDGD=?");
const QString kClavePersonal = QStringLiteral(
    " WHERE BSLA_NIF=? AND BSLA_DISCRIMI=? AND BSLA_SUBTIPO=? AND BSLA_IDPRO=? AND "
    "BSLA_IDGASTO=?");

std::vector<Value> Clave(int16_t piIdGasto) {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId)),
            Value(int32_t(piIdGasto))};
}

// Begins pcTransaccion on the connection; false when it cannot be (reported).
bool Inicia(clsAcDat& datos, const ConnectionPtr& pcConexion,
            std::optional<kestro::data::Transaction>& pcTransaccion) {
    try {
        // Built in place inside the caller's optional, so the transaction lives as long as the
        // caller's scope and not just this call.
        pcTransaccion.emplace(pcConexion);
        return true;
    } catch (const kestro::data::ProviderError& e) {
        datos.ReportaError(e);
        return false;
    }
}

// Commits; false (reported, the work undone) when it cannot.
bool Confirma(clsAcDat& datos, std::optional<kestro::data::Transaction>& t) {
    try {
        t->commit();
        return true;
    } catch (const kestro::data::ProviderError& e) {
        datos.ReportaError(e);
        return false;
    }
}

// Accepts the ASCII digits alone, so signs, blanks and separators are refused, and an empty text
// is no number.
bool Solo_Digitos(const QString& psTexto) {
    if (psTexto.isEmpty()) return false;
    for (QChar c : psTexto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

double Redondea_2(double pdValor) {
    double escalado = 0;
    // The scaled value passes through its text form, so the rounding works on the number as
    // formatted and not on the raw binary product. std::round then takes halves away from zero:
    // 12.5 becomes 13, which gives 0.13.
    kestro::regional::parseNumber(kestro::regional::formatDouble(pdValor * 100), &escalado);
    return std::round(escalado) / 100;
}

// Monthly hours from the yearly ones: "1720" gives 1720 / 12 = 143.33. A result of 0 means there
// is no base, and callers must test for it before dividing.
double Base_Horas(const QString& psHorasConvenio) {
    const QString texto = Quita_Puntos(psHorasConvenio).trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) return 0;
    // The whole part, as the field holds digits only.
    const double horas = std::trunc(Lee_Importe(texto));
    return Redondea_2(horas / 12);
}

// Recomputes the derived texts of a line in place. With pbAbc the three pay parts are summed and
// divided by the monthly base: 1000, 200 and 233,30 make 1433.30, and over 143.33 that is 10 an
// hour. Without it, Rem and Coste are left as they stand and only the imputed amount is worked
// out.
void Calcula_Linea(Linea_Personal& pcLinea, bool pbAbc, const QString& psHorasConvenio) {
    if (pbAbc) {
        const double rem = Lee_Importe(pcLinea.A) + Lee_Importe(pcLinea.B) + Lee_Importe(pcLinea.C);
        pcLinea.Rem = Escribe_Importe(rem, true);
        const double base = Base_Horas(psHorasConvenio);
        // Without agreed hours the cost becomes 0 and no division takes place.
        const double coste = base != 0 ? Redondea_2(rem / base) : 0;
        pcLinea.Coste = Escribe_Importe(coste, true);
    }
    // Read back from the Coste text, so the amount follows the cost as the line shows it. If
    // either factor is empty the old result is cleared, so that it does not outlive its inputs.
    if (!pcLinea.Horas.isEmpty() && !pcLinea.Coste.isEmpty())
        pcLinea.Imputado =
            Escribe_Importe(Lee_Importe(pcLinea.Horas) * Lee_Importe(pcLinea.Coste), true);
    else
        pcLinea.Imputado.clear();
}

// Years of one or two digits are completed around 30: "05" gives 2005, "29" gives 2029 and "30"
// gives 1930. Longer ones are taken as written, and -1 marks a text that is not all digits.
int Lee_Ano(const QString& psAno) {
    const QString ano = psAno.trimmed();
    if (!Solo_Digitos(ano)) return -1;
    const int valor = ano.toInt();
    if (ano.size() <= 2) return valor < 30 ? 2000 + valor : 1900 + valor;
    return valor;
}

// Returns the first failure with the field it belongs to, or a default Fallo_Linea when the line
// passes. The line is not only read: a missing year may be filled in.
Fallo_Linea Valida_Linea(Linea_Personal& l) {
    if (l.Ano.isEmpty()) {
        // The months are compared as text. "03" to "12" sort after "02" and take 2005 as their
        // year, while "01" and "02" make the year compulsory.
        if (l.Mes.isEmpty() || l.Mes <= QLatin1String("02")) return {8003, Campo_Linea::Ano};
        l.Ano = QStringLiteral("2005");
    }
    if (l.Mes.isEmpty()) return {8003, Campo_Linea::Mes};
    const int ano = Lee_Ano(l.Ano);
    if (ano < 0) return {8049, Campo_Linea::Ano};
    bool esMes = false;
    const int mes = l.Mes.toInt(&esMes);
    // The first day of the month as one number: April 2006 is 20060401 and passes, May is 20060501
    // and fails. The separate month test is needed because month 13 of 2005 would give 20051301,
    // which lies between the two limits.
    const int dia = ano * 10000 + mes * 100 + 1;
    if (!esMes || mes < 1 || mes > 12 || dia < 20050301 || dia > 20060430)
        return {657, Campo_Linea::Mes};
    // The order here is the order in which empty fields are reported. Imputado is not listed,
    // since Calcula_Linea derives it from two fields that are.
    const std::pair<const QString*, Campo_Linea> obligados[] = {
        {&l.Horas, Campo_Linea::Horas}, {&l.A, Campo_Linea::A},     {&l.B, Campo_Linea::B},
        {&l.C, Campo_Linea::C},         {&l.Rem, Campo_Linea::Rem}, {&l.Coste, Campo_Linea::Coste}};
    for (const auto& [texto, campo] : obligados)
        if (texto->isEmpty()) return {8003, campo};
    if (Quita_Puntos(l.Horas) == QLatin1String("0")) return {8073, Campo_Linea::Horas};
    // A single part may be 0; it is the sum that may not, and the failure is placed on the first
    // of the three.
    if (Lee_Importe(l.A) + Lee_Importe(l.B) + Lee_Importe(l.C) == 0) return {8074, Campo_Linea::A};
    if (Quita_Puntos(l.Coste) == QLatin1String("0")) return {8073, Campo_Linea::Coste};
    return {};
}

// Sums the lines, derives the two flags and writes all five values to the parent row. It reads the
// stored lines, so a change to them must be saved before this is called.
Totales_Personal Actualiza_Totales_Personal(int16_t piIdGasto) {
    Totales_Personal t;
    clsAcDat& datos = Acceso_Datos();
    if (Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma); conexion) {
        RecordsetPtr rs;
        if (datos.RsADO(rs, conexion,
                        QStringLiteral("SELECT SUM(BSLADREM) AS TOT1, SUM(BSLADHOR) AS TOT2, "
                                       "SUM(BSLADIMP) AS TOT3 FROM TBBSILP2") +
                            kClaveLineas,
                        Clave(piIdGasto))) {
            try {
                if (!rs->eof()) {
                    t.Retribucion = Numero(rs->value(QStringLiteral("TOT1")));
                    t.Horas = Numero(rs->value(QStringLiteral("TOT2")));
                    t.Imputado = Numero(rs->value(QStringLiteral("TOT3")));
                }
            } catch (const kestro::data::ProviderError& e) {
                datos.ReportaError(e);
                // Discards sums read before the error, so the totals are not left half filled.
                t = {};
            }
            rs->close();
        }
        // All three sums must differ from 0; an expense with pay and hours but nothing imputed
        // does not count as having its lines.
        t.Lineas = t.Retribucion != 0 && t.Horas != 0 && t.Imputado != 0;

        bool datosCompletos = false;
        RecordsetPtr fila;
        if (datos.RsADO(fila, conexion,
                        QStringLiteral("SELECT BSLA_OKDA FROM TBBSILGC_J") + kClavePersonal,
                        Clave(piIdGasto))) {
            try {
                if (!fila->eof()) datosCompletos = Verdadero(fila->value(0));
            } catch (const kestro::data::ProviderError& e) {
                datos.ReportaError(e);
            }
            fila->close();
        }
        // Complete needs both the lines and the stored data flag, which stays false here if the
        // parent row is not found.
        t.Completo = t.Lineas && datosCompletos;

        // Five values in the order of the SET list, then the key; a column added there needs its
        // value at the same place here.
        std::vector<Value> parametros = {Value(t.Retribucion), Value(t.Horas), Value(t.Imputado),
                                         Value(t.Lineas), Value(t.Completo)};
        for (const Value& v : Clave(piIdGasto)) parametros.push_back(v);
        RecordsetPtr cambio;
        datos.RsADO(cambio, conexion,
                    QStringLiteral("UPDATE TBBSILGC_J SET BSLA_RAN=?, BSLA_HOR=?, "
                                   "BSLA_IMPORTEG=?, BSLA_OKDE=?, BSLA_OK=?") +
                        kClavePersonal,
                    parametros);
    }
    return t;
}

// Applies changed agreed hours to the stored lines. With a base of 143.33, a line of 1500 and 20
// hours gets a cost of 10.47 and an amount of 209.40. Only TBBSILP2 is written, so the sums on the
// parent row need Actualiza_Totales_Personal afterwards.
void Recalcula_Importes_Hora(int16_t piIdGasto, const QString& psHorasConvenio) {
    const double base = Base_Horas(psHorasConvenio);
    // Without a base there is nothing to divide by, and the stored costs stay as they are.
    if (base == 0) return;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    struct Linea {
        Value Id;
        double Rem;
        double Horas;
    };
    // The rows are copied out and the recordset closed before the updates begin, so no row is
    // changed while the query is still being walked.
    std::vector<Linea> lineas;
    RecordsetPtr rs;
    bool leidas = false;
    if (datos.RsADO(
            rs, conexion,
            QStringLiteral("SELECT BSLAIDD, BSLADREM, BSLADHOR FROM TBBSILP2") + kClaveLineas,
            Clave(piIdGasto))) {
        try {
            for (; !rs->eof(); rs->moveNext())
                lineas.push_back({rs->value(0), Numero(rs->value(1)), Numero(rs->value(2))});
            // Set only when the loop reaches the end; after a read error the lines gathered so far
            // are not updated.
            leidas = true;
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
        }
        rs->close();
    }
    if (leidas && !lineas.empty()) {
        // One transaction for all the lines, so that they do not end up with costs from two
        // different bases.
        std::optional<kestro::data::Transaction> transaccion;
        bool bien = Inicia(datos, conexion, transaccion);
        for (const Linea& l : lineas) {
            if (!bien) break;
            const double coste = Redondea_2(l.Rem / base);
            // The amount is taken from the rounded cost, so it agrees with the BSLADIMH stored
            // beside it.
            std::vector<Value> parametros = {Value(coste), Value(Redondea_2(l.Horas * coste))};
            for (const Value& v : Clave(piIdGasto)) parametros.push_back(v);
            // The line's own identifier follows the five key values, to match the condition
            // appended after kClaveLineas.
            parametros.push_back(l.Id);
            RecordsetPtr cambio;
            bien = datos.RsADO(cambio, conexion,
                               QStringLiteral("UPDATE TBBSILP2 SET BSLADIMH=?, BSLADIMP=?") +
                                   kClaveLineas + QStringLiteral(" AND BSLAIDD=?"),
                               parametros);
        }
        // Reached with bien false after any failed update, and the transaction is then left
        // uncommitted.
        if (bien) Confirma(datos, transaccion);
    }
}

// Deletes an expense together with its lines, and returns true only after the commit.
bool Borra_Personal(int16_t piIdGasto) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    bool bien = false;
    {
        std::optional<kestro::data::Transaction> transaccion;
        RecordsetPtr rs;
        // The chain stops at the first failure, so the commit is reached only when both deletes
        // went through. The lines go before the parent row they refer to.
        bien =
            Inicia(datos, conexion, transaccion) &&
            datos.RsADO(rs, conexion, QStringLiteral("DELETE * FROM TBBSILP2") + kClaveLineas,
                        Clave(piIdGasto)) &&
            datos.RsADO(rs, conexion, QStringLiteral("DELETE * FROM TBBSILGC_J") + kClavePersonal,
                        Clave(piIdGasto)) &&
            Confirma(datos, transaccion);
    }
    return bien;
}
