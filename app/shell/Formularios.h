#pragma once
// The form registry: every form is reached by its name, as the screens expect
// of forms. A form is created on first use (Load), can be hidden and shown
// again with the state it had, and is destroyed on Unload; the next use then
// creates a new one. Names are matched without regard to case.
//
// A screen (a Pantalla) is shown inside the main window's MDI area as a
// frameless 788 x 465 sub-window at its top left; any other widget (a dialog)
// stands on its own. Forms are registered by the module that owns them, before
// the main window opens; tests register stand-ins.
//
// Public routines that other forms call by name (pg_Cargar_Formulario and the
// like) are declared as public slots or Q_INVOKABLE, and reached with Llama.

#include <QString>
#include <QStringList>
#include <functional>

class QMdiArea;
class QWidget;

namespace Formularios {

using Fabrica = std::function<QWidget*()>;

// Registers, or replaces, the way to create the form of that name. The widget
// the factory returns gets the name as objectName when it has none.
void Registra(const QString& psNombre, Fabrica pfFabrica);
// Forgets a registration (and unloads the form when it is loaded).
void Quita_Registro(const QString& psNombre);
bool Registrado(const QString& psNombre);
// The registered names, in upper case.
QStringList Registrados();

// The MDI area that holds the screens; none: screens stand on their own.
void Pon_Area(QMdiArea* pcArea);
QMdiArea* Area();

// Load: the loaded form, created when needed; nullptr when not registered.
QWidget* Carga(const QString& psNombre);
// The loaded form, or nullptr.
QWidget* Cargado(const QString& psNombre);
bool EstaCargado(const QString& psNombre);
// Load and show (a hidden form becomes visible again as it was); false when
// the form is not registered.
bool Muestra(const QString& psNombre);
// Load and run modally through the modal seam; -1 when not registered.
int Muestra_Modal(const QString& psNombre);
void Oculta(const QString& psNombre);
// Unload: the form (a Pantalla after its Form_Unload) is destroyed; a form
// that is not loaded is left alone. Safe from the form's own handlers.
void Descarga(const QString& psNombre);
void Descarga(QWidget* pcFormulario);
// Every loaded form, as the main window's unload does.
void Descarga_Todos();

// The registered name of a loaded form ("" when it is none of them).
QString Nombre(const QWidget* pcFormulario);
// The visible child screen that is active in the main window, or nullptr.
QWidget* Activo();

// Calls the public routine psRutina (a slot or Q_INVOKABLE without
// arguments) of the loaded form; false when it is not loaded or has none.
bool Llama(const QString& psNombre, const char* psRutina);

// The standard message for a form this edition of the program lacks.
void Aviso_No_Disponible(const QString& psNombre);
// Muestra, or the message above when the form is not registered.
bool Muestra_O_Avisa(const QString& psNombre);

// The form of a screen code: to open (Abre_Pantalla) or to close
// (Cierra_Pantalla); "" for a code without one. Codes match exactly.
enum class Uso { Abrir, Cerrar };
QString De_Codigo(const QString& psCodigo, Uso piUso);

}  // namespace Formularios
