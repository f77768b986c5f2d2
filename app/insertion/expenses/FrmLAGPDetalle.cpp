// The monthly cost lines of FrmLAGP: their two frames over the lower part of
// the staff data, the line record, its computation, check, save and delete.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/insertion/expenses/ControlesGasto.h"
#include "app/insertion/expenses/FrmLAGP.h"
#include "app/insertion/expenses/GastosPersonal.h"
#include "app/insertion/project/ImportesProyecto.h"
#include "app/pickers/FrmRECU.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/ProviderError.h"
#include "platform/provider/Recordset.h"
#include "platform/ui/ListGrid.h"

using kestro::Value;
using kestro::ui::ListGrid;

namespace {

// Five marks that take NIF, discriminator, subtype, project number and the staff row's txtIDG, in
// that order. Every statement on the lines binds them so; those for a single line append BSLAIDD=?
// and therefore pass its identifier as the sixth value.
const QString kClaveDetalle =
    QStringLiteral(" WHERE BSLANIFD=? AND BSLADISD=? AND BSLASUBD=? AND BSLAIDPD=? AND BSLAIDGD=?");

// Null, empty and blank-text values all count as no value; Abre_Detalle uses this to tell that no
// stored line is selected.
bool Vacio(const Value& v) { return v.isNull() || v.isEmpty() || v.toText().isEmpty(); }

// Hours of one month fit the 16-bit value that holds them.
constexpr int kLargoHoras = 4;

}  // namespace

