// The partner pages of the project data screen (subtype "ES").

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include "app/insertion/project/FrmDALA.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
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
// The four markers are bound in this order by the values of Clave(). Statements for one partner
// add " AND BSLAIDS=?" and push the identifier at the back of the same vector, so the identifier
// must stay the last parameter.
const QString kClaveSocio =
    QStringLiteral(" WHERE BSLANIF=? AND BSLADIS=? AND BSLASUB=? AND BSLAIDP=?");
}  // namespace

// Binds the list to the partners of the current project. Other methods read the columns by
// position, 5 being the identifier and 6 the flag BSLAOKSO, so the order of the SELECT may not
// change without changing them too.
void FrmDALA::pm_Carga_Lista_Socios() {
    ListGrid& g = *Socios_;
    g.setConnectionString(clsAcDat::CadenaConexion(vgsRutaBases + vgsBasePrograma, QString()));
    // In identifier order, so a new partner (the highest identifier) is the last row.
    g.setRecordSource(
        "SELECT BSLANOMB, BSLAFORM, BSLAEXPE, BSLADESE, BSLAIDS, BSLAOKSO FROM TBBSLASO_J" +
        kClaveSocio + " ORDER BY BSLAIDS");
    g.setParameters(Clave());
    g.rebind(true);
    // Columns count from 1 and this array from 0: column 1 takes text 23 and column 4, the amount,
    // takes text 377.
    const int textos[] = {23, 213, 375, 377};
    for (int c = 1; c <= 4; ++c) {
        g.setColumnCaption(c, Texto(textos[c - 1]));
        g.setColumnHeaderAlignment(c, kestro::ui::AlignCenter);
        g.setColumnWidth(c, c == 4 ? 1505 : 3130);
        g.setColumnAlignment(c, c == 4 ? kestro::ui::AlignRight : kestro::ui::AlignLeft);
    }
    g.setColumnFormat(4, QStringLiteral("#,##0.00"));
    // Hidden, not dropped: Abre_Socio reads the identifier from column 5 and Fila_Socio the flag
    // from column 6.
    g.setColumnVisible(5, false);
    g.setColumnVisible(6, false);
    Estilos_Lista(g, 6);
}

// Colours the current row by its flag and remembers its number. An empty list, or no current row
// (0), changes nothing; with pbTecla a row without an identifier is passed over as well. A Null
// flag counts as false.
void FrmDALA::Fila_Socio(bool pbTecla) {
    ListGrid& g = *Socios_;
    if (g.rowCount() == 0 || g.currentRow() == 0) return;
    if (pbTecla) {
        const Value id = g.value(5);
        if (id.isNull() || id.toText().isEmpty()) return;
    }
    const Value ok = g.value(6);
    Color_Fila_Seleccionada(g, !ok.isNull() && ok.toBoolean());
    vgiFilaGrid = int16_t(g.currentRow());
}

// Reads the partner named by the hidden txtIDSO, which must be filled before the call. The query
// and its parameters stay in vmsConsulta_ and vmvConsulta_, because pm_Graba_Socio writes the
// record back with the same pair.
void FrmDALA::pm_Lee_Socio() {
    vmsConsulta_ = "SELECT * FROM TBBSLASO_J" + kClaveSocio + " AND BSLAIDS=?";
    vmvConsulta_ = Clave();
    vmvConsulta_.push_back(Value(int16_t(Oculto("txtIDSO")->text().toInt())));
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    if (T_RegistroPtr leido = datos.Lee_Registro(conexion, QStringLiteral("TBBSLASO_J"),
                                                 vmsConsulta_, vmvConsulta_)) {
        vgcMiCol = leido;
        datos.Carga_Datos_Formulario(this, vgcMiCol);
    }
    Formatea_Campos_Numero(this);
}

