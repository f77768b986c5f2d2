/*
 * Keeps a list of a project's expense rows and the data of one row in two frames of the same
 * place, raising the one in use. A derived screen places its fields with Pon_Campos and then calls
 * Form_Load. Abre reads the chosen row into vmcRegistro and the fields; from there Graba checks
 * and stores it, Borra deletes it, and Vuelve stores the amount rule and goes back to the list.
 * vmsModo ("A", "M" or "B") steers these steps, vmiId names the row in work and the global
 * vgiFilaGrid remembers its place in the list.
 */
#include "app/insertion/expenses/PantallaFacturas.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstdlib>

#include "app/insertion/expenses/ControlesGasto.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/Listas.h"
#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/SiguienteNumero.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/provider/Recordset.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/WaitCursor.h"

using kestro::Value;
using kestro::ui::ListGrid;

namespace {

// Null and empty values both become an empty text, so callers need a single isEmpty test.
QString Texto_De(const Value& v) { return v.isNull() || v.isEmpty() ? QString() : v.toText(); }

}  // namespace

// Builds the two empty frames, the list and the buttons. Captions, fields and rows come later
// through Form_Load, because that calls pure virtual methods, which the derived class cannot yet
// answer while this constructor runs. pcTabla is held by reference and must outlive the screen.
PantallaFacturas::PantallaFacturas(const Tabla_Gasto& pcTabla, const QString& psLista, int piColOk,
                                   QWidget* parent)
    : Pantalla(parent), vmcTabla(pcTabla), vmiColOk(piColOk) {
    QFont negrita = font();
    negrita.setBold(true);
    const auto marco = [this](int indice) {
        return Marcos_[indice] = controles_.Marco(this, indice, QRect(8, 56, 769, 401));
    };
    const auto boton = [this](QWidget* padre, int indice, QRect zona) {
        return Botones_[indice] = controles_.Boton_Dibujo(padre, indice, zona);
    };

    QGroupBox* lista = marco(0);
    Lista_ = new ListGrid(lista);
    Lista_->setObjectName(psLista);
    Lista_->setGeometry(5, 22, 759, 250);
    QFont normal = font();
    normal.setBold(false);
    Lista_->setFont(normal);
    Lista_->setHeaderHeight(510);  // two lines, so the narrow columns show their whole caption
    connect(Lista_, &ListGrid::clicked, this, [this] { Recuerda_Fila(); });
    // The row is remembered on these keys only when column 7 of the current row holds text;
    // otherwise vgiFilaGrid and the colouring stay as they were.
    connect(Lista_, &ListGrid::keyPressed, this, [this](int tecla) {
        if ((tecla == 13 || tecla == 38 || tecla == 40) && !Texto_De(Lista_->value(7)).isEmpty())
            Recuerda_Fila();
    });
    // Labels 16 to 18 lie one below the other at heights 278, 296 and 314. The first starts at 12
    // and the other two at 28, indented under it.
    for (int i = 0; i < 3; ++i) {
        QLabel* e = Etiquetas_[16 + i] =
            controles_.Etiqueta(lista, 16 + i, QRect(12 + (i ? 16 : 0), 278 + 18 * i, 700, 18));
        QPalette p = e->palette();
        p.setColor(QPalette::WindowText, QColor(0, 128, 0));
        e->setPalette(p);
        e->setFont(negrita);
    }
    // The buttons are 89 wide but start 88 apart, so neighbours overlap by one pixel.
    const std::pair<int, int> botonesLista[] = {{0, 8}, {1, 96}, {2, 184}};
    for (auto [b, x] : botonesLista) boton(lista, b, QRect(x, 336, 89, 57));
    boton(lista, 5, QRect(641, 336, 120, 57));

    Datos_Marco_ = marco(1);
    boton(Datos_Marco_, 6, QRect(8, 336, 81, 57));
    QToolButton* j = boton(Datos_Marco_, 7, QRect(96, 336, 81, 57));
    Letra_Boton_J(j);
    boton(Datos_Marco_, 9, QRect(680, 336, 81, 57));
}