// Frames 2 and 3 share one rectangle, so switching between list and line data is only a matter of
// which is raised. Both are lowered at the end and stay behind until Abre_Detalles or Abre_Detalle
// brings one forward.
void FrmLAGP::Construye_Detalle() {
    const auto marco = [this](int indice) {
        return Marcos_[indice] = controles_.Marco(this, indice, QRect(8, 210, 769, 247));
    };
    const auto etiqueta = [this](QWidget* padre, int indice, QRect zona) {
        return Etiquetas_[indice] = controles_.Etiqueta(padre, indice, zona);
    };
    const auto numero = [this](QWidget* padre, int indice, QRect zona) {
        return Numeros_[indice] = controles_.Caja_Numero(padre, indice, zona);
    };
    const auto boton = [this](QWidget* padre, int indice, QRect zona) {
        return Botones_[indice] = controles_.Boton_Dibujo(padre, indice, zona);
    };

    // Line list.
    QGroupBox* lista = marco(2);
    Detalle_ = new ListGrid(lista);
    Detalle_->setObjectName(QStringLiteral("Detalle"));
    Detalle_->setGeometry(5, 20, 759, 160);
    // Monthly lines carry no completeness flag: their rows are plain, not striped
    // in the colours that tell complete records from incomplete ones.
    for (const char* estilo : {"OddRow", "EvenRow"})
        if (auto* s = Detalle_->formatStyle(QLatin1String(estilo))) s->setBackColor(Qt::white);
    // The current row is kept in the global vgiFilaDetalle, so it outlives the grid's reloads,
    // after which Selecciona_Detalle works from it.
    connect(Detalle_, &ListGrid::clicked, this, [this] { Recuerda_Fila_Detalle(); });
    connect(Detalle_, &ListGrid::keyPressed, this, [this](int tecla) {
        if (tecla == 13 || tecla == 38 || tecla == 40) Recuerda_Fila_Detalle();
    });
    // Each pair is button index and left edge. Indices 11, 12 and 13 must stay consecutive,
    // because Abre_Detalle subtracts 11 to get the mode.
    const std::pair<int, int> botonesLista[] = {{11, 8}, {12, 96}, {13, 184}, {10, 680}};
    for (auto [b, x] : botonesLista) boton(lista, b, QRect(x, 184, 81, 57));

    // Line data.
    QGroupBox* datos = marco(3);
    const int filas[] = {22, 50, 78, 106, 134};
    etiqueta(datos, 30, QRect(12, filas[0], 252, 21));
    auto* mes = new QComboBox(datos);
    mes->setObjectName(QStringLiteral("cmboDato"));
    mes->setProperty("Index", 1);
    mes->setGeometry(266, filas[0], 116, 21);
    Combos_[1] = mes;
    // Label 31+i and box 4+i share row i+1: for i = 0, label 31 and box 4 (hours) stand at y = 50;
    // for i = 3, label 34 and box 7 at y = 134.
    for (int i = 0; i < 4; ++i) {
        etiqueta(datos, 31 + i, QRect(12, filas[i + 1], 252, 21));
        numero(datos, 4 + i, QRect(266, filas[i + 1], 94, 21));
    }
    for (int i = 0; i < 3; ++i) etiqueta(datos, 39 + i, QRect(364, filas[i + 2], 14, 21));
    etiqueta(datos, 35, QRect(386, filas[0], 108, 21));
    auto* ano = new QLineEdit(datos);
    ano->setObjectName(QStringLiteral("txtDato"));
    ano->setProperty("Index", 6);
    ano->setGeometry(496, filas[0], 60, 21);
    ano->setMaxLength(4);
    ano->setAlignment(Qt::AlignCenter);
    ano->installEventFilter(this);
    Datos_[6] = ano;
    for (int i = 0; i < 3; ++i) {
        etiqueta(datos, 36 + i, QRect(386, filas[i + 1] - 3, 108, 27))->setWordWrap(true);
        QLineEdit* n = numero(datos, 8 + i, QRect(496, filas[i + 1], 90, 21));
        // Boxes 8 to 10 hold results and cannot be typed in. Calcula_Al_Salir fills them through
        // Muestra_Linea, and Recupera_Detalle fills them from the chosen record.
        n->setReadOnly(true);
        n->setStyleSheet(QStringLiteral("color: #0000FF;"));
        QLabel* formula = etiqueta(datos, 42 + i, QRect(590, filas[i + 1] - 3, 174, 27));
        formula->setWordWrap(true);
        QFont pequena = formula->font();
        pequena.setPointSizeF(7);
        formula->setFont(pequena);
    }
    // Four digits reach 9999 at most, under the 32767 a signed 16-bit value can hold.
    clsCampoNumero::Instala(txtNumero(4), false, kLargoHoras);
    for (int i = 5; i <= 7; ++i) clsCampoNumero::Instala(txtNumero(i), true);
    boton(datos, 15, QRect(8, 184, 81, 57));
    QToolButton* j = boton(datos, 16, QRect(96, 184, 81, 57));
    Letra_Boton_J(j);
    boton(datos, 14, QRect(680, 184, 81, 57));
    // Hidden boxes carry the key, type and month code between form and record. pm_Graba_Detalle
    // sets the key and type ones before the record takes its values from the form, and they are
    // reached by these names, so a renamed box would no longer be found.
    for (const char* nombre : {"txtNIFD", "txtDiscriD", "txtSUBTIPOD", "txtIDPD", "txtIDGD",
                               "txtIDD", "txtTIPOD", "txtBSLADMES"})
        controles_.Oculto(datos, QLatin1String(nombre));
    Marcos_[2]->lower();
    Marcos_[3]->lower();
}

// Covers the staff data with the line list. Rows count from 1, so a remembered 0 means none yet
// and becomes the first. Frame 1 is disabled because its covered fields could otherwise still take
// the focus; Vuelve_De_Detalles enables it again.
void FrmLAGP::Abre_Detalles() {
    pm_Carga_Detalle();
    if (Detalle_->rowCount() > 0) {
        if (vgiFilaDetalle == 0) vgiFilaDetalle = 1;
        Detalle_->setCurrentRow(vgiFilaDetalle);
    }
    Botones_Detalle();
    Frame(2)->raise();
    Frame(1)->setEnabled(false);
    Detalle_->setFocus();
}

// Changing and deleting need a line to act on, so their buttons go when the list is empty; adding
// stays available. Call it after each reload that can alter the row count.
void FrmLAGP::Botones_Detalle() {
    const bool filas = Detalle_->rowCount() > 0;
    Boton(12)->setVisible(filas);
    Boton(13)->setVisible(filas);
}

void FrmLAGP::Recuerda_Fila_Detalle() { vgiFilaDetalle = int16_t(Detalle_->currentRow()); }

