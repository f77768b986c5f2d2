/*
 * Builds and runs a screen of stacked pages, a list in front of a detail, for derived screens that
 * supply the tables, columns and button actions. One builder creates the controls, which are filed
 * in maps by index, and Liga ties the fields to their columns. Opening the detail fixes the mode
 * in vmsOpcion, and a save reads that mode to decide whether a new number is needed. A save fills
 * the hidden key and id boxes first, because the record is then gathered from the controls before
 * it is written. Field checks hang on focus leaving a box and stay quiet while vmbAviso is set.
 */
#include "app/training/activities/PantallaActividad.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>

#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/actiontypes/Periodo.h"
#include "app/training/activities/Actividades.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;

namespace {
// Height in pixels of one title bar; Nuevo_Frame multiplies it by the number of bars.
constexpr int kAltoBarra = 24;
}  // namespace

PantallaActividad::PantallaActividad(int piBarras, QWidget* parent)
    : Pantalla(parent), barras_(piBarras) {
    // The size is fixed because the frames get their geometry once, from kAncho and kAlto, and
    // nothing here recalculates it on a resize.
    setFixedSize(kAncho, kAlto);
}

QLineEdit* PantallaActividad::txtLinea(int piIndice) const {
    // Null when the box at this index is a multi-line one, since datos_ holds both kinds; txtMemo
    // is the reverse.
    return qobject_cast<QLineEdit*>(txtDato(piIndice));
}

QPlainTextEdit* PantallaActividad::txtMemo(int piIndice) const {
    return qobject_cast<QPlainTextEdit*>(txtDato(piIndice));
}

QLineEdit* PantallaActividad::Oculto(const QString& psNombre) const {
    // Searches by object name and gives null when no child has it. Pon_Clave_Accion and
    // Graba_Registro_Id use the result unchecked, so a screen must create its hidden boxes before
    // it saves.
    return findChild<QLineEdit*>(psNombre);
}

QCheckBox* PantallaActividad::Casilla(const QString& psNombre) const {
    return findChild<QCheckBox*>(psNombre);
}

// --- Building ----------------------------------------------------------------

QGroupBox* PantallaActividad::Nuevo_Frame(int piIndice) {
    // With the default two bars the frame starts at 2 * 24 + 2 = 50 and is kAlto - 54 high, which
    // leaves 4 pixels below. The index does not enter the sum, so the pages cover one another
    // exactly and the stacking order alone decides which is seen.
    const int arriba = barras_ * kAltoBarra + 2;
    return frames_[piIndice] =
               controles_.Marco(this, piIndice, QRect(4, arriba, kAncho - 8, kAlto - arriba - 4));
}

QToolButton* PantallaActividad::Nuevo_Boton(QWidget* pcPadre, int piIndice, int piX, int piY) {
    QToolButton* b = controles_.Boton_Dibujo(pcPadre, piIndice, QRect(piX, piY, 110, 57));
    QFont normal = b->font();
    normal.setBold(false);
    b->setFont(normal);
    return botones_[piIndice] = b;
}

QLabel* PantallaActividad::Nueva_Etiqueta(QWidget* pcPadre, int piIndice, const QRect& pcSitio,
                                          int piTexto) {
    // A text number of 0 or less gives an empty label without looking up a text.
    return etiquetas_[piIndice] =
               controles_.Etiqueta(pcPadre, piIndice, pcSitio, piTexto > 0 ? Texto(piTexto) : "");
}

QLineEdit* PantallaActividad::Nuevo_Dato(QWidget* pcPadre, int piIndice, const QRect& pcSitio,
                                         int piMaximo) {
    QLineEdit* t = controles_.Dato(pcPadre, piIndice, pcSitio, piMaximo);
    // Shares its map with Nuevo_Memo, so an index belongs to either a line or a memo; using it
    // twice leaves only the later box reachable through txtDato.
    datos_[piIndice] = t;
    return t;
}

QPlainTextEdit* PantallaActividad::Nuevo_Memo(QWidget* pcPadre, int piIndice,
                                              const QRect& pcSitio) {
    QPlainTextEdit* m = controles_.Memo(pcPadre, piIndice, pcSitio, 0);
    datos_[piIndice] = m;
    return m;
}

