#pragma once
// Combos filled from the reference tables, and the checks of typed
// municipality, activity and occupation codes.

#include <QString>

class QComboBox;
class QLineEdit;

// Appends one item per row of the code table; adds nothing, not even the
// empty first item, when the query gives no row.
void Carga_Combo(QComboBox* pcCombo, const QString& psTabla, const QString& psCodigo,
                 const QString& psDescripcion, const QString& psDescripcion2,
                 const QString& psAnexo, bool pbVacio);

void Valida_Municipio(QLineEdit* pcCodigo, QLineEdit* pcNombre, QLineEdit* pcProvincia);
void Valida_CNAE(QLineEdit* pcCodigo, QLineEdit* pcTexto);
void Valida_CNO(QLineEdit* pcCodigo, QLineEdit* pcTexto);
