/*
 * Works out what the current training action costs and stores it in the programme database and in
 * the general-data index. Amounts flow upward: Recalcula_Amortizaciones writes the imputed
 * amortisation into each row, Lee_Importe_Concepto sums the rows of one kind, Coste_Total limits
 * the management cost, and Graba_Coste_Total and Actualiza_Resumen_Costes store the results. The
 * sums read the stored amortisation and do not compute it, so after a change of hours
 * Recalcula_Amortizaciones must run before Actualiza_Coste_Accion. The action is identified by
 * shared globals, not by parameters.
 */
#include "app/shell/ModFunci/CostesFormacion.h"

#include <QStringList>
#include <array>
#include <cmath>

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"

using formacion::Parametros;
using kestro::Value;

namespace {

// Hours of a working year: the amortisation is imputed by the share of it the action lasts.
constexpr double kHorasAnio = 1600;

// The prefix fits one filter to each cost table, as in LO82NIF or GA81NIF. Its four placeholders
// must keep the order of ValoresAccion, because values are matched to them by position.
QString FiltroAccion(const QString& prefijo) {
    return " WHERE " + prefijo + "NIF=?" + " AND " + prefijo + "DISC=?" + " AND " + prefijo +
           "NEXP=?" + " AND " + prefijo + "IDAC=?";
}

// Reads the globals at each call, so a change of current action takes effect with the next
// statement. The same order serves kFiltroJustificacion and the index filter in Graba_Coste_Total.
Parametros ValoresAccion() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)};
}

const QString kFiltroJustificacion =
    QStringLiteral(" WHERE BSTRNIF=?") + " AND BSTRDIS=?" + " AND BSTRNEXP=?" + " AND BSTRNRO=?";

// The condition on the expense code (invoices) or activity code (own staff).
QString CondicionConcepto(const QString& psTipo, const QString& psConcepto, Parametros* valores) {
    // Without a code there is no condition, and the sum covers every row of that kind for the
    // action.
    if (psConcepto.isEmpty()) return QString();
    if (psTipo == QLatin1String("F")) {
        // Grouped codes become OR terms inside parentheses. Without the parentheses, AND would
        // bind tighter and the later codes would bring in rows of other actions.
        if (psConcepto == QLatin1String("0405"))
            return QStringLiteral(" AND (GA81IDEN='04' OR GA81IDEN='05')");
        if (psConcepto == QLatin1String("020304050607"))
            return QStringLiteral(" AND (GA81IDEN='02' OR GA81IDEN='03'") +
                   " OR GA81IDEN='04' OR GA81IDEN='05' " + " OR GA81IDEN='06' OR GA81IDEN='07')";
        // A single code is bound after the four key values because its placeholder comes last in
        // the statement; "06" is thus the fifth value. The grouped codes are literals and add no
        // value.
        valores->emplace_back(psConcepto);
        return QStringLiteral(" AND GA81IDEN=?");
    }
    if (psConcepto == QLatin1String("01")) return QStringLiteral(" AND (PE82TACT='01')");
    if (psConcepto == QLatin1String("020304"))
        return QStringLiteral(" AND (PE82TACT='02' OR PE82TACT='03' OR PE82TACT='04')");
    valores->emplace_back(psConcepto);
    return QStringLiteral(" AND PE82TACT=?");
}

}  // namespace

// Premises example: 100 hours, an annual 1250 capped at 1200, and 50 used of 200 give 100 x 1200 x
// 50 / (200 x 1600) = 18.75. Equipment with the same hours and amounts gives 100 x 1200 / 1600 =
// 75.
double Amortizacion_Imputada(bool pbLocal, double pdHoras, double pdAnual, double pdMaximo,
                             double pdUsada, double pdTotal) {
    if (pbLocal && pdTotal == 0) return 0;
    const double anual = pdAnual > pdMaximo ? pdMaximo : pdAnual;
    // Cuts rather than rounds, so 123.459 becomes 123.45. The product goes through
    // Redondea_Calculo first because a binary product such as 1.15 * 100 can land just under the
    // whole number, where trunc alone would lose a cent.
    const double m = std::trunc(Redondea_Calculo(anual * 100)) / 100;
    const double valor =
        pbLocal ? pdHoras * m * pdUsada / (pdTotal * kHorasAnio) : pdHoras * m / kHorasAnio;
    return std::round(Redondea_Calculo(valor * 100)) / 100;
}

