// The company pages of the project data screen (subtype "AC", and "IL" with
// insertion type "CP"), the company totals of the project, and the screen's
// two combo pairs.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <cmath>

#include "app/insertion/project/FrmDALA.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/ListGrid.h"

using kestro::Value;
using kestro::ui::ListGrid;

namespace {
// The four placeholders are filled by position, so each parameter list must follow the order
// BSLANIF, BSLADIS, BSLASUB, BSLAIDP. Queries for a single company append " AND BSLAIDE=?" and
// therefore push the company identifier last.
const QString kClaveEmpresa =
    QStringLiteral(" WHERE BSLANIF=? AND BSLADIS=? AND BSLASUB=? AND BSLAIDP=?");
}  // namespace

// --- Combo pairs ----------------------------------------------------------

void FrmDALA::pm_Enlaza_Combos() {
    // Replaces the whole shared list of combo pairs. Abre_Empresa calls this on opening a company,
    // because Acepta_Empresa later passes the same global list to the check for empty required
    // fields.
    vgaEnlacesCombo = {T_EnlaceCombo{cmboDato(0), Oculto(QStringLiteral("txtBSLAFJE"))},
                       T_EnlaceCombo{cmboDato(1), Oculto(QStringLiteral("txtBSLASECT"))}};
}

// Refilling a list loses its selection, so the choice is put back at the end from the codes in the
// hidden boxes. Those boxes must already hold the current row's codes when this runs.
void FrmDALA::pm_Carga_Combos() {
    cmboDato(0)->clear();
    cmboDato(1)->clear();
    Carga_Combo(cmboDato(0), QStringLiteral("Tabla_Formas_Juridicas"), QStringLiteral("ID_LETRA"),
                QString(), QString(), QString(), true);
    Carga_Combo(cmboDato(1), QStringLiteral("T15_Sectores"), QStringLiteral("CODIGO"),
                En_Euskera() ? QStringLiteral("DESC_EUS") : QStringLiteral("DESC_CAS"), QString(),
                QString(), true);
    pm_Selecciona_Codigos();
}

// The reverse of pm_Recoge_Codigos: it goes from the hidden codes to the visible selection.
void FrmDALA::pm_Selecciona_Codigos() {
    Selecciona_Codigo(cmboDato(0), Oculto(QStringLiteral("txtBSLAFJE"))->text(), 1);
    Selecciona_Codigo(cmboDato(1), Oculto(QStringLiteral("txtBSLASECT"))->text(), 2);
}

// Must run before the screen is compared with the record or written to it, otherwise a choice just
// made in a list goes unnoticed. The first list keeps its whole text as the code, while the second
// has its code taken out by Codigo_Lista.
void FrmDALA::pm_Recoge_Codigos() {
    Oculto(QStringLiteral("txtBSLAFJE"))->setText(cmboDato(0)->currentText());
    Oculto(QStringLiteral("txtBSLASECT"))->setText(Codigo_Lista(cmboDato(1), 2));
}

// --- The list ---------------------------------------------------------------

void FrmDALA::pm_Carga_Lista_Empresas() {
    ListGrid& g = *Empresas_;
    g.setConnectionString(clsAcDat::CadenaConexion(vgsRutaBases + vgsBasePrograma, QString()));
    // In identifier order, so a new company (the highest identifier) is the last row.
    g.setRecordSource(
        "SELECT BSLAFJE, BSLANFE, BSLARZS, BSLAGAS, BSLAHOR, BSLAIDE, BSLAOKRE FROM TBBSLARE" +
        kClaveEmpresa + " ORDER BY BSLAIDE");
    // The values for the placeholders have to be in place before rebind runs the query.
    g.setParameters(Clave());
    g.rebind(true);
    const bool il = vgsAccSubtipo == QLatin1String("IL");
    const int textos[] = {361, 7, 12, 362, 208};
    // For "IL" columns 4 and 5 are hidden further down, so column 3 is widened from 5990 to 7490
    // to use part of that room.
    const int anchos[] = {400, 1500, il ? 7490 : 5990, 1500, 1500};
    const kestro::ui::Alignment alineacion[] = {kestro::ui::AlignCenter, kestro::ui::AlignLeft,
                                                kestro::ui::AlignLeft, kestro::ui::AlignRight,
                                                kestro::ui::AlignRight};
    // Grid columns count from 1 and the arrays from 0: column 3 takes caption 12 and width 5990 or
    // 7490 from index 2.
    for (int c = 1; c <= 5; ++c) {
        g.setColumnCaption(c, Texto(textos[c - 1]));
        g.setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
        g.setColumnWidth(c, anchos[c - 1]);
        g.setColumnAlignment(c, alineacion[c - 1]);
    }
    g.setColumnFormat(4, QStringLiteral("#,##0.00"));
    // Columns 6 (BSLAIDE) and 7 (BSLAOKRE) are hidden but still read by number, as identifier and
    // completeness flag, when a row is selected or opened. Changing the order of the SELECT means
    // changing those numbers too.
    g.setColumnVisible(6, false);
    g.setColumnVisible(7, false);
    if (il) {
        g.setColumnVisible(4, false);
        g.setColumnVisible(5, false);
    }
    Estilos_Lista(g, 7);
}

