#include "app/shell/ModFunci/CostesFormacion.h"

#include <array>

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "platform/provider/ProviderError.h"

using formacion::Parametros;
using kestro::Value;

namespace {

// Hours in a year: the amortisation is imputed by the share of the year the action lasts.
constexpr const char* kHorasAnio = "8760";

QString FiltroAccion(const QString& prefijo) {
    return " WHERE " + prefijo + "NIF=?" + " AND " + prefijo + "DISC=?" + " AND " + prefijo +
           "NEXP=?" + " AND " + prefijo + "IDAC=?";
}

Parametros ValoresAccion() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)};
}

const QString kFiltroJustificacion =
    QStringLiteral(" WHERE BSTRNIF=?") + " AND BSTRDIS=?" + " AND BSTRNEXP=?" + " AND BSTRNRO=?";

// The condition on the expense code (invoices) or activity code (own staff).
QString CondicionConcepto(const QString& psTipo, const QString& psConcepto, Parametros* valores) {
    if (psConcepto.isEmpty()) return QString();
    if (psTipo == QLatin1String("F")) {
        if (psConcepto == QLatin1String("0405"))
            return QStringLiteral(" AND (GA81IDEN='04' OR GA81IDEN='05')");
        if (psConcepto == QLatin1String("020304050607"))
            return QStringLiteral(" AND (GA81IDEN='02' OR GA81IDEN='03'") +
                   " OR GA81IDEN='04' OR GA81IDEN='05' " + " OR GA81IDEN='06' OR GA81IDEN='07')";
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

void Recalcula_Amortizaciones() {
    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return;
    Value leido;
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
            formacion::Reporta(kestro::data::ProviderError(e.number(), e.what()));
        }
    }
    // Without hours the imputed amortisation is emptied; each update runs whatever
    // the other gave.
    Parametros valores;
    if (conHoras) valores.emplace_back(horas);
    const Parametros clave = ValoresAccion();
    valores.insert(valores.end(), clave.begin(), clave.end());

    const QString locales =
        conHoras ? QStringLiteral("UPDATE TBBS82LO SET LO82AMIM=FORMAT((LO82ASCO * LO82SUSO * ?)") +
                       " / (LO82SUTO * " + kHorasAnio + "),'0.00')"
                 : QStringLiteral("UPDATE TBBS82LO SET LO82AMIM=Null");
    formacion::Ejecuta(con.get(), locales + FiltroAccion(QStringLiteral("LO82")), valores);

    const QString equipos =
        conHoras ? QStringLiteral("UPDATE TBBS82EQ SET EQ82AMIM=FORMAT((EQ82ASCO * ?) / ") +
                       kHorasAnio + ",'0.00')"
                 : QStringLiteral("UPDATE TBBS82EQ SET EQ82AMIM=Null");
    formacion::Ejecuta(con.get(), equipos + FiltroAccion(QStringLiteral("EQ82")), valores);
}

double Importe_Concepto(const QString& psTipo, const QString& psConcepto) {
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
        return 0;
    }
    Parametros valores = ValoresAccion();
    sql += FiltroAccion(prefijo);
    if (psTipo == QLatin1String("F") || psTipo == QLatin1String("P"))
        sql += CondicionConcepto(psTipo, psConcepto, &valores);

    formacion::Conexion con(vgsBasePrograma);
    if (!con.abierta()) return 0;
    Value suma;
    if (!formacion::PrimerValor(con.get(), sql, valores, &suma)) return 0;
    return Redondea_Calculo(formacion::ImporteValor(suma));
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
        const double gestion =
            Redondea_Calculo(Importe_Concepto("F", "01") + Importe_Concepto("P", "020304"));
        const double tope = Redondea_Calculo(0.25 * otros);
        fila->setValue(QStringLiteral("BSTRGEST"), Value(gestion));
        fila->setValue(QStringLiteral("BSTRGEST_JA"), Value(tope < gestion ? tope : gestion));
        fila->update();
        fila->close();
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
    }
}