QToolButton* PantallaFacturas::Boton(int piIndice) const {
    return controles::Busca(Botones_, piIndice);
}
QLabel* PantallaFacturas::Etiqueta(int piIndice) const {
    return controles::Busca(Etiquetas_, piIndice);
}
QLineEdit* PantallaFacturas::txtDato(int piIndice) const {
    return controles::Busca(Datos_, piIndice);
}
QLineEdit* PantallaFacturas::txtNumero(int piIndice) const {
    return controles::Busca(Numeros_, piIndice);
}
QGroupBox* PantallaFacturas::Frame(int piIndice) const {
    return controles::Busca(Marcos_, piIndice);
}
// The search goes by object name through all the descendants, so the frame that holds the box does
// not matter; a name that matches none gives null.
QLineEdit* PantallaFacturas::Oculto(const QString& psNombre) const {
    return findChild<QLineEdit*>(psNombre);
}

void PantallaFacturas::Pon_Campos(std::span<const controles::Campo> paCampos) {
    using controles::Campo;
    // The callback files each new control under its index. Those maps are what pm_Habilita and
    // pm_Limpia walk, so a field left out of them would be neither disabled nor cleared.
    controles_.Campos(Datos_Marco_, paCampos,
                      [this](const Campo& c, QWidget* campo, QLabel* rotulo) {
                          if (rotulo) Etiquetas_[c.rotulo.indice] = rotulo;
                          auto* t = static_cast<QLineEdit*>(campo);
                          switch (c.clase) {
                              case Campo::Fecha:
                                  // The property marks the field as a date for both eventFilter
                                  // and Graba; the filter lets the screen see the focus leave it.
                                  // A date is then filed with the plain data fields.
                                  t->setProperty("Fecha", true);
                                  t->installEventFilter(this);
                                  [[fallthrough]];
                              case Campo::Dato:
                                  Datos_[c.indice] = t;
                                  break;
                              case Campo::Numero:
                              case Campo::Entero: {
                                  QFont letra = t->font();
                                  letra.setPointSize(8);
                                  t->setFont(letra);
                                  Numeros_[c.indice] = t;
                                  break;
                              }
                              default:
                                  break;
                          }
                      });
}

// The hidden boxes are created and bound first, then the captions, the list and the tab order,
// which needs the fields already in place. It ends with the list in front.
void PantallaFacturas::Form_Load() {
    kestro::ui::WaitCursor reloj;
    // Each hidden box carries in its Tag the column it stands for. The names differ from table to
    // table, so they come from vmcTabla.
    const std::pair<const char*, const char*> claves[] = {
        {"txtNIF", vmcTabla.Nif}, {"txtDISCRI", vmcTabla.Dis}, {"txtSUBTIPO", vmcTabla.Sub},
        {"txtIDP", vmcTabla.Idp}, {"txtIDG", vmcTabla.Idg},    {"txtTIPO", vmcTabla.Tipo}};
    for (auto [nombre, columna] : claves)
        controles_.Oculto(Datos_Marco_, QLatin1String(nombre))
            ->setProperty("Tag", QString::fromLatin1(columna));
    chkOKDA_ = controles_.Casilla_Oculta(Datos_Marco_, QStringLiteral("chkBSLAOKDA"));
    chkOKDA_->setProperty("Tag", QString::fromLatin1(vmcTabla.OkDa));

    pm_Carga_Pantalla();
    pm_Carga_Lista();
    Carga_Orden_Tabulacion(this);
    vgaEnlacesCombo = {T_EnlaceCombo{}};  // no code lists on these screens
    Boton(7)->setVisible(Con_Recuperacion());
    if (Lista_->rowCount() > 0) {
        // Rows count from 1, and 0 means that none is remembered yet. A remembered row is kept, so
        // the screen opens where the user last was.
        if (vgiFilaGrid == 0) vgiFilaGrid = 1;
        Lista_->setCurrentRow(vgiFilaGrid);
        Pinta_Fila();
    }
    Botones_Lista();
    Frame(0)->raise();
}

