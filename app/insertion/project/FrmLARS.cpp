/*
 * Shows the open project's amounts in six read-only rows with a verdict beneath. The constructor
 * builds the controls, then loads: boxes are tied to columns, texts are set, one joined record is
 * read, and the two calculated amounts are worked out from the box texts themselves. That makes
 * the boxes the working storage, so the calculation order matters and display formatting comes
 * last. If no record can be read, the calculated boxes come out as zero and the verdict stays
 * blank. The one button leads back to the project menu.
 */
#include "app/insertion/project/FrmLARS.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/insertion/project/ImportesProyecto.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Estilos.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/PlainLabel.h"

namespace {

// The six rows: description text (upper-cased or as stored), formula caption
// and the band colour.
struct Fila {
    int texto;
    bool mayusculas;
    const char* formula;
    QColor banda;
};
const QColor kBandaClara(0x8D, 0xCF, 0xA6);
const QColor kBandaOscura(0xA8, 0xCF, 0xA3);
// The position in this table is the row number, and also the index of the description label, the
// amount box and the slot in Importes_Proyecto. Rows can't be reordered here without changing the
// column list in pm_Asigna_Campos and the indices 3 and 5 used in Form_Load.
const Fila kFilas[] = {
    {415, false, "(A)", kBandaClara}, {416, false, "(B)", kBandaOscura},
    {417, false, "(C)", kBandaClara}, {418, true, "(D) = ( A -  (B + C))", kBandaOscura},
    {419, true, "(E)", kBandaClara},  {486, true, "( D - E )", kBandaOscura},
};

}  // namespace

FrmLARS::FrmLARS(QWidget* parent) : Pantalla(parent) {
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("FrameRes"));
    marco->setGeometry(8, 56, 769, 401);
    auto* barra = new kestro::ui::BarraNX2(marco);
    barra->setObjectName(QStringLiteral("BarraNX21"));
    barra->setGeometry(0, 0, 769, 33);
    barra->setColor(2);

    // Bands are 25 high at a pitch of 40, so row 0 starts at 56 and row 5 at 256, ending at 281.
    // That leaves room for the verdict at 300; a seventh row would run into it.
    for (int i = 0; i < 6; ++i) {
        const int arriba = 56 + 40 * i;
        auto* banda = new QFrame(marco);
        banda->setGeometry(8, arriba, 753, 25);
        banda->setAutoFillBackground(true);
        QPalette paleta = banda->palette();
        paleta.setColor(QPalette::Window, kFilas[i].banda);
        banda->setPalette(paleta);

        const auto etiqueta = [&](int indice, QRect zona, Qt::Alignment alineacion) {
            auto* e = kestro::ui::plainLabel(banda);
            e->setObjectName(QStringLiteral("Etiqueta"));
            e->setProperty("Index", indice);
            e->setGeometry(zona);
            e->setFont(controles::Letra(true));
            e->setAlignment(alineacion | Qt::AlignVCenter);
            Etiquetas_[indice] = e;
        };
        etiqueta(i, QRect(4, 2, 380, 21), Qt::AlignLeft);
        // Captions take the indices after the six descriptions: row 3 has its description in label
        // 3 and its formula in label 9. Index 12 is therefore the first one free for the verdict.
        etiqueta(i + 6, QRect(390, 2, 200, 21), Qt::AlignHCenter);
        Etiquetas_[i + 6]->setText(QString::fromUtf8(kFilas[i].formula));

        auto* caja = new QLineEdit(banda);
        caja->setObjectName(QStringLiteral("txtNumero"));
        caja->setProperty("Index", i);
        caja->setGeometry(628, 2, 121, 21);
        caja->setReadOnly(true);
        caja->setAlignment(Qt::AlignRight);
        caja->setFont(controles::Letra(true));
        caja->setStyleSheet(QStringLiteral("background-color: #E0E0E0; color: #0000FF;"));
        Numeros_[i] = caja;
    }

    auto* veredicto = kestro::ui::plainLabel(marco);
    veredicto->setObjectName(QStringLiteral("Etiqueta"));
    veredicto->setProperty("Index", 12);
    veredicto->setGeometry(8, 300, 753, 28);
    veredicto->setFont(controles::Letra(true, 13.5));
    Etiquetas_[12] = veredicto;

    // The picture above its caption, as on every other screen.
    auto* volver = new QToolButton(marco);
    volver->setObjectName(QStringLiteral("Boton"));
    volver->setProperty("Index", 4);
    volver->setGeometry(648, 336, 113, 57);
    volver->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    volver->setIconSize(QSize(24, 24));
    volver->setIcon(Icono_Recurso(QStringLiteral("DETALLE")));
    connect(volver, &QToolButton::clicked, this, [this] { Boton_Click(4); });
    Botones_[4] = volver;

    // Comes last because the load reaches labels, boxes and the button through the maps filled
    // above.
    Form_Load();
}