// The hours are read once and serve both tables. The result tells only whether the database
// opened: a query or row that fails later still ends in true.
bool Recalcula_Amortizaciones() {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return false;
    Value leido;
    // Stays false when the hours cannot be read, are empty or are not a number. Every row reached
    // below is then emptied, so none keeps an amount worked out from earlier hours.
    bool conHoras = false;
    double horas = 0;
    if (formacion::PrimerValor(con.get(),
                               "SELECT BSTRHORA AS HORAS FROM TBBSTRAC_J" + kFiltroJustificacion,
                               ValoresAccion(), &leido) &&
        !formacion::TextoValor(leido).isEmpty()) {
        try {
            horas = leido.toDouble();
            conHoras = true;
        } catch (const kestro::ValueError& e) {
            formacion::Reporta(
                kestro::data::ProviderError(e.number(), kestro::data::errortexts::runtime(e)));
        }
    }
    // Each table is rewritten whatever the other gave.
    for (const bool local : {true, false}) {
        // Table and columns share this prefix, and its first two letters complete the table name:
        // TBBS82LO or TBBS82EQ.
        const QString p = local ? QStringLiteral("LO82") : QStringLiteral("EQ82");
        RecordsetPtr filas;
        if (!formacion::Abre(filas, con.get(), "SELECT * FROM TBBS82" + p.left(2) + FiltroAccion(p),
                             ValoresAccion()))
            continue;
        try {
            QStringList entradas = {p + "ASCO", p + "AAMT"};
            // Appended in this order because the call below takes them as v[2] and v[3], the used
            // and the total surface.
            if (local) entradas << p + "SUSO" << p + "SUTO";
            for (; !filas->eof(); filas->moveNext()) {
                // Reading stops at the first missing input, so a short v marks an incomplete row.
                // The size test in completa has to hold before v is indexed, since v[0] would not
                // exist in a row whose first input is null.
                std::vector<double> v;
                for (const QString& c : entradas) {
                    const Value x = filas->value(c);
                    if (x.isNull() || x.isEmpty()) break;
                    v.push_back(x.toDouble());
                }
                const bool completa = conHoras && v.size() == size_t(entradas.size());
                filas->setValue(p + "AMIM", completa ? Value(Amortizacion_Imputada(
                                                           local, horas, v[0], v[1],
                                                           local ? v[2] : 0, local ? v[3] : 0))
                                                     : Value::null());
                filas->update();
            }
            filas->close();
        } catch (const kestro::data::ProviderError& e) {
            formacion::Reporta(e);
        } catch (const kestro::ValueError& e) {
            formacion::Reporta(
                kestro::data::ProviderError(e.number(), kestro::data::errortexts::runtime(e)));
        }
    }
    return true;
}

// The kind chooses table, summed column and prefix; the key filter and then the code condition are
// appended in the order their values are bound. The amount is set to 0 first, so a caller that
// ignores the result still gets a defined number.
bool Lee_Importe_Concepto(const QString& psTipo, const QString& psConcepto, double* pdImporte) {
    *pdImporte = 0;
    QString sql;
    QString prefijo;
    if (psTipo == QLatin1String("F")) {
        sql = QStringLiteral("SELECT SUM(GA81IMPO) AS SUMA FROM TBBS81GA");
        prefijo = QStringLiteral("GA81");
    } else if (psTipo == QLatin1String("P")) {
        sql = QStringLiteral("SELECT SUM(PE82COIM) AS SUMA FROM TBBS82PE");
        prefijo = QStringLiteral("PE82");
    } else if (psTipo == QLatin1String("L")) {
        sql = QStringLiteral("SELECT SUM(LO82AMIM) AS SUMA FROM TBBS82LO");
        prefijo = QStringLiteral("LO82");
    } else if (psTipo == QLatin1String("E")) {
        sql = QStringLiteral("SELECT SUM(EQ82AMIM) AS SUMA FROM TBBS82EQ");
        prefijo = QStringLiteral("EQ82");
    } else {
        // An unknown kind counts as a successful 0, and no connection is opened.
        return true;
    }
    Parametros valores = ValoresAccion();
    sql += FiltroAccion(prefijo);
    // Premises and equipment rows have no code condition, so psConcepto has no effect for "L" and
    // "E".
    if (psTipo == QLatin1String("F") || psTipo == QLatin1String("P"))
        sql += CondicionConcepto(psTipo, psConcepto, &valores);

    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return false;
    Value suma;
    if (!formacion::PrimerValor(con.get(), sql, valores, &suma)) return false;
    *pdImporte = Redondea_Calculo(formacion::ImporteValor(suma));
    return true;
}

