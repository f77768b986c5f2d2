/*
 * Edits the dates and three long texts of one training action's justification row, with one text
 * per page of a stacked widget. Every stored control carries its column name in the property
 * "Tag", and the shared helpers use it to move values between the screen and vmcRegistro. The
 * constructor builds the controls, tags them, loads the row and then fills in missing proposed
 * dates. Saving goes through validation first, then sets the completeness flag, and only then
 * writes the row. Which action is edited comes from program-wide variables, not from a parameter.
 */
#include "app/training/action/FrmSisIn.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Fechas.h"
#include "app/shell/ModFunci/Justificacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/Controles.h"
#include "app/training/action/ImportesFormacion.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/WaitCursor.h"

using controles::Color_Texto;
using controles::Nuevo;

namespace {

const QString kPantalla = QStringLiteral("FrmSisIn");
const QColor kGrisClaro(224, 224, 224);
const QColor kRojo(255, 0, 0);

// Page p (1 to 3) holds the text box txtDato(7 - p).
int Texto_De_Pagina(int piPagina) { return 7 - piPagina; }

}  // namespace

// The order matters: controls must exist before they are tagged, and must be tagged before the row
// is loaded into them. The proposed dates are looked at only after loading, because an empty box
// then means that the row has no date. One empty box is enough to read both dates again, so the
// other may be overwritten too.
FrmSisIn::FrmSisIn(QWidget* parent) : Pantalla(parent) {
    kestro::ui::WaitCursor espera;
    Crea_Controles();
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    if (fechas_[0]->text().isEmpty() || fechas_[1]->text().isEmpty()) pm_Carga_Fechas_Solicitud();
    Carga_Orden_Tabulacion(this);
    pm_Muestra_Pagina(1);
}

void FrmSisIn::Crea_Controles() {
    int orden = 0;
    auto* marco = Nuevo<QGroupBox>(this, "Frame", 0, QRect(10, 50, 768, 76));
    // Boxes 0 and 1 stand in the left column, 2 and 3 in the right one: i / 2 picks the column and
    // i % 2 the row. Box 3, for example, gets x = 390 and y = 44.
    for (int i = 0; i < 4; ++i) {
        const int x = 10 + 380 * (i / 2);
        const int y = 16 + 28 * (i % 2);
        etiquetas_[i] = Nuevo<QLabel>(marco, "Etiqueta", i, QRect(x, y, 240, 20));
        auto* fecha = Nuevo<QLineEdit>(marco, "txtDato", i, QRect(x + 250, y, 100, 20));
        fecha->setAlignment(Qt::AlignCenter);
        fecha->setProperty("CampoPropio", true);
        // One counter numbers the whole screen: the dates take 0 to 3, the texts 4 to 6, the
        // hidden keys 7 to 10 and the check box 11. Inserting a control shifts all that follow.
        fecha->setProperty("TabIndex", orden++);
        // The proposed dates are the application's: shown, not typed.
        if (i < 2) {
            fecha->setReadOnly(true);
            QPalette gris = fecha->palette();
            gris.setColor(QPalette::Base, kGrisClaro);
            fecha->setPalette(gris);
        }
        fechas_[i] = fecha;
    }

    paginas_ = new QStackedWidget(this);
    paginas_->setObjectName(QStringLiteral("Paginas"));
    paginas_->setGeometry(10, 130, 768, 250);
    // Pages are added in the order 1, 2, 3, so page p has stack index p - 1, on which
    // pm_Muestra_Pagina and Pagina_Frente rely. Page 1 holds box 6, page 2 box 5 and page 3 box 4.
    for (int p = 1; p <= 3; ++p) {
        auto* pagina = new QWidget(paginas_);
        const int n = Texto_De_Pagina(p);
        etiquetas_[n] = Nuevo<QLabel>(pagina, "Etiqueta", n, QRect(0, 0, 768, 20));
        auto* texto = Nuevo<QPlainTextEdit>(pagina, "txtDato", n, QRect(0, 22, 768, 226));
        texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        texto->setTabChangesFocus(true);
        texto->setProperty("CampoPropio", true);
        textos_[n] = texto;
        paginas_->addWidget(pagina);
    }
    // Counting the pages down makes the tab index rise with the box number: box 4 gets 4, box 5
    // gets 5 and box 6 gets 6.
    for (int p = 3; p >= 1; --p) textos_[Texto_De_Pagina(p)]->setProperty("TabIndex", orden++);

    etiquetas_[7] = Nuevo<QLabel>(this, "Etiqueta", 7, QRect(10, 384, 768, 20));
    QFont negrita = etiquetas_[7]->font();
    negrita.setBold(true);
    etiquetas_[7]->setFont(negrita);
    etiquetas_[7]->setAlignment(Qt::AlignCenter);
    Color_Texto(etiquetas_[7], kRojo);

    // The key of the row lives in hidden boxes so that it is saved like any other tagged field.
    // Liga_Claves and Pon_Claves find the boxes by these names in claves_, so the names must stay
    // as they are.
    const char* clave[] = {"txtNIF", "txtDISCRI", "txtNUMEXP", "txtIDAC"};
    for (const char* nombre : clave) {
        auto* campo = Nuevo<QLineEdit>(this, nombre, -1, QRect(0, 0, 10, 10));
        campo->setProperty("CampoPropio", true);
        campo->setProperty("TabIndex", orden++);
        campo->hide();
        claves_[QLatin1String(nombre)] = campo;
    }
    completo_ = Nuevo<QCheckBox>(this, "chkBSTROKSI", -1, QRect(0, 0, 10, 10));
    completo_->setProperty("TabIndex", orden++);
    completo_->hide();

    // Each pair is the button's index and its left edge. The index, not the position, is what
    // Boton_Click receives.
    const std::pair<int, int> botones[] = {{2, 10}, {3, 150}, {1, 400}, {0, 650}};
    for (const auto& [i, x] : botones) {
        auto* boton = Nuevo<QPushButton>(this, "Boton", i, QRect(x, 418, 128, 38));
        // The init-capture i = i makes a plain copy, since C++17 does not let a lambda capture a
        // structured binding directly.
        connect(boton, &QPushButton::clicked, this, [this, i = i] { Boton_Click(i); });
        botones_[i] = boton;
    }
}