void PantallaFacturas::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    // The bare title is kept because Abre and Graba build the data frame's caption from it plus
    // the mode; appending to the caption itself would pile the modes up.
    vmsTitulo = Titulo();
    Frame(0)->setTitle(vmsTitulo);
    Frame(1)->setTitle(vmsTitulo);
    Etiqueta(16)->setText(Texto(8063));
    Etiqueta(17)->setText(QStringLiteral("1. ") + Texto(8064));
    Etiqueta(18)->setText(QStringLiteral("2. ") + Texto(8065));
    Pon_Rotulos();
    struct Rotulo_Boton {
        int Boton;
        int Texto;
        const char* Icono;
    };
    const Rotulo_Boton botones[] = {
        {0, 9015, "ANADIR"},  {1, 9003, "MODIFICAR"}, {2, 9014, "BORRAR"},
        {5, 9027, "DETALLE"}, {6, 9016, "ACEPTAR"},   {9, 9002, "ANTERIOR"},
    };
    for (const Rotulo_Boton& b : botones) {
        Boton(b.Boton)->setText(Texto(b.Texto));
        Boton(b.Boton)->setProperty("Icono", QString::fromLatin1(b.Icono));
        Boton(b.Boton)->setIcon(Icono_Recurso(QString::fromLatin1(b.Icono)));
    }
    Boton(7)->setText(QStringLiteral("J"));
    Boton(7)->setProperty("Icono", QStringLiteral("RECOG"));
    Boton(7)->setIcon(Icono_Recurso(QStringLiteral("RECOG")));
    Boton(7)->setToolTip(Texto(326));
}

// Binds and reads the list again from the database. It is called after a save, a deletion and a
// return, so the grid shows what is stored and not what was typed.
void PantallaFacturas::pm_Carga_Lista() {
    ListGrid& g = *Lista_;
    g.setConnectionString(clsAcDat::CadenaConexion(vgsRutaBases + vgsBasePrograma, QString()));
    Enlaza_Lista();
    // The identifier and the flag are hidden but still read through value(): the first by Abre,
    // the second by Pinta_Fila. They are hidden after Enlaza_Lista because that call sets the
    // columns.
    g.setColumnVisible(vmiColOk - 1, false);
    g.setColumnVisible(vmiColOk, false);
    Estilos_Completado(g, vmiColOk);
}

// Only one blank becomes a line break, so the caption has two lines at most; without a blank it
// comes back unchanged.
QString PantallaFacturas::Cabecera(const QString& psTexto) {
    int corte = -1;
    // Both distances are doubled to stay in whole numbers. In "Base imponible total", 20
    // characters long, the blanks at 4 and 14 give 12 and 8, so the break goes at 14. On a tie the
    // earlier blank stays.
    for (int i = 0; i < psTexto.size(); ++i)
        if (psTexto[i] == u' ' && (corte < 0 || std::abs(2 * i - int(psTexto.size())) <
                                                    std::abs(2 * corte - int(psTexto.size()))))
            corte = i;
    if (corte < 0) return psTexto;
    QString texto = psTexto;
    texto[corte] = u'\n';
    return texto;
}

// Modify and delete need a row to work on, so an empty list hides them.
void PantallaFacturas::Botones_Lista() {
    const bool filas = Lista_->rowCount() > 0;
    Boton(1)->setVisible(filas);
    Boton(2)->setVisible(filas);
}

void PantallaFacturas::Pinta_Fila() {
    Color_Fila_Seleccionada(*Lista_, Verdadero(Lista_->value(vmiColOk)));
}

// The row number is narrowed to 16 bits, the width used for vgiFilaGrid.
void PantallaFacturas::Recuerda_Fila() {
    vgiFilaGrid = int16_t(Lista_->currentRow());
    Pinta_Fila();
}

void PantallaFacturas::Selecciona_Fila() {
    if (Lista_->rowCount() == 0) return;
    listas::Clave_Fila clave;
    // With an identifier the row is sought by its hidden id column, since a reload may have moved
    // it. Without one the key stays empty and only the remembered position is left to go by.
    if (vmiId) clave = {{vmiColOk - 1, Value(*vmiId)}};
    vgiFilaGrid = int16_t(listas::Fila_Trabajada(*Lista_, clave, vgiFilaGrid));
    Lista_->setCurrentRow(vgiFilaGrid);
    Pinta_Fila();
}

void PantallaFacturas::Boton_Click(int piIndice) {
    kestro::ui::WaitCursor reloj;
    switch (piIndice) {
        case 0:
        case 1:
        case 2:
            Abre(piIndice);
            break;
        case 5:
            // The screen is unloaded before the other form is shown, and no member is used after
            // this call.
            Formularios::Descarga(this);
            Formularios::Muestra_O_Avisa(QStringLiteral("FrmLAGA"));
            break;
        case 6:
            // Button 6 serves both purposes: in mode "B" it deletes, in the others it saves.
            if (vmsModo == QLatin1String("B"))
                Borra();
            else
                Graba();
            break;
        case 7:
            Recupera();
            break;
        case 9:
            Vuelve();
            break;
        default:
            break;
    }
}

