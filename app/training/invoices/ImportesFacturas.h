#pragma once
// The arithmetic and the table work of a training action's external expenses,
// free of widgets: the amount an invoice imputes to the action, a teacher's
// costs and work report, the identity-number check of a teacher, the total
// cost stored when the screen is left, the VAT regime, and the counts and sums
// over an invoice's teachers.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace facturas {

// A number field's text read as its display form shows it (two decimals at
// most, cut), without dots; nullopt for an empty text.
std::optional<double> Lee_Numero(const QString& psTexto);
// Nearest whole number, halves to the even neighbour, in 32 bits.
long Entero_Par(double pdValor);
// A computed value in display form.
QString Muestra(double pdValor);

// Total cost: management counts at most a quarter of the direct costs.
double Coste_Total(double pdDirectos, double pdGestion);

// The amount an invoice imputes to the action, in display form: "" when A, B
// or C (or, for rent, a surface) is empty. P is the deductible percentage of
// the VAT regime.
struct Datos_Imputado {
    QString A, B, C, P;
    bool alquiler = false;
    QString superficieTotal, superficieUsada;
};
QString Importe_Imputado(const Datos_Imputado& pcDatos);

// A teacher's product of two fields (cost x hours), in display form; "" when
// either is empty and pbVacioEsCero is false.
QString Producto(const QString& psA, const QString& psB, bool pbVacioEsCero = false);

// The work report: the texts of txtNumero(19) to (31) in, the two products and
// the two totals out ("" for a product with an empty operand, and for a total
// not above 0).
struct Parte_Trabajo {
    QString dhat, dhpl, gestion, formacion;
};
// pmCampos[i] is the text of txtNumero(19 + i), i from 0 to 12.
Parte_Trabajo Calcula_Parte_Trabajo(const QStringList& pmCampos);

// The teacher's DNI and letter: 0 when they may be saved, 8003 for an empty
// DNI, 8020 for a wrong letter or first character.
int Valida_DNI_Profesor(const QString& psDNI, const QString& psLetra);

// --- On the databases of the current action -------------------------------

// Total cost, grant to justify and cost summary of the action, as leaving the
// screen stores them.
void Guarda_Coste_Accion();
// True when no invoice of the action is incomplete; nullopt when it could not be read.
std::optional<bool> Facturas_Completas();

// The VAT regime stored for the action; false when its row could not be read.
bool Lee_Regimen(QString* psRegimen, QString* psPorcentaje);
// Stores the regime letter and the percentage ("" stores Null).
bool Graba_Regimen(const QString& psRegimen, const QString& psPorcentaje);

// The sum of the invoice's teacher amounts (PE81IMPU + PE81CEIM per row) as
// the text of the number; "" when there is none or on failure.
QString Importe_Profesorado(const QString& psIDGA);
// Teachers of the invoice not validated; 0 on failure.
long Profesores_No_OK(const QString& psNIF, const QString& psDISCRI, int16_t piNUMEXP,
                      int16_t piIDAC, int16_t piIDGA);
// True for an invoice without id or without teachers; false on failure.
bool Sin_Profesores(const QString& psIDGA);
// Teachers of the invoice with that DNI; nullopt on failure.
std::optional<long> Profesores_Con_DNI(const QString& psIDGA, const QString& psDNI);

// Deletes the invoice and its teachers together; false (nothing deleted) on failure.
bool Borra_Factura(const QString& psIDGA);
// Deletes one teacher of the invoice.
bool Borra_Profesor(const QString& psIDGA, const QString& psDNI);

// The authorised person of the action's file; false when no row was read.
bool Lee_Persona_Autorizada(QString* psDNI, QString* psLetra, QString* psNombre);

// The certificate's file-number text.
QString Numero_Expediente(int16_t piExpediente);

}  // namespace facturas