QLabel* FrmLARS::Etiqueta(int piIndice) const { return controles::Busca(Etiquetas_, piIndice); }

QLineEdit* FrmLARS::txtNumero(int piIndice) const { return controles::Busca(Numeros_, piIndice); }

QToolButton* FrmLARS::Boton(int piIndice) const { return controles::Busca(Botones_, piIndice); }

// The steps depend on each other. D (3) must be calculated before J (5), which reads D back from
// its box. With A 1000, B 200, C 100 and E 650, D becomes 700 and J 50, so the project is
// justified; with E 750, J is -50 and the verdict is pending, showing 50.
void FrmLARS::Form_Load() {
    pm_Asigna_Campos();
    pm_Carga_Pantalla();
    pm_Carga_Datos();
    pm_Recalcula_Importes(3, false);
    pm_Recalcula_Importes(5, false);
    // J is taken from the box before the final formatting, so the verdict does not rest on the
    // display form of the number.
    const double justificado = Lee_Importe(txtNumero(5)->text());
    QLabel& veredicto = *Etiqueta(12);
    // Without the granted amount there is nothing to judge J against: an
    // empty box counting 0 would declare any project justified.
    const T_Campo* concedido =
        vmcRegistro_ ? vmcRegistro_->Busca(QStringLiteral("BSLA_TOTAL_F")) : nullptr;
    // Three cases leave the verdict blank: no record or no such field, a null value, and an empty
    // text. A granted amount stored as 0 does pass, and J is then equal to D.
    if (!concedido || concedido->Valor().isNull() || concedido->Valor().toText().isEmpty()) {
        veredicto.clear();
    } else if (justificado >= 0) {
        veredicto.setText(Texto(420).toUpper());
    } else {
        // J is negative in this branch, so the sign is turned to show the amount still to be
        // justified as a positive figure.
        veredicto.setText(Texto(421).toUpper() + QStringLiteral(":  ") +
                          Formatea_Numero(Escribe_Importe(-justificado, false)));
    }
    Color_Etiqueta(justificado >= 0, veredicto);
    Formatea_Campos_Numero(this);
}

void FrmLARS::pm_Asigna_Campos() {
    // The position is the box index. Box 3 has no column because D is always calculated. Box 5
    // does have one, but whatever the load puts there is replaced by D - E in Form_Load.
    const char* columnas[] = {"BSLA_IMPPRE", "BSLA_INGENT",  "BSLA_INGPRO_J",
                              nullptr,       "BSLA_TOTAL_F", "BSLA_IJUS"};
    for (int i = 0; i < 6; ++i)
        if (columnas[i]) txtNumero(i)->setProperty("Tag", QString::fromLatin1(columnas[i]));
}

