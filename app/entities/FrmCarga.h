#pragma once
// The load screen: choose a received package, type the entity's NIF and the
// package's password, see the entity the package holds (page 2) and load it.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <functional>

#include "app/shell/Pantalla.h"

class FrmCarga : public Pantalla {
    Q_OBJECT
  public:
    explicit FrmCarga(QWidget* parent = nullptr);
    ~FrmCarga() override;

    QLineEdit* txtDato(int index) const { return txtDato_.value(index); }
    QLabel* Etiqueta(int index) const { return Etiqueta_.value(index); }
    QPushButton* Boton(int index) const { return Boton_.value(index); }
    QGroupBox* Pagina(int number) const { return number == 1 ? pagina1_ : pagina2_; }

    // The package file chosen: shown in upper case, kept as it is for the load.
    void Pon_Origen(const QString& psRuta);
    const QString& Origen() const { return vmsOrigen_; }

    bool fm_Comprobar_Origen();
    void pm_Muestra_Entidad_Origen();
    void pm_Carga_Pantalla();
    void Boton_Click(int index);
    void Form_Unload() override;

    // What the screen asks of the main window until the form registry takes
    // the entity list and the toolbar: show the entity list again (loading it
    // when needed), load it anew, and enable or disable the toolbar.
    struct Enlaces {
        std::function<void()> MuestraEntidades;
        std::function<void()> RecargaEntidades;
        std::function<void(bool)> HabilitaBarra;
    };
    static Enlaces& enlaces();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void cierra();
    void confirmaPagina1();

    QGroupBox* pagina1_ = nullptr;
    QGroupBox* pagina2_ = nullptr;
    QList<QLineEdit*> txtDato_;
    QList<QLabel*> Etiqueta_;
    QList<QPushButton*> Boton_;
    bool descargado_ = false;
    QString vmsOrigen_;
};

// Registers "FrmCarga" with the form registry and links the screen to the
// entity list ("FrmEntid") and the toolbar.
void Registra_FrmCarga();
