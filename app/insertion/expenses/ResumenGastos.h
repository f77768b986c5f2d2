#pragma once
// The five expense kinds of a project of the insertion programme and the
// summary each expense screen writes when it closes: the kind's total and
// flag, the project's expense total and its expenses flag. Widget-free, so
// the staff and the invoice screens share it.

#include <QString>

// One expense kind: its code (vgsTipoGasto), its label text and its columns
// in TBBSILPR_J.
struct Clase_Gasto {
    const char* Tipo;
    int Texto;
    const char* Total;
    const char* Bandera;
};

// The kind of that code; nullptr for any other code.
const Clase_Gasto* De_Tipo_Gasto(const QString& psTipo);

// The closing summary of the current kind (vgsTipoGasto) of the open project:
// psColumnaImporte is the rows' amount, "BSLA_IMPORTEG" for staff rows and
// "BSLA_IMPIMP" for invoices. When the kind's rows cannot be read nothing is
// written, so a stored total is never replaced by one that was not computed.
// Then vgbOKDG and the action's flags (Actualiza_Justificacion "DE").
void pm_Actualiza_Resumen_Gastos(const QString& psColumnaImporte);
