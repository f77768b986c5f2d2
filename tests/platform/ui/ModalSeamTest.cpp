#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/ui/ModalSeam.h"

namespace {

// The system message box shows what it is given as it is: a name or a path
// that reads as markup is not taken for it.
TEST(ModalSeam, TheSystemMessageBoxShowsATextThatReadsAsMarkupAsItIs) {
    const QString texto = QStringLiteral("<b>X</b><h1><font color=red>AVISO</font></h1>");
    QString visto;
    Qt::TextFormat formato = Qt::AutoText;
    kestro::ui::ScopedModalHandler handler([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (!box) return 0;
        visto = box->text();
        formato = box->textFormat();
        return int(QMessageBox::Ok);
    });
    kestro::ui::systemMessageBox(texto, kestro::ui::SysIcon::Critical, kestro::ui::SysButtons::Ok,
                                 QStringLiteral("KESTRO05"));
    EXPECT_EQ(visto, texto);
    EXPECT_EQ(formato, Qt::PlainText);
}

}  // namespace
