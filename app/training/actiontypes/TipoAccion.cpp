/*
 * Runs a two-page form, centre data in front and the action's own data behind, over one row of a
 * table named after the type's code. Inicia builds the boxes, tags each with its column, reads or
 * creates the row and then fills the code lists. Each list works through a hidden box that holds
 * the code to be stored, so codes go from row to hidden box to list on loading and back again
 * before a compare or a save. Hooks such as Construye_Datos, Valores_Iniciales and Tras_Leer are
 * called at fixed points of this sequence, and vmcRegistro holds the row in memory throughout.
 */
#include "app/training/actiontypes/TipoAccion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/actiontypes/Periodo.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/WaitCursor.h"

using controles::Bloquea;
using controles::Color_Texto;
using controles::Letra;
using kestro::Value;

namespace {

const QColor kAzul(0, 0, 255);

// Row y of the centre page, from the first row.
constexpr int kFila = 27;

}  // namespace

// Stores names only and builds no widgets, so nothing here may be used before Inicia has run. A
// code of 1302 would give the table TBBS1302 and, further on, columns such as 1302NIF.
FrmTipoAccion::FrmTipoAccion(const QString& psCodigo, const QString& psFormulario, int piTitulo,
                             QWidget* parent)
    : Pantalla(parent),
      vmsCodigo(psCodigo),
      vmsTabla(QStringLiteral("TBBS") + psCodigo),
      vmsFormulario(psFormulario),
      vmiTitulo(piTitulo) {}

// Null when the index is unknown or when its box is a memo, because lines and memos share the
// datos_ map. Callers that use the result directly rely on that index being a line.
QLineEdit* FrmTipoAccion::txtLinea(int piIndice) const {
    return qobject_cast<QLineEdit*>(txtDato(piIndice));
}

QPlainTextEdit* FrmTipoAccion::txtMemo(int piIndice) const {
    return qobject_cast<QPlainTextEdit*>(txtDato(piIndice));
}

// An unknown name gives null, and most callers here use the result unchecked, so a name must have
// gone through Nuevo_Oculto first.
QLineEdit* FrmTipoAccion::Oculto(const QString& psNombre) const {
    auto it = ocultos_.find(psNombre);
    return it == ocultos_.end() ? nullptr : it->second;
}

QString FrmTipoAccion::Texto_Dato(int piIndice) const {
    if (QLineEdit* l = txtLinea(piIndice)) return l->text();
    if (QPlainTextEdit* m = txtMemo(piIndice)) return m->toPlainText();
    return {};
}

// An index without a box is ignored, which lets the centre copies below use one fixed list of
// indexes whatever boxes a screen has built.
void FrmTipoAccion::Pon_Dato(int piIndice, const QString& psTexto) {
    if (QLineEdit* l = txtLinea(piIndice)) l->setText(psTexto);
    if (QPlainTextEdit* m = txtMemo(piIndice)) m->setPlainText(psTexto);
}

// --- Building ---------------------------------------------------------------

QLabel* FrmTipoAccion::Nueva_Etiqueta(QWidget* padre, int indice, QRect zona) {
    auto* e = controles::Nuevo<QLabel>(padre, "Etiqueta", indice, zona);
    e->setFont(Letra(false));
    e->setWordWrap(true);
    etiquetas_[indice] = e;
    return e;
}

// A maximo of 0 leaves the length unlimited, as for the locked municipality names. TabIndex comes
// from a running counter, so the order of these calls is the tab order. The event filter is what
// leads to Dato_Dejado when the box is left.
QLineEdit* FrmTipoAccion::Nuevo_Dato(QWidget* padre, int indice, QRect zona, int maximo) {
    auto* t = controles::Nuevo<QLineEdit>(padre, "txtDato", indice, zona);
    t->setFont(Letra(false));
    if (maximo > 0) t->setMaxLength(maximo);
    t->setProperty("TabIndex", vmiOrden++);
    t->installEventFilter(this);
    datos_[indice] = t;
    return t;
}

// No event filter is installed here, so leaving a memo does not reach Dato_Dejado. Tab is made to
// move the focus, as it would otherwise be typed into the text.
QPlainTextEdit* FrmTipoAccion::Nuevo_Memo(QWidget* padre, int indice, QRect zona, int maximo) {
    auto* m = controles::Nuevo<QPlainTextEdit>(padre, "txtDato", indice, zona);
    m->setFont(Letra(false));
    m->setTabChangesFocus(true);
    m->setProperty("TabIndex", vmiOrden++);
    Limita_Memo(m, maximo);
    datos_[indice] = m;
    return m;
}

QLineEdit* FrmTipoAccion::Nuevo_Numero(QWidget* padre, int indice, QRect zona, bool bloqueado,
                                       bool decimal, int limite) {
    auto* n = controles::Nuevo<QLineEdit>(padre, "txtNumero", indice, zona);
    n->setFont(Letra(false));
    n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    n->setProperty("TabIndex", vmiOrden++);
    // A locked box takes neither the number handler nor the event filter, so Numero_Dejado is not
    // queued for it.
    if (bloqueado) {
        Bloquea(n);
    } else {
        clsCampoNumero::Instala(n, decimal, limite);
        n->installEventFilter(this);
    }
    numeros_[indice] = n;
    return n;
}