// Must run before pm_Carga_Datos. The tags are also what pm_Carga_Fechas_Solicitud uses to find
// the dates' fields in the record.
void FrmSisIn::pm_Asigna_Campos() {
    importes::Liga_Claves(claves_);
    const char* columnasFecha[] = {"BSTRFINI", "BSTRFFIN", "BSTRSIFINI", "BSTRSIFFIN"};
    for (int i = 0; i < 4; ++i) fechas_[i]->setProperty("Tag", QLatin1String(columnasFecha[i]));
    textos_[6]->setProperty("Tag", QStringLiteral("BSTRSIUTIL"));
    textos_[5]->setProperty("Tag", QStringLiteral("BSTRSIREOB"));
    textos_[4]->setProperty("Tag", QStringLiteral("BSTRSIPRDE"));
    completo_->setProperty("Tag", QStringLiteral("BSTROKSI"));
}

void FrmSisIn::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    const std::pair<int, int> textos[] = {{0, 626}, {1, 627}, {2, 628}, {3, 629},
                                          {6, 630}, {5, 631}, {4, 632}, {7, 633}};
    for (const auto& [i, n] : textos) etiquetas_[i]->setText(Texto(n));
    const std::tuple<int, int, const char*> botones[] = {
        {0, 96, "DETALLE"}, {1, 9016, "ACEPTAR"}, {2, 9010, "ANTERIOR"}, {3, 9011, "SIGUIENTE"}};
    for (const auto& [i, n, dibujo] : botones) {
        botones_[i]->setText(Texto(n));
        botones_[i]->setIcon(Icono_Recurso(QLatin1String(dibujo)));
    }
}

void FrmSisIn::pm_Carga_Datos() {
    vmcRegistro = importes::Lee_Justificacion();
    // Without a record the boxes stay empty and vmcRegistro stays null; pm_Graba_Datos then tries
    // the reading once more.
    if (vmcRegistro) Acceso_Datos().Carga_Datos_Formulario(this, vmcRegistro);
}

// Takes the proposed start and end from the action's row in TBBSTRAC. The four placeholders are
// filled by position from Clave_Justificacion, so the order of the conditions must match the order
// of that key.
void FrmSisIn::pm_Carga_Fechas_Solicitud() {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    RecordsetPtr rs;
    if (datos.RsADO(rs, conexion,
                    QStringLiteral("SELECT BSACFECINI, BSACFECFIN FROM TBBSTRAC"
                                   " WHERE [TBBSTRAC].[BSACNIF]=? AND [TBBSTRAC].[BSACDISCRIMI]=?"
                                   " AND [TBBSTRAC].[BSACNUMEXP]=? AND [TBBSTRAC].[BSACNRO]=?"),
                    importes::Clave_Justificacion()) &&
        !rs->eof()) {
        // An action without its application row keeps the dates it has. The
        // dates proposed here are no change of the user's: the change check
        // takes them as loaded.
        for (int i = 0; i < 2; ++i) {
            const kestro::Value valor = rs->value(i);
            // A null date leaves the box as it is, and the other date is still taken.
            if (valor.isNull()) continue;
            fechas_[i]->setText(kestro::regional::formatDate(valor.toDate()));
            if (!vmcRegistro) continue;
            // The same value goes into the record's field, so that Hay_Cambios finds box and
            // record equal when the user leaves without typing.
            if (T_Campo* campo = vmcRegistro->Busca(fechas_[i]->property("Tag").toString()))
                campo->Valor() = valor;
        }
    }
    rs.reset();
}

