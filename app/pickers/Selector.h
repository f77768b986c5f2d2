#pragma once
// What the pickers and look-ups share: a modal dialog that unloads itself when
// it closes and closes only through its own buttons, graphical buttons and the
// plain bands above and below the lists.

#include <QDialog>
#include <QString>
#include <vector>

#include "platform/values/Value.h"

class QFrame;
class QLabel;
class QPushButton;

namespace selectores {

class Selector : public QDialog {
    Q_OBJECT
  public:
    explicit Selector(QWidget* parent = nullptr);

    // Closes with the result and unloads the form from the registry, so the
    // next opening loads a fresh one.
    void Cierra(int piResultado);

  protected:
    // What the form does as it unloads, before it closes.
    virtual void Form_Unload() {}
    // No close box: the title bar's close and the Escape key do nothing.
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}
};

// A graphical button of the Boton array: the resource icon above its text.
QPushButton* Crea_Boton(QWidget* pcPadre, int piIndice, const QString& psIcono,
                        const QString& psTexto, const QRect& pcZona);
// A plain band of the BarraNX2 array (no title, subtitle or picture).
QFrame* Crea_Barra(QWidget* pcPadre, int piIndice, const QRect& pcZona);
// A label of the Etiqueta array in "MS Sans Serif" 8.25 points bold.
QLabel* Crea_Etiqueta(QWidget* pcPadre, int piIndice, const QString& psTexto, const QRect& pcZona);

// The six labels above a picker's list: Etiqueta(0) to (2) "Entidad",
// "Expediente", "Acción", and the three blue value labels (3) to (5) beside them.
std::vector<QLabel*> Crea_Cabecera(QWidget* pcPadre);

// A cell with nothing in it: Null, Empty or empty text.
bool Vacio(const kestro::Value& pvValor);

// Twips of the design to pixels.
constexpr int Px(int piTwips) { return (piTwips + 7) / 15; }
QRect Zona_Twips(int piLeft, int piTop, int piWidth, int piHeight);

}  // namespace selectores