QComboBox* FrmTipoAccion::Nuevo_Combo(QWidget* padre, int indice, QRect zona) {
    auto* c = controles::Nuevo<QComboBox>(padre, "cmboDato", indice, zona);
    c->setFont(Letra(false));
    c->setProperty("TabIndex", vmiOrden++);
    // Qt sends this signal only when the index really changes, which is why pm_Selecciona_Codigos
    // also calls Combo_Click itself.
    connect(c, &QComboBox::currentIndexChanged, this, [this, indice] { Combo_Click(indice); });
    combos_[indice] = c;
    return c;
}

QCheckBox* FrmTipoAccion::Nuevo_Check(QWidget* padre, int indice, QRect zona) {
    auto* c = controles::Nuevo<QCheckBox>(padre, "chkDato", indice, zona);
    c->setFont(Letra(false));
    c->setProperty("TabIndex", vmiOrden++);
    // Set by the binding or by the user, the reaction is the same.
    connect(c, &QCheckBox::toggled, this, [this, indice] { Check_Click(indice); });
    checks_[indice] = c;
    return c;
}

// The box is a direct child of the form and is found by its object name. Its Tag, given later in
// pm_Asigna_Campos, ties it to a column like a visible box.
QLineEdit* FrmTipoAccion::Nuevo_Oculto(const QString& psNombre) {
    auto* t = new QLineEdit(this);
    t->setObjectName(psNombre);
    t->setProperty("TabIndex", vmiOrden++);
    t->hide();
    ocultos_[psNombre] = t;
    return t;
}

void FrmTipoAccion::Etiqueta_Azul(int piIndice) {
    if (QLabel* e = Etiqueta(piIndice)) Color_Texto(e, kAzul);
}

// Lays the page out from top to bottom with y as the running row position. When Con_Extranjero
// holds, the address box narrows from 590 to 400 to leave room for a check, its limit grows from
// 50 to 100 characters, and one more row is added below it.
void FrmTipoAccion::Construye_Centro(QGroupBox* p) {
    const bool fuera = Con_Extranjero();
    auto* cabecera = Nueva_Etiqueta(p, 4, QRect(16, 18, 740, 18));
    cabecera->setFont(Letra(true));
    int y = 44;
    Nueva_Etiqueta(p, 5, QRect(16, y, 150, 21));
    Nuevo_Combo(p, 0, QRect(170, y, 50, 21));
    Nuevo_Dato(p, 0, QRect(226, y, 100, 21), 9)->setAlignment(Qt::AlignCenter);
    y += kFila;
    Nueva_Etiqueta(p, 6, QRect(16, y, 150, 21));
    Nuevo_Memo(p, 1, QRect(170, y, 590, 38), 100);
    y += 44;
    Nueva_Etiqueta(p, 7, QRect(16, y, 150, 21));
    Nuevo_Dato(p, 2, QRect(170, y, fuera ? 400 : 590, 21), fuera ? 100 : 50);
    if (fuera) {
        Nuevo_Check(p, 0, QRect(590, y, 20, 21));
        Nueva_Etiqueta(p, 0, QRect(612, y, 148, 21));
        y += kFila;
        Nueva_Etiqueta(p, 1, QRect(16, y, 150, 21));
        Nuevo_Dato(p, 18, QRect(170, y, 250, 21), 100);
        Nueva_Etiqueta(p, 2, QRect(430, y, 80, 21));
        Nuevo_Dato(p, 19, QRect(510, y, 250, 21), 100);
    }
    y += kFila;
    Nueva_Etiqueta(p, 8, QRect(16, y, 150, 21));
    Nuevo_Dato(p, 3, QRect(170, y, 50, 21), 5)->setAlignment(Qt::AlignCenter);
    buscar_ = controles::Nuevo<QToolButton>(p, "BotonBuscar", 0, QRect(224, y, 24, 21));
    buscar_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(buscar_, &QToolButton::clicked, this, [this] { Busca_Municipio(); });
    for (int i : {4, 5}) {
        QLineEdit* t =
            Nuevo_Dato(p, i, i == 4 ? QRect(252, y, 320, 21) : QRect(576, y, 184, 21), 0);
        Bloquea(t);
    }
    // Box 20 takes the same row and width as the municipality boxes and their button, so the two
    // sets overlap whenever both are visible.
    if (fuera) Nuevo_Dato(p, 20, QRect(170, y, 590, 21), 100);
    y += kFila;
    Nueva_Etiqueta(p, 9, QRect(16, y, 150, 21));
    Nuevo_Dato(p, 6, QRect(170, y, 60, 21), 5)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 10, QRect(430, y, 110, 21));
    Nuevo_Dato(p, 7, QRect(540, y, 140, 21), 15);
    y += kFila;
    Nueva_Etiqueta(p, 11, QRect(16, y, 150, 21));
    Nuevo_Dato(p, 8, QRect(170, y, 140, 21), 15)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 12, QRect(430, y, 110, 21));
    Nuevo_Dato(p, 9, QRect(540, y, 140, 21), 15)->setAlignment(Qt::AlignCenter);
    y += kFila;
    Nueva_Etiqueta(p, 13, QRect(16, y, 150, 21));
    Nuevo_Dato(p, 10, QRect(170, y, 590, 21), 50);
    y += kFila;
    Nueva_Etiqueta(p, 14, QRect(16, y, 150, 21));
    Nuevo_Dato(p, 11, QRect(170, y, 590, 21), 50);
    y += kFila;
    Nueva_Etiqueta(p, 15, QRect(16, y, 150, 21));
    Nuevo_Dato(p, 12, QRect(170, y, 90, 21), 9)->setAlignment(Qt::AlignCenter);
    Nuevo_Dato(p, 13, QRect(266, y, 494, 21), 50);
    y += kFila;
    Nueva_Etiqueta(p, 16, QRect(16, y, 150, 21));
    Nuevo_Combo(p, 1, QRect(170, y, 350, 21));
}