// Colours the current row by its completeness flag and remembers its number. Row 0 means that no
// row is current. When called for a key, a row without an identifier is ignored. A null flag
// counts as incomplete.
void FrmDALA::Fila_Empresa(bool pbTecla) {
    ListGrid& g = *Empresas_;
    if (g.rowCount() == 0 || g.currentRow() == 0) return;
    if (pbTecla) {
        const Value id = g.value(6);
        if (id.isNull() || id.toText().isEmpty()) return;
    }
    const Value ok = g.value(7);
    Color_Fila_Seleccionada(g, !ok.isNull() && ok.toBoolean());
    vgiFilaGrid = int16_t(g.currentRow());
}

// Reloads before showing the page, so the row count that decides whether buttons 6 and 7 are
// visible is the current one. An empty list leaves both hidden and selects nothing.
void FrmDALA::Abre_Lista_Empresas() {
    pm_Carga_Lista_Empresas();
    const bool filas = Empresas_->rowCount() > 0;
    Boton(6)->setVisible(filas);
    Boton(7)->setVisible(filas);
    if (filas) Selecciona_Fila(*Empresas_, 7, 6, "txtIDEM");
    Al_Frente(2);
    Empresas_->setFocus();
}

// --- The detail -------------------------------------------------------------

void FrmDALA::pm_Lee_Empresa() {
    // The query and its values are kept in members because pm_Graba_Empresa writes the record back
    // with the same pair.
    vmsConsultaEmpresa_ = "SELECT * FROM TBBSLARE" + kClaveEmpresa + " AND BSLAIDE=?";
    vmvConsultaEmpresa_ = Clave();
    // The identifier has to stay the last value: pm_Graba_Empresa replaces it through back() when
    // a new company gets its final number.
    vmvConsultaEmpresa_.push_back(
        Value(int16_t(Oculto(QStringLiteral("txtIDEM"))->text().toInt())));
    // The activity code is not stored: nothing of another company stays in it.
    txtLinea(9)->clear();
    txtLinea(10)->clear();
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    if (T_RegistroPtr leido = datos.Lee_Registro(conexion, QStringLiteral("TBBSLARE"),
                                                 vmsConsultaEmpresa_, vmvConsultaEmpresa_)) {
        vmcEmpresa_ = leido;
        datos.Carga_Datos_Formulario(this, vmcEmpresa_);
    }
    Formatea_Campos_Numero(this);
}

