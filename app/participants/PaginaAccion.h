#pragma once
// What the per-participant course and practice pages share on the
// participant-page frame: the two title bars of a data screen, the
// participant's training row (a failed first read goes back to the menu),
// the check of a typed date, and the question before a change of the page's
// hours withdraws the participant's attendance and final-report validation.

#include "app/participants/PaginaParticipante.h"

class PaginaAccion : public PaginaParticipante {
    Q_OBJECT
  public:
    PaginaAccion(const QString& psCodigo, bool pbFinal, QWidget* parent = nullptr);

    QAbstractButton* BotonBuscar(int piIndice) const;

  protected:
    void Pon_Barras_Accion();
    // Reads the row; on a failure the page goes back to its menu once shown.
    bool Lee_Primera_Vez();
    bool Leida() const { return leida_; }
    QToolButton* Buscador(QWidget* pcPadre, int piIndice, QRect pcZona);
    // A typed date: "" or a date is fine (rewritten dd/mm/yyyy); else 8049 and
    // the focus back. false when refused.
    bool Sale_Fecha(QLineEdit* pcCampo);
    // The dates the user can type that hold no date: 8049, the focus on the
    // first, false. The save calls it first, whatever route led to the button.
    bool Fechas_Validas(std::initializer_list<QLineEdit*> pcFechas);
    // When psTexto (without thousands dots) differs from the loaded value of
    // psColumna, the questions 8109/8107/8105 and 8045; on Yes to both the
    // participant's attendance and final report lose their validation. false
    // when the user answered No.
    bool Confirma_Horas(const QString& psTexto, const char* psColumna);
    // Runs pcAccion when a field leaves (queued, once at a time).
    void Vigila_Salida(QLineEdit* pcCampo);
    virtual void Sale_Campo(QLineEdit*) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const QString codigo_;
    const bool final_;
    std::map<int, QAbstractButton*> buscar_;
    bool leida_ = false;
    bool saliendo_ = false;
};
