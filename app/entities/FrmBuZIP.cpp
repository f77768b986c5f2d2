/*
 * Lets the user walk through drives and folders to a package file and hands its path to the load
 * screen. CambiaCarpeta is the one way to another folder: it sets carpeta_, the folder list and
 * the file list together, or refuses and leaves all three alone. The drive must be selected before
 * it is called, because the selected drive decides where the folder levels start. The dialog
 * writes into the FrmCarga it was given by reference, which has to outlive it.
 */
#include "app/entities/FrmBuZIP.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStorageInfo>
#include <optional>

#include "app/entities/FrmCarga.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/files/DriveMap.h"
#include "platform/profile/Profile.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/WaitCursor.h"

namespace {
// 6900 x 3600 twips at 15 twips a pixel.
constexpr int kAncho = 460;
constexpr int kAlto = 240;
const QString kExtension = QStringLiteral(".J05");

// The slash after the root keeps "/data2" from counting as inside "/data". The root "/" is handled
// apart, since adding a slash would give "//", which ordinary paths do not start with.
bool dentroDe(const QString& carpeta, const QString& raiz) {
    if (raiz == QLatin1String("/")) return carpeta.startsWith('/');
    return carpeta == raiz || carpeta.startsWith(raiz + '/');
}
}  // namespace

FrmBuZIP::FrmBuZIP(FrmCarga& carga, QWidget* parent)
    : QDialog(parent ? parent : &carga, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::MSWindowsFixedSizeDialogHint),
      carga_(carga) {
    setObjectName(QStringLiteral("FrmBuZIP"));
    setModal(true);
    setFixedSize(kAncho, kAlto);

    unidad_ = new QComboBox(this);
    unidad_->setObjectName(QStringLiteral("UNIDAD"));
    unidad_->setGeometry(8, 8, 216, 22);
    directorio_ = new QListWidget(this);
    directorio_->setObjectName(QStringLiteral("DIRECTORIO"));
    directorio_->setGeometry(8, 36, 216, 150);
    ficheros_ = new QListWidget(this);
    ficheros_->setObjectName(QStringLiteral("FICHEROS"));
    ficheros_->setGeometry(236, 8, 216, 178);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", i);
        // Button 0 stands at the left edge and button 1 at 460 - 8 - 105 = 347; Boton_Click tells
        // them apart by this index.
        b->setGeometry(i == 0 ? 8 : kAncho - 8 - 105, kAlto - 8 - 33, 105, 33);
        connect(b, &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
        botones_ << b;
    }
    unidad_->installEventFilter(this);
    directorio_->installEventFilter(this);
    connect(directorio_, &QListWidget::itemDoubleClicked, this, &FrmBuZIP::DIRECTORIO_Abre);

    unidades_ = Unidades();
    // The folder travels as the item's data, which UNIDAD_Change and CambiaCarpeta read back.
    for (const auto& u : unidades_) unidad_->addItem(u.nombre, u.carpeta);
    const QString actual = QDir::currentPath();
    seleccionaUnidadDe(actual);
    CambiaCarpeta(actual);
    // Connected last: filling the list and choosing the first drive change its index, and
    // UNIDAD_Change would otherwise leave the current folder for the root of a drive.
    connect(unidad_, &QComboBox::currentIndexChanged, this, [this] { UNIDAD_Change(); });
}

void FrmBuZIP::Mostrar(FrmCarga& carga) {
    // The hourglass while the folders are read; the user picks with the pointer.
    std::optional<kestro::ui::WaitCursor> reloj(std::in_place);
    FrmBuZIP dialogo(carga);
    dialogo.pm_Carga_Pantalla();
    // The wait cursor has to end before the modal loop, which returns only when the dialog closes.
    reloj.reset();
    if (QWidget* dueno = carga.window())
        dialogo.move(dueno->geometry().center() - dialogo.rect().center());
    kestro::ui::execModal(dialogo);
}

void FrmBuZIP::pm_Carga_Pantalla() {
    setWindowTitle(QStringLiteral("Fichero personalizado"));
    Boton(0)->setText(Texto(9005));
    Pon_Icono(Boton(0), QStringLiteral("ACEPTAR"));
    Boton(1)->setText(Texto(9006));
    Pon_Icono(Boton(1), QStringLiteral("CANCELAR"));
}

// A letter without a value in the ini file is left out. Mapped letters come before the volumes,
// and a folder reached by both appears twice.
QList<FrmBuZIP::Unidad> FrmBuZIP::Unidades() {
    QList<Unidad> lista;
    const auto mapa = kestro::files::DriveMap::fromIni(vgsFicheroIni, Carpeta_Programa());
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QString letra(QLatin1Char{c});
        if (kestro::profile::readString(kestro::files::kDriveSection, letra, QString(),
                                        vgsFicheroIni)
                .isEmpty())
            continue;
        lista << Unidad{letra + QStringLiteral(":"), mapa.folder(QLatin1Char(c))};
    }
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) lista << Unidad{v.rootPath(), v.rootPath()};
    return lista;
}