QLineEdit* PantallaActividad::Nuevo_Numero(QWidget* pcPadre, int piIndice, const QRect& pcSitio,
                                           bool pbBloqueado, bool pbDecimal, int piLimite) {
    // The decimal flag and the limit matter only for an editable box. Numbers have their own map,
    // so an index here may repeat one used in datos_.
    return numeros_[piIndice] =
               pbBloqueado ? controles_.Numero_Bloqueado(pcPadre, piIndice, pcSitio)
                           : controles_.Numero(pcPadre, piIndice, pcSitio, pbDecimal, piLimite);
}

QLineEdit* PantallaActividad::Nuevo_Oculto(const QString& psNombre) {
    return controles_.Oculto(this, psNombre);
}

QCheckBox* PantallaActividad::Nueva_Casilla(const QString& psNombre) {
    return controles_.Casilla_Oculta(this, psNombre);
}

ListGrid* PantallaActividad::Nueva_Lista(QWidget* pcPadre, const QString& psNombre,
                                         const QRect& pcSitio) {
    // The screen keeps a single list pointer, which the list methods below use without a null
    // check, so this must run before them.
    lista_ = new ListGrid(pcPadre);
    lista_->setObjectName(psNombre);
    lista_->setGeometry(pcSitio);
    lista_->setGroupByBoxVisible(false);
    lista_->setColumnDragAllowed(false);
    lista_->setEditAllowed(false);
    QFont normal = lista_->font();
    normal.setBold(false);
    lista_->setFont(normal);
    return lista_;
}

void PantallaActividad::Liga(QWidget* pcControl, const QString& psColumna) {
    // The column name travels in the control's "Tag" property. Since the tab index is handed out
    // here too, the order of the Liga calls counts.
    pcControl->setProperty("Tag", psColumna);
    controles_.Ordena(pcControl);
}

void PantallaActividad::Pon_Boton(QToolButton* pcBoton, int piTexto, const char* psIcono) {
    pcBoton->setText(Texto(piTexto));
    QIcon icono = Icono_Recurso(QLatin1String(psIcono));
    // An icon name that yields nothing falls back to "PARTI", while the "Icono" property still
    // records the name asked for.
    if (icono.isNull()) icono = Icono_Recurso(QStringLiteral("PARTI"));
    pcBoton->setIcon(icono);
    pcBoton->setProperty("Icono", QLatin1String(psIcono));
}

// --- Pages and mode -------------------------------------------------------------

void PantallaActividad::Al_Frente(int piFrame) {
    // frente_ changes only together with the raise, so an index without a frame leaves both the
    // page and Pagina_Frente as they were.
    if (QGroupBox* f = Frame(piFrame)) {
        f->raise();
        frente_ = piFrame;
    }
}

// "B" is not tested by name: any text other than "A" or "M", the empty one included, gives 9014.
int PantallaActividad::Texto_Modo(const QString& psModo) {
    if (psModo == QLatin1String("A")) return 9015;
    if (psModo == QLatin1String("M")) return 9003;
    return 9014;
}

bool PantallaActividad::Boton_Detalle(int piIndice) {
    static const char* const modos[] = {"A", "M", "B"};
    // The button index doubles as the position in modos, so 1 opens the detail in "M"; the check
    // keeps other indexes out of the array.
    if (piIndice < 0 || piIndice > 2) return false;
    Abre_Detalle(QLatin1String(modos[piIndice]));
    return true;
}

void PantallaActividad::Titulo_Detalle(int piFrameDetalle, const QString& psModo) {
    // Built afresh from frame 0, so frame 0 needs its title first, and repeated openings do not
    // pile up suffixes. A list titled "Abc" opened in "A" gives "ABC - " and text 9015 in
    // capitals.
    Frame(piFrameDetalle)
        ->setTitle(Frame(0)->title().toUpper() + " - " + Texto(Texto_Modo(psModo)).toUpper());
}