// Reloads the list for the current staff row. The order of the SELECT fixes the column numbers
// used below and elsewhere: 2 is the month, 3 the hours and 10 the line identifier.
void FrmLAGP::pm_Carga_Detalle() {
    ListGrid& g = *Detalle_;
    g.setConnectionString(clsAcDat::CadenaConexion(vgsRutaBases + vgsBasePrograma, QString()));
    g.setRecordSource(
        QStringLiteral("SELECT BSLADANO, BSLADMES, BSLADHOR, BSLADSBR, BSLADPGE, BSLADSSM, "
                       "BSLADREM, BSLADIMH, BSLADIMP, BSLAIDD FROM TBBSILP2") +
        kClaveDetalle + QStringLiteral(" ORDER BY BSLADMES"));
    g.setParameters({Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo),
                     Value(int32_t(vgiAccId)), Value(Oculto(QStringLiteral("txtIDG"))->text())});
    g.rebind(true);
    const int textos[] = {403, 404, 405, 101, 406, 407, 408, 409, 410};
    for (int c = 1; c <= 9; ++c) {
        g.setColumnCaption(c, Texto(textos[c - 1]));
        g.setColumnAlignment(c, c == 1   ? kestro::ui::AlignCenter
                                : c == 2 ? kestro::ui::AlignLeft
                                         : kestro::ui::AlignRight);
        // Column 3, the hours, shows no decimals; columns 4 to 9 are amounts with two. Year and
        // month keep the grid's own format.
        if (c >= 3)
            g.setColumnFormat(c, c == 3 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"));
        g.setColumnWidth(c, c == 1 ? 620 : c == 2 ? 1250 : 1310);
    }
    // Hidden but still read: Abre_Detalle takes the line identifier from this column and
    // Selecciona_Detalle searches it.
    g.setColumnVisible(10, false);
    // Each month code shows as its name; without the reference database, as the code.
    g.clearColumnValueList(2);
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBaseAux);
    if (!conexion) return;
    RecordsetPtr meses;
    const QString sql = En_Euskera() ? QStringLiteral("SELECT IDMES AS CODIGO, NOMMESE AS DESCRIP")
                                     : QStringLiteral("SELECT IDMES AS CODIGO, NOMMESC AS DESCRIP");
    if (datos.RsADO(meses, conexion, sql + QStringLiteral(" FROM Tabla_Meses"))) {
        // A provider error halfway is reported and ends the loop; names already added stay in the
        // list, and the recordset is closed in either case.
        try {
            for (; !meses->eof(); meses->moveNext())
                g.addColumnValueListItem(2, meses->value(0), meses->value(1).toText());
        } catch (const kestro::data::ProviderError& e) {
            datos.ReportaError(e);
        }
        meses->close();
    }
}

// Opens the line data in the mode of the button: 11 adds ("A"), 12 changes ("M"), 13 deletes
// ("B"). Button 13 gives i = 2, hence "B" and title text 9014. Any other number would index
// outside the two arrays.
void FrmLAGP::Abre_Detalle(int piBoton) {
    if (piBoton != 11 && Vacio(Detalle_->value(10))) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return;
    }
    const char* modos[] = {"A", "M", "B"};
    const int textos[] = {9015, 9003, 9014};
    const int i = piBoton - 11;
    vmsModoDetalle = QString::fromLatin1(modos[i]);
    Frame(3)->setTitle(Texto(9028).toUpper() + " - " + Texto(textos[i]).toUpper());
    vgiFilaDetalle = int16_t(Detalle_->currentRow());
    QLineEdit* idd = Oculto(QStringLiteral("txtIDD"));
    // Provisional number for a new line: pm_Graba_Detalle asks for the next one again when it
    // saves.
    if (piBoton == 11)
        idd->setText(QString::number(
            Siguiente_Numero(QStringLiteral("[TBBSILP2].[BSLAIDD]"), QStringLiteral("TBBSILP2"))));
    else
        idd->setText(Detalle_->value(10).toText());
    const bool borra = piBoton == 13;
    Boton(15)->setText(Texto(borra ? 9014 : 9016));
    Boton(15)->setIcon(Icono_Recurso(borra ? QStringLiteral("BORRAR") : QStringLiteral("ACEPTAR")));
    Boton(16)->setVisible(!borra);
    // The order matters: pm_Carga_Meses ends by selecting the month held in txtBSLADMES, so the
    // record has to be read into the form first.
    pm_Lee_Detalle();
    pm_Carga_Meses();
    pm_Habilita_Detalle(vmsModoDetalle);
    Frame(3)->raise();
    if (!borra) cmboDato(1)->setFocus();
}

