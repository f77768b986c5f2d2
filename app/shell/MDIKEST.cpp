/*
 * Runs the main window: a toolbar, a status bar and the area where the screens open. The
 * constructor only builds widgets; Form_Load then creates the service objects, fills the shared
 * settings from the ini file and shows the first screen. Toolbar clicks arrive as a position
 * counted from 1 and are turned into calls to Formularios, with the state passed on in global
 * variables. Changing language rewrites the captions in place. Salir runs Form_Unload, which
 * closes the screens and saves the settings, before the window closes.
 */
#include "app/shell/MDIKEST.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/AbreAccion.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/Estructura.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Rotulos.h"
#include "app/shell/ModFunci/Ventanas.h"
#include "app/shell/ModIni.h"
#include "app/shell/ModUtil.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Pantalla.h"
#include "app/shell/Strings.h"
#include "app/shell/TraduccionQt.h"
#include "lib/data/clsAcDat.h"
#include "lib/messages/ClsTamsic.h"
#include "platform/files/Paths.h"
#include "platform/system/WholeFile.h"
#include "platform/ui/FrameStyle.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainLabel.h"

namespace {
// The window that Instancia hands out. It is not owned here: the constructor sets it and the
// destructor clears it.
MDIKEST* gPrincipal = nullptr;

const QString kSeccion = QStringLiteral("Parametros");

// The toolbar as it is built: key (none for a separator), caption text,
// image-list key.
struct BotonBarra {
    // Becomes the action's object name, by which Boton finds it.
    const char* clave;
    int texto;
    const char* imagen;
};
// Positions count from 1 and include separators, so "IDIOMA" is 9, "FENDOR" 11 and "GORVASTINA"
// 12. The rest of the code uses those numbers directly; inserting an entry shifts the ones behind
// it.
constexpr BotonBarra kBotones[] = {
    {"SALIR", 9004, "SALIR"},   {nullptr, 0, nullptr},    {"ENTI", 49, "ENTI"},
    {nullptr, 0, nullptr},      {"ACCION", 16, "ACCION"}, {nullptr, 0, nullptr},
    {"GENERAR", 51, "GENEDIS"}, {nullptr, 0, nullptr},    {"IDIOMA", 1, "IDIOMA"},
    {nullptr, 0, nullptr},      {"FENDOR", 164, "FD"},    {"GORVASTINA", 165, "GV"},
};

// ListaIMG: key and icon resource.
constexpr std::pair<const char*, const char*> kImagenes[] = {
    {"SALIR", "SALIR"},   {"ENTI", "ENTIDAD"}, {"ACCION", "ACCION"}, {"GENEDIS", "GENEDIS"},
    {"IDIOMA", "IDIOMA"}, {"FD", "FD"},        {"GV", "GV"},
};

// The toolbar buttons have no tool tips.
class SinAyuda : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true ends the event here, so the button never gets to show a tip.
        if (event->type() == QEvent::ToolTip) return true;
        return QObject::eventFilter(watched, event);
    }
};

// The background picture is drawn for the area's size each time it changes.
class Fondo : public QObject {
  public:
    // The area is the parent and deletes this object with itself, which is why the constructor of
    // MDIKEST keeps no pointer to it.
    explicit Fondo(QMdiArea* area) : QObject(area), area_(area) {
        area->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The viewport is watched rather than the area because its size is the one the background
        // fills.
        if (watched == area_->viewport() && event->type() == QEvent::Resize)
            area_->setBackground(QBrush(Imagen_Fondo(area_->viewport()->size())));
        // The resize itself is passed on, since the area still has to react to it.
        return QObject::eventFilter(watched, event);
    }

  private:
    QMdiArea* area_;
};

// Worked out at each call; the panel shows the date of the last call until it is set again.
QString fecha() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// Labels of the action list re-captioned by the language switch.
constexpr std::pair<int, int> kEtiquetasAcciones[] = {
    {0, 168},  {1, 169},  {2, 170},  {3, 174}, {4, 175},  {5, 176},  {6, 172},  {7, 178},
    {13, 526}, {14, 527}, {15, 388}, {16, 67}, {17, 531}, {18, 178}, {12, 182},
};
}  // namespace