bool PantallaActividad::Entra_Detalle(const QString& psModo, int piColumnaId, int16_t* piId) {
    *piId = 0;
    // The id is settled before the page or the mode changes, so a refusal leaves the list in front
    // and vmsOpcion untouched. An add goes on with id 0 until Id_Nuevo supplies one during the
    // save.
    if (psModo != QLatin1String("A") && !Id_Fila(piColumnaId, piId)) return false;
    Al_Frente(1);
    vmsOpcion = psModo;
    Titulo_Detalle(1, psModo);
    return true;
}

// --- The list -------------------------------------------------------------------

void PantallaActividad::Estilos_Lista(int piColumnaOK) {
    ListGrid& g = *lista_;
    Estilos_Completado(g, piColumnaOK);
}

void PantallaActividad::Colorea_Fila(int piColumnaOK) {
    // Rows count from 1 and 0 means that no row is current, so there is no flag to read.
    if (lista_->currentRow() == 0) return;
    Color_Fila_Seleccionada(*lista_, listas::Bandera_Celda(lista_->value(piColumnaOK)));
}

void PantallaActividad::Botones_Lista() {
    const bool filas = lista_->rowCount() > 0;
    // Button 0 is left alone because an add needs no row.
    Boton(1)->setVisible(filas);
    Boton(2)->setVisible(filas);
}

void PantallaActividad::Lista_Tras_Borrado(int piColumnaOK) {
    // Nothing is reloaded here: the caller has to bind the list again first, or the count would
    // still include the deleted row.
    if (lista_->rowCount() > 0) {
        vgiFilaGrid = 1;
        Selecciona_Fila(1, piColumnaOK);
    }
    Botones_Lista();
    lista_->setFocus();
}

int PantallaActividad::Selecciona_Fila(int piFila, int piColumnaOK, int piColumnaId, int16_t piId) {
    listas::Clave_Fila clave;
    // With the default column 0 the key stays empty, and only the row number guides the choice.
    if (piColumnaId > 0) clave = {{piColumnaId, kestro::Value(piId)}};
    const int fila = listas::Fila_Trabajada(*lista_, clave, piFila);
    if (fila == 0) return 0;
    lista_->setCurrentRow(fila);
    // Has to follow setCurrentRow, because Colorea_Fila reads the flag of the current row.
    Colorea_Fila(piColumnaOK);
    return fila;
}

bool PantallaActividad::Id_Fila(int piColumna, int16_t* piId) {
    // No current row becomes an empty text, so it shares the 8001 message with a row whose id cell
    // is empty.
    const QString texto =
        lista_->currentRow() == 0 ? QString() : listas::Texto_Celda(lista_->value(piColumna));
    if (texto.isEmpty()) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return false;
    }
    if (!actividades::Lee_Identificador(texto, piId)) {
        Muestra_Mensaje(actividades::Texto_Identificador_No_Valido(), TI_Exclamacion);
        return false;
    }
    return true;
}

// --- The record -------------------------------------------------------------------

QString PantallaActividad::Consulta_Registro(const QString& psTabla, const QString& psPrefijo,
                                             const QString& psColumnaId,
                                             std::vector<Value>& pvValores, int16_t piId) {
    // For table "T" and prefix "P_" the first condition reads "[T].[P_NIF]=?". The id column is
    // the exception: it is given whole, without the prefix.
    const QString t = '[' + psTabla + "].[" + psPrefijo;
    // The values must stay in the order of the question marks below: NIF, DISC, NEXP, IDAC and
    // then the id.
    pvValores = {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgiAccExpediente), Value(vgiAccId),
                 Value(piId)};
    return "SELECT * FROM " + psTabla + " WHERE " + t + "NIF]=? AND " + t + "DISC]=? AND " + t +
           "NEXP]=? AND " + t + "IDAC]=? AND [" + psTabla + "].[" + psColumnaId + "]=?";
}