void FrmTipoAccion::Construye_Botones() {
    // Each entry gives the button's index, its page, its left edge and its width. Buttons 5, 6 and
    // 0 belong to the centre page, the rest to the data page, so both frames must exist before
    // this runs.
    const struct {
        int indice;
        int pagina;
        int x;
        int ancho;
    } botones[] = {{5, 0, 16, 130},  {6, 0, 290, 200}, {0, 0, 630, 130}, {2, 1, 16, 130},
                   {1, 1, 230, 130}, {4, 1, 420, 130}, {3, 1, 630, 130}};
    for (const auto& b : botones) {
        auto* boton = controles::Nuevo<QPushButton>(frames_[b.pagina], "Boton", b.indice,
                                                    QRect(b.x, 366, b.ancho, 38));
        boton->setFont(Letra(false));
        // The index is copied into the lambda because b refers to the loop's current entry and is
        // gone by the time of a click.
        connect(boton, &QPushButton::clicked, this, [this, i = b.indice] { Boton_Click(i); });
        botones_[b.indice] = boton;
    }
}

void FrmTipoAccion::Inicia() {
    // Data page first: its fields come first in the tab order.
    for (int i : {1, 0}) {
        auto* f = controles::Nuevo<QGroupBox>(this, "Frame", i, QRect(5, 48, 778, 412));
        f->setAutoFillBackground(true);
        f->setFont(Letra(true));
        frames_[i] = f;
    }
    Construye_Datos(frames_[1]);
    Construye_Centro(frames_[0]);
    for (const char* nombre : {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC"})
        Nuevo_Oculto(QLatin1String(nombre));
    // Made before pm_Enlaza_Combos and pm_Asigna_Campos, which look these boxes up by name and use
    // them without a null test.
    for (const Lista& l : Listas()) Nuevo_Oculto(l.oculto);
    completo_ = new QCheckBox(this);
    completo_->setObjectName(QStringLiteral("chk") + vmsCodigo + QStringLiteral("OK"));
    completo_->setProperty("TabIndex", vmiOrden++);
    completo_->hide();
    Construye_Botones();

    // The opening.
    kestro::ui::WaitCursor reloj;
    // The order matters from here on: tags must be set before the row is read, since they tell
    // which column fills which box, and the row must be read before the lists are filled, since
    // their selection comes from the hidden boxes.
    pm_Enlaza_Combos();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    Carga_Orden_Tabulacion(this);
    Antes_De_Municipio();
    if (Valida_Municipio_Al_Abrir()) Valida_Municipio(txtLinea(3), txtLinea(4), txtLinea(5));
    pm_Carga_Combos();
    Botones_Navegacion(botones_[3], botones_[5]);
    Al_Frente(0);
    Tras_Abrir();
    // Comes after the pages, the lists and Tras_Abrir are done, so the read-only state is put on
    // the finished form.
    if (Con_Consulta() && vpbConsultaIntermedio) pm_Consulta();
    if (!vmcRegistro) {
        // Without the row there is nothing to compare or to write.
        Muestra_Mensaje(Texto(8600), TI_Exclamacion);
        botones_[1]->setEnabled(false);
    }
}

void FrmTipoAccion::pm_Enlaza_Combos() {
    // The links live in a shared global list, so it is emptied first. pm_Grabar passes them on
    // with the tab order when it looks for an empty mandatory field.
    vgaEnlacesCombo.clear();
    for (const Lista& l : Listas())
        vgaEnlacesCombo.append(T_EnlaceCombo{cmboDato(l.combo), Oculto(l.oculto)});
}

QList<FrmTipoAccion::Lista> FrmTipoAccion::Listas() const {
    // Each entry holds the list's index, its hidden box, its source table and the longest code. An
    // empty table marks the legal form list, which is loaded from its own table and whose whole
    // text is the code.
    return {{0, "txt" + vmsCodigo + "FJC", {}, 1},
            {1, "txt" + vmsCodigo + "TICE", QStringLiteral("T12_Tipo_Centro"), 2}};
}

void FrmTipoAccion::pm_Asigna_Campos() {
    const QString c = vmsCodigo;
    Oculto("txtNIF")->setProperty("Tag", c + "NIF");
    Oculto("txtDISCRI")->setProperty("Tag", c + "DISC");
    Oculto("txtNUMEXP")->setProperty("Tag", c + "NEXP");
    Oculto("txtIDAC")->setProperty("Tag", c + "IDAC");
    // Dropping the first three letters turns the box's name into its column: with the code 1302,
    // txt1302TICE becomes 1302TICE. A hidden box for a list must therefore be named txt plus its
    // column.
    for (const Lista& l : Listas()) Oculto(l.oculto)->setProperty("Tag", l.oculto.mid(3));
    completo_->setProperty("Tag", c + "OK");
    const std::pair<int, const char*> centro[] = {
        {0, "NIFC"}, {1, "NOCE"}, {2, "DIRE"},  {3, "MUNI"},  {6, "CPOS"},  {7, "TFFI"},
        {8, "TFMO"}, {9, "FAX"},  {10, "MAIL"}, {11, "DICE"}, {12, "DNIR"}, {13, "RESP"}};
    for (const auto& [i, columna] : centro) txtDato(i)->setProperty("Tag", c + columna);
    Asigna_Campos_Datos();
}

void FrmTipoAccion::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    for (auto& [i, f] : frames_) f->setTitle(Texto(vmiTitulo).toUpper());
    const std::pair<int, int> textos[] = {
        {4, 183},  {5, 7},    {6, 23},   {7, 184}, {8, 185},  {9, 186}, {10, 187}, {11, 188},
        {12, 189}, {13, 190}, {14, 191}, {15, 42}, {16, 192}, {0, 227}, {1, 422},  {2, 272}};
    // Labels 0, 1 and 2 are built here only when Con_Extranjero holds, hence the null test.
    for (const auto& [i, n] : textos)
        if (QLabel* e = Etiqueta(i)) e->setText(Texto(n));
    Textos_Datos();
    const std::tuple<int, int, const char*> botones[] = {{0, 9011, "SIGUIENTE"},
                                                         {1, 9016, "ACEPTAR"},
                                                         {2, 9010, "ANTERIOR"},
                                                         {3, 9011, "SIGUIENTE"},
                                                         {4, 96, "DETALLE"}};
    for (const auto& [i, n, dibujo] : botones) {
        botones_[i]->setText(Texto(n));
        botones_[i]->setIcon(Icono_Recurso(QLatin1String(dibujo)));
    }
    // As designed, in Spanish in both languages.
    botones_[5]->setText(QStringLiteral("<< Anterior"));
    botones_[5]->setIcon(Icono_Recurso(QStringLiteral("ANTERIOR")));
}

// --- The row ----------------------------------------------------------------

QString FrmTipoAccion::Condicion(const QString& psTabla, const QString& psPrefijo) {
    // Builds a filter with four placeholders, in the same order as the values from Clave; changing
    // one without the other would compare the wrong columns. For table TBBS1302 and prefix 1302
    // the first term is [TBBS1302].[1302NIF]=?.
    const QString c = "[" + psTabla + "].[" + psPrefijo;
    return " WHERE " + c + "NIF]=? AND " + c + "DISC]=? AND " + c + "NEXP]=? AND " + c + "IDAC]=?";
}

// The same four values serve each type's table, so Lee_Horas can reach another type's row for this
// action. Both numbers are passed as 16-bit integers and have to fit that range.
std::vector<Value> FrmTipoAccion::Clave() {
    return {Value(vgsEntNIF), Value(vgsEntDiscri), Value(int16_t(vgiAccExpediente)),
            Value(int16_t(vgiAccId))};
}

void FrmTipoAccion::pm_Carga_Datos() {
    const QString condicion = Condicion(vmsTabla, vmsCodigo);
    vmsSQL = "SELECT * FROM " + vmsTabla + condicion;
    clsAcDat& datos = Acceso_Datos();
    if (Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma); conexion) {
        RecordsetPtr rs;
        // Stays at -1 when the count fails, which keeps a failed query apart from an action with
        // no row yet: -1 skips the read, 0 leads to a new row.
        long contador = -1;
        if (datos.RsADO(rs, conexion, "SELECT COUNT(*) AS CONTADOR FROM " + vmsTabla + condicion,
                        Clave()) &&
            !rs->eof())
            contador = rs->value(0).toLong();
        rs.reset();
        if (contador >= 0) {
            // vmbLeyendo is true while the boxes are being filled, because setting a check fires
            // its reaction just as a click would. The old value returns when this block ends,
            // before Valores_Iniciales runs.
            const QScopedValueRollback leyendo(vmbLeyendo, true);
            vmcRegistro = datos.Lee_Registro(conexion, vmsTabla, vmsSQL, Clave());
            if (vmcRegistro) datos.Carga_Datos_Formulario(this, vmcRegistro);
        }
        // The first writing opens its own connection.
        conexion.Cierra();
        // No stored row yet: the form gets its starting values and is written at once without a
        // message, so later saves find a row in place.
        if (contador == 0 && vmcRegistro) {
            Valores_Iniciales();
            pm_Graba_Datos(false);
        }
    }
    // Runs on each path, even when the connection or the read failed, so the hook cannot count on
    // vmcRegistro being set.
    Tras_Leer();
}