// Fixes the identifier and query that the later save reuses. The old record is dropped first, so
// if the connection fails vmcDetalle is null; pm_Graba_Detalle then refuses to save and
// Vuelve_Detalle has nothing to compare.
void FrmLAGP::pm_Lee_Detalle() {
    vmiIdDetalle = int16_t(Oculto(QStringLiteral("txtIDD"))->text().toInt());
    vmsSqlDetalle =
        QStringLiteral("SELECT * FROM TBBSILP2") + kClaveDetalle + QStringLiteral(" AND BSLAIDD=?");
    vmcDetalle.reset();
    clsAcDat& datos = Acceso_Datos();
    if (Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma); conexion) {
        vmcDetalle = datos.Lee_Registro(
            conexion, QStringLiteral("TBBSILP2"), vmsSqlDetalle,
            {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId)),
             Value(Oculto(QStringLiteral("txtIDG"))->text()), Value(int32_t(vmiIdDetalle))});
        if (vmcDetalle) datos.Carga_Datos_Formulario(this, vmcDetalle);
    }
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
}

// Refilling the combo loses its selection, so the month is selected again from the hidden box at
// the end.
void FrmLAGP::pm_Carga_Meses() {
    QComboBox* combo = cmboDato(1);
    combo->clear();
    Carga_Combo(combo, QStringLiteral("Tabla_Meses"), QStringLiteral("IDMES"),
                En_Euskera() ? QStringLiteral("NOMMESE") : QStringLiteral("NOMMESC"), QString(),
                QString(), true);
    pm_Selecciona_Mes();
}

void FrmLAGP::pm_Selecciona_Mes() {
    Selecciona_Codigo(cmboDato(1), Oculto(QStringLiteral("txtBSLADMES"))->text(), 2);
}

// Only "B" locks the fields, since a line about to be deleted is just shown. An unknown mode
// changes nothing.
void FrmLAGP::pm_Habilita_Detalle(const QString& psModo) {
    if (psModo != QLatin1String("A") && psModo != QLatin1String("M") &&
        psModo != QLatin1String("B"))
        return;
    const bool habilita = psModo != QLatin1String("B");
    txtDato(6)->setEnabled(habilita);
    cmboDato(1)->setEnabled(habilita);
    for (int i = 4; i <= 10; ++i) txtNumero(i)->setEnabled(habilita);
}

// Clears only what the user sees. The hidden boxes and vmcDetalle keep their contents until the
// next line is opened.
void FrmLAGP::pm_Limpia_Detalle() {
    txtDato(6)->clear();
    for (int i = 4; i <= 10; ++i) txtNumero(i)->clear();
    cmboDato(1)->setCurrentIndex(-1);
}

Linea_Personal FrmLAGP::Lee_Linea() const {
    Linea_Personal l;
    l.Ano = txtDato(6)->text();
    // The first two characters of the combo's text are taken as the month code; with nothing
    // selected the month is empty.
    l.Mes = cmboDato(1)->currentText().left(2);
    l.Horas = txtNumero(4)->text();
    l.A = txtNumero(5)->text();
    l.B = txtNumero(6)->text();
    l.C = txtNumero(7)->text();
    l.Rem = txtNumero(8)->text();
    l.Coste = txtNumero(9)->text();
    l.Imputado = txtNumero(10)->text();
    return l;
}

// Writes back only the three results, so a computation never alters what the user typed.
void FrmLAGP::Muestra_Linea(const Linea_Personal& l) {
    txtNumero(8)->setText(l.Rem);
    txtNumero(9)->setText(l.Coste);
    txtNumero(10)->setText(l.Imputado);
}

// The flag tells Calcula_Linea whether the box just left is one of the three amounts: 6 gives
// true, 4 (hours) gives false. Box 0 belongs to the staff data, so the result also depends on the
// staff row.
void FrmLAGP::Calcula_Al_Salir(int piIndice) {
    Linea_Personal l = Lee_Linea();
    Calcula_Linea(l, piIndice >= 5 && piIndice <= 7, txtNumero(0)->text());
    Muestra_Linea(l);
}

