#pragma once
// Reads and answers the dialogs a test provokes, in order, through the modal seam.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/ui/ModalSeam.h"
#include "tests/support/QtPrinters.h"

class QDialog;

namespace kestro::test {

struct SeenDialog {
    QString className;
    QString title;
    QString text;  // a message box's text (the program's box: its lines joined by "\r")
    int icon = 0;  // QMessageBox::Icon, or Tipo_Icono for the program's box
    QStringList buttons;
};

class ModalRecorder {
  public:
    using Answer = std::function<int(QDialog&)>;

    ModalRecorder();
    ~ModalRecorder();

    // Queues the next answer; without one, a dialog is rejected and a message
    // box is answered with its default (first) button.
    void answer(Answer answer);
    // Presses the button whose text (mnemonic '&' ignored) is given.
    void press(const QString& buttonText);

    const std::vector<SeenDialog>& seen() const { return seen_; }
    int count() const { return static_cast<int>(seen_.size()); }
    const SeenDialog& last() const { return seen_.back(); }
    void clear() { seen_.clear(); }

    // Answers the print preview by its print button, and the PDF file
    // dialogue that follows (no printer) with the path.
    void printPreviewToPdf(const QString& path);
    // Answers the PDF file dialogue with the path.
    void answerPdfFile(const QString& path);

    // Finds a button by text in any dialog and clicks it; returns the dialog's result.
    static int clickButton(QDialog& dialog, const QString& buttonText);

  private:
    int handle(QDialog& dialog);
    std::deque<Answer> answers_;
    std::vector<SeenDialog> seen_;
    ui::ScopedModalHandler scope_;
};

// Skips waits, counting the milliseconds asked for.
class WaitRecorder {
  public:
    WaitRecorder();
    ~WaitRecorder();
    int totalMilliseconds() const { return total_; }
    int calls() const { return calls_; }

  private:
    int total_ = 0;
    int calls_ = 0;
};

}  // namespace kestro::test
