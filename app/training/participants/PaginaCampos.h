#pragma once
// What the situation page and the per-participant course and practice pages
// share on the participant-page frame: their code lists and bound controls
// described by tables, the participant's row (a failed first read goes back
// to the menu), look-up buttons, the checks run when a field is left, the
// check of a typed date, read-only mode, and the question before a change of
// the page's hours withdraws the participant's attendance and final-report
// validation.

#include <functional>
#include <initializer_list>
#include <span>

#include "app/training/participants/PaginaParticipante.h"

namespace paginas {

// A code list: the combo, its hidden bound code box, the code's width and
// the reference table with its code and description columns ("" for none).
struct Lista_Codigos {
    int combo;
    const char* oculto;
    int ancho;
    const char* tabla;
    const char* codigo;
    const char* castellano;
    const char* euskera;
};

// A control in tab order: array and index (-1: a control outside the
// arrays), and its column ("": ordered but not bound).
struct Enlace {
    const char* control;
    int indice;
    const char* columna;
};

}  // namespace paginas

class PaginaCampos : public PaginaParticipante {
    Q_OBJECT
  public:
    // psCodigo: the page's screen code, closed when its first read fails.
    PaginaCampos(const QString& psTabla, const QString& psCodigo, bool pbFinal,
                 QWidget* parent = nullptr);

    QAbstractButton* BotonBuscar(int piIndice) const;

  protected:
    using Listas = std::span<const paginas::Lista_Codigos>;

    // The pairs (combo, code box) of vgaEnlacesCombo, in the table's order.
    void Enlaza_Combos(Listas paListas);
    // The Tag and the tab index of every control of the table, in its order
    // from piOrden on.
    void Asigna_Campos(std::span<const paginas::Enlace> paEnlaces, int piOrden = 1);
    // Fills the lists and selects the stored codes.
    void Carga_Combos(Listas paListas);
    // Each code box takes its list's code.
    void Recoge_Codigos(Listas paListas);
    // Every field locked, every check and option disabled.
    void Solo_Lectura();

    // Shows a registered dialog modally; false, with the screen-missing
    // message, when this edition lacks it.
    static bool Abre_Modal(const QString& psFormulario);
    // The person picker for psLlamante: the chosen person's record, none when
    // nobody was chosen.
    static T_RegistroPtr Elige_Persona(const QString& psLlamante);

    void Pon_Barras_Accion();
    // The bottom row of a course or practice page: save, clear, the person
    // picker ("J"), the language button, back, forward and the participant
    // menu; a click goes to pfClick with the button's index, and those in
    // paOcultos start hidden.
    void Pon_Botones_Pie(const std::function<void(int)>& pfClick,
                         std::initializer_list<int> paOcultos);
    // Reads the row; on a failure the page goes back to its menu once shown.
    bool Lee_Primera_Vez();
    // The opening of a course or practice page: its lists, the participant's
    // key and paEnlaces bound in that tab order, the title bars, the first
    // read, the tab order and the number formats. false when the read failed.
    bool Abre_Accion(Listas paListas, std::span<const paginas::Enlace> paEnlaces);
    bool Leida() const { return leida_; }
    QToolButton* Buscador(QWidget* pcPadre, int piIndice, QRect pcZona);
    // A typed date: "" or a date is fine (rewritten dd/mm/yyyy); else 8049 and
    // the focus back. false when refused.
    bool Sale_Fecha(QLineEdit* pcCampo);
    // The shown dates that hold no date: 8049, the focus on the first, false.
    // The save calls it first, whatever route led to the button.
    bool Fechas_Validas(std::initializer_list<QLineEdit*> pcFechas);
    // When psTexto (without thousands dots) differs from the loaded value of
    // psColumna, the questions 8109/8107/8105 and 8045; on Yes to both the
    // participant's attendance and final report lose their validation. false
    // when the user answered No.
    bool Confirma_Horas(const QString& psTexto, const char* psColumna);
    // The checks of the page's dates: 8072 for a start before 2004, 8034 for a
    // start after the end (equal days pass); 0 when they pass.
    static int Error_Fechas(const QLineEdit* pcInicio, const QLineEdit* pcFin);
    // The save of a course or practice page: the typed dates, the page's own
    // checks, the mandatory-field question, the hours question on psHoras,
    // the page flag psMarca (and pbBandera after the write) and the row.
    void Graba_Accion(std::initializer_list<QLineEdit*> pcFechas, const QString& psHoras,
                      const char* psColumnaHoras, const char* psMarca, bool& pbBandera);
    virtual bool fmb_Valida_Datos() { return true; }
    // Sale_Campo runs, queued and once at a time, when the field is left.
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
