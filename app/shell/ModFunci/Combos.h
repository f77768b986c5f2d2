#pragma once
// Combos filled from the reference tables, an entry told by its code and a
// code by its entry, and the checks of typed municipality, activity and
// occupation codes.

#include <QString>

class QComboBox;
class QLineEdit;

// Appends one item per row of the code table; adds nothing, not even the
// empty first item, when the query gives no row.
void Carga_Combo(QComboBox* pcCombo, const QString& psTabla, const QString& psCodigo,
                 const QString& psDescripcion, const QString& psDescripcion2,
                 const QString& psAnexo, bool pbVacio);

// The code an entry of a code list stands for: its first piAncho characters
// (a shorter code keeps the blank that follows it).
QString Codigo_Entrada(const QString& psEntrada, int piAncho);
// The code of the current entry; "" when none is current.
QString Codigo_Lista(const QComboBox* pcLista, int piAncho);
// Position of the first entry whose code is psCodigo; -1 for an empty code or
// when no entry has it.
int Entrada_Del_Codigo(const QComboBox* pcLista, const QString& psCodigo, int piAncho);
// Makes that entry current; none when there is none.
void Selecciona_Codigo(QComboBox* pcLista, const QString& psCodigo, int piAncho);

void Valida_Municipio(QLineEdit* pcCodigo, QLineEdit* pcNombre, QLineEdit* pcProvincia);
void Valida_CNAE(QLineEdit* pcCodigo, QLineEdit* pcTexto);
void Valida_CNO(QLineEdit* pcCodigo, QLineEdit* pcTexto);