// piBoton is 0 to add, 1 to modify and 2 to delete, and also indexes the two tables below.
// Modifying or deleting without a readable identifier ends with a message and the list still in
// front.
void PantallaFacturas::Abre(int piBoton) {
    std::optional<int16_t> id;
    if (piBoton != 0) {
        id = Lee_Id(Texto_De(Lista_->value(vmiColOk - 1)));
        if (!id) {
            Muestra_Mensaje(Texto(8001), TI_Informacion);
            return;
        }
    }
    const char* modos[] = {"A", "M", "B"};
    const int textos[] = {9015, 9003, 9014};
    vmsModo = QString::fromLatin1(modos[piBoton]);
    Frame(1)->setTitle(vmsTitulo + " - " + Texto(textos[piBoton]).toUpper());
    // A new row has no identifier until its first save gives it one.
    Oculto(QStringLiteral("txtIDG"))->setText(id ? QString::number(*id) : QString());
    vgiFilaGrid = int16_t(Lista_->currentRow());
    const bool borra = piBoton == 2;
    // Button 6 is shared by the three modes, so its text and picture are set on each opening;
    // otherwise a deletion's look would remain for the next row.
    Boton(6)->setText(Texto(borra ? 9014 : 9016));
    Boton(6)->setIcon(Icono_Recurso(borra ? QStringLiteral("BORRAR") : QStringLiteral("ACEPTAR")));
    Boton(7)->setVisible(!borra && Con_Recuperacion());
    pm_Lee(id);
    pm_Habilita(vmsModo);
    Frame(1)->raise();
    // When deleting, the fields have just been disabled and could not take the focus.
    if (!borra) txtDato(0)->setFocus();
}

void PantallaFacturas::pm_Lee(std::optional<int16_t> piId) {
    const QString tabla = QString::fromLatin1(vmcTabla.Tabla);
    // A row being added reads no row but all the columns.
    const QString condicion = piId ? Condicion_Gasto(vmcTabla) : QStringLiteral(" WHERE 1=0");
    // The parameters follow the condition: the key's values for a stored row, none for "WHERE
    // 1=0", which has no placeholders.
    const std::vector<Value> parametros = piId ? Clave_Gasto(*piId) : std::vector<Value>{};
    vmiId = piId;
    vmsSQL = "SELECT * FROM " + tabla + condicion;
    clsAcDat& datos = Acceso_Datos();
    if (Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma); conexion) {
        T_RegistroPtr registro = datos.Lee_Registro(conexion, tabla, vmsSQL, parametros);
        if (registro) {
            vmcRegistro = registro;
            datos.Carga_Datos_Formulario(this, vmcRegistro);
        }
    }
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
}

// A row to be deleted is shown but cannot be edited. An unknown mode leaves the fields as they
// are.
void PantallaFacturas::pm_Habilita(const QString& psModo) {
    if (psModo != QLatin1String("A") && psModo != QLatin1String("M") &&
        psModo != QLatin1String("B"))
        return;
    const bool habilita = psModo != QLatin1String("B");
    for (auto& [i, t] : Datos_) t->setEnabled(habilita);
    for (auto& [i, n] : Numeros_) n->setEnabled(habilita);
}

// Only the visible fields are cleared; the hidden key boxes, txtIDG among them, keep their text.
void PantallaFacturas::pm_Limpia() {
    for (auto& [i, t] : Datos_) t->clear();
    for (auto& [i, n] : Numeros_) n->clear();
}

void PantallaFacturas::Aviso(int piTexto, QWidget* pcCampo) {
    Muestra_Mensaje(Texto(piTexto), TI_Informacion);
    if (pcCampo) pcCampo->setFocus();
}

// Ventana_Fecha gives 0 for a date that passes and otherwise the number of the text to show, which
// is handed straight to Aviso.
bool PantallaFacturas::Valida_Fecha(QLineEdit* pcCampo) {
    const int fallo = Ventana_Fecha(pcCampo->text());
    if (fallo == 0) return true;
    Aviso(fallo, pcCampo);
    return false;
}