// Returns true only when the row was written. In mode "A" the identifier is requested again here,
// so the one shown since Abre_Empresa may change; 0 means none was obtained and nothing is saved.
bool FrmDALA::pm_Graba_Empresa(bool pbMensaje) {
    if (!vmcEmpresa_) return false;
    QLineEdit* id = Oculto(QStringLiteral("txtIDEM"));
    if (vmsModo == QLatin1String("A")) {
        const int16_t nuevo =
            Siguiente_Numero(QStringLiteral("[TBBSLARE].[BSLAIDE]"), QStringLiteral("TBBSLARE"));
        if (nuevo == 0) return false;
        id->setText(QString::number(nuevo));
        // The stored query must point to the new number as well, or the write would still look for
        // the identifier used when the detail was opened.
        vmvConsultaEmpresa_.back() = Value(nuevo);
    }
    clsAcDat& datos = Acceso_Datos();
    // Dates are checked before the connection is opened and before the record takes any value from
    // the screen.
    if (!Fechas_Registro_Validas(this, vmcEmpresa_)) return false;
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // Created before the record receives the screen's values, and told Grabado() only after a
    // successful write, so it can tell a stored record from one changed only in memory.
    Registro_Sin_Grabar sinGrabar(vmcEmpresa_);
    datos.Guarda_Datos_Formulario(this, vmcEmpresa_);
    // The company's own key columns: the screen's hidden key boxes name the project's.
    const std::pair<const char*, Value> clave[] = {{"BSLANIF", Value(vgsEntNIF)},
                                                   {"BSLADIS", Value(vgsEntDiscri)},
                                                   {"BSLASUB", Value(vgsAccSubtipo)},
                                                   {"BSLAIDP", Value(vgiAccId)},
                                                   {"BSLAIDE", Value(int16_t(id->text().toInt()))}};
    // Has to follow Guarda_Datos_Formulario, so that these values replace whatever the form put
    // into the key columns. A column absent from the record is skipped.
    for (const auto& [columna, valor] : clave)
        if (T_Campo* campo = vmcEmpresa_->Busca(QString::fromLatin1(columna)))
            campo->Valor() = valor;
    const bool escrito =
        datos.Escribe_Registro(conexion, QStringLiteral("TBBSLARE"), vmsConsultaEmpresa_,
                               vmcEmpresa_, vmvConsultaEmpresa_);
    if (escrito) sinGrabar.Grabado();
    if (escrito && pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return escrito;
}

void FrmDALA::pm_Limpia_Empresa() {
    for (int i : {7, 8, 9, 10}) txtLinea(i)->clear();
    for (int i : {2, 3, 4}) txtNumero(i)->clear();
    // Index -1 leaves the list with no entry selected.
    cmboDato(0)->setCurrentIndex(-1);
}

// Only "B" locks the fields, since a deletion just shows the company; "A" and "M" open them, and
// any other mode changes nothing. Number box 2 is left out because Suma_Empleados fills it.
void FrmDALA::pm_Habilita_Empresa(const QString& psModo) {
    if (psModo != QLatin1String("A") && psModo != QLatin1String("M") &&
        psModo != QLatin1String("B"))
        return;
    const bool activo = psModo != QLatin1String("B");
    for (int i : {7, 8, 9}) txtDato(i)->setEnabled(activo);
    for (int i : {3, 4, 6, 7}) txtNumero(i)->setEnabled(activo);
    cmboDato(0)->setEnabled(activo);
    BotonBuscar_->setEnabled(activo);
}

// The order matters: the identifier goes into txtIDEM first, pm_Lee_Empresa reads the row with it,
// and only then can pm_Carga_Combos select the entries for the loaded codes. Modes other than "A"
// need a current row and return without one.
void FrmDALA::Abre_Empresa(const QString& psModo) {
    ListGrid& g = *Empresas_;
    if (psModo != QLatin1String("A") && g.currentRow() == 0) return;
    pm_Enlaza_Combos();
    vmsModo = psModo;
    Frame(3)->setTitle(Titulo_Empresas() + " - " + Texto(Texto_Modo_Detalle(psModo)).toUpper());
    // This number only serves to open the detail; pm_Graba_Empresa asks for another when the
    // company is stored.
    if (psModo == QLatin1String("A"))
        Oculto(QStringLiteral("txtIDEM"))
            ->setText(QString::number(Siguiente_Numero(QStringLiteral("[TBBSLARE].[BSLAIDE]"),
                                                       QStringLiteral("TBBSLARE"))));
    else
        Oculto(QStringLiteral("txtIDEM"))->setText(g.value(6).toText());
    vgiFilaGrid = int16_t(g.currentRow());
    pm_Lee_Empresa();
    pm_Carga_Combos();
    if (psModo != QLatin1String("A")) Valida_CNAE(txtLinea(9), txtLinea(10));
    pm_Habilita_Empresa(psModo);
    const bool borra = psModo == QLatin1String("B");
    Boton(10)->setText(Texto(borra ? 9014 : 9016));
    Boton(10)->setIcon(Icono_Boton(borra ? "BORRAR" : "ACEPTAR"));
    Al_Frente(3);
    // When deleting, the list is disabled, so it is not given the focus.
    if (!borra) cmboDato(0)->setFocus();
}

void FrmDALA::Suma_Empleados() {
    const auto lee = [](QLineEdit* campo) {
        double n = 0;
        kestro::regional::parseNumber(Quita_Puntos(campo->text()), &n);
        // The cast drops decimals from each box before adding: 12.9 and 8.9 give 20, not 21.
        return static_cast<long long>(n);
    };
    txtNumero(2)->setText(Formatea_Numero(QString::number(lee(txtNumero(6)) + lee(txtNumero(7)))));
}

// Acts according to vmsModo. Empty only recomputes the totals; "A" and "M" validate, save and stay
// on the detail; "B" asks, deletes and goes back to the list. The project totals are refreshed on
// each way out except when validation fails or the user declines to save an incomplete company.
void FrmDALA::Acepta_Empresa() {
    Sin_Avisos guarda(vmbAviso);
    vmbCorrecto = true;
    if (vmsModo.isEmpty()) {
        pm_Actualiza_Totales_Empresas();
        return;
    }
    if (vmsModo != QLatin1String("B")) {
        if (!fm_Valida_Datos(QStringLiteral("EMPRESA"))) return;
        pm_Recoge_Codigos();
        if (QWidget* vacio =
                Campo_Obligatorio_Vacio(this, vmcEmpresa_, vgaEnlacesCombo, vgaOrdenTabulacion)) {
            // A missing required field does not prevent saving: if the user agrees, the company is
            // stored but marked incomplete.
            if (!Confirma_Grabar_Incompleto(vacio)) return;
            vmbCorrecto = false;
        }
        // The flag must be set before saving, because it travels to the record with the rest of
        // the form.
        chkOKRE_->setChecked(vmbCorrecto);
        // A new company that was not stored stays new, so the next accept adds it.
        const bool grabado = pm_Graba_Empresa(true);
        if (vmsModo == QLatin1String("A") && grabado) {
            // The list has not been reloaded yet, so its count is still the old one: with three
            // companies listed, the new one will be row 4.
            vgiFilaGrid = int16_t(Empresas_->rowCount() + 1);
            // From here on, accepting again updates this company instead of adding a second one.
            vmsModo = QStringLiteral("M");
            Frame(3)->setTitle(Titulo_Empresas() + " - " + Texto(9003).toUpper());
        }
        pm_Carga_Lista_Empresas();
        Selecciona_Fila(*Empresas_, 7, 6, "txtIDEM");
        Boton(6)->setVisible(Empresas_->rowCount() > 0);
        Boton(7)->setVisible(Empresas_->rowCount() > 0);
        pm_Actualiza_Totales_Empresas();
        return;
    }
    // Both questions need a Yes; a No to the first skips the second.
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si ||
        Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) {
        pm_Actualiza_Totales_Empresas();
        return;
    }
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) {
        pm_Actualiza_Totales_Empresas();
        return;
    }
    std::vector<Value> clave = Clave();
    clave.push_back(Value(int16_t(Oculto(QStringLiteral("txtIDEM"))->text().toInt())));
    RecordsetPtr rs;
    datos.RsADO(rs, conexion, "DELETE FROM TBBSLARE" + kClaveEmpresa + " AND BSLAIDE=?", clave);
    Espera(2);
    pm_Carga_Lista_Empresas();
    // With no mode set, a further accept only recomputes the totals and cannot repeat the
    // deletion.
    vmsModo.clear();
    Al_Frente(2);
    pm_Limpia_Empresa();
    const bool filas = Empresas_->rowCount() > 0;
    Boton(6)->setVisible(filas);
    Boton(7)->setVisible(filas);
    if (filas) {
        // The deleted identifier no longer matches a row, so Selecciona_Fila falls back on the
        // remembered row, set here to the first.
        vgiFilaGrid = 1;
        Selecciona_Fila(*Empresas_, 7, 6, "txtIDEM");
    }
    conexion.Cierra();
    Empresas_->setFocus();
    pm_Actualiza_Totales_Empresas();
}

