/*
 * Computes the figures of the own-costs screen as text in the form its boxes show, so one result
 * can be fed straight into the next step. Numero turns box text into a number and Texto turns it
 * back, and the staff chain, the amortisation and the work report are built between those two. In
 * the staff chain a missing input gives an empty string that travels down to the later results.
 * Comprueba_Costes reads the current action from the shell's global variables, while the
 * calculations take their figures as arguments. The certificate part assembles report formulas by
 * position and hands them to the print routine.
 */
#include "app/training/owncosts/CostesPropios.h"

#include "app/shell/ModFunci/AccesoFormacion.h"
#include "app/shell/ModFunci/CostesFormacion.h"
#include "app/shell/ModFunci/Informes.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"

using formacion::Parametros;
using kestro::Value;

namespace costes {

namespace {

QString Visible(const QString& t) { return Formatea_Numero(Quita_Puntos(t)); }

// The order must match the placeholders in Filtro: NIF, DISC, NEXP, IDAC. The values are bound by
// position, so swapping two here would query another action without any error.
Parametros Clave() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId)};
}

QString Filtro(const QString& p) {
    return " WHERE " + p + "NIF=? AND " + p + "DISC=? AND " + p + "NEXP=? AND " + p + "IDAC=?";
}

}  // namespace

double Numero(const QString& psTexto) {
    const QString t = Quita_Puntos(Visible(psTexto)).replace(QChar(','), QChar('.'));
    return t.isEmpty() ? 0 : t.toDouble();
}

bool Relleno(const QString& psTexto) { return !Visible(psTexto).isEmpty(); }

QString Texto(double pdValor) { return Formatea_Numero(Texto_Calculo(pdValor)); }

QString Porcentaje_SS(const QString& A, const QString& B) {
    if (!Relleno(A) || !Relleno(B) || Numero(A) == 0) return QString();
    // The box is locked, so its "more than 100 becomes 100" rule on leaving
    // never runs: a rate that travels in the submission is capped here.
    const double tasa = Numero(B) / Numero(A);
    return tasa > 100 ? QStringLiteral("100") : Texto(tasa);
}

QString Coste_Bruto(const QString& A, const QString& B) {
    if (!Relleno(A) || !Relleno(B)) return QString();
    return Texto(Numero(A) + Numero(B));
}

QString Precio_Hora(const QString& C, const QString& D) {
    if (!Relleno(C) || !Relleno(D)) return QString();
    if (Numero(D) == 0) return QStringLiteral("0");
    // Written twice, as a hundredfold and then back: the hour price is cut to cents.
    return Texto(Numero(Texto(Numero(C) / Numero(D) * 100)) / 100);
}

QString Coste_Imputable(const QString& E, const QString& F) {
    if (!Relleno(E) || !Relleno(F)) return QString();
    return Texto(Numero(F) * Numero(E));
}

QString Maximo_Tablas(int piSeccion, const QString& psValor) {
    // Premises take 3 % of the value and equipment 25 %: 100000 gives 3000 for section 2, and 2000
    // gives 500 for section 3. Another section yields a maximum of 0, not an empty text.
    const double factor = piSeccion == 2 ? 0.03 : piSeccion == 3 ? 0.25 : 0;
    return Relleno(psValor) ? Texto(Numero(psValor) * factor) : QString();
}

QString Amortizacion_Imputar(int piSeccion, const QString& psHoras, const QString& psAnual,
                             const QString& psMaximo, const QString& psUsada,
                             const QString& psTotal) {
    const bool local = piSeccion == 2;
    if (psHoras.isEmpty() || !Relleno(psAnual) || !Relleno(psMaximo)) return QString();
    // Only premises are shared out by surface, so the used and total figures are required for
    // section 2 and may stay empty for equipment.
    if (local && (!Relleno(psUsada) || !Relleno(psTotal))) return QString();
    return Texto(Amortizacion_Imputada(local, Numero(psHoras), Numero(psAnual), Numero(psMaximo),
                                       Numero(psUsada), Numero(psTotal)));
}

