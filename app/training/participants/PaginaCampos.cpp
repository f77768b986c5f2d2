/*
 * Builds, opens, checks and saves a participant page from tables that tie controls to columns and
 * combos to hidden code boxes. Opening runs through Abre_Accion, which binds the controls before
 * it reads the row; a failed read queues the return to the menu. Saving runs through Graba_Accion,
 * which puts checks and questions first and the write last, stopping at the first refusal. leida_
 * joins the two paths, since a save does nothing without a successful read. Checks on leaving a
 * field start in eventFilter but run later, one at a time.
 */
#include "app/training/participants/PaginaCampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Pantalla.h"
#include "app/shell/Strings.h"
#include "platform/values/Value.h"

PaginaCampos::PaginaCampos(const QString& psTabla, const QString& psCodigo, bool pbFinal,
                           QWidget* parent)
    : PaginaParticipante(psTabla, pbFinal, parent), codigo_(psCodigo), final_(pbFinal) {}

// Look-up buttons live in their own map, so Boton(i) does not find them; an index Buscador was not
// given yields null.
QAbstractButton* PaginaCampos::BotonBuscar(int i) const {
    auto it = buscar_.find(i);
    return it == buscar_.end() ? nullptr : it->second;
}

void PaginaCampos::Enlaza_Combos(Listas paListas) {
    // The list is global, so pairs left by another page must go before this page adds its own.
    vgaEnlacesCombo.clear();
    for (const paginas::Lista_Codigos& l : paListas)
        vgaEnlacesCombo.append({cmboDato(l.combo), Oculto(QLatin1String(l.oculto))});
}

void PaginaCampos::Asigna_Campos(std::span<const paginas::Enlace> paEnlaces, int piOrden) {
    int orden = piOrden;
    for (const paginas::Enlace& e : paEnlaces) {
        const QString nombre = QLatin1String(e.control);
        // A negative index looks the name up among the single controls. The control must exist by
        // now, so the page is built before its table is applied.
        QWidget* w = e.indice < 0 ? Unico(nombre) : Control(this, nombre, e.indice);
        if (e.columna[0]) w->setProperty("Tag", QLatin1String(e.columna));
        // Unbound entries use up a number too: from piOrden 8, the third entry gets 10 whatever
        // its column.
        w->setProperty("TabIndex", orden++);
    }
}

void PaginaCampos::Carga_Combos(Listas paListas) {
    for (const paginas::Lista_Codigos& l : paListas) {
        // Filling leaves the list with no selection, so the selection comes after it, and the code
        // box must already hold the row's code.
        Carga_Lista(cmboDato(l.combo), l.tabla, l.codigo, l.castellano, l.euskera);
        Selecciona_Codigo(cmboDato(l.combo), Oculto(QLatin1String(l.oculto))->text(), l.ancho);
    }
}

// The reverse of Carga_Combos. A new choice reaches the bound box here, so this has to run before
// the row is compared or written.
void PaginaCampos::Recoge_Codigos(Listas paListas) {
    for (const paginas::Lista_Codigos& l : paListas)
        Oculto(QLatin1String(l.oculto))->setText(Codigo_Lista(cmboDato(l.combo), l.ancho));
}

void PaginaCampos::Solo_Lectura() {
    // An editable combo has a QLineEdit inside it; that one is skipped because its combo is
    // disabled below.
    for (QLineEdit* t : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(t->parentWidget())) t->setReadOnly(true);
    for (QPlainTextEdit* t : findChildren<QPlainTextEdit*>()) t->setReadOnly(true);
    for (QComboBox* c : findChildren<QComboBox*>()) c->setEnabled(false);
    for (QCheckBox* k : findChildren<QCheckBox*>()) k->setEnabled(false);
    for (QRadioButton* o : findChildren<QRadioButton*>()) o->setEnabled(false);
}

bool PaginaCampos::Abre_Modal(const QString& psFormulario) {
    // Zero or more means the dialog was shown, not that the user accepted it; Elige_Persona
    // therefore tests its own flag as well.
    if (Formularios::Muestra_Modal(psFormulario) >= 0) return true;
    Formularios::Aviso_No_Disponible(psFormulario);
    return false;
}