bool FrmTipoAccion::pm_Graba_Datos(bool pbMensaje) {
    // The key boxes are refilled from the current entity and action before each write, so the row
    // is stored under the key that Clave searches by.
    Oculto("txtNIF")->setText(vgsEntNIF);
    Oculto("txtDISCRI")->setText(vgsEntDiscri);
    Oculto("txtNUMEXP")->setText(QString::number(vgiAccExpediente));
    Oculto("txtIDAC")->setText(QString::number(vgiAccId));
    if (!vmcRegistro) return false;
    if (!Fechas_Registro_Validas(this, vmcRegistro)) return false;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // The hook comes before the form is copied into the record, so what it changes in the boxes
    // still reaches this write.
    Antes_De_Escribir();
    Registro_Sin_Grabar sinGrabar(vmcRegistro);
    datos.Guarda_Datos_Formulario(this, vmcRegistro);
    const bool escrito = datos.Escribe_Registro(conexion, vmsTabla, vmsSQL, vmcRegistro, Clave());
    conexion.Cierra();
    if (!escrito) return false;
    // Reached only after a successful write; the earlier return leaves the guard without this
    // call, so the record is not taken as saved.
    sinGrabar.Grabado();
    // The row as written is what the leave check compares with from now on.
    Tras_Escribir();
    if (pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return true;
}

// --- Code lists -------------------------------------------------------------

QString FrmTipoAccion::Codigo_De(const QString& psTexto, int piLargo) const {
    // The code stops at its " - " when the table's codes are shorter.
    QString codigo = psTexto.left(piLargo);
    const int guion = codigo.indexOf(QLatin1String(" -"));
    if (guion >= 0) codigo.truncate(guion);
    return codigo.trimmed();
}

void FrmTipoAccion::pm_Carga_Combos() {
    const QString descripcion =
        En_Euskera() ? QStringLiteral("DESC_EUS") : QStringLiteral("DESC_CAS");
    for (const Lista& l : Listas()) {
        QComboBox* combo = cmboDato(l.combo);
        // Signals are held back so that emptying and filling the list does not run Combo_Click on
        // half-loaded contents. The reactions run later, from pm_Selecciona_Codigos.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        if (l.tabla.isEmpty())
            Carga_Combo(combo, QStringLiteral("Tabla_Formas_Juridicas"), QStringLiteral("ID_LETRA"),
                        {}, {}, {}, true);
        else
            Carga_Combo(combo, l.tabla, QStringLiteral("CODIGO"), descripcion, {}, {}, true);
        combo->setCurrentIndex(-1);
    }
    pm_Selecciona_Codigos();
}

void FrmTipoAccion::pm_Selecciona_Codigos() {
    for (const Lista& l : Listas()) {
        QComboBox* combo = cmboDato(l.combo);
        const QString codigo = Oculto(l.oculto)->text();
        // Stays at -1, nothing selected, when the code is empty or no item carries it. Otherwise
        // the first matching item wins and the search stops there.
        int elegido = -1;
        if (!codigo.isEmpty())
            for (int i = 0; i < combo->count() && elegido < 0; ++i)
                if (Codigo_De(combo->itemText(i), l.largo) == codigo) elegido = i;
        combo->setCurrentIndex(elegido);
        // A list left as it was still runs its reaction, as designed.
        Combo_Click(l.combo);
    }
}

// Must run before Hay_Cambios, the mandatory field check or a write, as a list's choice reaches
// the row only through its hidden box. A list with nothing selected leaves that box empty.
void FrmTipoAccion::pm_Recoge_Codigos() {
    for (const Lista& l : Listas()) {
        const QString texto = cmboDato(l.combo)->currentText();
        Oculto(l.oculto)->setText(l.tabla.isEmpty() ? texto : Codigo_De(texto, l.largo));
    }
}

// --- Pages, walk and save ---------------------------------------------------

int FrmTipoAccion::Pagina_Frente() const {
    // Qt's raise() moves a widget to the end of its parent's children, so the page that comes
    // later in the list is the one in front. No separate page variable has to be kept in step.
    const QObjectList& hijos = children();
    return hijos.indexOf(frames_.at(1)) > hijos.indexOf(frames_.at(0)) ? 1 : 0;
}

void FrmTipoAccion::Al_Frente(int piPagina) { frames_[piPagina]->raise(); }

void FrmTipoAccion::Muestra_Siguiente(bool pbMostrar) {
    // Shown only when asked for and while the current position is below the list's size: with 3
    // screens, position 2 shows the button and position 3 hides it.
    botones_[3]->setVisible(pbMostrar && vgiPantalla < vgaPantallas.size());
}

// Buttons 0 and 2 just swap pages and keep unsaved edits. Buttons 3, 4 and 5 leave the screen, so
// each asks pm_Puede_Salir first.
void FrmTipoAccion::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    switch (piIndice) {
        case 0:
            Al_Frente(1);
            break;
        case 1:
            pm_Grabar();
            break;
        case 2:
            Al_Frente(0);
            break;
        case 3:
            if (pm_Puede_Salir()) Siguiente();
            break;
        case 4:
            if (pm_Puede_Salir()) Menu_Principal_Pantallas();
            break;
        case 5:
            if (pm_Puede_Salir()) Anterior();
            break;
        case 6:
            Boton_Centro();
            break;
        default:
            break;
    }
}

