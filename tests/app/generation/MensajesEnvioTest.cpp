/*
 * Makes the generation steps fail on purpose and reads the message box that comes up, to prove
 * that no line of the text is cut off. A table pairs each failing call with the lines it must
 * show, and runs once per language. ModalRecorder answers the box from inside the call: the
 * handler shows it, collects its lines through lineasVisibles and presses the accept button. The
 * collected lines are compared only after the call returns, so the handler must be set before the
 * failure is provoked.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>

#include "app/generation/Envio.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;

namespace {

// The lines the program's box shows, each checked to be shown whole: visible,
// inside the box, and as wide (or, wrapped, as high) as its text needs.
QStringList lineasVisibles(QDialog& caja) {
    // Keyed by the label's Index property, so that values() returns the texts in line order
    // whatever order findChildren meets the labels in.
    QMap<int, QString> lineas;
    for (QLabel* l : caja.findChildren<QLabel*>(QStringLiteral("Mensaje"))) {
        if (l->isHidden()) continue;
        const int i = l->property("Index").toInt();
        lineas.insert(i, l->text());
        EXPECT_TRUE(caja.rect().contains(l->geometry())) << i;
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            // The height limit of 1 << 20 is out of reach, so the rectangle's height is what the
            // text needs when wrapped at the label's present width.
            const QRect r = fm.boundingRect(QRect(0, 0, l->width(), 1 << 20),
                                            Qt::TextWordWrap | Qt::AlignHCenter, l->text());
            EXPECT_LE(r.height(), l->height()) << i << ": " << l->text().toStdString();
        } else {
            EXPECT_LE(fm.horizontalAdvance(l->text()), l->width())
                << i << ": " << l->text().toStdString();
        }
    }
    return lineas.values();
}

// The generation's failure texts, built as each step builds them, reach the
// user whole through the program's box: every line, in both languages.
TEST(MensajesEnvio, EachFailureTextShowsEveryLine) {
    QTemporaryDir dir;
    // A plain file stands where noCarpeta needs a folder, so creating the path below it has to
    // fail.
    QFile fichero(dir.filePath("fichero"));
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    fichero.close();
    const QString noCarpeta = dir.filePath("fichero/Envios/G00123456001/");
    const QString largo =
        dir.filePath("Envios/G00123456001/una carpeta de nombre bastante largo/BSLAEN05.bdc");
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        ModVarCom::Reinicia();
        vgsIdioma = QLatin1String(idioma);
        vgiNumIdioma = vgsIdioma == "E" ? 2 : 1;
        ASSERT_FALSE(Texto(8200).isEmpty());
        ASSERT_FALSE(Texto(8205).isEmpty());
        const struct {
            const char* caso;
            std::function<void()> falla;
            QStringList lineas;
        } casos[] = {
            {"8200 by the folder step",
             [&] { Envio::pm_Crear_Directorios(noCarpeta); },
             {Texto(8200), noCarpeta}},
            {"8200 at delivery",
             [&] { Envio::Avisa_Fallo(Texto(8200) + '\n' + noCarpeta, true); },
             {Texto(8200), noCarpeta, Texto(8205)}},
            {"8201",
             [&] { Envio::Avisa_Fallo(Texto(8201) + '\n' + dir.path()); },
             {Texto(8201), dir.path()}},
            {"8202 at delivery",
             [&] { Envio::Avisa_Fallo(Texto(8202) + '\n' + largo, true); },
             {Texto(8202), largo, Texto(8205)}},
            {"8203", [&] { Envio::Avisa_Fallo(Texto(8203) + '\n' + largo); }, {Texto(8203), largo}},
            {"8204", [&] { Envio::Avisa_Fallo(Texto(8204)); }, {Texto(8204)}},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            ModalRecorder modal;
            QStringList vistas;
            modal.answer([&](QDialog& caja) {
                // Shown first so that the layout has run before the geometry is read.
                caja.show();
                vistas = lineasVisibles(caja);
                return ModalRecorder::clickButton(
                    caja, vgsIdioma == "E" ? QStringLiteral("Onartu") : QStringLiteral("Aceptar"));
            });
            c.falla();
            ASSERT_EQ(modal.count(), 1);
            EXPECT_EQ(modal.last().className, "FrmTamsic");
            EXPECT_EQ(vistas, c.lineas);
        }
    }
}

}  // namespace