// The 0 of a failed read looks like the 0 of no costs. Actualiza_Coste_Accion calls
// Lee_Importe_Concepto directly because it must tell them apart.
double Importe_Concepto(const QString& psTipo, const QString& psConcepto) {
    double importe = 0;
    Lee_Importe_Concepto(psTipo, psConcepto, &importe);
    return importe;
}

void Actualiza_Resumen_Costes(const QString& psModo) {
    const bool propios = psModo == QLatin1String("C");
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return;
    RecordsetPtr fila;
    if (!formacion::Abre(fila, con.get(), "SELECT * FROM TBBSTRAC_J" + kFiltroJustificacion,
                         ValoresAccion()))
        return;
    try {
        // With no justification row, or a mode other than "C" and "F", nothing is written.
        if (fila->eof() || (!propios && psModo != QLatin1String("F"))) return;
        struct Concepto {
            const char* columna;
            const char* tipo;
            const char* codigo;
        };
        // Own costs and invoices write their own columns; the other mode's keep
        // what its last run stored and count in the cap.
        static const std::array<Concepto, 7> kConceptos = {{
            {"BSTRCPPR", "P", "01"},
            {"BSTRLEAM", "L", ""},  // plus equipment
            {"BSTRCPEX", "F", "06"},
            {"BSTRCONS", "F", "02"},
            {"BSTRMDID", "F", "03"},
            {"BSTRLEAL", "F", "0405"},
            {"BSTRVARI", "F", "07"},
        }};
        double otros = 0;
        for (const Concepto& c : kConceptos) {
            const QString columna = QString::fromLatin1(c.columna);
            // True when mode and concept belong together: "C" with the "P" and "L" entries, "F"
            // with the "F" entries. Mode "C" therefore recomputes two columns and reads five back;
            // mode "F" does the reverse.
            const bool deEsteModo = propios == (QLatin1String(c.tipo) != QLatin1String("F"));
            double importe = 0;
            if (deEsteModo) {
                importe =
                    Importe_Concepto(QString::fromLatin1(c.tipo), QString::fromLatin1(c.codigo));
                if (columna == QLatin1String("BSTRLEAM"))
                    importe = Redondea_Calculo(importe + Importe_Concepto("E", ""));
                fila->setValue(columna, Value(importe));
            } else {
                importe = formacion::ImporteValor(fila->value(columna));
            }
            otros = Redondea_Calculo(otros + importe);
        }
        // Management cost is recomputed in both modes, since it joins invoices and own staff. It
        // stays out of otros, the base of its own limit.
        const double gestion =
            Redondea_Calculo(Importe_Concepto("F", "01") + Importe_Concepto("P", "020304"));
        // With 8000 of other costs the limit is 2000: a management cost of 2500 is stored whole in
        // BSTRGEST and as 2000 in BSTRGEST_JA.
        const double tope = Redondea_Calculo(0.25 * otros);
        fila->setValue(QStringLiteral("BSTRGEST"), Value(gestion));
        fila->setValue(QStringLiteral("BSTRGEST_JA"), Value(tope < gestion ? tope : gestion));
        fila->update();
        fila->close();
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
    }
}