MDIKEST::MDIKEST(const QString& psCarpetaPrograma)
    : carpeta_(psCarpetaPrograma.isEmpty() ? QCoreApplication::applicationDirPath()
                                           : psCarpetaPrograma) {
    gPrincipal = this;
    // Frames with their titles on their lines, as the screens were laid out.
    kestro::ui::installFrameStyle();
    setObjectName(QStringLiteral("MDIKEST"));
    // The area has to exist before Pon_Area gives it to Formularios.
    Area_ = new QMdiArea(this);
    Area_->setObjectName(QStringLiteral("Area"));
    Area_->setBackground(QBrush(Qt::white));
    new Fondo(Area_);
    Area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(Area_);
    Formularios::Pon_Area(Area_);
    Crea_Barra();
    Crea_Estado();
}

// Each global is cleared only while it still points at this window's own object, so one set since
// by another window is left alone.
MDIKEST::~MDIKEST() {
    if (Formularios::Area() == Area_) Formularios::Pon_Area(nullptr);
    if (vgoMensaje == mensaje_.get()) vgoMensaje = nullptr;
    if (vgoDatos == datos_.get()) vgoDatos = nullptr;
    if (gPrincipal == this) gPrincipal = nullptr;
}

MDIKEST* MDIKEST::Instancia() { return gPrincipal; }

// Builds icons, then buttons, then the language menu. The captions stay empty until Pon_Titulos.
void MDIKEST::Crea_Barra() {
    for (const auto& [clave, recurso] : kImagenes)
        ListaIMG_.emplace_back(QString::fromLatin1(clave),
                               Icono_Recurso(QString::fromLatin1(recurso)));
    // Looks an icon up by its key, not by its resource name: "ENTI" leads to the picture
    // "ENTIDAD". An unknown key gives a null icon.
    auto imagen = [this](const char* clave) {
        for (const auto& [k, icono] : ListaIMG_)
            if (k == QLatin1String(clave)) return icono;
        return QIcon();
    };

    Barra_ = new QToolBar(this);
    Barra_->setObjectName(QStringLiteral("Barra"));
    Barra_->setMovable(false);
    Barra_->setFloatable(false);
    Barra_->setContextMenuPolicy(Qt::PreventContextMenu);
    Barra_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Barra_->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, Barra_);
    Barra_->toggleViewAction()->setEnabled(false);
    // One filter serves all the buttons and belongs to the window.
    auto* sinAyuda = new SinAyuda(this);

    int indice = 0;
    for (const BotonBarra& b : kBotones) {
        // Raised before use and for separators too, which keeps it equal to the position in
        // kBotones counted from 1.
        ++indice;
        QAction* boton = nullptr;
        if (!b.clave) {
            boton = Barra_->addSeparator();
        } else {
            boton = new QAction(this);
            boton->setObjectName(QString::fromLatin1(b.clave));
            boton->setIcon(imagen(b.imagen));
            Barra_->addAction(boton);
            // The position is captured by value, so each button keeps its own after the loop has
            // moved on.
            connect(boton, &QAction::triggered, this,
                    [this, indice] { Barra_ButtonClick(indice); });
            // Tool tip events go to the widget, not to the action, and that widget exists only
            // once the action is in the toolbar.
            if (QWidget* control = Barra_->widgetForAction(boton)) {
                control->setObjectName(QStringLiteral("Barra_") + boton->objectName());
                control->installEventFilter(sinAyuda);
            }
        }
        boton->setProperty("Index", indice);
        // Separators are stored as well, so the button of position n is always at n - 1.
        botones_.push_back(boton);
    }

    // Button 9 drops down the two languages; the button itself does nothing.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuIdioma"));
    const char* claves[] = {"CASTELLANO", "EUSKERA"};
    for (int i = 0; i < 2; ++i) {
        QAction* entrada = menu->addAction(QString());
        entrada->setObjectName(QString::fromLatin1(claves[i]));
        // Entry 1 is Spanish and entry 2 Basque, the numbers Barra_ButtonMenuClick expects.
        entrada->setProperty("Index", i + 1);
        connect(entrada, &QAction::triggered, this, [this, i] { Barra_ButtonMenuClick(i + 1); });
        entradas_.push_back(entrada);
    }
    botones_[8]->setMenu(menu);
    if (auto* control = qobject_cast<QToolButton*>(Barra_->widgetForAction(botones_[8]))) {
        control->setPopupMode(QToolButton::MenuButtonPopup);
        // The pointer may leave the button while its menu holds it, so the
        // button never hears it go and would stay raised. Once the menu has
        // closed (and Qt has done its own entering and leaving), the button's
        // hover state is put where the pointer really is.
        connect(menu, &QMenu::aboutToHide, control, [control] {
            // Queued, so it runs after the closing of the menu has been dealt with. Having control
            // as context drops the call if the button is destroyed first.
            QMetaObject::invokeMethod(
                control,
                [control] {
                    const QPoint donde = control->mapFromGlobal(QCursor::pos());
                    // The pointer is still on the button, so its raised look is right.
                    if (control->rect().contains(donde)) return;
                    // The style follows hover events while the widget follows plain leave events,
                    // so both are sent, and then the attribute is cleared before repainting.
                    QHoverEvent fuera(QEvent::HoverLeave, QPointF(-1, -1), QPointF(QCursor::pos()),
                                      QPointF(donde));
                    QCoreApplication::sendEvent(control, &fuera);
                    QEvent salida(QEvent::Leave);
                    QCoreApplication::sendEvent(control, &salida);
                    control->setAttribute(Qt::WA_UnderMouse, false);
                    control->update();
                },
                Qt::QueuedConnection);
        });
    }
}

