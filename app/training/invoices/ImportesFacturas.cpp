/*
 * Computes the money side of a training action's external expenses and runs the SQL behind it. The
 * calculating functions take field texts, read them through Lee_Numero and give results back as
 * display text through Muestra, so a sum works on the figures the user sees. The database
 * functions open a connection per call and mostly find their rows through the shell's globals for
 * the current action, which must be set beforehand; Profesores_No_OK takes its key as arguments
 * instead. Failure comes back as false, 0, an empty text or nullopt, depending on the function, so
 * a caller has to know which one it deals with.
 */
#include "app/training/invoices/ImportesFacturas.h"

#include <cmath>

#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/CostesFormacion.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Transaction.h"

using formacion::Parametros;
using kestro::Value;

namespace facturas {

namespace {

// Key values in the order in which the WHERE texts below name their columns. The placeholders are
// positional, so a change of order on one side alone would address other rows. A non-null extra
// becomes the fifth value, as kProfesores and the invoice delete need.
Parametros Clave(const Value& extra = Value::null()) {
    Parametros p = {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente),
                    Value(vgiAccId)};
    if (!extra.isNull()) p.push_back(extra);
    return p;
}

// These fragments start with a space because they are glued straight onto the statement. A caller
// may add a further AND condition, whose value then has to follow the key's.
const QString kJustificacion =
    QStringLiteral(" WHERE BSTRNIF=? AND BSTRDIS=? AND BSTRNEXP=? AND BSTRNRO=?");
const QString kFacturas =
    QStringLiteral(" WHERE GA81NIF=? AND GA81DISC=? AND GA81NEXP=? AND GA81IDAC=?");
const QString kProfesores =
    QStringLiteral(" WHERE PE81NIF=? AND PE81DISC=? AND PE81NEXP=? AND PE81IDAC=? AND PE81IDGA=?");

// The invoice id of the hidden box as a number; nullopt when it holds none.
std::optional<Value> Identificador(const QString& psIDGA) {
    const QString t = psIDGA.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Digits alone pass, so a sign or a decimal comma also ends in nullopt.
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    bool ok = false;
    const long id = t.toLong(&ok);
    if (!ok) return std::nullopt;
    return Value(int32_t(id));
}

}  // namespace

std::optional<double> Lee_Numero(const QString& psTexto) {
    const QString t = Quita_Puntos(Formatea_Numero(Quita_Puntos(psTexto)));
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(d) : std::optional<double>(0.0);
}

// 2.5 gives 2 and 3.5 gives 4.
long Entero_Par(double pdValor) { return long(kestro::regional::roundHalfEven(pdValor)); }

QString Muestra(double pdValor) { return Formatea_Numero(Texto_Calculo(pdValor)); }

// With direct costs of 1000 the ceiling is 250: management of 300 gives a total of 1250,
// management of 200 gives 1200. The ceiling and the management costs are both rounded before they
// are compared.
double Coste_Total(double pdDirectos, double pdGestion) {
    const double tope = Redondea_Calculo(0.25 * pdDirectos);
    const double gestion = Redondea_Calculo(pdGestion);
    return Redondea_Calculo(pdDirectos + (gestion > tope ? tope : gestion));
}

// The part of B that is not deductible is added to A, and C per cent of that is imputed. With A
// 1000, B 210, C 50 and P 0 the result is (210 + 1000) * 50 / 100 = 605; with P 100 it is 500. For
// rent, 30 used out of a surface of 120 leaves a quarter of 605, which is 151.25.
QString Importe_Imputado(const Datos_Imputado& d) {
    const auto a = Lee_Numero(d.A), b = Lee_Numero(d.B), c = Lee_Numero(d.C);
    if (!a || !b || !c) return QString();
    std::optional<double> total, usada;
    if (d.alquiler) {
        total = Lee_Numero(d.superficieTotal);
        usada = Lee_Numero(d.superficieUsada);
        if (!total || !usada) return QString();
    }
    // An empty P does not stop the calculation as an empty A, B or C does: it counts as 0, so all
    // of B is imputed.
    const long p = Entero_Par(Lee_Numero(d.P).value_or(0));
    const double e = (double(100 - p) * *b / 100 + *a) * *c / 100;
    double resultado = e;
    if (d.alquiler) {
        const long t = Entero_Par(*total);
        const long u = Entero_Par(*usada);
        // Both surfaces are whole numbers by now, so a total of 0.4 has become 0; the test keeps
        // it out of the division.
        resultado = t == 0 ? 0 : double(u) / double(t) * e;
    }
    return Muestra(resultado);
}

QString Producto(const QString& psA, const QString& psB, bool pbVacioEsCero) {
    const auto a = Lee_Numero(psA), b = Lee_Numero(psB);
    if ((!a || !b) && !pbVacioEsCero) return QString();
    return Muestra(a.value_or(0) * b.value_or(0));
}

