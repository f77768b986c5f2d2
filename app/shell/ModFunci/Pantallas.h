#pragma once
// Screens by code and the walk of a list of screens (vgaPantallas, vgiPantalla).

#include <QString>
#include <cstdint>

class QWidget;

// The form registry as the shared routines use it: forms by their design
// names ("FrmMDATR", "FrmCurso"), loaded on first use. The main window
// installs it at start-up.
class Registro_Formularios {
  public:
    virtual ~Registro_Formularios() = default;
    // The form when it is loaded, nullptr otherwise.
    virtual QWidget* Cargado(const QString& psNombre) const = 0;
    // The form, loaded first when it is not; nullptr when the program has no
    // form of that name.
    virtual QWidget* Carga(const QString& psNombre) = 0;
    virtual void Muestra(QWidget* pfFormulario) = 0;
    virtual void Oculta(QWidget* pfFormulario) = 0;
    // Unloads the form; one that is not loaded is left alone. Safe from an
    // event of the form itself (the widget goes once that event is over).
    virtual void Descarga(const QString& psNombre) = 0;
};

void Establece_Registro_Formularios(Registro_Formularios* pcRegistro);
Registro_Formularios* Registro_Actual();

// Loads (when needed) and shows the form; a form the program does not have
// yet gives a message and nullptr.
QWidget* Muestra_Formulario(const QString& psNombre);

// The form of a screen code; "" for a code without one (codes compared
// exactly). "SISIN" only opens and "DALA" only closes.
QString Formulario_Apertura(const QString& psCodigo);
QString Formulario_Cierre(const QString& psCodigo);

// Loads the code's screen when it is not loaded and shows it; a hidden one
// comes back with the state it had. Any other code does nothing.
void Abre_Pantalla(const QString& psCodigo);
// Unloads the code's screen; one not loaded, or another code, is left alone.
void Cierra_Pantalla(const QString& psCodigo);

// Next is visible when the list holds more than one code and vgiPantalla is
// not the last position; previous when vgiPantalla is not 1.
void Botones_Navegacion(QWidget* pcSiguiente, QWidget* pcAnterior);

// Suspends the program for piSegundos seconds (after a delete, before a reload).
void Espera(int piSegundos);

// "Siguiente >>" and "<< Anterior" of a screen of the list: it hides itself
// (it stays loaded) and the screen at the next or the previous position opens.
void Siguiente_Pantalla(QWidget* pfPantalla);
void Anterior_Pantalla(QWidget* pfPantalla);
// "Menu Principal": unloads every screen of the list, wherever the walk
// stands, so none keeps the record of this action for the next one; then the
// training action menu shows again.
void Menu_Principal_Pantallas();
// "Menu Principal" of a justification screen: unloads the screens of the list
// up to vgiPantalla and psPantalla itself; then the training action menu shows.
void Vuelve_Menu_Acciones(const QString& psPantalla);
