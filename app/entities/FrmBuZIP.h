#pragma once
// The package file chooser: a drive list, a folder list and a list of the
// folder's package files ("*.J05", without regard to case). Aceptar writes
// the chosen file's full path, upper-cased, into the load screen's origin and
// unlocks the rest of its first page.

#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QString>

class FrmCarga;
class QComboBox;
class QListWidget;
class QListWidgetItem;

class FrmBuZIP : public QDialog {
    Q_OBJECT
  public:
    explicit FrmBuZIP(FrmCarga& carga, QWidget* parent = nullptr);

    // Loads the dialog and shows it modally.
    static void Mostrar(FrmCarga& carga);

    QComboBox* UNIDAD() const { return unidad_; }
    QListWidget* DIRECTORIO() const { return directorio_; }
    QListWidget* FICHEROS() const { return ficheros_; }
    QPushButton* Boton(int index) const { return botones_.value(index); }

    // The folder the folder list shows, and setting it (the folder list's Path).
    QString Carpeta() const { return carpeta_; }
    bool CambiaCarpeta(const QString& carpeta);

    // Each entry of the drive list: what it shows and the folder it stands for.
    struct Unidad {
        QString nombre;
        QString carpeta;
    };
    // The mounted volumes and the drive letters KESTRO05.ini maps.
    static QList<Unidad> Unidades();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pm_Carga_Pantalla();
    void UNIDAD_Change();
    void DIRECTORIO_Abre(QListWidgetItem* item);
    void Boton_Click(int index);
    void llenaFicheros();
    void seleccionaUnidadDe(const QString& carpeta);

    FrmCarga& carga_;
    QComboBox* unidad_ = nullptr;
    QListWidget* directorio_ = nullptr;
    QListWidget* ficheros_ = nullptr;
    QList<QPushButton*> botones_;
    QList<Unidad> unidades_;
    QString carpeta_;
};
