/*
 * Swaps the text of a file dialog's date column for one written by the application's default
 * QLocale, through an identity proxy set between the dialog's file model and its views. Other
 * roles and columns pass through unchanged.
 */
#include "platform/ui/FileDialogDates.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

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

}  // namespace

void datesInDefaultLocale(QFileDialog& dialog) {
    // The dialog is the proxy's parent and so frees it.
    dialog.setProxyModel(new DefaultLocaleDates(&dialog));
}

}  // namespace kestro::ui
