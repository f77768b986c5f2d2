#pragma once
// The main window: the program's start-up object and its only top-level
// window. It owns the two service objects, the toolbar Barra, the status bar
// StatusBarra and the MDI area in which every screen is shown. It closes only
// through the toolbar's exit button.

#include <QIcon>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class ClsTamsic;
class clsAcDat;
class QAction;
class QLabel;
class QMdiArea;
class QToolBar;

class MDIKEST : public QMainWindow {
    Q_OBJECT
  public:
    // The program folder holds KESTRO05.ini and Bases/; by default the
    // executable's folder.
    explicit MDIKEST(const QString& psCarpetaPrograma = QString());
    ~MDIKEST() override;

    // The running main window, or nullptr.
    static MDIKEST* Instancia();

    // The start-up: service objects, user and computer names, configuration,
    // captions, status bar, toolbar, size, Close removed, the upgrade of the
    // general-data database, the window and the entity list shown. False when
    // the upgrade failed: nothing is shown and the program must end without
    // the unload step.
    bool Form_Load();
    // The shutdown: every screen unloaded, the service objects released, the
    // language and the person picker's order and grouping written back.
    void Form_Unload();

    // Toolbar buttons by index (1 to 12, separators included) or by key;
    // nullptr outside them.
    QAction* Boton(int piIndice) const;
    QAction* Boton(const QString& psClave) const;
    // The two entries of the language button (1 "CASTELLANO", 2 "EUSKERA").
    QAction* Entrada_Idioma(int piIndice) const;
    // Status bar panels 1 (emblem and date) and 2 (the chosen entity).
    QLabel* Panel(int piIndice) const;
    QToolBar* Barra() const { return Barra_; }
    QMdiArea* Area() const { return Area_; }

    // A click on a toolbar button, dispatched on its index.
    void Barra_ButtonClick(int piIndice);
    // A click on an entry of the language button.
    void Barra_ButtonMenuClick(int piIndice);

  protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void Crea_Barra();
    void Crea_Estado();
    void Pon_Titulos();
    void Salir();
    void Retitula_Activo();
    void Ajusta_Ventana();

    QString carpeta_;
    std::unique_ptr<ClsTamsic> mensaje_;
    std::unique_ptr<clsAcDat> datos_;
    std::vector<std::pair<QString, QIcon>> ListaIMG_;
    QToolBar* Barra_ = nullptr;
    std::vector<QAction*> botones_;  // index 1 is element 0
    std::vector<QAction*> entradas_;
    QLabel* paneles_[2] = {nullptr, nullptr};
    QMdiArea* Area_ = nullptr;
    bool ajustando_ = false;
};
