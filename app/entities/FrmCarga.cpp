/*
 * Takes a received package from file to database in two steps. Confirming page 1 unpacks the
 * chosen file through ModDisqu, checks it against the NIF and password typed, and turns to page 2
 * once the entity inside has been read; the load button there starts the copy. The steps are
 * joined by globals: fm_Comprobar_Origen sets vgsBaseCarga, vgsLogCarga and vgsBasePrograma, which
 * the entity check and the load then read, so it has to run before either. Form_Unload clears
 * those names and the unpacked files, whichever way the screen goes away.
 */
#include "app/entities/FrmCarga.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>

#include "app/entities/FrmBuZIP.h"
#include "app/entities/ModDisqu.h"
#include "app/shell/Controles.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"
#include "platform/files/Paths.h"
#include "platform/provider/ProviderError.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

namespace {
constexpr int kAncho = 788;
constexpr int kAlto = 465;

void colorFondo(QLineEdit* caja, const QColor& color) { Pinta_Fondo_Campo(caja, color); }

void error(const QString& texto) { Muestra_Mensaje(texto, TI_Error, TB_Aceptar); }
}  // namespace

FrmCarga::Enlaces& FrmCarga::enlaces() {
    static Enlaces e;
    return e;
}

FrmCarga::FrmCarga(QWidget* parent) : Pantalla(parent) {
    setObjectName(QStringLiteral("FrmCarga"));
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    pagina1_ = new QGroupBox(this);
    pagina1_->setObjectName(QStringLiteral("Pagina1"));
    pagina2_ = new QGroupBox(this);
    pagina2_->setObjectName(QStringLiteral("Pagina2"));
    // Both pages take the same rectangle, 708 by 335 at (40, 40), so one must be hidden while the
    // other shows.
    for (QGroupBox* f : {pagina1_, pagina2_}) f->setGeometry(40, 40, kAncho - 80, kAlto - 130);

    // The accessors find a control by its place in the list, so creation order has to match the
    // index: 0, 1 and 8 go on page 1, and 2 to 7 on page 2.
    for (int i = 0; i <= 8; ++i) {
        QGroupBox* pagina = (i >= 2 && i <= 7) ? pagina2_ : pagina1_;
        auto* etiqueta = kestro::ui::plainLabel(pagina);
        etiqueta->setObjectName(QStringLiteral("Etiqueta"));
        etiqueta->setProperty("Index", i);
        auto* caja = new QLineEdit(pagina);
        caja->setObjectName(QStringLiteral("txtDato"));
        caja->setProperty("Index", i);
        caja->installEventFilter(this);
        caja->setProperty("CampoPropio", true);  // its keys and colour are this screen's
        Etiqueta_ << etiqueta;
        txtDato_ << caja;
    }
    // Page 1: origin with its browse button, NIF, password.
    Etiqueta(8)->setGeometry(20, 20, 200, 20);
    txtDato(8)->setGeometry(20, 42, 560, 24);
    txtDato(8)->setReadOnly(true);
    Etiqueta(0)->setGeometry(20, 90, 200, 20);
    txtDato(0)->setGeometry(20, 112, 160, 24);
    txtDato(0)->setMaxLength(9);
    Etiqueta(1)->setGeometry(20, 150, 200, 20);
    txtDato(1)->setGeometry(20, 172, 160, 24);
    txtDato(1)->setEchoMode(QLineEdit::Password);
    txtDato(1)->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    // Page 2: the entity in the package, for display only.
    for (int i = 2; i <= 7; ++i) {
        Etiqueta(i)->setGeometry(20, 20 + (i - 2) * 48, 260, 20);
        Etiqueta(i)->setStyleSheet(QStringLiteral("color: blue"));
        txtDato(i)->setGeometry(20, 42 + (i - 2) * 48, 600, 24);
        txtDato(i)->setEnabled(false);
    }
    // Button 1 belongs to the screen itself, not to a page, so cancelling stays possible when the
    // pages swap.
    for (int i = 0; i <= 3; ++i) {
        QWidget* sitio = i == 0 || i == 3 ? static_cast<QWidget*>(pagina1_)
                         : i == 2         ? static_cast<QWidget*>(pagina2_)
                                          : static_cast<QWidget*>(this);
        auto* b = new QPushButton(sitio);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", i);
        connect(b, &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
        Boton_ << b;
    }
    Boton(3)->setGeometry(590, 42, 28, 24);
    Boton(0)->setGeometry(20, 230, 105, 40);
    Boton(2)->setGeometry(20, 290, 105, 40);
    Boton(1)->setGeometry(kAncho - 40 - 105, kAlto - 70, 105, 40);
    setTabOrder(txtDato(0), txtDato(1));
    setTabOrder(txtDato(1), Boton(0));
    // Comes last because it captions and disables controls through their indexes, which must all
    // exist by then.
    Form_Load();
}

// Covers a screen destroyed without being closed; after a normal close the flag in Form_Unload
// makes this a no-op.
FrmCarga::~FrmCarga() { Form_Unload(); }

void Registra_FrmCarga() {
    Formularios::Registra(QStringLiteral("FrmCarga"), [] { return new FrmCarga; });
    auto& e = FrmCarga::enlaces();
    e.MuestraEntidades = [] { Formularios::Muestra(QStringLiteral("FrmEntid")); };
    // Unloading first forces a new FrmEntid, whose constructor reads the list again; showing it
    // alone could bring back the old rows.
    e.RecargaEntidades = [] {
        Formularios::Descarga(QStringLiteral("FrmEntid"));
        Formularios::Muestra(QStringLiteral("FrmEntid"));
    };
    e.HabilitaBarra = [](bool on) { Habilita_Barra(on); };
}

// Through the registry when the screen came from it, so it is unloaded there.
void FrmCarga::cierra() {
    if (!Formularios::Nombre(this).isEmpty())
        Formularios::Descarga(this);
    else
        close();
}

void FrmCarga::pm_Carga_Pantalla() {
    setFixedSize(kAncho, kAlto);
    move(0, 0);
    setWindowTitle(Texto(10).toUpper());
    Etiqueta(8)->setText(QStringLiteral("Origen de la carga"));
    Etiqueta(0)->setText(Texto(7));
    Etiqueta(1)->setText(Texto(11));
    Etiqueta(2)->setText(Texto(7));
    Etiqueta(3)->setText(Texto(12));
    Etiqueta(4)->setText(Texto(13));
    Etiqueta(5)->setText(Texto(14));
    Etiqueta(6)->setText(Texto(515));
    Etiqueta(7)->setText(Texto(516));
    Boton(0)->setText(Texto(9005));
    Pon_Icono(Boton(0), QStringLiteral("ACEPTAR"));
    Boton(1)->setText(Texto(9006));
    Pon_Icono(Boton(1), QStringLiteral("CANCELAR"));
    Boton(2)->setText(Texto(9007));
    Pon_Icono(Boton(2), QStringLiteral("CARGADIS"));
    // The browse button is a small picture without a caption.
    Boton(3)->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
}

void FrmCarga::Form_Load() {
    kestro::ui::WaitCursor reloj;
    pm_Carga_Pantalla();
    pagina1_->show();
    pagina2_->hide();
    // NIF, password and confirm start disabled, so page 1 offers only browse and cancel at first.
    // Pon_Origen does not enable them: whoever sets the origin has to do that as well.
    txtDato(0)->setEnabled(false);
    txtDato(1)->setEnabled(false);
    Boton(0)->setEnabled(false);
}

void FrmCarga::Form_Unload() {
    // The load button calls this directly and then closes the screen, which leads here again
    // through closeEvent or the destructor. The flag keeps the second pass from showing the list
    // and enabling the toolbar twice.
    if (descargado_) return;
    descargado_ = true;
    vgsBaseCarga.clear();
    vgsLogCarga.clear();
    vgsBasePrograma.clear();
    // Whatever was unpacked and not loaded goes too.
    ModDisqu::Limpia_Carga();
    // The links are empty until Registra_FrmCarga has run, and calling an empty std::function
    // throws, hence the test before each use.
    if (enlaces().MuestraEntidades) enlaces().MuestraEntidades();
    if (enlaces().HabilitaBarra) enlaces().HabilitaBarra(true);
}

void FrmCarga::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void FrmCarga::Boton_Click(int index) {
    switch (index) {
        case 0:
            confirmaPagina1();
            break;
        case 1:
            cierra();
            break;
        case 2: {
            kestro::ui::WaitCursor reloj;
            // The origin is checked again before the load, which also sets the database names
            // anew. The success message needs both calls to return true; fm_Cargar_Datos shows its
            // own failures.
            if (fm_Comprobar_Origen() && ModDisqu::fm_Cargar_Datos(txtDato(1)->text()))
                Muestra_Mensaje(Texto(8006), TI_Informacion, TB_Aceptar);
            // The screen closes after a failed load too. Form_Unload goes first because it shows
            // the existing list, which RecargaEntidades then replaces with one that has the new
            // rows.
            Form_Unload();
            if (enlaces().RecargaEntidades) enlaces().RecargaEntidades();
            cierra();
            break;
        }
        case 3:
            FrmBuZIP::Mostrar(*this);
            break;
        default:
            break;
    }
}

void FrmCarga::confirmaPagina1() {
    kestro::ui::WaitCursor reloj;
    // The order matters: unpacking fills the folder, fm_Comprobar_Origen finds the database there
    // and sets its name, and fm_Comprobar_Entidad opens it by that name. The first failure stops
    // the chain after telling the user why.
    const bool listo = ModDisqu::fm_Descomprimir_Origen(vmsOrigen_) && fm_Comprobar_Origen() &&
                       ModDisqu::fm_Comprobar_Entidad(*txtDato(0), txtDato(1)->text());
    if (listo) pm_Muestra_Entidad_Origen();
    // pm_Muestra_Entidad_Origen returns nothing, so page 2 being visible is the sign that it read
    // the entity. isVisible() also needs the screen itself to be on show.
    if (pagina2_->isVisible()) {
        Boton(2)->setFocus();
    } else {
        // The user corrects and confirms again, which unpacks again.
        ModDisqu::Limpia_Carga();
    }
}

void FrmCarga::Pon_Origen(const QString& psRuta) {
    vmsOrigen_ = psRuta;
    txtDato(8)->setText(psRuta.toUpper());
}

// True when both fields are filled and the unpack folder holds the insertion database. The names
// are cleared only when that database is missing; an empty field or a missing folder returns early
// and leaves them as they were.
bool FrmCarga::fm_Comprobar_Origen() {
    for (int i : {0, 1}) {
        if (txtDato(i)->text().isEmpty()) {
            error(Texto(8003));
            txtDato(i)->setFocus();
            return false;
        }
    }
    const QString carpeta = ModDisqu::Carpeta_Descompresion();
    if (!QFileInfo(carpeta).isDir()) {
        error(Texto(8009));
        return false;
    }
    if (!kestro::files::findInFolder(carpeta, vgsBaseCargaInsercion).isEmpty()) {
        vgsBaseCarga = vgsBaseCargaInsercion;
        vgsLogCarga = vgsLogCargaInsercion;
        vgsBasePrograma = vgsBaseInsercion;
        return true;
    }
    vgsBaseCarga.clear();
    vgsLogCarga.clear();
    vgsBasePrograma.clear();
    error(Texto(8004));
    return false;
}

void FrmCarga::pm_Muestra_Entidad_Origen() {
    clsAcDat& datos = Acceso_Datos();
    // The password goes in upper case, as in the check that has just opened the same database.
    Conexion_ADO conexion(datos, ModDisqu::Carpeta_Descompresion() + vgsBaseCarga,
                          txtDato(1)->text().toUpper());
    if (!conexion) return;
    RecordsetPtr rs;
    if (datos.RsADO(rs, conexion,
                    QStringLiteral("SELECT DAGEFJ,DAGENIF,DAGEDISCRI,DAGERAZSOCIAL,PECODNI,"
                                   "PECONOMBRE FROM TBBSDAGE, TBBSPECO"
                                   " WHERE TBBSDAGE.DAGENIF = TBBSPECO.PECONIF"
                                   " AND TBBSDAGE.DAGEDISCRI = TBBSPECO.PECODISCRI"))) {
        try {
            // The query joins the entity with its TBBSPECO row, so an entity without one gives no
            // rows: the user gets a message and page 1 stays. Of several rows only the first is
            // shown.
            if (rs->eof()) {
                error(Texto(8007));
            } else {
                const auto texto = [&](const char* c) { return rs->value(c).toText(); };
                txtDato(0)->setText(texto("DAGENIF"));
                txtDato(2)->setText(texto("DAGEFJ") + " - " + texto("DAGENIF") + " - " +
                                    texto("DAGEDISCRI"));
                txtDato(3)->setText(texto("DAGERAZSOCIAL"));
                txtDato(4)->setText(texto("PECODNI"));
                txtDato(5)->setText(texto("PECONOMBRE"));
                // The pages swap after the last column is read, so a provider error on the way
                // leaves page 1 in view.
                pagina1_->hide();
                pagina2_->show();
            }
        } catch (const kestro::data::ProviderError& e) {
            error(QString::number(e.number()) + " - " + e.description());
        }
        rs->close();
    }
    conexion.Cierra();
    // Page 2's caption; the responsible person's rows stay hidden.
    pagina2_->setTitle(Texto(164).toUpper());
    for (int i : {6, 7}) {
        Etiqueta(i)->hide();
        txtDato(i)->hide();
    }
}

bool FrmCarga::eventFilter(QObject* watched, QEvent* event) {
    auto* caja = qobject_cast<QLineEdit*>(watched);
    if (!caja) return QWidget::eventFilter(watched, event);
    const int indice = caja->property("Index").toInt();
    switch (event->type()) {
        case QEvent::FocusIn:
            // Disabled boxes and the read-only origin take no typing, so they keep their colour.
            if (caja->isEnabled() && !caja->isReadOnly()) colorFondo(caja, controles::Color_Foco());
            break;
        case QEvent::FocusOut:
            if (caja->isEnabled() && !caja->isReadOnly()) colorFondo(caja, Qt::white);
            // NIF and password turn to upper case on leaving the box. Enter in the password box
            // confirms without leaving it, so the code that uses the password converts it again.
            if (indice == 0 || indice == 1) caja->setText(caja->text().toUpper());
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (indice == 1)
                    Boton_Click(0);
                else
                    focusNextChild();
                // Enter is consumed here, so it does not go on to the box after confirming or
                // moving the focus.
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}