T_RegistroPtr PaginaCampos::Elige_Persona(const QString& psLlamante) {
    vgsPantallaLlamante = psLlamante;
    // Lowered before the dialog opens, so that an earlier choice is not taken for a new one when
    // the user just closes it.
    vgbReparElegido = false;
    if (!Abre_Modal(QStringLiteral("FrmREPAR")) || !vgbReparElegido) return nullptr;
    T_RegistroPtr elegido = vgcReparRegistro;
    // Emptying the global keeps a later call from handing out this record again.
    vgcReparRegistro.reset();
    return elegido;
}

void PaginaCampos::Pon_Botones_Pie(const std::function<void(int)>& pfClick,
                                   std::initializer_list<int> paOcultos) {
    // Text number 0 leaves a button without a catalogue text; buttons 5 and 6 get their letters
    // below.
    const Boton_Pie botones[] = {{1, 9016, "ACEPTAR", QRect(8, 400, 81, 57)},
                                 {4, 9012, "LIMPIAR", QRect(96, 400, 81, 57)},
                                 {5, 0, "RECOG", QRect(184, 400, 81, 57)},
                                 {6, 0, "RECOG", QRect(272, 400, 81, 57)},
                                 {2, 9010, "ANTERIOR", QRect(360, 400, 113, 57)},
                                 {3, 9011, "SIGUIENTE", QRect(480, 400, 113, 57)},
                                 {0, 306, "DETALLE", kZonaMenu}};
    Pon_Botones(botones, pfClick);
    Boton(5)->setText(QStringLiteral("J"));
    Boton(6)->setText(En_Euskera() ? QStringLiteral("E") : QStringLiteral("S"));
    for (int i : paOcultos) Boton(i)->hide();
}

bool PaginaCampos::Abre_Accion(Listas paListas, std::span<const paginas::Enlace> paEnlaces) {
    Enlaza_Combos(paListas);
    Asigna_Claves(1);
    // The key boxes take the tab positions from 1 on, so the fields start after them.
    Asigna_Campos(paEnlaces, 1 + kClaves);
    Pon_Barras_Accion();
    if (!Lee_Primera_Vez()) return false;
    Carga_Orden_Tabulacion(this);
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
    return true;
}

void PaginaCampos::Pon_Barras_Accion() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
}

bool PaginaCampos::Lee_Primera_Vez() {
    leida_ = Lee_Fila();
    if (!leida_)
        QMetaObject::invokeMethod(
            this,
            [codigo = codigo_, final = final_] {
                Cierra_Pantalla(codigo);
                Muestra_Formulario(final ? QStringLiteral("FrmMPARIF")
                                         : QStringLiteral("FrmMPARII"));
            },
            Qt::QueuedConnection);
    return leida_;
}

QToolButton* PaginaCampos::Buscador(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* b = new QToolButton(pcPadre);
    b->setObjectName(QStringLiteral("BotonBuscar"));
    b->setProperty("Index", piIndice);
    b->setGeometry(pcZona);
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    buscar_[piIndice] = b;
    return b;
}

bool PaginaCampos::Sale_Fecha(QLineEdit* t) {
    const QString texto = t->text().trimmed();
    if (texto.isEmpty()) return true;
    const QString fecha = kestro::regional::normalDate(texto);
    if (fecha.isEmpty()) {
        Muestra_Mensaje(Texto(8049), TI_Informacion);
        t->setFocus();
        return false;
    }
    // The normal form replaces what was typed, so later comparisons see one way of writing dates.
    t->setText(fecha);
    return true;
}

bool PaginaCampos::Fechas_Validas(std::initializer_list<QLineEdit*> pcFechas) {
    for (QLineEdit* t : pcFechas) {
        const QString texto = t->text().trimmed();
        if (texto.isEmpty() || !kestro::regional::normalDate(texto).isEmpty()) continue;
        Muestra_Mensaje(Texto(8049), TI_Informacion);
        // The box may lie in a frame covered by another; raising its ancestors up to the page
        // brings it into view before it gets the focus.
        for (QWidget* w = t->parentWidget(); w && w != this; w = w->parentWidget()) w->raise();
        t->setFocus();
        return false;
    }
    return true;
}