void FrmTipoAccion::Siguiente() { Siguiente_Pantalla(this); }

void FrmTipoAccion::Anterior() { Anterior_Pantalla(this); }

bool FrmTipoAccion::pm_Puede_Salir() {
    // A row that could not be read has nothing to lose.
    if (!vmcRegistro) return true;
    // The lists' choices are collected first; without this a changed list would not count as a
    // change.
    pm_Recoge_Codigos();
    if (!Hay_Cambios(this, vmcRegistro)) return true;
    if (!Confirma_Salir_Sin_Grabar()) return false;
    // The user chose to drop the edits, so the stored row is read back into the form before
    // leaving. Tras_Recargar then has the last word and can still hold the user here.
    pm_Carga_Datos();
    return Tras_Recargar();
}

bool FrmTipoAccion::Valida() {
    // Boxes 15 and 16 are the start and end dates on the data page. Periodo_Valido uses both
    // without a null test, so Construye_Datos has to create them as lines.
    QLineEdit* inicio = txtLinea(15);
    QLineEdit* fin = txtLinea(16);
    if (!Periodo_Valido(inicio, fin, [this] { Al_Frente(1); })) return false;
    if (QLineEdit* horas = Campo_Horas()) {
        if (horas->text().isEmpty() || horas->text() == QLatin1String("0")) {
            Muestra_Mensaje(Texto(8106), TI_Informacion);
            // A box that takes no focus still fails the check, but the focus then stays where it
            // was.
            if (horas->focusPolicy() != Qt::NoFocus) horas->setFocus();
            return false;
        }
    }
    return true;
}