// Stores the detail through the query kept by pm_Lee_Socio. It returns false, with nothing
// written, when there is no record, no new number, a date that is not valid or no connection, and
// also when the write itself fails.
bool FrmDALA::pm_Graba_Socio(bool pbMensaje) {
    if (!vgcMiCol) return false;
    // The identifier the detail was opened with, or a new one for a new partner.
    QLineEdit* id = Oculto("txtIDSO");
    // A new partner takes its number again at saving instead of keeping the one from Abre_Socio.
    // The hidden box and the last query parameter both change, so that the BSLAIDS written and the
    // row looked for are the same.
    if (vmsModo == QLatin1String("A")) {
        const int16_t nuevo = Siguiente_Numero(QStringLiteral("[TBBSLASO_J].[BSLAIDS]"),
                                               QStringLiteral("TBBSLASO_J"));
        // 0 means that no number was obtained, and a partner is not stored without its key.
        if (nuevo == 0) return false;
        id->setText(QString::number(nuevo));
        vmvConsulta_.back() = Value(nuevo);
    }
    clsAcDat& datos = Acceso_Datos();
    if (!Fechas_Registro_Validas(this, vgcMiCol)) return false;
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return false;
    // Created before the form's values go into vgcMiCol, and told Grabado() only once the write
    // has succeeded.
    Registro_Sin_Grabar sinGrabar(vgcMiCol);
    datos.Guarda_Datos_Formulario(this, vgcMiCol);
    // The partner's own key columns: the screen's hidden key boxes name the project's.
    const std::pair<const char*, Value> clave[] = {{"BSLANIF", Value(vgsEntNIF)},
                                                   {"BSLADIS", Value(vgsEntDiscri)},
                                                   {"BSLASUB", Value(vgsAccSubtipo)},
                                                   {"BSLAIDP", Value(vgiAccId)},
                                                   {"BSLAIDS", Value(int16_t(id->text().toInt()))}};
    // Must follow Guarda_Datos_Formulario, or the values taken from the form could replace these
    // keys. A column that the record does not have is skipped.
    for (const auto& [columna, valor] : clave)
        if (T_Campo* campo = vgcMiCol->Busca(QString::fromLatin1(columna))) campo->Valor() = valor;
    const bool escrito = datos.Escribe_Registro(conexion, QStringLiteral("TBBSLASO_J"),
                                                vmsConsulta_, vgcMiCol, vmvConsulta_);
    if (escrito) sinGrabar.Grabado();
    if (escrito && pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return escrito;
}

void FrmDALA::pm_Limpia_Socio() {
    for (int i : {11, 12, 13}) txtLinea(i)->clear();
    txtNumero(5)->clear();
}

// Modes A and M open the fields and B, deletion, shows them disabled. Another mode leaves them as
// they are.
void FrmDALA::pm_Habilita_Socio(const QString& psModo) {
    if (psModo != QLatin1String("A") && psModo != QLatin1String("M") &&
        psModo != QLatin1String("B"))
        return;
    const bool activo = psModo != QLatin1String("B");
    for (int i : {11, 12, 13}) txtDato(i)->setEnabled(activo);
    txtNumero(5)->setEnabled(activo);
}

// Opens the detail to add (A), modify (M) or delete (B) a partner. Apart from A, a current row is
// needed. The hidden identifier is set before pm_Lee_Socio, which builds its query from it.
void FrmDALA::Abre_Socio(const QString& psModo) {
    ListGrid& g = *Socios_;
    if (psModo != QLatin1String("A") && g.currentRow() == 0) return;
    vmsModo = psModo;
    Frame(5)->setTitle(Texto(379).toUpper() + " - " + Texto(Texto_Modo_Detalle(psModo)).toUpper());
    if (psModo == QLatin1String("A"))
        Oculto("txtIDSO")->setText(QString::number(Siguiente_Numero(
            QStringLiteral("[TBBSLASO_J].[BSLAIDS]"), QStringLiteral("TBBSLASO_J"))));
    else
        Oculto("txtIDSO")->setText(g.value(5).toText());
    if (psModo != QLatin1String("B")) vgiFilaGrid = int16_t(g.currentRow());
    pm_Lee_Socio();
    pm_Habilita_Socio(psModo);
    const bool borra = psModo == QLatin1String("B");
    // The same button confirms a deletion or accepts an edit, so its text and icon follow the
    // mode; Acepta_Socio then branches on vmsModo.
    Boton(16)->setText(Texto(borra ? 9014 : 9016));
    Boton(16)->setIcon(Icono_Boton(borra ? "BORRAR" : "ACEPTAR"));
    Boton(17)->setVisible(!borra);
    Al_Frente(5);
    // In mode B the field is disabled and could not take the focus.
    if (!borra) txtDato(11)->setFocus();
}

// Accepts the detail: stores the partner in modes A and M, or deletes it in mode B. Missing data
// does not prevent saving if the user agrees; vmbCorrecto then turns false and the partner is
// stored as incomplete.
void FrmDALA::Acepta_Socio() {
    vmbCorrecto = true;
    if (vmsModo.isEmpty()) return;
    if (vmsModo != QLatin1String("B")) {
        if (!fm_Valida_Datos(QStringLiteral("SOCIO"))) return;
        if (QWidget* vacio =
                Campo_Obligatorio_Vacio(this, vgcMiCol, vgaEnlacesCombo, vgaOrdenTabulacion)) {
            if (!Confirma_Grabar_Incompleto(vacio)) return;
            vmbCorrecto = false;
        }
        // An empty payment is no payment: it counts 0 and so asks.
        double pago = 0;
        kestro::regional::parseNumber(Quita_Puntos(txtNumero(5)->text()), &pago);
        // The limit itself passes: 1999.99 asks and 2000 does not. Answering no goes back to the
        // field with nothing stored; answering yes stores the partner with its flag off.
        if (pago < 2000) {
            if (Muestra_Mensaje(Dos_Lineas(8069, 8032), TI_Pregunta, TB_SiNo) != TR_Si) {
                txtNumero(5)->setFocus();
                return;
            }
            vmbCorrecto = false;
        }
        // The check box must be set before pm_Graba_Socio, which copies the form's controls into
        // the record.
        chkOKSO_->setChecked(vmbCorrecto);
        // A new partner that was not stored stays new, so the next accept adds it.
        const bool grabado = pm_Graba_Socio(true);
        if (vmsModo == QLatin1String("A") && grabado) {
            // The list has not been reloaded yet, so the new partner's row is one past the count:
            // with 3 rows it will be row 4. From here the mode is M, and a second accept updates
            // this partner instead of adding another.
            vgiFilaGrid = int16_t(Socios_->rowCount() + 1);
            vmsModo = QStringLiteral("M");
            Frame(5)->setTitle(Texto(379).toUpper() + " - " + Texto(9003).toUpper());
        }
        pm_Carga_Lista_Socios();
        Selecciona_Fila(*Socios_, 6, 5, "txtIDSO");
        Boton(13)->setVisible(Socios_->rowCount() > 0);
        Boton(14)->setVisible(Socios_->rowCount() > 0);
        return;
    }
    // A deletion needs two confirmations in a row; refusing either one leaves the detail open.
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    std::vector<Value> clave = Clave();
    clave.push_back(Value(int16_t(Oculto("txtIDSO")->text().toInt())));
    RecordsetPtr rs;
    datos.RsADO(rs, conexion, "DELETE FROM TBBSLASO_J" + kClaveSocio + " AND BSLAIDS=?", clave);
    Espera(2);
    pm_Carga_Lista_Socios();
    // With the mode empty, a further accept returns at once instead of deleting again.
    vmsModo.clear();
    const bool filas = Socios_->rowCount() > 0;
    Boton(13)->setVisible(filas);
    Boton(14)->setVisible(filas);
    Al_Frente(4);
    pm_Limpia_Socio();
    // The remembered row is gone, so the selection goes to the first one. With an empty list there
    // is nothing to select.
    if (filas) {
        vgiFilaGrid = 1;
        Selecciona_Fila(*Socios_, 6, 5, "txtIDSO");
    }
    conexion.Cierra();
    Socios_->setFocus();
}

// Goes back from the detail to the list. Codes are collected before the comparison so that
// Hay_Cambios sees them, and a user who does not confirm stays on the detail.
void FrmDALA::Vuelve_Socio() {
    pm_Recoge_Codigos();
    if (vgcMiCol && Hay_Cambios(this, vgcMiCol)) {
        if (!Confirma_Salir_Sin_Grabar()) return;
        pm_Carga_Formulario();
    }
    const bool filas = Socios_->rowCount() > 0;
    Boton(13)->setVisible(filas);
    Boton(14)->setVisible(filas);
    if (filas) Selecciona_Fila(*Socios_, 6, 5, "txtIDSO");
    Al_Frente(4);
    Socios_->setFocus();
}

// Fills the detail from a record chosen in the modal FrmRECU, in modes A and M only. The choice
// comes back in vgbRecuElegido and vgcRecuRegistro; without both, the fields stay as they were.
void FrmDALA::Recupera_Socio() {
    if (vmsModo != QLatin1String("A") && vmsModo != QLatin1String("M")) return;
    vgsPantallaLlamante = QStringLiteral("FRMDALA");
    Formularios::Muestra_Modal(QStringLiteral("FrmRECU"));
    if (!vgbRecuElegido || !vgcRecuRegistro) return;
    pm_Volcar_Recuperado(vgcRecuRegistro);
    // Only after the copy: pm_Volcar_Recuperado receives a reference to this same pointer and
    // reads through it.
    vgcRecuRegistro.reset();
    txtDato(11)->setFocus();
}

// Copies the four data columns into the fields and stores nothing; the partner's identifier is
// left alone. A column absent from the record gives an empty text.
void FrmDALA::pm_Volcar_Recuperado(const T_RegistroPtr& pcRegistro) {
    const auto valor = [&pcRegistro](const char* columna) {
        const T_Campo* campo = pcRegistro->Busca(QString::fromLatin1(columna));
        return campo ? campo->Valor().toText() : QString();
    };
    txtLinea(11)->setText(valor("BSLANOMB"));
    txtLinea(12)->setText(valor("BSLAFORM"));
    txtLinea(13)->setText(valor("BSLAEXPE"));
    txtNumero(5)->setText(Formatea_Numero(Quita_Puntos(valor("BSLADESE"))));
}
