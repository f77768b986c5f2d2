#pragma once
// The base of every screen shown inside the main window: a fixed 788 x 465
// widget that the form registry places, frameless, at the top left of the
// main window's MDI area. The focus colour, Enter to the next field and
// command buttons that take the focus when pressed (so the field being left
// runs its leave handler before the click) come with it
// (ModFunci/CamposPantalla); title bars and section label colours are helpers
// a screen calls (Pon_Barras_Titulo, Color_Etiqueta).

#include <QScopedValueRollback>
#include <QString>
#include <QWidget>

class Pantalla : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kAncho = 788;
    static constexpr int kAlto = 465;

    explicit Pantalla(QWidget* parent = nullptr);

    // Runs when the registry unloads the screen, before it is destroyed.
    virtual void Form_Unload() {}

    // Sets the caption of the control psControl, or of element piIndice of
    // the control array psControl (piIndice >= 0). Labels, buttons, check and
    // option buttons and frames are handled here; a screen with other
    // captions (grid columns) adds them.
    virtual void Pon_Titulo(const QString& psControl, int piIndice, const QString& psTexto);

  protected:
    // Raises a screen's re-entry flag (a leave-field check runs, a save asks)
    // and puts it back however the scope ends, a throw included.
    struct Sin_Avisos : QScopedValueRollback<bool> {
        explicit Sin_Avisos(bool& pbAviso) : QScopedValueRollback<bool>(pbAviso, true) {}
    };

    // The fields get the data screens' focus colour and Enter the first time
    // the screen shows (its controls are built by then).
    void showEvent(QShowEvent* event) override;
    // Tab and Shift+Tab go to the next control the user sees (a page behind
    // the one in front is passed over).
    bool focusNextPrevChild(bool next) override;
};

// The control psNombre of the form, or element piIndice of the control array
// of that name (the widget's "Index" property); nullptr when there is none.
QWidget* Control(const QWidget* pcFormulario, const QString& psNombre, int piIndice = -1);

// The caption of a label, button or frame; false for any other widget.
bool Pon_Texto_Control(QWidget* pcControl, const QString& psTexto);
