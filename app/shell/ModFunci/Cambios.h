#pragma once
// What a data screen asks before it is left or saved: whether its bound
// controls differ from the loaded record, and which empty mandatory field
// should take the focus. The answers change nothing; the screens ask their
// questions with the two Confirma_ routines.

#include <QList>
#include <QString>
#include <utility>

#include "app/shell/ModVarCom.h"
#include "lib/data/Coleccion.h"

class QWidget;

// True when a tagged control of the screen (any container) differs from the
// entry its tag names, compared by the group of the entry's type code (date,
// number, yes/no, text). Tags that name no entry are ignored.
bool Hay_Cambios(QWidget* pfPantalla, const T_RegistroPtr& pcColeccion);

// The control that should take the focus for the first empty mandatory text
// box in tab order (paOrden, as Carga_Orden_Tabulacion builds it): the text box
// itself, or for a hidden code box the enabled shown control of its pair in
// paEnlaces. nullptr when none. A box whose container is hidden is passed over;
// one on a frame that is only covered by another frame is not.
QWidget* Campo_Obligatorio_Vacio(QWidget* pfPantalla, const T_RegistroPtr& pcColeccion,
                                 const QList<T_EnlaceCombo>& paEnlaces,
                                 const QList<T_Tabulacion>& paOrden);

// The record of a screen as loaded, kept while a write of it is tried: the
// screen gathers its controls into the record and writes it; unless the
// write is confirmed (Grabado), the record gets back what it held, so the
// edits count as unsaved again and leaving still asks (8019).
class Registro_Sin_Grabar {
  public:
    explicit Registro_Sin_Grabar(T_RegistroPtr pcRegistro)
        : registro_(std::move(pcRegistro)), leido_(registro_ ? *registro_ : T_Registro()) {}
    ~Registro_Sin_Grabar() {
        if (!grabado_ && registro_) *registro_ = leido_;
    }
    Registro_Sin_Grabar(const Registro_Sin_Grabar&) = delete;
    Registro_Sin_Grabar& operator=(const Registro_Sin_Grabar&) = delete;
    void Grabado() { grabado_ = true; }

  private:
    T_RegistroPtr registro_;
    T_Registro leido_;
    bool grabado_ = false;
};

// Position from 1 of the entry named psCampo (case counts); 0 when none.
int Indice_Campo(const T_RegistroPtr& pcColeccion, const QString& psCampo);

// The question before leaving with unsaved changes (texts 8019 and 8016, Yes
// and No): true on Yes, go on without saving.
bool Confirma_Salir_Sin_Grabar();

// The question before saving with the empty mandatory field pcControl (texts
// 8003 and 8032, Yes and No): true on Yes, save the record as incomplete. On
// No the frames holding the control are brought to the front and it gets the
// focus.
bool Confirma_Grabar_Incompleto(QWidget* pcControl);