// The year goes back to its box even when the check fails, as Valida_Linea may have changed it.
// Text 0 means the line passed; otherwise the failing field is turned into its widget for Aviso,
// which gets a null widget when the failure belongs to no field.
bool FrmLAGP::fmb_Valida_Detalle() {
    Linea_Personal l = Lee_Linea();
    const Fallo_Linea f = Valida_Linea(l);
    txtDato(6)->setText(l.Ano);
    if (f.Texto == 0) return true;
    QWidget* campo = nullptr;
    switch (f.Campo) {
        case Campo_Linea::Ano:
            campo = txtDato(6);
            break;
        case Campo_Linea::Mes:
            campo = cmboDato(1);
            break;
        case Campo_Linea::Horas:
            campo = txtNumero(4);
            break;
        case Campo_Linea::A:
            campo = txtNumero(5);
            break;
        case Campo_Linea::B:
            campo = txtNumero(6);
            break;
        case Campo_Linea::C:
            campo = txtNumero(7);
            break;
        case Campo_Linea::Rem:
            campo = txtNumero(8);
            break;
        case Campo_Linea::Coste:
            campo = txtNumero(9);
            break;
        case Campo_Linea::Ninguno:
            break;
    }
    Aviso(f.Texto, campo);
    return false;
}

// Moves the form into the record and writes it, returning false if any step fails. The key boxes
// are set first because the record takes its values from the form. The write still looks the line
// up by vmiIdDetalle, as read, while txtIDD carries the identifier to store; the two differ only
// in mode "A".
bool FrmLAGP::pm_Graba_Detalle(bool pbMensaje) {
    Oculto(QStringLiteral("txtNIFD"))->setText(vgsEntNIF);
    Oculto(QStringLiteral("txtDiscriD"))->setText(vgsEntDiscri);
    Oculto(QStringLiteral("txtSUBTIPOD"))->setText(vgsAccSubtipo);
    Oculto(QStringLiteral("txtIDPD"))->setText(QString::number(vgiAccId));
    Oculto(QStringLiteral("txtIDGD"))->setText(Oculto(QStringLiteral("txtIDG"))->text());
    Oculto(QStringLiteral("txtTIPOD"))->setText(vgsTipoGasto);
    int16_t id = vmiIdDetalle;
    if (vmsModoDetalle == QLatin1String("A")) {
        // Zero means no number could be obtained, and nothing is written.
        id = Siguiente_Numero(QStringLiteral("[TBBSILP2].[BSLAIDD]"), QStringLiteral("TBBSILP2"));
        if (id == 0) return false;
    }
    Oculto(QStringLiteral("txtIDD"))->setText(QString::number(id));
    if (!vmcDetalle) return false;
    clsAcDat& datos = Acceso_Datos();
    if (!Fechas_Registro_Validas(this, vmcDetalle)) return false;
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // Stands guard before the record is changed and is told of success only after the write, so a
    // failed write leaves it unconfirmed.
    Registro_Sin_Grabar sinGrabar(vmcDetalle);
    datos.Guarda_Datos_Formulario(this, vmcDetalle);
    const bool escrito = datos.Escribe_Registro(
        conexion, QStringLiteral("TBBSILP2"), vmsSqlDetalle, vmcDetalle,
        {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId)),
         Value(Oculto(QStringLiteral("txtIDG"))->text()), Value(int32_t(vmiIdDetalle))});
    if (escrito) {
        sinGrabar.Grabado();
        // A further save updates the line just written.
        vmiIdDetalle = id;
        if (pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    }
    return escrito;
}

// The month code must reach its hidden box before the save, and the staff totals are updated only
// once the line is written. A new line then passes to mode "M", so pressing save again updates it
// instead of adding a second one.
void FrmLAGP::Graba_Detalle() {
    if (!fmb_Valida_Detalle()) return;
    pm_Recoge_Codigos();
    if (!pm_Graba_Detalle(true)) return;
    pm_Actualiza_Totales_Personal();
    if (vmsModoDetalle == QLatin1String("A")) {
        vmsModoDetalle = QStringLiteral("M");
        Frame(3)->setTitle(Texto(9028).toUpper() + " - " + Texto(9003).toUpper());
    }
    pm_Carga_Detalle();
    Selecciona_Detalle();
}