// The codes are collected first so that a changed list counts as a change. If the user prefers not
// to leave, the detail stays open with its data; otherwise the fields are cleared only after the
// list page is in front.
void FrmDALA::Vuelve_Empresa() {
    pm_Recoge_Codigos();
    if (vmcEmpresa_ && Hay_Cambios(this, vmcEmpresa_) && !Confirma_Salir_Sin_Grabar()) return;
    const bool filas = Empresas_->rowCount() > 0;
    Boton(6)->setVisible(filas);
    Boton(7)->setVisible(filas);
    if (filas) Selecciona_Fila(*Empresas_, 7, 6, "txtIDEM");
    Al_Frente(2);
    pm_Limpia_Empresa();
    Empresas_->setFocus();
}

// The modal screen hands back its choice through global variables. If nothing was chosen, both
// boxes keep their content.
void FrmDALA::BotonBuscar_Click() {
    Formularios::Muestra_Modal(QStringLiteral("FrmCNAE"));
    if (!vgbCnaeElegido) return;
    txtLinea(9)->setText(vgsCnaeCodigo);
    txtLinea(10)->setText(vgsCnaeGrupo + " - " + vgsCnaeDescripcion);
    txtDato(9)->setFocus();
}

// --- Totals -----------------------------------------------------------------

