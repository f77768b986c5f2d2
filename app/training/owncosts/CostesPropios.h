#pragma once
// What the own-costs screen computes and stores apart from its widgets: the
// staff cost chain, the amortisation figures and the work report as their
// boxes show them, the action's total cost and the own costs' completeness
// written when the screen is left, and the certificate's values.

#include <QString>
#include <QStringList>

namespace costes {

// A box's number as the screen reads it: its display form without dots, a
// decimal comma; an empty text or a lone comma reads 0.
double Numero(const QString& psTexto);
// A box counts as filled when its display form is not empty.
bool Relleno(const QString& psTexto);
// A number written into a box: its display form (two decimals, cut).
QString Texto(double pdValor);

// The staff chain (A annual salary, B social security, C, D annual hours, E, F
// hours taught); "" where an input is missing.
QString Porcentaje_SS(const QString& A, const QString& B);    // B / A up to 100; "" when A is 0
QString Coste_Bruto(const QString& A, const QString& B);      // A + B
QString Precio_Hora(const QString& C, const QString& D);      // C / D cut to cents; "0" for D 0
QString Coste_Imputable(const QString& E, const QString& F);  // E x F

// The premises (piSeccion 2) or equipment (3) amortisation boxes.
QString Maximo_Tablas(int piSeccion, const QString& psValor);
QString Amortizacion_Imputar(int piSeccion, const QString& psHoras, const QString& psAnual,
                             const QString& psMaximo, const QString& psUsada,
                             const QString& psTotal);

// The work report: the products, then the management and training totals,
// from the entry boxes 19 to 31 by their index (numbers of students counted in
// 32 bits); "" for a missing product and a total of 0.
struct Parte_Trabajo {
    QString dedicacion;  // 25 = 23 x 24
    QString practicas;   // 30 = 28 x 29
    QString gestion;     // 32 = 19 + 21 + 22 + 27
    QString formacion;   // 33 = 20 + 25 + 26 + 30 + 31
};
Parte_Trabajo Calcula_Parte_Trabajo(const QString (&psCampos)[13]);  // boxes 19 to 31

// Own costs complete: no staff, premises or equipment row of the action that is
// not complete (a flag stored as Null counts as incomplete); false when the
// training database cannot be read.
bool Comprueba_Costes();

// The certificate's file number.
QString Numero_Expediente(int piExpediente);
// The concept from the activity entry ("01 - ..."), the text that details
// activity 04 and the concept shown; other codes keep psActual.
QString Concepto(const QString& psActividad, const QString& psEspecificar, const QString& psActual);
// The position of the authorised person, in the program's language.
QString Cargo();

// The formulas of the certificate report, by slot (1 to 14, 7 and 8 empty).
struct Certificado {
    QString idioma, expediente, centro, nif, curso, nombre, dni, letra, cargo, importe, documento,
        concepto;
};
QStringList Formulas_Certificado(const Certificado& pcCertificado);
// Prints the certificate on the report control; failures (8084 without a
// printer) are shown and the print is abandoned.
void Imprime_Certificado(const Certificado& pcCertificado);

}  // namespace costes