Parte_Trabajo Calcula_Parte_Trabajo(const QStringList& pmCampos) {
    // Field numbers start at 19, so campo(23) is pmCampos[4]. QStringList::value gives an empty
    // text beyond the end, so a short list reads as empty fields.
    const auto campo = [&](int n) { return pmCampos.value(n - 19); };
    // The first operand keeps its decimals, the second is rounded to a whole number: 1,5 by 10
    // gives 15.
    const auto producto = [&](int media, int alumnos) {
        const auto m = Lee_Numero(campo(media)), n = Lee_Numero(campo(alumnos));
        if (!m || !n) return QString();
        return Muestra(*m * double(Entero_Par(*n)));
    };
    Parte_Trabajo r;
    r.dhat = producto(23, 24);
    r.dhpl = producto(28, 29);
    // Empty terms count as 0 and the running sum is rounded after each addition.
    const auto suma = [&](std::initializer_list<QString> textos) {
        double s = 0;
        for (const QString& t : textos) s = Redondea_Calculo(s + Lee_Numero(t).value_or(0));
        return s > 0 ? Muestra(s) : QString();
    };
    r.gestion = suma({campo(19), campo(21), campo(22), campo(27)});
    // The fresh products are added here, not the texts of fields 25 and 30, so both products must
    // be worked out before this total.
    r.formacion = suma({campo(20), r.dhat, campo(26), r.dhpl, campo(31)});
    return r;
}

int Valida_DNI_Profesor(const QString& psDNI, const QString& psLetra) {
    if (psDNI.isEmpty()) return 8003;
    return Valida_NIF_Persona(psDNI, psLetra) == NIF_Correcto ? 0 : 8020;
}

// Concept F puts its 01 into management and 020304050607 into direct costs; P does the reverse
// with 01 and 020304. Moving a code from one sum to the other also changes the ceiling that
// Coste_Total sets on management.
void Guarda_Coste_Accion() {
    const double directos =
        Redondea_Calculo(Importe_Concepto("F", "020304050607") + Importe_Concepto("P", "01") +
                         Importe_Concepto("L", "") + Importe_Concepto("E", ""));
    const double gestion =
        Redondea_Calculo(Importe_Concepto("F", "01") + Importe_Concepto("P", "020304"));
    Graba_Coste_Total(facturas::Coste_Total(directos, gestion));
    Actualiza_Resumen_Costes(QStringLiteral("F"));
}

// An action without invoices counts 0 incomplete rows and so is complete. The nullopt lets a
// caller tell a failed read from an incomplete invoice.
std::optional<bool> Facturas_Completas() {
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return std::nullopt;
    Value n;
    if (!formacion::PrimerValor(
            programa.get(),
            "SELECT COUNT(*) AS CONTADOR FROM TBBS81GA" + kFacturas + " AND GA81OK=False", Clave(),
            &n))
        return std::nullopt;
    return formacion::ImporteValor(n) == 0;
}

bool Lee_Regimen(QString* psRegimen, QString* psPorcentaje) {
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return false;
    RecordsetPtr rs;
    if (!formacion::Abre(rs, programa.get(),
                         "SELECT BSTRREDE, BSTRPRAP FROM TBBSTRAC_J" + kJustificacion, Clave()))
        return false;
    try {
        if (rs->eof()) return false;
        *psRegimen = formacion::TextoValor(rs->value(QStringLiteral("BSTRREDE")));
        // A Null or empty percentage becomes an empty text, which keeps it apart from a stored 0.
        const Value p = rs->value(QStringLiteral("BSTRPRAP"));
        *psPorcentaje = p.isNull() || p.isEmpty() ? QString() : Texto_Calculo(p.toDouble());
        rs->close();
        return true;
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
    } catch (const kestro::ValueError&) {
    }
    return false;
}

bool Graba_Regimen(const QString& psRegimen, const QString& psPorcentaje) {
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return false;
    const auto p = Lee_Numero(psPorcentaje);
    // The two SET values go in ahead of the four key values, in the order of the placeholders.
    Parametros valores = {Value(psRegimen), p ? Value(*p) : Value::null()};
    const Parametros clave = Clave();
    valores.insert(valores.end(), clave.begin(), clave.end());
    return formacion::Ejecuta(
        programa.get(), "UPDATE TBBSTRAC_J SET BSTRREDE=?, BSTRPRAP=?" + kJustificacion, valores);
}