double FrmDALA::fmd_Contador(const QString& psNIF, const QString& psDISCRI,
                             const QString& psSUBTIPO, int16_t /*piNUMEXP*/, int16_t piIDAC,
                             const QString& psCampo) {
    // psCampo is one of the program's own column names, never typed input.
    const QString sql = (psCampo == QLatin1String("BSLATEMP")
                             ? QStringLiteral("SELECT COUNT(*) AS SUMA FROM TBBSLARE")
                             : "SELECT SUM(" + psCampo + ") AS SUMA FROM TBBSLARE") +
                        kClaveEmpresa;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    // The result is also 0 when the connection or the query fails.
    if (!conexion) return 0;
    double suma = 0;
    RecordsetPtr rs;
    if (datos.RsADO(rs, conexion, sql,
                    {Value(psNIF), Value(psDISCRI), Value(psSUBTIPO), Value(int32_t(piIDAC))})) {
        if (!rs->eof()) {
            const Value v = rs->value(QStringLiteral("SUMA"));
            // SUM over no rows gives null, which leaves the total at 0; COUNT gives 0 by itself.
            if (!v.isNull()) suma = v.toDouble();
        }
        rs->close();
    }
    return suma;
}

// Recomputes the project's four totals from its company rows, then puts them in the project record
// vgcMiCol and on the screen.
void FrmDALA::pm_Actualiza_Totales_Empresas() {
    // Each pair holds the company column to add up and the project column that receives the
    // result. The first is a count, because fmd_Contador treats "BSLATEMP" as a request for the
    // number of rows.
    const std::pair<const char*, const char*> pares[] = {{"BSLATEMP", "BSLATEMP"},
                                                         {"BSLANEM", "BSLANEMP"},
                                                         {"BSLANHO", "BSLANHOM"},
                                                         {"BSLANMU", "BSLANMUJ"}};
    // All four are worked out first: a total that its 16-bit column cannot
    // hold is refused, and then none is written.
    double totales[4];
    for (int i = 0; i < 4; ++i) {
        // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. The limits are
        // tested after rounding, so 32767.4 still fits.
        totales[i] = kestro::regional::roundHalfEven(
            fmd_Contador(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, vgiAccExpediente, vgiAccId,
                         QString::fromLatin1(pares[i].first)));
        if (totales[i] > 32767 || totales[i] < -32768) {
            Muestra_Mensaje(Aviso_Desborde(), TI_Informacion);
            return;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const auto valor = static_cast<int16_t>(totales[i]);
        Actualiza_Campo(vgcMiCol, QString::fromLatin1(pares[i].second), false, valor, QString(), 0);
        // The boxes follow the order of the pairs, 10 to 13: the third total, for BSLANHOM, goes
        // to box 12.
        txtNumero(10 + i)->setText(Formatea_Numero(QString::number(valor)));
    }
}