bool PaginaCampos::Confirma_Horas(const QString& psTexto, const char* psColumna) {
    // An index of 0 or less counts as a missing column, and its value as empty.
    const int i = Indice_Campo(vmcRegistro, QLatin1String(psColumna));
    const kestro::Value cargado = i > 0 ? vmcRegistro->Campo(i).Valor() : kestro::Value();
    const QString antes = cargado.isNull() ? QString() : Quita_Puntos(cargado.toText());
    // The texts are compared without thousands dots: "1.200" against a loaded "1200" is no change
    // and asks nothing.
    if (Quita_Puntos(psTexto) == antes) return true;
    const QString aviso = Texto(8109) + "\r" + Texto(8107) + "\r" + Texto(8105);
    if (Muestra_Mensaje(aviso, TI_Exclamacion, TB_SiNo) != TR_Si) return false;
    if (Muestra_Mensaje(Texto(8045), TI_Exclamacion, TB_SiNo) != TR_Si) return false;
    Desvalida_Participantes(vgsParDNI);
    Actualiza_Justificacion(QStringLiteral("PF"));
    Actualiza_Justificacion(QStringLiteral("IF"));
    vgbParOKDA = false;
    vgbParOKIF = false;
    // The record in memory still holds the flags as they were read; left alone, they would go back
    // to the table with the row.
    for (const char* c : {"BSPAOKDA", "BSPAOKIF"})
        if (T_Campo* campo = vmcRegistro->Busca(QLatin1String(c)))
            campo->Valor() = kestro::Value(false);
    return true;
}

int PaginaCampos::Error_Fechas(const QLineEdit* pcInicio, const QLineEdit* pcFin) {
    const QString inicio = pcInicio->text(), fin = pcFin->text();
    QDate fecha;
    // Tested first, so a start of 31/12/2003 gives 8072 even when it is also after the end;
    // 01/01/2004 passes on to the next test.
    if (!inicio.isEmpty() && kestro::regional::readDate(inicio, &fecha) && fecha.year() < 2004)
        return 8072;
    if (!inicio.isEmpty() && !fin.isEmpty() && Compara_Fechas(inicio, fin) == QLatin1String(">"))
        return 8034;
    return 0;
}

void PaginaCampos::Graba_Accion(std::initializer_list<QLineEdit*> pcFechas, const QString& psHoras,
                                const char* psColumnaHoras, const char* psMarca, bool& pbBandera) {
    // Reset at each save, so an earlier incomplete one leaves no trace.
    vmbCompleto = true;
    if (!leida_ || !Fechas_Validas(pcFechas) || !fmb_Valida_Datos()) return;
    // Must precede the mandatory-field check, which has to see the current choice of each list.
    pm_Recoge_Codigos();
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbCompleto = false;
    }
    if (!Confirma_Horas(psHoras, psColumnaHoras)) return;
    QCheckBox* marca = Marca(QLatin1String(psMarca));
    // Set before the write, because Escribe_Fila takes the values from the controls.
    marca->setChecked(vmbCompleto);
    if (!Escribe_Fila()) return;
    Muestra_Mensaje(Texto(8021), TI_Informacion);
    // Reached after a successful write, so the global flag agrees with the stored one.
    pbBandera = marca->isChecked();
}

void PaginaCampos::Vigila_Salida(QLineEdit* pcCampo) { pcCampo->installEventFilter(this); }

bool PaginaCampos::eventFilter(QObject* watched, QEvent* event) {
    if (Deja_El_Campo(event)) {
        auto* campo = qobject_cast<QLineEdit*>(watched);
        // While a check runs, its own messages move the focus; saliendo_ keeps that from queuing
        // another check.
        if (campo && campo->objectName() == QLatin1String("txtDato") && !saliendo_)
            Tras_Dejar_Campo(this, [this, campo = QPointer<QLineEdit>(campo)] {
                // Tested again because things may have changed since queuing: the field may be
                // destroyed, locked, or overtaken by another check.
                if (!campo || saliendo_ || campo->isReadOnly()) return;
                saliendo_ = true;
                Sale_Campo(campo);
                saliendo_ = false;
            });
    }
    // The event goes on to the base page even when a check was queued, so the focus colours still
    // work.
    return PaginaParticipante::eventFilter(watched, event);
}