void PantallaFacturas::Graba() {
    vmbOK = true;
    // A date field holding no date is never written; when its leave has just
    // said so, once is enough.
    QLineEdit* rechazada = vmcFechaRechazada;
    // The mark is dropped at the start of each save, so it silences one repeated message at most;
    // a second try with the same bad date shows it again.
    vmcFechaRechazada = nullptr;
    for (auto& [i, campo] : Datos_)
        if (campo->property("Fecha").toBool() && !campo->text().isEmpty() &&
            kestro::regional::normalDate(campo->text()).isEmpty()) {
            if (campo == rechazada)
                campo->setFocus();
            else
                Aviso(8049, campo);
            return;
        }
    // The screen's own checks stop the save outright. An empty mandatory field, looked for next,
    // only asks: the user may store the row, but as incomplete.
    if (!fmb_Valida_Datos()) return;
    if (QWidget* vacio =
            Campo_Obligatorio_Vacio(this, vmcRegistro, vgaEnlacesCombo, vgaOrdenTabulacion)) {
        if (!Confirma_Grabar_Incompleto(vacio)) return;
        vmbOK = false;
    }
    // The hidden box is bound to the data-complete column, so it must be set before pm_Graba
    // copies the form into the record.
    chkOKDA_->setChecked(vmbOK);
    // Counted before the save, so that a new row's place can be told: with 3 rows in the list it
    // is remembered as row 4, until Selecciona_Fila looks for it by identifier.
    const int filas = Lista_->rowCount();
    if (!pm_Graba(true)) return;
    // pm_Graba has just set vmiId, so it holds a value here even for a new row.
    Copia_Estado_Datos(vmcTabla, *vmiId);
    if (vmsModo == QLatin1String("A")) {
        vgiFilaGrid = int16_t(filas + 1);
        // From now on the row exists. Staying in "A" would make the next save take another number
        // and store a second row.
        vmsModo = QStringLiteral("M");
        Frame(1)->setTitle(vmsTitulo + " - " + Texto(9003).toUpper());
    }
    pm_Carga_Lista();
    Selecciona_Fila();
}

// Writes the row; false when it was not stored, so the frame stays as it was.
bool PantallaFacturas::pm_Graba(bool pbMensaje) {
    if (!vmcRegistro) return false;  // the read failed (reported): nothing to write into
    if (!Fechas_Registro_Validas(this, vmcRegistro)) return false;
    // The key boxes are filled from the open entity and project on each save, so the row is stored
    // under them whatever the boxes held.
    Oculto(QStringLiteral("txtNIF"))->setText(vgsEntNIF);
    Oculto(QStringLiteral("txtDISCRI"))->setText(vgsEntDiscri);
    Oculto(QStringLiteral("txtSUBTIPO"))->setText(vgsAccSubtipo);
    Oculto(QStringLiteral("txtIDP"))->setText(QString::number(vgiAccId));
    const QString tabla = QString::fromLatin1(vmcTabla.Tabla);
    std::optional<int16_t> id = vmiId;
    if (vmsModo == QLatin1String("A")) {
        const int16_t nuevo =
            Siguiente_Numero("[" + tabla + "].[" + QString::fromLatin1(vmcTabla.Idg) + "]", tabla);
        if (nuevo == 0) return false;  // no identifier (reported): no row without a key
        id = nuevo;
    } else if (!id) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return false;
    }
    QLineEdit* idg = Oculto(QStringLiteral("txtIDG"));
    // The old text is put back on both failures below. A new row that was not stored then has an
    // empty txtIDG again, which is how Vuelve knows that there is no state to write.
    const QString anterior = idg->text();
    idg->setText(QString::number(*id));
    Oculto(QStringLiteral("txtTIPO"))->setText(Tipo());
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) {
        idg->setText(anterior);
        return false;
    }
    // The collection keeps describing the stored row when the write fails.
    Registro_Sin_Grabar sinGrabar(vmcRegistro);
    // The form goes into the record only now, after the identifier and the kind have been put into
    // their boxes; copied earlier, the row would lack them.
    datos.Guarda_Datos_Formulario(this, vmcRegistro);
    // The row is written under its own identifier, and read so from now on.
    const QString sql = "SELECT * FROM " + tabla + Condicion_Gasto(vmcTabla);
    const bool escrito =
        datos.Escribe_Registro(conexion, tabla, sql, vmcRegistro, Clave_Gasto(*id));
    conexion.Cierra();
    if (!escrito) {
        idg->setText(anterior);
        return false;
    }
    sinGrabar.Grabado();
    // The identifier and its statement are taken over only after a successful write, so a failed
    // addition still counts as a new row.
    vmiId = id;
    vmsSQL = sql;
    if (pbMensaje) Muestra_Mensaje(Texto(8021), TI_Informacion);
    return true;
}

