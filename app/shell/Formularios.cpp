/*
 * Keeps a process-wide table of forms by upper-case name and takes each through load, show, hide
 * and unload. Registra stores a factory; Carga runs it on first use and, for a Pantalla when an
 * area is set, wraps the result in an MDI sub-window. Muestra and Muestra_Modal both load through
 * Carga, and the Descarga calls end in descarga, which empties the entry but keeps its factory for
 * the next load. The area has to be set before a screen is loaded for that screen to be placed
 * inside it.
 */
#include "app/shell/Formularios.h"

#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <map>

#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Rotulos.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Pantalla.h"
#include "app/shell/Strings.h"
#include "platform/ui/ModalSeam.h"

namespace Formularios {
namespace {

constexpr int kNoDisponible = 8303;

// An entry with a null formulario is registered but not loaded. The QPointers clear themselves if
// the widget is destroyed elsewhere, so the next Carga builds a new one instead of using a dead
// pointer.
struct Entrada {
    QString nombre;  // as registered
    Fabrica fabrica;
    QPointer<QWidget> formulario;
    QPointer<QMdiSubWindow> ventana;  // the sub-window of a screen inside the main window
};

// Being a local static, the map exists from the first call, whenever that comes. A std::map also
// keeps references to entries valid while others are added or removed.
std::map<QString, Entrada>& registro() {
    static std::map<QString, Entrada> entradas;
    return entradas;
}

QPointer<QMdiArea>& area() {
    static QPointer<QMdiArea> unica;
    return unica;
}

Entrada* busca(const QString& nombre) {
    auto it = registro().find(nombre.toUpper());
    return it == registro().end() ? nullptr : &it->second;
}

Entrada* buscaFormulario(const QWidget* formulario) {
    // Without this test a null pointer would match the first entry that is not loaded.
    if (!formulario) return nullptr;
    for (auto& [clave, entrada] : registro())
        if (entrada.formulario == formulario) return &entrada;
    return nullptr;
}

// Works on local copies of the pointers, since the entry is emptied before the form's own code
// runs. A nested unload of the same form from Form_Unload then finds nothing loaded and returns.
void descarga(Entrada& entrada) {
    QPointer<QWidget> formulario = entrada.formulario;
    QPointer<QMdiSubWindow> ventana = entrada.ventana;
    // Forgotten first: from here on a new use creates a new form, even when
    // this one is still running its own handler.
    entrada.formulario.clear();
    entrada.ventana.clear();
    if (!formulario) return;
    if (auto* pantalla = qobject_cast<Pantalla*>(formulario.data())) pantalla->Form_Unload();
    // The sub-window owns the screen set in it, so deleting the outer widget deletes both. Both
    // pointers are read again here because Form_Unload may have destroyed them.
    QWidget* raiz = ventana ? static_cast<QWidget*>(ventana.data()) : formulario.data();
    if (!raiz) return;
    raiz->hide();
    // Deletion waits for the event loop, so a handler of this form that asked for the unload can
    // still return into a live object.
    raiz->deleteLater();
}

// Fits a dialog's captions once it has shown and laid itself out.
class AjusteAlMostrar : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            QPointer<QWidget> w = static_cast<QWidget*>(objeto);
            // Queued so that it runs after the show has been processed. The QPointer covers a
            // dialog deleted in between, and with the filter as context the call is dropped if the
            // filter goes first.
            QMetaObject::invokeMethod(
                this, [w] { Ajusta_Rotulos(w); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

// Registering a name again swaps the factory but leaves a loaded form in place; the new factory
// serves from the next load.
void Registra(const QString& psNombre, Fabrica pfFabrica) {
    Entrada& entrada = registro()[psNombre.toUpper()];
    entrada.nombre = psNombre;
    entrada.fabrica = std::move(pfFabrica);
}

void Quita_Registro(const QString& psNombre) {
    if (Entrada* entrada = busca(psNombre)) {
        // Unloading comes first because it needs the entry that the next line erases.
        descarga(*entrada);
        registro().erase(psNombre.toUpper());
    }
}

bool Registrado(const QString& psNombre) { return busca(psNombre) != nullptr; }

void Pon_Area(QMdiArea* pcArea) { area() = pcArea; }
QMdiArea* Area() { return area(); }

QWidget* Carga(const QString& psNombre) {
    Entrada* entrada = busca(psNombre);
    if (!entrada) return nullptr;
    if (entrada->formulario) return entrada->formulario;
    // An empty factory, or one that returns null, gives the same nullptr as an unknown name. The
    // form counts as loaded only after the factory has returned.
    QWidget* formulario = entrada->fabrica ? entrada->fabrica() : nullptr;
    if (!formulario) return nullptr;
    if (formulario->objectName().isEmpty()) formulario->setObjectName(entrada->nombre);
    entrada->formulario = formulario;
    auto* pantalla = qobject_cast<Pantalla*>(formulario);
    // The sub-window is made only here, so a screen loaded while no area was set stands alone
    // until it is unloaded and loaded again.
    if (pantalla && area()) {
        auto* ventana = new QMdiSubWindow(nullptr, Qt::FramelessWindowHint);
        ventana->setWidget(pantalla);
        // Closing the sub-window must not destroy the screen and its state; descarga does the
        // deleting.
        ventana->setAttribute(Qt::WA_DeleteOnClose, false);
        // A click on what takes no focus (a label, a frame, a locked field)
        // leaves the field being typed in as it was, its cursor included.
        ventana->setFocusPolicy(Qt::NoFocus);
        area()->addSubWindow(ventana);
        ventana->setFixedSize(Pantalla::kAncho, Pantalla::kAlto);
        ventana->move(0, 0);
        // Loading leaves the screen hidden, so a caller can prepare it before Muestra.
        ventana->hide();
        entrada->ventana = ventana;
    }
    return formulario;
}

QWidget* Cargado(const QString& psNombre) {
    Entrada* entrada = busca(psNombre);
    return entrada ? entrada->formulario.data() : nullptr;
}

bool EstaCargado(const QString& psNombre) { return Cargado(psNombre) != nullptr; }

bool Muestra(const QString& psNombre) {
    QWidget* formulario = Carga(psNombre);
    if (!formulario) return false;
    Entrada* entrada = busca(psNombre);
    if (QMdiSubWindow* ventana = entrada->ventana) {
        // The screen and its sub-window each have their own visibility, so both are shown.
        formulario->show();
        ventana->move(0, 0);
        ventana->show();
        ventana->raise();
        if (area()) area()->setActiveSubWindow(ventana);
        // A screen never opens with its focus where the user cannot see it.
        Foco_A_La_Vista(formulario);
    } else {
        formulario->show();
        formulario->raise();
    }
    Ajusta_Rotulos(formulario);
    return true;
}

// Also gives -1 for a form that is not a QDialog, which stays loaded all the same.
int Muestra_Modal(const QString& psNombre) {
    auto* dialogo = qobject_cast<QDialog*>(Carga(psNombre));
    if (!dialogo) return -1;
    // The dialog lays itself out as it shows: its captions are fitted after that.
    if (!dialogo->property("RotulosAjustados").toBool()) {
        // The mark stays with the dialog, so showing it again does not add a second filter. The
        // filter is the dialog's child and is deleted with it.
        dialogo->setProperty("RotulosAjustados", true);
        dialogo->installEventFilter(new AjusteAlMostrar(dialogo));
    }
    return kestro::ui::execModal(*dialogo);
}

void Oculta(const QString& psNombre) {
    Entrada* entrada = busca(psNombre);
    if (!entrada || !entrada->formulario) return;
    // A screen is hidden through its sub-window; hiding just the form would leave an empty frame
    // in the area.
    if (entrada->ventana)
        entrada->ventana->hide();
    else
        entrada->formulario->hide();
}

void Descarga(const QString& psNombre) {
    if (Entrada* entrada = busca(psNombre)) descarga(*entrada);
}

void Descarga(QWidget* pcFormulario) {
    if (Entrada* entrada = buscaFormulario(pcFormulario)) descarga(*entrada);
}

QStringList Registrados() {
    QStringList nombres;
    // Names keep the spelling last given to Registra, in the order of their upper-case keys.
    for (const auto& [clave, entrada] : registro()) nombres << entrada.nombre;
    return nombres;
}

void Descarga_Todos() {
    // By name: a form's Form_Unload may register or unload others meanwhile.
    QStringList nombres;
    for (const auto& [clave, entrada] : registro()) nombres << clave;
    // Each name is looked up afresh, so one removed in the meantime is passed over.
    for (const QString& nombre : nombres) Descarga(nombre);
}

QString Nombre(const QWidget* pcFormulario) {
    const Entrada* entrada = buscaFormulario(pcFormulario);
    return entrada ? entrada->nombre : QString();
}

QWidget* Activo() {
    if (!area()) return nullptr;
    // The current sub-window is still reported when the main window is not the active one. It may
    // be hidden, hence the visibility test.
    QMdiSubWindow* ventana = area()->currentSubWindow();
    if (!ventana || !ventana->isVisible()) return nullptr;
    for (auto& [clave, entrada] : registro())
        if (entrada.ventana == ventana && entrada.formulario) return entrada.formulario;
    return nullptr;
}

// Does not load the form. The direct call finishes before Llama returns, and its result tells
// whether the routine was found and called, not what it returned.
bool Llama(const QString& psNombre, const char* psRutina) {
    QWidget* formulario = Cargado(psNombre);
    return formulario && QMetaObject::invokeMethod(formulario, psRutina, Qt::DirectConnection);
}

void Aviso_No_Disponible(const QString& psNombre) {
    Muestra_Mensaje(Texto(kNoDisponible).arg(psNombre), TI_Exclamacion);
}

bool Muestra_O_Avisa(const QString& psNombre) {
    if (Muestra(psNombre)) return true;
    Aviso_No_Disponible(psNombre);
    return false;
}

// "SISIN" gives "FrmSisIn" for Abrir but "" for Cerrar, while "DALA" gives "FrmDALA" only for
// Cerrar. Case counts here, unlike in form names: "da" finds nothing.
QString De_Codigo(const QString& psCodigo, Uso piUso) {
    struct Pantallas {
        const char* codigo;
        const char* formulario;
        bool abre;
        bool cierra;
    };
    static const Pantallas tabla[] = {
        {"0901", "FrmCurso", true, true}, {"0903", "FrmFcpra", true, true},
        {"0904", "FrmAseso", true, true}, {"FC94", "FrmFC94", true, true},
        {"1302", "FrmPract", true, true}, {"1201", "FrmSemin", true, true},
        {"1202", "FrmPubli", true, true}, {"1301", "FrmMaque", true, true},
        {"DE", "FrmPARDE", true, true},   {"DA", "FrmPARDA", true, true},
        {"DP", "FrmPARDP", true, true},   {"SL", "FrmPARSL", true, true},
        {"92CU", "Frm92CU", true, true},  {"92PR", "Frm92PR", true, true},
        {"TRFA", "frmTRFA", true, true},  {"TRCO", "frmTRCO", true, true},
        {"TRIN", "FrmTRIN", true, true},  {"SISIN", "FrmSisIn", true, false},
        {"DALA", "FrmDALA", false, true},
    };
    for (const Pantallas& p : tabla) {
        if (psCodigo != QLatin1String(p.codigo)) continue;
        if ((piUso == Uso::Abrir && p.abre) || (piUso == Uso::Cerrar && p.cierra))
            return QString::fromLatin1(p.formulario);
        return QString();
    }
    return QString();
}

}  // namespace Formularios