void MDIKEST::Crea_Estado() {
    auto* estado = new QStatusBar(this);
    estado->setObjectName(QStringLiteral("StatusBarra"));
    estado->setSizeGripEnabled(false);
    setStatusBar(estado);

    auto* panel1 = new QFrame(estado);
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFrameShadow(QFrame::Sunken);
    auto* fila = new QHBoxLayout(panel1);
    fila->setContentsMargins(4, 0, 4, 0);
    auto* emblema = kestro::ui::plainLabel(panel1);
    // The emblem is the window's own icon at half its size.
    emblema->setPixmap(Icono_Recurso(QStringLiteral("ESCUDO")).pixmap(16, 16));
    paneles_[0] = kestro::ui::plainLabel(panel1);
    paneles_[0]->setObjectName(QStringLiteral("Panel1"));
    paneles_[0]->setAlignment(Qt::AlignCenter);
    fila->addWidget(emblema);
    fila->addWidget(paneles_[0]);
    estado->addWidget(panel1);

    paneles_[1] = kestro::ui::plainLabel(estado);
    paneles_[1]->setObjectName(QStringLiteral("Panel2"));
    paneles_[1]->setFrameShape(QFrame::Panel);
    paneles_[1]->setFrameShadow(QFrame::Sunken);
    paneles_[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch factor gives this panel all the width that the first leaves free.
    estado->addWidget(paneles_[1], 1);
}

// Call it once the constructor is done. The order matters: the ini path before any setting is
// read, and the language before any caption. False means that Actualiza_Estructura_Base did not
// succeed; the window has not been shown by then.
bool MDIKEST::Form_Load() {
    // 1. The two service objects.
    mensaje_ = std::make_unique<ClsTamsic>();
    datos_ = std::make_unique<clsAcDat>();
    // The globals only borrow these objects; the window owns them and Form_Unload destroys them.
    vgoMensaje = mensaje_.get();
    vgoDatos = datos_.get();
    // 2, 3.
    vgiFilaAccion = 0;
    vgiFilaEntidad = 0;
    vgsUsuario = Nombre_Usuario();
    vgsEquipo = Nombre_Equipo();
    // 4.
    vgsFicheroIni = kestro::files::joinPath(carpeta_, QStringLiteral("KESTRO05.ini"));
    // Ends in a slash, so a file name can be appended directly.
    vgsRutaBases = kestro::files::joinPath(carpeta_, QStringLiteral("Bases")) + QChar('/');
    // What a write of the settings or of a generation's record that never
    // ended left beside its file.
    kestro::system::removeLeftovers(carpeta_);
    kestro::system::removeLeftovers(vgsRutaBases);
    // 5. Only an upper-case "E" first selects Basque.
    if (Lee_Ini(kSeccion, QStringLiteral("IDIOMA"), vgsFicheroIni).startsWith(QChar('E'))) {
        vgsIdioma = QStringLiteral("E");
        vgiNumIdioma = 2;
    } else {
        vgsIdioma = QStringLiteral("C");
        vgiNumIdioma = 1;
    }
    // Qt's own texts follow the language just chosen.
    Instala_Traduccion_Qt(vgsIdioma);
    // 6.
    auto lee = [](const char* clave) {
        return Lee_Ini(kSeccion, QString::fromLatin1(clave), vgsFicheroIni);
    };
    vgsOrden = lee("ORDEN");
    vgsGrupo = lee("GRUPO");
    vgsBaseDG = lee("BASDG");
    vgsBaseInfraestructura = lee("BASAZ");
    vgsBaseInsercion = lee("BASLA");
    vgsBaseFormacion = lee("BASTR");
    vgsBaseAux = lee("BASAUX");
    vgsBaseCargaInfraestructura = lee("BASDISCARAZ");
    vgsBaseCargaInsercion = lee("BASDISCARLA");
    vgsBaseCargaFormacion = lee("BASDISCARTR");
    vgsLogCargaInfraestructura = lee("LOGDISCARAZ");
    vgsLogCargaInsercion = lee("LOGDISCARLA");
    vgsLogCargaFormacion = lee("LOGDISCARTR");
    // The value begins with a separator and is joined as it stands.
    vgsUbica = carpeta_ + kestro::files::toSlashes(lee("UBICA"));
    // Taken as read, with neither the program's folder in front nor its slashes converted.
    vgsUbicaTmp = lee("UBICATMP");
    vgsNombreDG = lee("NOMBREDG");
    vgsNombreInsercion = lee("NOMBRELA");
    vgsNombreFormacion = lee("NOMBRETR");
    vgsNombreXML = lee("NOMBREXML");
    vgsExtenBas = lee("EXTENBAS");
    vgsExtenLog = lee("EXTENLOG");
    vgsExtenXMLC = lee("EXTENXMLC");
    vgsExtenBDC = lee("EXTENBDC");
    vgsFichLog = lee("FICHLOG");
    // 7.
    Pon_Titulos();
    setWindowIcon(Icono_Recurso(QStringLiteral("ESCUDO")));
    paneles_[0]->setText(fecha());
    paneles_[1]->clear();
    // These two captions are set only here; Pon_Titulos deals with positions 1, 3, 5, 7 and 9.
    Boton(11)->setText(Texto(164));
    Boton(12)->setText(Texto(165));
    Boton(5)->setEnabled(false);
    Boton(7)->setEnabled(false);
    // Position 10 is the separator in front of the two program buttons and is hidden with them.
    for (int i = 10; i <= 12; ++i) Boton(i)->setVisible(false);
    // 8, 9.
    Dimensiona_Formulario(*this);
    Quita_Cerrar(*this);
    // 10.
    if (!Actualiza_Estructura_Base()) return false;
    Centra_Ventana(*this);
    show();
    Al_Borde_Superior(*this);
    // The compression removes every "*.zip" of the send folder, so the
    // compressed send databases cannot carry that extension.
    if (vgsExtenBDC.compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0)
        Muestra_Mensaje(Texto(8173), TI_Error, TB_Aceptar);
    // The program starts on the list of entities. The message above is only a warning and does not
    // stop the start.
    Formularios::Muestra_O_Avisa(QStringLiteral("FrmEntid"));
    return true;
}

// The screens go first, while the service objects they may use still exist. The globals are then
// cleared before the objects are destroyed, so they never point at freed memory. Of the settings
// read by Form_Load, just these three are written back.
void MDIKEST::Form_Unload() {
    Formularios::Descarga_Todos();
    vgoMensaje = nullptr;
    vgoDatos = nullptr;
    mensaje_.reset();
    datos_.reset();
    Escribe_Ini(kSeccion, QStringLiteral("IDIOMA"), vgsIdioma, vgsFicheroIni);
    Escribe_Ini(kSeccion, QStringLiteral("ORDEN"), vgsOrden, vgsFicheroIni);
    Escribe_Ini(kSeccion, QStringLiteral("GRUPO"), vgsGrupo, vgsFicheroIni);
}

QAction* MDIKEST::Boton(int piIndice) const {
    // Position 0, a negative one or one past the end gives nullptr. The fixed positions used in
    // this class are all valid once Crea_Barra has run.
    if (piIndice < 1 || piIndice > int(botones_.size())) return nullptr;
    return botones_[piIndice - 1];
}

QAction* MDIKEST::Boton(const QString& psClave) const {
    // Separators have no object name, so an empty key would otherwise match the first of them.
    if (psClave.isEmpty()) return nullptr;
    for (QAction* boton : botones_)
        if (boton->objectName().compare(psClave, Qt::CaseInsensitive) == 0) return boton;
    return nullptr;
}

QAction* MDIKEST::Entrada_Idioma(int piIndice) const {
    if (piIndice < 1 || piIndice > int(entradas_.size())) return nullptr;
    return entradas_[piIndice - 1];
}

// Panel 1 holds the date and panel 2 is cleared at start; other numbers give nullptr.
QLabel* MDIKEST::Panel(int piIndice) const {
    return piIndice == 1 || piIndice == 2 ? paneles_[piIndice - 1] : nullptr;
}

void MDIKEST::Pon_Titulos() {
    setWindowTitle(Texto(48).toUpper());
    // The text number comes from the table that built the toolbar: position 3 is kBotones[2], text
    // 49.
    for (int indice : {1, 3, 5, 7, 9}) Boton(indice)->setText(Texto(kBotones[indice - 1].texto));
    entradas_[0]->setText(Texto(180));
    entradas_[1]->setText(Texto(181));
}

void MDIKEST::Barra_ButtonClick(int piIndice) {
    switch (piIndice) {
        case 1:
            Salir();
            break;
        case 3:
            // The list of actions is closed and its two buttons are disabled before the entities
            // appear.
            Formularios::Descarga(QStringLiteral("FrmAccio"));
            Boton(5)->setEnabled(false);
            Boton(7)->setEnabled(false);
            Formularios::Muestra_O_Avisa(QStringLiteral("FrmEntid"));
            break;
        case 5:
            if (QWidget* lista = Formularios::Cargado(QStringLiteral("FrmAccio")))
                if (auto* rejilla =
                        lista->findChild<kestro::ui::ListGrid*>(QStringLiteral("Acciones")))
                    vgiFilaAccion = int16_t(rejilla->currentRow());
            Abre_Accion();
            break;
        case 7: {
            QString formulario;
            QString base;
            // The program chosen decides both the screen and its database: "GV" gives FrmGDTR with
            // vgsBaseFormacion. With another value the click does nothing.
            if (vgsPrograma == QLatin1String("GV")) {
                formulario = QStringLiteral("FrmGDTR");
                base = vgsBaseFormacion;
            } else if (vgsPrograma == QLatin1String("FD")) {
                formulario = QStringLiteral("FrmGDLA");
                base = vgsBaseInsercion;
            } else {
                break;
            }
            // Without the screen the toolbar must stay usable.
            if (!Formularios::Registrado(formulario)) {
                Formularios::Aviso_No_Disponible(formulario);
                break;
            }
            Formularios::Descarga(QStringLiteral("FrmAccio"));
            Habilita_Barra(false);
            // Set before the screen is shown, so it is in place while the screen loads.
            vgsBasePrograma = base;
            Formularios::Muestra(formulario);
            break;
        }
        case 11:
        case 12: {
            const bool fendor = piIndice == 11;
            // The two buttons take turns: clicking 11 selects "FD", hides 11 and shows 12, which
            // leads back to "GV". The list of actions is then asked to load again for the new
            // program.
            Boton(piIndice)->setVisible(false);
            vgsPrograma = fendor ? QStringLiteral("FD") : QStringLiteral("GV");
            Boton(fendor ? 12 : 11)->setVisible(true);
            Formularios::Llama(QStringLiteral("FrmAccio"), "pg_Cargar_Formulario");
            break;
        }
        default:
            break;  // 9: only its menu entries act
    }
}

void MDIKEST::Barra_ButtonMenuClick(int piIndice) {
    if (piIndice == 1) {
        vgsIdioma = QStringLiteral("C");
        vgiNumIdioma = 1;
    } else if (piIndice == 2) {
        vgsIdioma = QStringLiteral("E");
        vgiNumIdioma = 2;
    } else {
        // An unknown entry leaves language, file and captions untouched.
        return;
    }
    // Saved at once, so the choice does not depend on Form_Unload being reached.
    Escribe_Ini(QStringLiteral("PARAMETROS"), QStringLiteral("IDIOMA"), vgsIdioma, vgsFicheroIni);
    Instala_Traduccion_Qt(vgsIdioma);
    Pon_Titulos();
    Retitula_Activo();
    // The new captions may be longer than the old ones.
    Ajusta_Rotulos(Formularios::Activo());
}

void MDIKEST::Retitula_Activo() {
    auto* activo = qobject_cast<Pantalla*>(Formularios::Activo());
    // Covers both no active screen and one that is not a Pantalla.
    if (!activo) return;
    const QString nombre = Formularios::Nombre(activo).toUpper();
    // Just two screens are re-captioned in place; an active screen of another name keeps its
    // captions.
    if (nombre == QLatin1String("FRMACCIO")) {
        for (const auto& [etiqueta, texto] : kEtiquetasAcciones)
            activo->Pon_Titulo(QStringLiteral("Etiqueta"), etiqueta, Texto(texto));
        // The labels are done; loading the list again renews the rest of the screen.
        Formularios::Llama(QStringLiteral("FrmAccio"), "pg_Cargar_Formulario");
    } else if (nombre == QLatin1String("FRMENTID")) {
        const QString rejilla = QStringLiteral("Entidades");
        activo->Pon_Titulo(rejilla, 1, Texto(6));
        activo->Pon_Titulo(rejilla, 2, Texto(7));
        // The heading is cut to its first four characters.
        activo->Pon_Titulo(rejilla, 3, Texto(8).left(4).toUpper());
        activo->Pon_Titulo(rejilla, 4, Texto(12).toUpper());
        activo->Pon_Titulo(rejilla, 5, Texto(269).toUpper());
        activo->Pon_Titulo(QStringLiteral("Etiqueta"), 0, Texto(49).toUpper());
        activo->Pon_Titulo(QStringLiteral("Boton"), 0, Texto(529));
        activo->Pon_Titulo(QStringLiteral("Boton"), 3, Texto(9014));
        activo->Pon_Titulo(QStringLiteral("Boton"), 4, Texto(9002));
        activo->Pon_Titulo(QStringLiteral("Boton"), 5, Texto(9007) + QStringLiteral(" FENDOR"));
    }
}

void MDIKEST::Salir() {
    // Everything is unloaded and saved while the window still exists; closing comes last.
    Form_Unload();
    close();
}

void MDIKEST::Ajusta_Ventana() {
    // Changing the state and the size below raises events that lead back here through changeEvent
    // and event; the flag stops that recursion. A minimized window is left alone.
    if (ajustando_ || isMinimized()) return;
    ajustando_ = true;
    // Removes only the maximized and full-screen bits and keeps the others.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    Dimensiona_Formulario(*this);
    Al_Borde_Superior(*this);
    ajustando_ = false;
}

void MDIKEST::changeEvent(QEvent* event) {
    // The base class handles the change first, so Ajusta_Ventana has the last word on size and
    // state.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Ajusta_Ventana();
}

bool MDIKEST::event(QEvent* event) {
    const bool resultado = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        // Each activation puts the window back at the top edge and renews the date, so a program
        // left open past midnight shows the new day when the user returns to it.
        Al_Borde_Superior(*this);
        if (paneles_[0]) paneles_[0]->setText(fecha());
    } else if (event->type() == QEvent::Resize) {
        // A resize from outside is undone by applying the fixed size again.
        Ajusta_Ventana();
    }
    return resultado;
}
