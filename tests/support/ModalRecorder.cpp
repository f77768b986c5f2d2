/*
 * handle() is given to the modal seam. For each dialog it notes what the dialog shows, then takes
 * one answer from the front of a queue, or falls back to a default when the queue is empty. An
 * answer works on the live dialog and returns its result code. Answers must be queued before the
 * dialog opens, since the handler does not wait for one. WaitRecorder hooks waits in the same way
 * and adds them up.
 */
#include "tests/support/ModalRecorder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace kestro::test {

namespace {
QString plain(QString text) { return text.remove('&'); }
}  // namespace

// scope_ is the last member declared, so the queue and the record exist before the handler is
// installed and outlive it on destruction.
ModalRecorder::ModalRecorder() : scope_([this](QDialog& d) { return handle(d); }) {}
ModalRecorder::~ModalRecorder() = default;

void ModalRecorder::answer(Answer answer) { answers_.push_back(std::move(answer)); }

void ModalRecorder::press(const QString& buttonText) {
    answer([buttonText](QDialog& d) { return clickButton(d, buttonText); });
}

void ModalRecorder::answerPdfFile(const QString& path) {
    answer([path](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        if (!files) {
            ADD_FAILURE() << "a file dialogue was expected, not " << d.metaObject()->className();
            return int(QDialog::Rejected);
        }
        files->selectFile(path);
        // accept() is protected in QFileDialog, so it is called by name; the direct connection
        // runs it at once, before result() is read.
        QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
        return files->result();
    });
}

void ModalRecorder::printPreviewToPdf(const QString& path) {
    answer([this, path](QDialog& preview) {
        const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction* a : preview.findChildren<QAction*>())
            if (a->text() == text) {
                // The file dialogue comes before any answer queued already.
                const size_t queued = answers_.size();
                // With answers A and B waiting, the new one lands at position 2 and the rotation
                // turns [A, B, new] into [new, A, B], so the dialogue that trigger() opens gets it
                // first.
                answerPdfFile(path);
                std::rotate(answers_.begin(), answers_.begin() + long(queued), answers_.end());
                a->trigger();
                return preview.result();
            }
        ADD_FAILURE() << "the preview has no print button";
        return int(QDialog::Rejected);
    });
}

int ModalRecorder::clickButton(QDialog& dialog, const QString& buttonText) {
    const auto buttons = dialog.findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (plain(b->text()) == plain(buttonText)) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                b->click();
                QAbstractButton* clicked = box->clickedButton();
                // A button the caller added with its own text has no standard code; the dialog's
                // own result stands for it.
                const auto standard = box->standardButton(clicked);
                return standard != QMessageBox::NoButton ? int(standard) : dialog.result();
            }
            b->click();
            return dialog.result();
        }
    }
    ADD_FAILURE_AT(__FILE__, __LINE__);
    return QDialog::Rejected;
}

int ModalRecorder::handle(QDialog& dialog) {
    SeenDialog seen;
    seen.className = dialog.metaObject()->className();
    seen.title = dialog.windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << plain(b->text());
    } else {
        // isHidden() and not isVisible(): in a dialog not yet on screen no child is visible, while
        // only those hidden on purpose are to be left out.
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            if (!b->isHidden()) seen.buttons << plain(b->text());
        // The program's own message box: its lines, joined as the caller wrote them.
        QMap<int, QString> lines;
        // The map sorts by Index, whatever order the labels are found in: 2, 0, 1 are joined as 0,
        // 1, 2.
        for (QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("Mensaje")))
            if (!label->text().isEmpty())
                lines.insert(label->property("Index").toInt(), label->text());
        seen.text = QStringList(lines.values()).join('\r');
        if (dialog.property("Icono").isValid()) seen.icon = dialog.property("Icono").toInt();
    }
    seen_.push_back(seen);
    if (!answers_.empty()) {
        // Taken off the queue before it runs, because an answer may open another dialog, which
        // comes back into handle() and takes the next one.
        Answer next = std::move(answers_.front());
        answers_.pop_front();
        return next(dialog);
    }
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        const auto buttons = box->buttons();
        if (!buttons.isEmpty()) {
            auto standard = box->standardButton(buttons.first());
            if (standard != QMessageBox::NoButton) return int(standard);
        }
    }
    return QDialog::Rejected;
}

WaitRecorder::WaitRecorder() {
    // The handler holds this recorder's address, so the destructor must replace it with an empty
    // one.
    ui::setWaitHandler([this](int ms) {
        total_ += ms;
        ++calls_;
    });
}

WaitRecorder::~WaitRecorder() { ui::setWaitHandler({}); }

}  // namespace kestro::test