// Direct 8000 and management 2500 give 8000 + 2000 = 10000; with management 1500 the limit is not
// reached and the total is 9500.
double Coste_Total(double pdDirecto, double pdGestion) {
    const double tope = 0.25 * pdDirecto;
    return Redondea_Calculo(pdDirecto + (tope >= pdGestion ? pdGestion : tope));
}

namespace {

// The amount still to justify, worked out by the database from what each row
// stores, whichever screen stored the amount before it.
const QString kJustificadoPrograma =
    QStringLiteral("UPDATE TBBSTRAC_J SET BSTRSUBJ=Nz(BSTRCOST,0)-Nz(BSTRINGR,0)-Nz(BSTRSUBV,0)");
// A cost of 10000, income of 1000 and a grant of 6000 leave 3000. Nz is needed because one null
// operand would make the whole difference null.
const QString kJustificadoIndice =
    QStringLiteral("UPDATE TBBSACCI SET BSJUS=Nz(BSGAST,0)-Nz(BSINGR,0)-Nz(BSSUBV,0)");

}  // namespace

void Graba_Coste_Total(double pdCoste) {
    const Parametros clave = ValoresAccion();
    // The amount goes ahead of the key because the SET placeholder precedes those of the WHERE
    // clause.
    Parametros valores = {Value(pdCoste)};
    valores.insert(valores.end(), clave.begin(), clave.end());
    {
        // The enclosing block ends this connection before the general-data one opens. If this
        // database does not open, the index row is still updated.
        formacion::Conexion programa(vgsBasePrograma);
        if (programa.abierta()) {
            formacion::Ejecuta(programa.get(),
                               "UPDATE TBBSTRAC_J SET BSTRCOST=?" + kFiltroJustificacion, valores);
            // Has to follow the update of BSTRCOST: it subtracts from what the row holds, and run
            // earlier it would use the previous cost.
            formacion::Ejecuta(programa.get(), kJustificadoPrograma + kFiltroJustificacion, clave);
        }
    }
    formacion::Conexion general(vgsBaseDG);
    if (!general.abierta()) return;
    const QString filtro = QStringLiteral(" WHERE NIF=? AND DISCRI=? AND NUMEXP=? AND IDACCION=?");
    formacion::Ejecuta(general.get(), "UPDATE TBBSACCI SET BSGAST=?" + filtro, valores);
    formacion::Ejecuta(general.get(), kJustificadoIndice + filtro, clave);
}

void Graba_Ingresos_Indice(double pdIngresos) {
    formacion::Conexion general(vgsBaseDG);
    if (!general.abierta()) return;
    // The action's own row: an insertion project may share its numbers.
    const QString filtro =
        QStringLiteral(" WHERE NIF=? AND DISCRI=? AND SUBTIPO=? AND NUMEXP=? AND IDACCION=?");
    const Parametros clave = {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                              Value(vgiAccExpediente), Value(vgiAccId)};
    Parametros valores = {Value(pdIngresos)};
    valores.insert(valores.end(), clave.begin(), clave.end());
    // The difference is derived only after the income was stored, so a failed write leaves the old
    // income with its old difference.
    if (formacion::Ejecuta(general.get(), "UPDATE TBBSACCI SET BSINGR=?" + filtro, valores))
        formacion::Ejecuta(general.get(), kJustificadoIndice + filtro, clave);
}

void Actualiza_Coste_Accion() {
    struct Suma {
        const char* tipo;
        const char* concepto;
    };
    // The order is tied to the call below: positions 0 to 3 are direct costs, 4 and 5 management
    // costs.
    static const Suma kSumas[] = {{"F", "020304050607"}, {"P", "01"},    {"L", ""}, {"E", ""},
                                  {"F", "01"},           {"P", "020304"}};
    double sumas[6] = {};
    for (int i = 0; i < 6; ++i)
        if (!Lee_Importe_Concepto(QLatin1String(kSumas[i].tipo), QLatin1String(kSumas[i].concepto),
                                  &sumas[i]))
            return;  // a total of sums not read would overwrite the stored one
    Graba_Coste_Total(Coste_Total(sumas[0] + sumas[1] + sumas[2] + sumas[3], sumas[4] + sumas[5]));
    Actualiza_Resumen_Costes(QStringLiteral("C"));
}
