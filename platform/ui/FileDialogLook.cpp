/*
 * Adjusts Qt's own file dialog in two independent ways. An identity proxy rewrites the date column
 * in the application's default locale. A helper object owned by the dialog waits for it to be
 * shown or for a folder to be loaded, then measures the columns and widens the dialog by what they
 * lack.
 */
#include "platform/ui/FileDialogLook.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMetaObject>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace kestro::ui {
namespace {

constexpr int kDateColumn = 3;  // QFileSystemModel: name, size, type, date

class DefaultLocaleDates : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == kDateColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(files->lastModified(mapToSource(index)),
                                          QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Widens the size, type and date columns to what they show and the dialog
// for them, each time it shows or reads a folder; it never narrows.
class ColumnasEnteras : public QObject {
  public:
    ColumnasEnteras(QFileDialog& dialog, QTreeView& list)
        : QObject(&dialog), dialog_(dialog), list_(list) {
        dialog.installEventFilter(this);
        // Without a file model among the dialog's children, showing the dialog is the one trigger
        // left.
        if (auto* files = dialog.findChild<QFileSystemModel*>())
            connect(files, &QFileSystemModel::directoryLoaded, this, [this] { later(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) later();
        return false;
    }

  private:
    // Once the view has laid its rows out.
    void later() {
        // Queued, so it runs back in the event loop; with this as context, a call still waiting is
        // dropped once the object is gone.
        QMetaObject::invokeMethod(
            this, [this] { fit(); }, Qt::QueuedConnection);
    }

    void fit() {
        if (!dialog_.isVisible()) return;
        QHeaderView* header = list_.header();
        // The last column fills what is left: measured on its own first.
        const bool stretch = header->stretchLastSection();
        header->setStretchLastSection(false);
        int needed = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            // The name column keeps its width, which still counts in the sum.
            if (c > 0) list_.resizeColumnToContents(c);
            needed += header->sectionSize(c);
        }
        header->setStretchLastSection(stretch);
        // Columns needing 640 pixels in a viewport of 500 make the dialog 140 wider.
        const int lacking = needed - list_.viewport()->width();
        if (lacking <= 0) return;
        QRect place = dialog_.geometry();
        place.setWidth(place.width() + lacking);
        if (QScreen* screen = dialog_.screen()) {
            const QRect area = screen->availableGeometry();
            // The width is capped first, so that the bounds given to clamp stay in order. On an
            // area from 0 to 1919, a dialog 800 wide may start at 1120 at most.
            place.setWidth(std::min(place.width(), area.width()));
            place.moveCenter(QPoint(dialog_.geometry().center().x(), place.center().y()));
            place.moveLeft(std::clamp(place.left(), area.left(), area.right() - place.width() + 1));
        }
        dialog_.setGeometry(place);
    }

    QFileDialog& dialog_;
    QTreeView& list_;
};

}  // namespace

void columnsWhole(QFileDialog& dialog) {
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        new ColumnasEnteras(dialog, *list);
}

void datesInDefaultLocale(QFileDialog& dialog) {
    dialog.setProxyModel(new DefaultLocaleDates(&dialog));
}

}  // namespace kestro::ui
