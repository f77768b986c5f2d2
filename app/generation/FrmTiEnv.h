#pragma once
// Where a submission is written: on a diskette or in the Kelvoro send folder
// of the hard disk. The choice is left in vgiTipoEnvio (1 diskette, 2 send
// folder, 0 cancelled); the dialog is unloaded on every close.

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class FrmTiEnv : public QDialog {
    Q_OBJECT
  public:
    explicit FrmTiEnv(QWidget* parent = nullptr);

    QRadioButton* TipoGen(int i) const { return tipoGen_.value(i); }
    QPushButton* Boton(int i) const { return boton_.value(i); }

    void Boton_Click(int piIndex);
    // Any close but the two buttons (Escape) counts as cancel.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Form_Load();

    QFrame* frame1_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* image2_ = nullptr;
    QList<QRadioButton*> tipoGen_;
    QList<QPushButton*> boton_;
    bool cerrado_ = false;
};

void Registra_FrmTiEnv();
