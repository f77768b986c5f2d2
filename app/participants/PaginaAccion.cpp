/*
 * Gives the course and practice pages their row load, search buttons, date checks and hours
 * question. A page loads its row through Lee_Primera_Vez, then fields registered with
 * Vigila_Salida pass through eventFilter, which queues the virtual Sale_Campo for the concrete
 * page. Confirma_Horas compares typed hours with the loaded vmcRegistro, so the row must be read
 * before it runs. The flag saliendo_ is shared by the filter and the queued call to keep field
 * checks from nesting.
 */
#include "app/participants/PaginaAccion.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/values/Value.h"

PaginaAccion::PaginaAccion(const QString& psCodigo, bool pbFinal, QWidget* parent)
    : PaginaParticipante(QStringLiteral("TBBSPARTR"), pbFinal, parent),
      codigo_(psCodigo),
      final_(pbFinal) {}

QAbstractButton* PaginaAccion::BotonBuscar(int i) const {
    auto it = buscar_.find(i);
    return it == buscar_.end() ? nullptr : it->second;
}

void PaginaAccion::Pon_Barras_Accion() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
}

bool PaginaAccion::Lee_Primera_Vez() {
    leida_ = Lee_Fila();
    // The way back to the menu is queued so that the current call finishes first. The lambda
    // copies codigo_ and final_ because Cierra_Pantalla may end the page before the menu form is
    // shown.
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

QToolButton* PaginaAccion::Buscador(QWidget* pcPadre, int piIndice, QRect pcZona) {
    auto* b = new QToolButton(pcPadre);
    b->setObjectName(QStringLiteral("BotonBuscar"));
    b->setProperty("Index", piIndice);
    b->setGeometry(pcZona);
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The map only refers to the button, which pcPadre owns; a second button with the same index
    // replaces the first in BotonBuscar.
    buscar_[piIndice] = b;
    return b;
}

bool PaginaAccion::Sale_Fecha(QLineEdit* t) {
    const QString texto = t->text().trimmed();
    if (texto.isEmpty()) return true;
    const QString fecha = kestro::regional::normalDate(texto);
    if (fecha.isEmpty()) {
        Muestra_Mensaje(Texto(8049), TI_Informacion);
        t->setFocus();
        return false;
    }
    t->setText(fecha);
    return true;
}

bool PaginaAccion::Fechas_Validas(std::initializer_list<QLineEdit*> pcFechas) {
    for (QLineEdit* t : pcFechas) {
        const QString texto = t->text().trimmed();
        if (texto.isEmpty() || !kestro::regional::normalDate(texto).isEmpty()) continue;
        Muestra_Mensaje(Texto(8049), TI_Informacion);
        // Raises each container from the field up to the page, so a field on a covered frame is in
        // view when it takes the focus.
        for (QWidget* w = t->parentWidget(); w && w != this; w = w->parentWidget()) w->raise();
        t->setFocus();
        return false;
    }
    return true;
}

bool PaginaAccion::Confirma_Horas(const QString& psTexto, const char* psColumna) {
    // A column that is not found leaves cargado null, which counts as an empty old value. With
    // 1200 loaded, a typed "1.200" becomes "1200" and returns true without a question.
    const int i = Indice_Campo(vmcRegistro, QLatin1String(psColumna));
    const kestro::Value cargado = i > 0 ? vmcRegistro->Campo(i).Valor() : kestro::Value();
    const QString antes = cargado.isNull() ? QString() : Quita_Puntos(cargado.toText());
    if (Quita_Puntos(psTexto) == antes) return true;
    const QString aviso = Texto(8109) + "\r" + Texto(8107) + "\r" + Texto(8105);
    if (Muestra_Mensaje(aviso, TI_Exclamacion, TB_SiNo) != TR_Si) return false;
    if (Muestra_Mensaje(Texto(8045), TI_Exclamacion, TB_SiNo) != TR_Si) return false;
    Desvalida_Participantes(vgsParDNI);
    Actualiza_Justificacion(QStringLiteral("PF"));
    Actualiza_Justificacion(QStringLiteral("IF"));
    vgbParOKDA = false;
    vgbParOKIF = false;
    // The loaded record gets the same false values as the two globals, so both agree for later
    // code; a column missing from the record is skipped.
    for (const char* c : {"BSPAOKDA", "BSPAOKIF"})
        if (T_Campo* campo = vmcRegistro->Busca(QLatin1String(c)))
            campo->Valor() = kestro::Value(false);
    return true;
}

void PaginaAccion::Vigila_Salida(QLineEdit* pcCampo) { pcCampo->installEventFilter(this); }

bool PaginaAccion::eventFilter(QObject* watched, QEvent* event) {
    if (Deja_El_Campo(event)) {
        auto* campo = qobject_cast<QLineEdit*>(watched);
        if (campo && campo->objectName() == QLatin1String("txtDato") && !saliendo_)
            QMetaObject::invokeMethod(
                this,
                [this, campo = QPointer<QLineEdit>(campo)] {
                    // Checked again because the field may have been deleted or made read-only
                    // while the call waited in the queue.
                    if (!campo || saliendo_ || campo->isReadOnly()) return;
                    // Sale_Campo may open a message or move the focus, which can make another
                    // field leave; the flag drops that nested check.
                    saliendo_ = true;
                    Sale_Campo(campo);
                    saliendo_ = false;
                },
                Qt::QueuedConnection);
    }
    return PaginaParticipante::eventFilter(watched, event);
}