// Returns true when the save may go on. It asks only if the hours differ from the loaded ones and
// the participants box, where there is one, does not read 0. The record is used unchecked, so
// pm_Grabar must have tested it before.
bool FrmTipoAccion::Aviso_Horas() {
    QLineEdit* horas = Campo_Total();
    const QString columna = Columna_Horas();
    if (!horas || columna.isEmpty()) return true;
    const T_Campo* campo = vmcRegistro->Busca(columna);
    const QString cargado = campo ? campo->Valor().toText() : QString();
    // Thousands points are removed on both sides, so a loaded 1200 and a displayed 1.200 count as
    // equal and raise no question.
    if (Quita_Puntos(cargado) == Quita_Puntos(horas->text())) return true;
    QLineEdit* participantes = Campo_Participantes();
    if (participantes && participantes->text() == QLatin1String("0")) return true;
    const QString aviso = Texto(8103) + "\r" + Texto(8104) + "\r" + Texto(8105);
    if (Muestra_Mensaje(aviso, TI_Exclamacion, TB_SiNo) != TR_Si) return false;
    if (Muestra_Mensaje(Texto(8045), TI_Exclamacion, TB_SiNo) != TR_Si) return false;
    // Needs a yes to both questions; a no to either one ends the save with the participants
    // untouched.
    Desvalida_Participantes(QString());
    Actualiza_Justificacion(QStringLiteral("PF"));
    Actualiza_Justificacion(QStringLiteral("IF"));
    return true;
}

void FrmTipoAccion::pm_Grabar() {
    if (!vmcRegistro) return;
    // Starts as complete and drops to false when the user agrees to save with a mandatory field
    // empty. A failed Valida stops the save, while an empty mandatory field only marks the row
    // incomplete.
    vmbOK = true;
    if (!Valida()) {
        vmbOK = false;
        return;
    }
    pm_Recoge_Codigos();
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    if (!Aviso_Horas()) return;
    // Set before the write because this hidden check is tagged with the OK column and is stored in
    // the same row as the rest.
    completo_->setChecked(vmbOK);
    // A write that failed has been reported: nothing more follows it.
    if (!pm_Graba_Datos(true)) return;
    Tras_Grabar();
    Actualiza_Justificacion(QStringLiteral("DA"), vmbOK);
    Actualiza_Justificacion(QStringLiteral("II"));
    Horas_Accion();
}