bool PantallaActividad::Lee_Detalle(const QString& psTabla, const QString& psSql,
                                    const std::vector<Value>& pvValores,
                                    T_RegistroPtr& pcRegistro) {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // Read into a local first, so a failed read leaves the caller's record and the boxes on screen
    // as they were.
    T_RegistroPtr leido = datos.Lee_Registro(conexion, psTabla, psSql, pvValores);
    if (leido) {
        pcRegistro = leido;
        datos.Carga_Datos_Formulario(this, pcRegistro);
        Formatea_Campos_Numero(this);
    }
    return static_cast<bool>(leido);
}

bool PantallaActividad::Graba_Detalle(const QString& psTabla, const QString& psSql,
                                      const std::vector<Value>& pvValores,
                                      const T_RegistroPtr& pcRegistro, bool pbMensaje) {
    if (!pcRegistro) return false;
    // Checked before the connection is opened, so bad dates end the save without touching the
    // database.
    if (!Fechas_Registro_Validas(this, pcRegistro)) return false;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // The number boxes go into their columns without their thousands dots.
    Quita_Formato_Campos_Numero(this);
    // Stands before the gathering, which alters the record, and hears Grabado only after a
    // successful write.
    Registro_Sin_Grabar sinGrabar(pcRegistro);
    datos.Guarda_Datos_Formulario(this, pcRegistro);
    // The format comes back straight after the gathering, so the boxes show it whether or not the
    // write succeeds.
    Formatea_Campos_Numero(this);
    const bool escrito = datos.Escribe_Registro(conexion, psTabla, psSql, pcRegistro, pvValores);
    if (escrito) sinGrabar.Grabado();
    // Closed before the message, so the connection is not held while the user reads it.
    conexion.Cierra();
    if (escrito && pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return escrito;
}

bool PantallaActividad::Lee_Registro_Id(const QString& psTabla, const QString& psPrefijo,
                                        const QString& psColumnaId, int16_t piId,
                                        T_RegistroPtr& pcRegistro) {
    std::vector<Value> valores;
    const QString sql = Consulta_Registro(psTabla, psPrefijo, psColumnaId, valores, piId);
    return Lee_Detalle(psTabla, sql, valores, pcRegistro);
}

bool PantallaActividad::Id_Nuevo(const QString& psTabla, const QString& psColumnaId,
                                 int16_t* piId) {
    if (vmsOpcion != QLatin1String("A")) return true;
    const int16_t nuevo = Siguiente_Numero('[' + psTabla + "].[" + psColumnaId + ']', psTabla);
    // A 0 means that no number was obtained; *piId then keeps its earlier value.
    if (nuevo == 0) return false;
    *piId = nuevo;
    return true;
}

bool PantallaActividad::Graba_Registro_Id(const QString& psTabla, const QString& psPrefijo,
                                          const QString& psColumnaId, const QString& psOculto,
                                          int16_t* piId, const T_RegistroPtr& pcRegistro,
                                          bool pbMensaje, const std::function<void()>& pfNuevo) {
    Pon_Clave_Accion();
    if (!Id_Nuevo(psTabla, psColumnaId, piId)) return false;
    // Runs once *piId holds the new id and before the controls are gathered, so whatever it puts
    // in bound boxes is saved too. Nothing here moves vmsOpcion out of "A", so a caller that stays
    // on the same record must change the mode, or the next save takes another number.
    if (pfNuevo && vmsOpcion == QLatin1String("A")) pfNuevo();
    Oculto(psOculto)->setText(QString::number(*piId));
    std::vector<Value> valores;
    const QString sql = Consulta_Registro(psTabla, psPrefijo, psColumnaId, valores, *piId);
    Graba_Detalle(psTabla, sql, valores, pcRegistro, pbMensaje);
    return true;
}

void PantallaActividad::Liga_Clave_Accion(const QString& psPrefijo) {
    const char* claves[][2] = {
        {"txtNIF", "NIF"}, {"txtDISCRI", "DISC"}, {"txtNUMEXP", "NEXP"}, {"txtIDAC", "IDAC"}};
    // The four hidden boxes must already exist, since Liga uses the pointer directly.
    for (const auto& c : claves) Liga(Oculto(QLatin1String(c[0])), psPrefijo + QLatin1String(c[1]));
}

void PantallaActividad::Pon_Clave_Accion() {
    // Takes the action current at the time of the save. Consulta_Registro reads the same globals,
    // so the key stored in the record matches the one in the query.
    Oculto(QStringLiteral("txtNIF"))->setText(vgsEntNIF);
    Oculto(QStringLiteral("txtDISCRI"))->setText(vgsEntDiscri);
    Oculto(QStringLiteral("txtNUMEXP"))->setText(QString::number(vgiAccExpediente));
    Oculto(QStringLiteral("txtIDAC"))->setText(QString::number(vgiAccId));
}

// --- Fields -----------------------------------------------------------------------

void PantallaActividad::Al_Salir(QWidget* pcCampo, std::function<void()> pfAccion) {
    // One action per box: a second call replaces the first, so Vigila_Fecha and Vigila_Mayusculas
    // cannot both serve the same box.
    salidas_[pcCampo] = std::move(pfAccion);
}

void PantallaActividad::Vigila_Fecha(QLineEdit* pcCampo) {
    pcCampo->setAlignment(Qt::AlignCenter);
    Al_Salir(pcCampo, [this, pcCampo] {
        // A blank date is accepted here, and a disabled box is not checked because the user could
        // not correct it.
        if (!pcCampo->isEnabled() || pcCampo->text().trimmed().isEmpty()) return;
        const QString fecha = kestro::regional::normalDate(pcCampo->text());
        if (!fecha.isEmpty()) {
            pcCampo->setText(fecha);
            return;
        }
        {
            // The inner braces end this guard before the focus goes back, so it covers the message
            // alone.
            Sin_Avisos guarda(vmbAviso);
            Muestra_Mensaje(Texto(8049), TI_Informacion);
        }
        pcCampo->setFocus();
    });
}

void PantallaActividad::Vigila_Mayusculas(QLineEdit* pcCampo) {
    Al_Salir(pcCampo, [pcCampo] { pcCampo->setText(pcCampo->text().toUpper()); });
}

bool PantallaActividad::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && Deja_El_Campo(event)) {
        auto* campo = qobject_cast<QWidget*>(watched);
        auto it = salidas_.find(campo);
        if (it != salidas_.end()) {
            // Queued: the number field's own handler runs first, and a message
            // shown from here cannot loop the focus.
            auto accion = it->second;
            // The action is copied into the queued call, so it does not depend on the map entry
            // still being there. vmbAviso is tested when the call runs, not when the focus left,
            // which also catches a message opened in between.
            Tras_Dejar_Campo(this, [this, accion] {
                if (vmbAviso) return;
                accion();
            });
        }
    }
    return Pantalla::eventFilter(watched, event);
}