QString Importe_Profesorado(const QString& psIDGA) {
    const auto id = Identificador(psIDGA);
    if (!id) return QString();
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return QString();
    Value suma;
    // SUM over no rows yields Null, which is how an invoice without teachers ends up with the
    // empty text.
    if (!formacion::PrimerValor(
            programa.get(), "SELECT SUM(PE81IMPU + PE81CEIM) AS COSTE FROM TBBS81PE" + kProfesores,
            Clave(*id), &suma) ||
        suma.isNull() || suma.isEmpty())
        return QString();
    return Texto_Calculo(formacion::ImporteValor(suma));
}

long Profesores_No_OK(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                      int16_t piIDAC, int16_t piIDGA) {
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return 0;
    return formacion::Cuenta(
        programa.get(),
        "SELECT COUNT(*) AS CONTADOR FROM TBBS81PE" + kProfesores + " AND PE81OK=False",
        {Value(psNIF), Value(psDISCRI), Value(piNUMEXP), Value(piIDAC), Value(piIDGA)});
}

bool Sin_Profesores(const QString& psIDGA) {
    if (psIDGA.isEmpty()) return true;
    // An empty id was answered with true above; a text that is not a number is a failure and gives
    // false.
    const auto id = Identificador(psIDGA);
    if (!id) return false;
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return false;
    Value n;
    if (!formacion::PrimerValor(programa.get(),
                                "SELECT COUNT(*) AS CONTADOR FROM TBBS81PE" + kProfesores,
                                Clave(*id), &n))
        return false;
    return formacion::ImporteValor(n) == 0;
}

std::optional<long> Profesores_Con_DNI(const QString& psIDGA, const QString& psDNI) {
    const auto id = Identificador(psIDGA);
    if (!id) return std::nullopt;
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return std::nullopt;
    Parametros valores = Clave(*id);
    // The DNI goes in last because its placeholder follows the five of the key.
    valores.emplace_back(psDNI);
    Value n;
    if (!formacion::PrimerValor(
            programa.get(),
            "SELECT COUNT(*) AS CONTADOR FROM TBBS81PE" + kProfesores + " AND PE81DNI=?", valores,
            &n))
        return std::nullopt;
    return long(formacion::ImporteValor(n));
}

bool Borra_Factura(const QString& psIDGA) {
    const auto id = Identificador(psIDGA);
    if (!id) return false;
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return false;
    try {
        // Both deletes take effect together at commit(); each return before it gives the
        // transaction up.
        kestro::data::Transaction transaccion(programa.get());
        // Teachers first: an invoice given this id later must not find them.
        if (!formacion::Ejecuta(programa.get(), "DELETE * FROM TBBS81PE" + kProfesores,
                                Clave(*id)) ||
            !formacion::Ejecuta(programa.get(),
                                "DELETE * FROM TBBS81GA" + kFacturas + " AND GA81IDGA=?",
                                Clave(*id)))
            return false;
        transaccion.commit();
        return true;
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
        return false;
    }
}

// The row is found by its DNI within the invoice, so rows of one invoice that shared a DNI would
// go together.
bool Borra_Profesor(const QString& psIDGA, const QString& psDNI) {
    const auto id = Identificador(psIDGA);
    if (!id) return false;
    formacion::Conexion programa(vgsBasePrograma);
    if (!programa.abierta()) return false;
    Parametros valores = Clave(*id);
    valores.emplace_back(psDNI);
    return formacion::Ejecuta(programa.get(),
                              "DELETE * FROM TBBS81PE" + kProfesores + " AND PE81DNI=?", valores);
}

// Reads from vgsBaseFormacion, not from vgsBasePrograma as the functions above do, and its key
// stops at the file number: the actions of one file share the person. If several rows match, the
// first one read is used.
bool Lee_Persona_Autorizada(QString* psDNI, QString* psLetra, QString* psNombre) {
    formacion::Conexion formacion_(vgsBaseFormacion);
    if (!formacion_.abierta()) return false;
    RecordsetPtr rs;
    if (!formacion::Abre(rs, formacion_.get(),
                         QStringLiteral("SELECT * FROM TBBSTRAU WHERE BSAUNIF=? AND "
                                        "BSAUDISCRIMI=? AND BSAUNUMEXP=?"),
                         {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente)}))
        return false;
    try {
        if (rs->eof()) return false;
        *psDNI = formacion::TextoValor(rs->value(QStringLiteral("BSAUDNI")));
        *psLetra = formacion::TextoValor(rs->value(QStringLiteral("BSAULETRA")));
        *psNombre = formacion::TextoValor(rs->value(QStringLiteral("BSAUNOMAPE")));
        rs->close();
        return true;
    } catch (const kestro::data::ProviderError& e) {
        formacion::Reporta(e);
        return false;
    }
}

// The number is appended without padding: 37 gives 5/12/GV/2003/37.
QString Numero_Expediente(int16_t piExpediente) {
    return QStringLiteral("5/12/GV/2003/") + QString::number(piExpediente);
}

}  // namespace facturas
