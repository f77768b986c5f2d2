#pragma once
// The program's pictures (toolbar, window and status-bar emblem), drawn in
// code so no image file has to travel with the program.

#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QPainter;

// The icon resource of that name: the toolbar's "SALIR", "ENTIDAD", "ACCION",
// "GENEDIS", "IDIOMA", "FD", "GV", "ESCUDO", and the screens' buttons (see
// Dibuja_Icono_Pantalla); a null icon for any other name.
QIcon Icono_Recurso(const QString& psRecurso);

// The button shows the icon resource of that name, which it keeps in its
// property "Icono".
void Pon_Icono(QAbstractButton* pcBoton, const QString& psRecurso);

// Draws the screens' button pictures ("SELEC", "CANCELAR", "ANTERIOR",
// "VOLVER", "SIGUIENTE", "ACEPTAR", "ANADIR", "MODIFICAR", "RECOG", "CARGADIS", "BORRAR",
// "DETALLE", "IINTER", "IFINAL", "FACTURAS", "EVALRES", "PARTI", "SITLAB", "DATAC", "DATPRA",
// "INGRESOS", "COSTES", "ESTADIS", "RESTO", "AYUDA", "LIMPIAR", "IMPRIMIR", "PERSON",
// "PERPROPIO", "PARTINO", "LOCA", "EQUIPA", "PARTRA", "CERTIFCOS", and the expense kinds
// "GASADMIN", "GPEX", "MATFUN", "GASGEN", "GAPEIN") on a 32 x 32 picture; false for any other
// name.
bool Dibuja_Icono_Pantalla(QPainter& p, const QString& psNombre);

// The main window's background: a picture of the program's own, the size given.
QPixmap Imagen_Fondo(const QSize& pcTamano);
