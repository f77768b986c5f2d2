#pragma once
// The consent screen: the data-protection document "Protec.txt" of the program
// folder in the consent control, and "Continuar" once a choice is made. The
// outcome is left in vgbConsentimiento.

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTimer;
class UsCoLIC05;

class frmLicencia : public QDialog {
    Q_OBJECT
  public:
    explicit frmLicencia(QWidget* parent = nullptr);

    // Loads the screen and shows it modally unless the document is missing.
    // vgbConsentimiento is true afterwards only when "Continuar" was pressed
    // with "Acepto" chosen.
    static void Mostrar(QWidget* parent = nullptr);

    // Only "Continuar" leaves the screen: Escape and the window system's
    // close do nothing.
    void reject() override {}

  public slots:
    // The poll of the timer Reloj (100 ms); tests call it instead of waiting.
    void Reloj_Timer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    bool Form_Load();  // false: the document is missing
    void Boton_Click();
    void alBordeSuperior();

    UsCoLIC05* Licen_ = nullptr;
    QPointer<UsCoLIC05> vmoLicencia_;  // held from a good load to the unload
    QPushButton* Boton_ = nullptr;
    QTimer* Reloj_ = nullptr;
    bool cerrando_ = false;
};