// The line worked on current again: the list is in month order, so it is
// found by its identifier.
void FrmLAGP::Selecciona_Detalle() {
    if (Detalle_->rowCount() == 0) return;
    vgiFilaDetalle =
        int16_t(listas::Fila_Trabajada(*Detalle_, {{10, Value(vmiIdDetalle)}}, vgiFilaDetalle));
    Detalle_->setCurrentRow(vgiFilaDetalle);
}

// Both questions need a yes; any other answer leaves the line untouched. Afterwards the list
// restarts at its first row and the totals are redone from the lines that remain.
void FrmLAGP::Borra_Detalle() {
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    RecordsetPtr rs;
    datos.RsADO(
        rs, conexion,
        QStringLiteral("DELETE * FROM TBBSILP2") + kClaveDetalle + QStringLiteral(" AND BSLAIDD=?"),
        {Value(vgsEntNIF), Value(vgsEntDiscri), Value(vgsAccSubtipo), Value(int32_t(vgiAccId)),
         Value(Oculto(QStringLiteral("txtIDG"))->text()),
         Value(Oculto(QStringLiteral("txtIDD"))->text())});
    // The delete's connection is closed before the reload, because the grid reads through a
    // connection of its own.
    conexion.Cierra();
    Espera(2);
    pm_Carga_Detalle();
    vmsModoDetalle.clear();
    if (Detalle_->rowCount() > 0) {
        vgiFilaDetalle = 1;
        Detalle_->setCurrentRow(1);
    }
    Botones_Detalle();
    Frame(2)->raise();
    pm_Limpia_Detalle();
    pm_Actualiza_Totales_Personal();
    Detalle_->setFocus();
}

// Only adding or changing can leave unsaved work; a refusal to discard it keeps the line open. The
// comparison must come before pm_Limpia_Detalle, since emptied fields would look like changes.
void FrmLAGP::Vuelve_Detalle() {
    if (vmsModoDetalle == QLatin1String("A") || vmsModoDetalle == QLatin1String("M")) {
        if (vmcDetalle && Hay_Cambios(this, vmcDetalle)) {
            if (!Confirma_Salir_Sin_Grabar()) return;
            pm_Carga_Detalle();
        }
    }
    Selecciona_Detalle();
    Botones_Detalle();
    Frame(2)->raise();
    pm_Limpia_Detalle();
    Detalle_->setFocus();
}

void FrmLAGP::Vuelve_De_Detalles() {
    Frame(1)->setEnabled(true);
    Frame(1)->raise();
}

// Fills the line from a record chosen in the picker, which learns its caller from
// vgsPantallaLlamante and answers through the vgRecu globals. If nothing was chosen the fields
// stay as they were. Nothing is stored until the user saves.
void FrmLAGP::Recupera_Detalle() {
    vgsPantallaLlamante = QStringLiteral("FRMLAGPD");
    Formularios::Muestra_Modal(QStringLiteral("FrmRECU"));
    if (vgbRecuElegido) {
        // The month goes through the hidden box because pm_Selecciona_Mes reads the code from
        // there.
        Oculto(QStringLiteral("txtBSLADMES"))->setText(vgsRecuMes);
        pm_Selecciona_Mes();
        txtNumero(4)->setText(Formatea_Numero(QString::number(vgiRecuHorasMes)));
        const double importes[] = {vgdRecuSalario,     vgdRecuPagaExtra, vgdRecuSeguridadSocial,
                                   vgdRecuRetribucion, vgdRecuCosteHora, vgdRecuImputadoMes};
        // Amount i goes to box 5+i: the salary to box 5 and the month's charge to box 10. The
        // results in 8 to 10 are thus copied here, not computed.
        for (int i = 0; i < 6; ++i) txtNumero(5 + i)->setText(Escribe_Importe(importes[i], true));
    }
    vgcRecuRegistro.reset();
    cmboDato(1)->setFocus();
}
