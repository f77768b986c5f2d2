#pragma once
// The message box window: caption, icon, six lines and up to three buttons.

#include <QDialog>
#include <array>

#include "lib/messages/ClsTamsic.h"
#include "lib/messages/MessageLayout.h"

class QLabel;
class QPushButton;

class FrmTamsic : public QDialog {
    Q_OBJECT
  public:
    explicit FrmTamsic(QWidget* parent = nullptr);

    // Puts one call's data on the form and lays it out.
    void Prepara_Mensaje(const QString& titulo, const QString& mensaje, Tipo_Icono icono,
                         Tipo_Boton boton, const QString& idioma);
    Tipo_Respuesta respuesta() const { return vRespuesta_; }

    // Only a button answers the box: Escape and closing the window do nothing.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void pulsaBoton(int index);
    void disponer();

    QLabel* Icono_ = nullptr;
    std::array<QLabel*, tamsic::kLines> Mensaje_{};
    std::array<QPushButton*, 3> Boton_{};
    int NLineas_ = 0;
    Tipo_Boton vBoton_ = TB_Aceptar;
    // An answer that lets no caller go on, should the box ever end unanswered.
    Tipo_Respuesta vRespuesta_ = TR_Cancelar;
    int vgiIdioma_ = 1;
    int botonesVisibles_ = 1;
    bool contestado_ = false;
};