void PantallaFacturas::Borra() {
    const std::optional<int16_t> id = Lee_Id(Oculto(QStringLiteral("txtIDG"))->text());
    if (!id) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return;
    }
    // The deletion needs a yes to two questions in a row; any other answer leaves the data frame
    // as it is.
    if (Muestra_Mensaje(Texto(8017), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    if (!Borra_Gasto(vmcTabla, *id)) return;
    Espera(2);
    pm_Carga_Lista();
    // With no mode set, no row is being worked on. The list then starts again at row 1, as the
    // remembered row is the one deleted.
    vmsModo.clear();
    if (Lista_->rowCount() > 0) {
        vgiFilaGrid = 1;
        Lista_->setCurrentRow(1);
        Pinta_Fila();
    }
    Botones_Lista();
    Frame(0)->raise();
    pm_Limpia();
    Lista_->setFocus();
}

void PantallaFacturas::Vuelve() {
    // A row shown for deletion cannot have been edited, so leaving it asks nothing. Otherwise
    // unsaved input needs the user's consent, and a refusal keeps the data frame in front.
    if (vmsModo != QLatin1String("B") && vmcRegistro && Hay_Cambios(this, vmcRegistro)) {
        if (!Confirma_Salir_Sin_Grabar()) return;
        pm_Carga_Lista();
    }
    // A new row that was never saved has no identifier and is skipped. The state is written before
    // the list is read again below, so the row shows its new flag.
    if (!Oculto(QStringLiteral("txtIDG"))->text().trimmed().isEmpty()) pm_Actualiza_Estado();
    pm_Limpia();
    pm_Carga_Lista();
    Selecciona_Fila();
    Botones_Lista();
    Frame(0)->raise();
    Lista_->setFocus();
}

// The amount rule of the row as last read or saved: input the user chose to
// drop plays no part.
void PantallaFacturas::pm_Actualiza_Estado() {
    const std::optional<int16_t> id = Lee_Id(Oculto(QStringLiteral("txtIDG"))->text());
    if (!id) {
        Muestra_Mensaje(Texto(8001), TI_Informacion);
        return;
    }
    if (!vmcRegistro) return;
    // A column missing from the record gives an empty value instead of a null pointer access.
    const auto valor = [this](const QString& columna) {
        const T_Campo* c = vmcRegistro->Busca(columna);
        return c ? c->Valor() : Value();
    };
    // The columns are found through the Tag of number fields 2 and 1, but the amounts come from
    // the record and not from the fields' text.
    const double imputado = Importe_De(valor(txtNumero(2)->property("Tag").toString()));
    const double importe = Importe_De(valor(txtNumero(1)->property("Tag").toString()));
    const bool importes = Importe_Correcto(imputado, importe);
    const bool datos = Verdadero(valor(QString::fromLatin1(vmcTabla.OkDa)));
    // The first flag tells whether the amounts agree, the second whether the data are complete as
    // well: right amounts with incomplete data store true and false.
    Escribe_Estado(vmcTabla, *id, importes, importes && datos);
}

// A readable date is rewritten in its normal form; an empty, disabled or read-only field is left
// alone.
void PantallaFacturas::Sale_De_Fecha(QLineEdit* pcCampo) {
    if (!pcCampo->isEnabled() || pcCampo->isReadOnly() || pcCampo->text().isEmpty()) return;
    const QString fecha = kestro::regional::normalDate(pcCampo->text());
    if (!fecha.isEmpty()) {
        pcCampo->setText(fecha);
        return;
    }
    // The message is handed over instead of shown at once, as the focus is still moving. The field
    // is marked after the message, which lets Graba skip repeating it.
    Avisa_Tras_Dejar([this, pcCampo] {
        Aviso(8049, pcCampo);
        vmcFechaRechazada = pcCampo;
    });
}

// The filter only watches: the event goes on to the base class in each case, so the field still
// handles its own loss of focus.
bool PantallaFacturas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && Deja_El_Campo(event))
        if (auto* campo = qobject_cast<QLineEdit*>(watched);
            campo && campo->property("Fecha").toBool())
            Sale_De_Fecha(campo);
    return Pantalla::eventFilter(watched, event);
}