bool PantallaActividad::Confirma_Borrado() {
    // A No here ends the matter without the second question.
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return false;
    kestro::ui::WaitCursor reloj;
    return Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) == TR_Si;
}

bool PantallaActividad::Fechas_Validas(std::initializer_list<QLineEdit*> paCampos) {
    // Stops at the first box that fails. With a blank box, a valid date and "abc", the first is
    // skipped, the second is rewritten in normal form and the third gets the message and the
    // focus; later boxes are not looked at.
    for (QLineEdit* campo : paCampos) {
        const QString texto = campo->text().trimmed();
        if (texto.isEmpty()) continue;
        const QString fecha = kestro::regional::normalDate(texto);
        if (!fecha.isEmpty()) {
            campo->setText(fecha);
            continue;
        }
        Sin_Avisos guarda(vmbAviso);
        Muestra_Mensaje(Texto(8049), TI_Informacion);
        campo->setFocus();
        return false;
    }
    return true;
}

bool PantallaActividad::Periodo_Valido(QLineEdit* pcInicio, QLineEdit* pcFin) {
    // The leading :: is needed to reach the free function, which this member's name would
    // otherwise hide. The callback lets it bring the detail forward.
    return ::Periodo_Valido(pcInicio, pcFin, [this] { Al_Frente(1); });
}

void PantallaActividad::showEvent(QShowEvent* event) {
    Pantalla::showEvent(event);
    Carga_Orden_Tabulacion(this);
}