void FrmTipoAccion::pm_Consulta() {
    // The searches go through all nested children, so both pages and the hidden boxes are covered.
    // Read-only boxes can still be filled by code, and Dato_Dejado skips them.
    for (QLineEdit* t : findChildren<QLineEdit*>()) t->setReadOnly(true);
    for (QPlainTextEdit* t : findChildren<QPlainTextEdit*>()) t->setReadOnly(true);
    for (QComboBox* c : findChildren<QComboBox*>()) c->setEnabled(false);
    for (QCheckBox* c : findChildren<QCheckBox*>()) c->setEnabled(false);
    botones_[1]->hide();
    buscar_->hide();
}

// --- Fields -----------------------------------------------------------------

void FrmTipoAccion::Busca_Municipio() {
    // The picker hands its choice back through globals, so the flag is cleared first; otherwise an
    // earlier choice would be taken again after a cancel. A negative result means that the picker
    // could not be shown.
    vgbMuniElegido = false;
    if (Formularios::Muestra_Modal(QStringLiteral("FrmMuni")) < 0) {
        Formularios::Aviso_No_Disponible(QStringLiteral("FrmMuni"));
        return;
    }
    if (!vgbMuniElegido) return;
    txtLinea(3)->setText(vgsMuniCodigo);
    txtLinea(4)->setText(vgsMuniNombre);
    txtLinea(5)->setText(vgsMuniProvincia);
    txtLinea(3)->setFocus();
}

bool FrmTipoAccion::eventFilter(QObject* watched, QEvent* event) {
    if (Deja_El_Campo(event)) {
        auto* campo = qobject_cast<QLineEdit*>(watched);
        if (campo && !vmbAviso) {
            // Text and number boxes have separate index series, so the same index can occur in
            // both; the object name decides which handler gets it.
            const int indice = campo->property("Index").toInt();
            // Queued: the number field's own handler formats first, and a
            // message shown from here cannot loop the focus.
            if (campo->objectName() == QLatin1String("txtNumero"))
                Tras_Dejar_Campo(this, [this, indice] { Numero_Dejado(indice); });
            else
                Tras_Dejar_Campo(this, [this, indice] { Dato_Dejado(indice); });
        }
    }
    return Pantalla::eventFilter(watched, event);
}

void FrmTipoAccion::Dato_Dejado(int piIndice) {
    QLineEdit* campo = txtLinea(piIndice);
    // Tested again because this call was queued: a message may have come up, or the box may have
    // become read-only, since the field was left.
    if (!campo || vmbAviso || campo->isReadOnly()) return;
    Sin_Avisos guarda(vmbAviso);
    const QString texto = campo->text();
    if (piIndice == 0 || piIndice == 12) campo->setText(texto.toUpper());
    if (piIndice == 10) campo->setText(texto.toLower());
    bool mal = false;
    if (piIndice == 6 && !texto.isEmpty()) {
        bool numero = false;
        // Only the success flag matters and the number itself is dropped, so the text stays as
        // typed and 01005 keeps its leading zero.
        texto.toLongLong(&numero);
        mal = !numero;
    }
    if (Es_Fecha(piIndice) && !texto.isEmpty()) {
        // An empty result means the text is no date and counts as an error; otherwise the box
        // takes the normalised form, which the later date comparisons then read.
        const QString fecha = kestro::regional::normalDate(texto);
        if (fecha.isEmpty())
            mal = true;
        else
            campo->setText(fecha);
    }
    if (mal) {
        Muestra_Mensaje(Texto(8049), TI_Informacion);
        campo->setFocus();
        return;
    }
    // Any error has returned by now, so the municipality's name and province are looked at only
    // for a code that passed the tests above.
    if (piIndice == 3) Valida_Municipio(txtLinea(3), txtLinea(4), txtLinea(5));
}

void FrmTipoAccion::showEvent(QShowEvent* event) {
    Pantalla::showEvent(event);
    Carga_Orden_Tabulacion(this);
    Al_Activar();
}

void FrmTipoAccion::Form_Unload() {
    // Replaces the shared links with one blank entry, so the global list keeps no pointers to this
    // form's widgets once they are destroyed.
    vgaEnlacesCombo = {T_EnlaceCombo{}};
    Al_Descargar();
}

// --- Shared computations ----------------------------------------------------

void FrmTipoAccion::Lee_Horas(const QString& psPrefijo, const QString& psColumnaHoras,
                              double* pdHoras, QString* psInicio, QString* psFin) {
    *pdHoras = 0;
    // The results are cleared at the start, so a failed connection or a missing row gives 0 hours
    // and two empty dates. All three pointers must be valid.
    psInicio->clear();
    psFin->clear();
    const QString tabla = "TBBS" + psPrefijo;
    const QString c = "[" + tabla + "].[" + psPrefijo;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    RecordsetPtr rs;
    if (datos.RsADO(rs, conexion,
                    "SELECT " + c + psColumnaHoras + "] AS HORAS, " + c + "FINI] AS FINI, " + c +
                        "FFIN] AS FFIN FROM " + tabla + Condicion(tabla, psPrefijo),
                    Clave()) &&
        !rs->eof()) {
        const Value horas = rs->value(0);
        if (!horas.isNull() && !horas.isEmpty()) *pdHoras = horas.toDouble();
        for (const auto& [i, destino] : {std::pair<int, QString*>{1, psInicio}, {2, psFin}}) {
            const Value fecha = rs->value(i);
            // Keeps the first ten characters, enough for a date such as 01/02/2024, and drops a
            // time that may follow.
            if (!fecha.isNull() && !fecha.isEmpty())
                *destino = kestro::regional::formatDate(fecha.toDate()).left(10);
        }
    }
    rs.reset();
}