// The entry whose folder holds the given one most closely.
void FrmBuZIP::seleccionaUnidadDe(const QString& carpeta) {
    // With "/" and "/mnt/datos" in the list, "/mnt/datos/x" selects the second, the longer match.
    // Between equal folders the first stays, so a mapped letter goes before its volume. With no
    // match the index is -1 and nothing is selected.
    int mejor = -1;
    for (int i = 0; i < unidades_.size(); ++i)
        if (dentroDe(carpeta, unidades_[i].carpeta) &&
            (mejor < 0 || unidades_[i].carpeta.size() > unidades_[mejor].carpeta.size()))
            mejor = i;
    // UNIDAD_Change calls this to go back, and without the blocker the selection would call it
    // again.
    const QSignalBlocker bloqueo(unidad_);
    unidad_->setCurrentIndex(mejor);
}

// All checks come before the first change, so a false result means that the old folder is still
// shown whole.
bool FrmBuZIP::CambiaCarpeta(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (!info.isDir() || !info.isReadable() || !QDir(carpeta).isReadable()) return false;
    carpeta_ = QDir::cleanPath(info.absoluteFilePath());
    directorio_->clear();
    // The path's levels from the drive down, then the folder's subfolders.
    const QString raiz =
        unidad_->currentIndex() >= 0 ? unidad_->currentData().toString() : QStringLiteral("/");
    QStringList niveles;
    // Climbs from the folder to the root, putting each level in front: "/mnt/a/b" under "/mnt"
    // gives "/mnt", "/mnt/a", "/mnt/a/b". The stop at "/" is needed because the parent of "/" is
    // "/" again. A folder outside the root gives no levels.
    for (QString c = carpeta_; dentroDe(c, raiz);) {
        niveles.prepend(c);
        if (c == raiz || c == QLatin1String("/")) break;
        c = QFileInfo(c).path();
    }
    int sangria = 0;
    for (const QString& n : niveles) {
        // The root is shown as its whole path, since the file name of "/" is empty.
        const QString nombre = n == raiz ? n : QFileInfo(n).fileName();
        auto* item = new QListWidgetItem(QString(sangria * 2, ' ') + nombre, directorio_);
        // The text is indented for display, so the full path is kept apart for DIRECTORIO_Abre.
        item->setData(Qt::UserRole, n);
        ++sangria;
    }
    // Done before the subfolders are added, while the last row is still the open folder itself.
    directorio_->setCurrentRow(directorio_->count() - 1);
    QDir dir(carpeta_);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        auto* item = new QListWidgetItem(QString(sangria * 2, ' ') + sub, directorio_);
        item->setData(Qt::UserRole, dir.filePath(sub));
    }
    llenaFicheros();
    return true;
}

void FrmBuZIP::llenaFicheros() {
    ficheros_->clear();
    QDir dir(carpeta_);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QString& f : dir.entryList(QDir::Files))
        if (f.endsWith(kExtension, Qt::CaseInsensitive)) ficheros_->addItem(f);
}

// Also runs on Enter, which takes the user back to the top folder of the same drive. After a
// refusal carpeta_ is still the old folder, and the selection is worked out from it.
void FrmBuZIP::UNIDAD_Change() {
    if (unidad_->currentIndex() < 0) return;
    // A drive that cannot be read: back to the folder list's drive, without a word.
    if (!CambiaCarpeta(unidad_->currentData().toString())) {
        unidad_->hidePopup();
        seleccionaUnidadDe(carpeta_);
    }
}

void FrmBuZIP::DIRECTORIO_Abre(QListWidgetItem* item) {
    // The path is copied out of the item first, because CambiaCarpeta clears the list and deletes
    // the item. From the keyboard the item can be null, when no row is current.
    if (item) CambiaCarpeta(item->data(Qt::UserRole).toString());
}

// Enter opens the drive or folder and is consumed here; passed on, it would reach QDialog, which
// presses its default button.
bool FrmBuZIP::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == unidad_) {
                UNIDAD_Change();
                return true;
            }
            if (watched == directorio_) {
                DIRECTORIO_Abre(directorio_->currentItem());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmBuZIP::Boton_Click(int index) {
    if (index == 1) {
        reject();
        return;
    }
    QListWidgetItem* elegido = ficheros_->currentItem();
    // A file can be current without being selected. In that case, or with none, the dialog stays
    // open.
    if (!elegido || !elegido->isSelected()) return;
    // In the root folder carpeta_ already ends in a slash, so the result is "/X.J05" and not
    // "//X.J05".
    const QString separador = carpeta_.endsWith('/') ? QString() : QStringLiteral("/");
    // The origin shows the path in upper case; the load takes the file as chosen.
    carga_.Pon_Origen(carpeta_ + separador + elegido->text());
    // Done only once a file is chosen; cancelling leaves the load screen as it was.
    carga_.txtDato(0)->setEnabled(true);
    carga_.txtDato(1)->setEnabled(true);
    carga_.Boton(0)->setEnabled(true);
    accept();
}