Parte_Trabajo Calcula_Parte_Trabajo(const QString (&c)[13]) {
    // Boxes keep their screen numbers here: box 19 is element 0 and box 31 is element 12.
    const auto campo = [&c](int n) -> const QString& { return c[n - 19]; };
    const auto producto = [&](int horas, int alumnos) {
        if (campo(horas).isEmpty() || campo(alumnos).isEmpty()) return QString();
        // The student count loses its decimals before multiplying: 2,5 hours by "12,9" students
        // gives 2.5 x 12 = 30.
        return Texto(Numero(campo(horas)) * double(long(Numero(campo(alumnos)))));
    };
    Parte_Trabajo p;
    p.dedicacion = producto(23, 24);
    p.practicas = producto(28, 29);
    double gestion = 0;
    for (int n : {19, 21, 22, 27}) gestion += Numero(campo(n));
    // The two products are read back from their text, so the total adds the amounts as shown.
    // Empty boxes add 0.
    const double formacion = Numero(campo(20)) + Numero(p.dedicacion) + Numero(campo(26)) +
                             Numero(p.practicas) + Numero(campo(31));
    p.gestion = gestion > 0 ? Texto(gestion) : QString();
    p.formacion = formacion > 0 ? Texto(formacion) : QString();
    return p;
}

bool Comprueba_Costes() {
    formacion::Conexion tr(vgsBasePrograma);
    if (!tr.abierta()) return false;
    long pendientes = 0;
    // An action without rows in the three tables counts as complete, since nothing is pending.
    for (const char* t : {"PE", "LO", "EQ"}) {
        const QString p = QLatin1String(t) + QStringLiteral("82");
        Value n;
        if (!formacion::PrimerValor(tr.get(),
                                    "SELECT COUNT(*) AS N FROM TBBS82" + QLatin1String(t) +
                                        Filtro(p) + " AND (" + p + "OK IS NULL OR " + p + "OK=0)",
                                    Clave(), &n))
            return false;
        pendientes += n.toLong();
    }
    return pendientes <= 0;
}

QString Numero_Expediente(int piExpediente) {
    return QStringLiteral("5/12/GV/2003/") + QString::number(piExpediente);
}

QString Concepto(const QString& psActividad, const QString& psEspecificar,
                 const QString& psActual) {
    const QString codigo = psActividad.left(2);
    if (codigo == QLatin1String("01") || codigo == QLatin1String("02") ||
        codigo == QLatin1String("03"))
        return psActividad.mid(5);
    if (codigo == QLatin1String("04")) return psActividad.mid(5) + " - " + psEspecificar;
    return psActual;
}

QString Cargo() { return ::Texto(8309); }  // the string table's, not this file's Texto(double)

QStringList Formulas_Certificado(const Certificado& c) {
    const auto f = [](const char* nombre, const QString& valor) {
        // Doubling the apostrophes keeps a value such as O'Neil inside its quoted literal.
        return QLatin1String(nombre) + "='" + QString(valor).replace('\'', "''") + "'";
    };
    return {f("IDIOMA", c.idioma),
            f("PE82CENE", c.expediente),
            f("PE82CECE", c.centro),
            f("PE82CENIF", c.nif),
            f("PE82CECU", c.curso),
            f("PE82CENA", c.nombre),
            QString(),
            QString(),
            f("PE82CEDNI", c.dni),
            f("PE82CELE", c.letra),
            f("PE82CECA", c.cargo),
            f("PE82CEIM", c.importe),
            f("PE82NDOC", c.documento),
            f("CONCEPTO", c.concepto)};
}

void Imprime_Certificado(const Certificado& c) {
    Imprime_Con_Formulas(Carpeta_Programa() + QStringLiteral("/RPT/CERJGG.rpt"),
                         vgsRutaBases + vgsBaseFormacion, Formulas_Certificado(c));
}

}  // namespace costes