void FrmLARS::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    Pon_Barras_Titulo(this, {Texto(651), QString::number(vgiAccId) + " - " + vgsAccNombre});
    // The bar is looked up by the object name given in the constructor. The two names must change
    // together, or the lookup returns null and this call fails.
    findChild<kestro::ui::BarraNX2*>(QStringLiteral("BarraNX21"))->setTitulo(Texto(111).toUpper());
    for (int i = 0; i < 6; ++i)
        Etiqueta(i)->setText(kFilas[i].mayusculas ? Texto(kFilas[i].texto).toUpper()
                                                  : Texto(kFilas[i].texto));
    Boton(4)->setText(Texto(96));
}

void FrmLARS::pm_Carga_Datos() {
    // One filter serves both queries, so its columns are qualified with TBBSILPR_J, the table
    // present in each. The four placeholders are filled by position, and the values in clave must
    // keep this order.
    const QString filtro = QStringLiteral(
        " WHERE TBBSILPR_J.BSLA_NIF=? AND TBBSILPR_J.BSLA_DISCRIMI=? AND "
        "TBBSILPR_J.BSLA_SUBTIPO=? AND TBBSILPR_J.BSLA_IDPRO=?");
    const std::vector<kestro::Value> clave = {kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri),
                                              kestro::Value(vgsAccSubtipo),
                                              kestro::Value(int32_t(vgiAccId))};
    // The granted amount comes from TBBSILPR_G through an inner join. A project with no matching
    // row there yields no row at all, so A, B and C are missing too, not just E.
    const QString consulta = QStringLiteral(
                                 "SELECT TBBSILPR_J.BSLA_NIF, TBBSILPR_J.BSLA_DISCRIMI, "
                                 "TBBSILPR_J.BSLA_SUBTIPO, TBBSILPR_J.BSLA_IDPRO, "
                                 "TBBSILPR_J.BSLA_INGPRO_J, TBBSILPR_J.BSLA_IJUS, "
                                 "TBBSILPR_J.BSLA_IMPPRE, TBBSILPR_J.BSLA_INGENT, "
                                 "TBBSILPR_G.BSLA_TOTAL_F FROM TBBSILPR_J INNER JOIN TBBSILPR_G ON "
                                 "TBBSILPR_J.BSLA_NIF = TBBSILPR_G.BSLA_NIF AND "
                                 "TBBSILPR_J.BSLA_DISCRIMI = TBBSILPR_G.BSLA_DISCRIMI AND "
                                 "TBBSILPR_J.BSLA_SUBTIPO = TBBSILPR_G.BSLA_SUBTIPO AND "
                                 "TBBSILPR_J.BSLA_IDPRO = TBBSILPR_G.BSLA_IDPRO") +
                             filtro;
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    // Leaving here keeps vmcRegistro_ null, which Form_Load handles by clearing the verdict.
    if (!conexion) return;
    RecordsetPtr cuenta;
    if (datos.RsADO(cuenta, conexion,
                    QStringLiteral("SELECT COUNT(*) AS CONTADOR FROM TBBSILPR_J") + filtro,
                    clave)) {
        vmcRegistro_ = datos.Lee_Registro(conexion, QStringLiteral("TBBSILPR_J"), consulta, clave);
        if (vmcRegistro_) datos.Carga_Datos_Formulario(this, vmcRegistro_);
    }
}

// Copies the six boxes into the shared calculation's array and writes them back. Slot 6, the total
// of the lines, stays empty because this screen has no lines; it would matter only for index 1,
// which is not asked for here.
void FrmLARS::pm_Recalcula_Importes(int piIndice, bool pbFormato) {
    Importes_Proyecto campos;
    for (int i = 0; i < 6; ++i) campos[size_t(i)] = txtNumero(i)->text();
    ::pm_Recalcula_Importes(campos, piIndice, pbFormato);
    for (int i = 0; i < 6; ++i) txtNumero(i)->setText(campos[size_t(i)]);
}

void FrmLARS::Boton_Click(int piIndice) {
    if (piIndice != 4) return;
    // The menu is loaded after this screen is unloaded, and nothing belonging to this object is
    // used from here on.
    Formularios::Descarga(this);
    Formularios::Muestra_O_Avisa(QStringLiteral("FrmMDALA"));
}