// The stack counts from 0 and the screen from 1.
int FrmSisIn::Pagina_Frente() const { return paginas_->currentIndex() + 1; }

// Sets the number and the visible page together, and hides the button that would lead beyond
// either end.
void FrmSisIn::pm_Muestra_Pagina(int piPagina) {
    vmiPagina = piPagina;
    paginas_->setCurrentIndex(piPagina - 1);
    botones_[2]->setVisible(piPagina > 1);
    botones_[3]->setVisible(piPagina < 3);
}

void FrmSisIn::Boton_Click(int piIndice) {
    switch (piIndice) {
        case 0:
            pm_Menu_Principal();
            break;
        case 1:
            pm_Grabar();
            break;
        case 2:
            // The limits are checked here as well as by hiding the buttons, because this is a
            // public slot that can be called without a click.
            if (vmiPagina > 1) pm_Muestra_Pagina(vmiPagina - 1);
            break;
        case 3:
            if (vmiPagina < 3) pm_Muestra_Pagina(vmiPagina + 1);
            break;
        default:
            break;
    }
}

// Stops at the first failure, reports it and puts the focus on the field at fault. Presence is
// checked first, then the form of the dates, then their order, and last the texts.
bool FrmSisIn::fmb_Valida_Fechas_Textos() {
    const auto falla = [](QWidget* campo, int texto) {
        Muestra_Mensaje(Texto(texto), TI_Informacion, TB_Aceptar);
        campo->setFocus();
        return false;
    };
    QLineEdit* inicio = fechas_[2];
    QLineEdit* fin = fechas_[3];
    if (inicio->text().isEmpty()) return falla(inicio, 8003);
    if (fin->text().isEmpty()) return falla(fin, 8003);
    // An empty proposed date takes the definitive one. This happens before the remaining checks,
    // so the box keeps the copy even if one of them fails.
    if (fechas_[0]->text().isEmpty()) fechas_[0]->setText(inicio->text());
    if (fechas_[1]->text().isEmpty()) fechas_[1]->setText(fin->text());
    // A text that is not a date cannot be compared, nor stored in its column.
    QDate fecha;
    // Only the success of the reading counts; the date it yields is not used afterwards.
    for (QLineEdit* campo : {inicio, fin})
        if (!kestro::regional::readDate(campo->text(), &fecha)) return falla(campo, 8014);
    // Only a start later than the end is refused, so a project that starts and ends on the same
    // day passes.
    if (Compara_Fechas(inicio->text(), fin->text()) == QLatin1String(">"))
        return falla(inicio, 8034);
    // Goes through the boxes in the order 4, 5, 6. If all three are empty, page 3 is the one
    // shown.
    for (int p = 3; p >= 1; --p) {
        QPlainTextEdit* texto = textos_[Texto_De_Pagina(p)];
        if (texto->toPlainText().isEmpty()) {
            // Shown in front, but the page buttons go on from their own page.
            paginas_->setCurrentIndex(p - 1);
            return falla(texto, 8003);
        }
    }
    return true;
}

void FrmSisIn::pm_Grabar() {
    if (!fmb_Valida_Fechas_Textos()) return;
    // Checked before the save, because the box is tagged BSTROKSI and its state is written along
    // with the row.
    completo_->setChecked(true);
    vgbOKSI = true;
    pm_Graba_Datos(true);
    Actualiza_Justificacion(QStringLiteral("IF"), false);
}

void FrmSisIn::pm_Graba_Datos(bool pbMensaje) {
    // Refreshes the hidden key boxes from the program-wide state before the row is written, so
    // that the save carries the current key.
    importes::Pon_Claves(claves_);
    // The row could not be read at loading: read it now, so that the save
    // writes the row's own columns or adds it, and otherwise writes nothing.
    if (!vmcRegistro) vmcRegistro = importes::Lee_Justificacion();
    if (!vmcRegistro) return;
    if (importes::Graba_Justificacion(this, vmcRegistro) && pbMensaje)
        Muestra_Mensaje(Texto(8021), TI_Informacion, TB_Aceptar);
}

void FrmSisIn::pm_Menu_Principal() {
    // Typed texts are not thrown away without a question.
    if (vmcRegistro && Hay_Cambios(this, vmcRegistro) && !Confirma_Salir_Sin_Grabar()) return;
    // Unloads this screen by its registered name, then opens the menu; nothing may touch the
    // members after this.
    Registro_Actual()->Descarga(kPantalla);
    Muestra_Formulario(QStringLiteral("FrmMDATR"));
}

void Registra_FrmSisIn() {
    // The name registered here must be the one that pm_Menu_Principal unloads, hence the shared
    // constant.
    Formularios::Registra(kPantalla, [] { return new FrmSisIn; });
}