QString FrmTipoAccion::Fecha_Extremo(const QString& psPropia, const QString& psOtra,
                                     bool pbPrimera) {
    // An empty date never wins over a given one, and two empty ones give an empty result. With
    // pbPrimera the earlier date is returned, so 15/02/2024 beats 01/03/2024; without it the later
    // one is.
    if (psPropia.isEmpty()) return psOtra;
    if (psOtra.isEmpty()) return psPropia;
    const QString orden = Compara_Fechas(psPropia, psOtra);
    return orden == QLatin1String(pbPrimera ? "<" : ">") ? psPropia : psOtra;
}

// Empty or unreadable text counts as 0, so a sum can always go on. With a decimal comma, 1.234,5
// loses its point and is read as 1234.5.
double FrmTipoAccion::Valor_Numero(const QString& psTexto) {
    const QString texto = Quita_Puntos(psTexto);
    if (texto.isEmpty()) return 0;
    double valor = 0;
    return kestro::regional::parseNumber(texto, &valor) ? valor : 0;
}

bool FrmTipoAccion::Contiene(const QString& psLista, const char* psCodigo) {
    // A plain substring search that ignores case and knows no separators, so a code is found
    // wherever its letters appear in the list.
    return psLista.contains(QLatin1String(psCodigo), Qt::CaseInsensitive);
}

void FrmTipoAccion::Centro_Entidad() {
    // Fills the hidden box alone; the visible list follows when pm_Selecciona_Codigos next runs.
    // Box 14, which takes the action's name, is not on the centre page and has to come from
    // Construye_Datos.
    Oculto("txt" + vmsCodigo + "FJC")->setText(vgsEntFJ);
    const std::pair<int, QString> centro[] = {
        {0, vgsEntNIF},       {1, vgsEntRazon},   {2, vgsEntDomicilio},
        {3, vgsEntMunicipio}, {6, vgsEntCPostal}, {7, vgsEntTelefono},
        {9, vgsEntFax},       {10, vgsEntEmail},  {14, vgsAccNombre}};
    for (const auto& [i, valor] : centro) Pon_Dato(i, valor);
}

void FrmTipoAccion::pm_Volcar_Centro() {
    // Both codes go to hidden boxes, so the lists need pm_Selecciona_Codigos afterwards. Boxes 4
    // and 5 keep their old municipality name and province, since only the code in box 3 is copied.
    Oculto("txt" + vmsCodigo + "FJC")->setText(vgsCentroFJ);
    Oculto("txt" + vmsCodigo + "TICE")->setText(vgsCentroTipo);
    const std::pair<int, QString> centro[] = {
        {0, vgsCentroNIF},       {1, vgsCentroNombre},   {2, vgsCentroDireccion},
        {3, vgsCentroMunicipio}, {6, vgsCentroCP},       {7, vgsCentroTelefono},
        {8, vgsCentroMovil},     {9, vgsCentroFax},      {10, vgsCentroEmail},
        {11, vgsCentroDirector}, {12, vgsCentroDNIResp}, {13, vgsCentroNombreResp}};
    for (const auto& [i, valor] : centro) Pon_Dato(i, valor);
}

void FrmTipoAccion::Guarda_Horas_Accion(const QString& psTotal, const QString& psOtro,
                                        const QString& psColumnaOtro) {
    const QString total = Quita_Puntos(psTotal);
    // The routine writes the hours with a decimal point.
    QString horas = QString(total).replace(',', '.');
    QString inicio = txtLinea(15)->text();
    QString fin = txtLinea(16)->text();
    // When the action also has the other type, its stored row is added in: the hours are summed
    // and the period widened to the earlier start and the later end. Without it, this form's own
    // values go through unchanged.
    if (Contiene(vgsAccTipoJus, psOtro.toLatin1().constData())) {
        double otras = 0;
        QString inicioOtro, finOtro;
        Lee_Horas(psOtro, psColumnaOtro, &otras, &inicioOtro, &finOtro);
        // QString::number writes a decimal point whatever the regional settings, as the routine
        // needs: 20,5 here plus 10 stored gives 30.5.
        horas = QString::number(Valor_Numero(total) + otras, 'g', 15);
        inicio = Fecha_Extremo(inicio, inicioOtro, true);
        fin = Fecha_Extremo(fin, finOtro, false);
    }
    Actualiza_Horas_Accion(horas, inicio, fin);
}
