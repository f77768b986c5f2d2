/*
 * Checks number fields that have two forms: a display form with group dots, such as 1.234,5, and
 * an edit form without them, 1234,5. Two functions convert all the number fields of a screen at
 * once, and clsCampoNumero, installed on a single field, switches the form as focus enters and
 * leaves and filters what is typed, pasted or dropped. The fixture supplies a shown, active
 * window, and its helpers send real Qt events, so the tests go through the same event path as a
 * user. Fields must have the focus before keys are sent to them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QWidget>
#include <memory>

#include "app/shell/ModFunci/CampoNumero.h"

// Lets a failed check print the text itself. It has to stay in the global namespace, where QString
// lives, for the test library to find it.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A small screen: two number fields, one inside a frame, and a text field.
class PantallaNumeros : public ::testing::Test {
  protected:
    void SetUp() override {
        pantalla.resize(300, 200);
        auto* marco = new QFrame(&pantalla);
        importe = numero(&pantalla, 0);
        // Placed in a frame and named in capitals by numero, so it is found only if the search
        // enters containers and ignores case.
        horas = numero(marco, 1);
        nombre = new QLineEdit(&pantalla);
        // Begins like a number field's name but is longer, so a match on the beginning alone would
        // wrongly format it.
        nombre->setObjectName("txtNumeroNo");
        otro = new QLineEdit(&pantalla);
        otro->setObjectName("txtDato");
        // The tests of Enter rely on this chain: importe, then horas, then otro.
        QWidget::setTabOrder(importe, horas);
        QWidget::setTabOrder(horas, otro);
        pantalla.show();
        // A widget has the focus only inside the active window, so without this the check in
        // enfoca would fail.
        QApplication::setActiveWindow(&pantalla);
        otro->setFocus(Qt::TabFocusReason);  // no number field holds the focus to begin with
    }

    static QLineEdit* numero(QWidget* padre, int indice) {
        auto* e = new QLineEdit(padre);
        e->setObjectName(indice == 0 ? "txtNumero" : "TXTNUMERO");
        e->setProperty("Index", indice);
        return e;
    }

    // Sends a press and its release straight to the widget and returns once both are handled, so
    // the text can be checked at once.
    static void pulsa(QWidget* w, Qt::Key key, const QString& text = QString(),
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QCoreApplication::sendEvent(w, &release);
    }
    // Types a text one key at a time. The key code is derived from the character: '7' becomes
    // Key_0 + 7 and 'b' becomes Key_A + 1. Characters not covered get the space key's code but
    // still carry their own text.
    static void escribe(QWidget* w, const QString& texto) {
        for (QChar c : texto) {
            const Qt::Key key = c == u','      ? Qt::Key_Comma
                                : c.isDigit()  ? Qt::Key(Qt::Key_0 + c.digitValue())
                                : c.isLetter() ? Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'))
                                : c == u'.'    ? Qt::Key_Period
                                : c == u'-'    ? Qt::Key_Minus
                                               : Qt::Key_Space;
            pulsa(w, key, QString(c));
        }
    }
    // Moves the focus and confirms that it arrived, so it suits only fields that can take it.
    static void enfoca(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
    }

    QWidget pantalla;
    QLineEdit* importe = nullptr;
    QLineEdit* horas = nullptr;
    QLineEdit* nombre = nullptr;
    QLineEdit* otro = nullptr;
};

TEST_F(PantallaNumeros, CamposDeLaPantallaEnCualquierContenedor) {
    // Three decimals go in and two come out: the display form cuts 891 to 89, and removing the
    // format later gives 1234567,89, not the original text.
    importe->setText("1234567,891");
    horas->setText("1000");
    nombre->setText("1234");
    otro->setText("1234");
    Formatea_Campos_Numero(&pantalla);
    EXPECT_EQ(importe->text(), "1.234.567,89");
    EXPECT_EQ(horas->text(), "1.000");
    EXPECT_EQ(nombre->text(), "1234");
    EXPECT_EQ(otro->text(), "1234");

    // Given a dot on purpose, to show that removing the format leaves other fields' dots alone.
    otro->setText("1.234");
    Quita_Formato_Campos_Numero(&pantalla);
    EXPECT_EQ(importe->text(), "1234567,89");
    EXPECT_EQ(horas->text(), "1000");
    EXPECT_EQ(otro->text(), "1.234");
}

TEST_F(PantallaNumeros, PantallaSinCamposNoCambia) {
    QWidget vacia;
    auto* caja = new QCheckBox(&vacia);
    caja->setText("1234");
    Formatea_Campos_Numero(&vacia);
    Quita_Formato_Campos_Numero(&vacia);
    // A null screen is accepted and does nothing.
    Formatea_Campos_Numero(nullptr);
    EXPECT_EQ(caja->text(), "1234");
}

TEST_F(PantallaNumeros, FocoQuitaYDevuelveElFormato) {
    // The second argument allows a decimal comma; left out, the field takes whole numbers.
    clsCampoNumero::Instala(importe, true);
    clsCampoNumero::Instala(horas);
    importe->setText("1.234.567,5");
    enfoca(importe);
    EXPECT_EQ(importe->text(), "1234567,5");
    enfoca(otro);
    EXPECT_EQ(importe->text(), "1.234.567,5");

    // a value typed in edit form comes out in display form
    enfoca(horas);
    // Leaving the field drops the leading zeros as well as grouping, so 0012345 becomes 12.345.
    escribe(horas, "0012345");
    enfoca(otro);
    EXPECT_EQ(horas->text(), "12.345");
}

// However the focus comes back to an editable number field (a check message
// sending it back, the window activated again after the box closed), the
// user meets the edit form: typing at the limit works and leaving it groups once.
TEST_F(PantallaNumeros, CualquierVueltaDelFocoDaLaFormaDeEdicion) {
    const Qt::FocusReason razones[] = {Qt::TabFocusReason,   Qt::MouseFocusReason,
                                       Qt::OtherFocusReason, Qt::ActiveWindowFocusReason,
                                       Qt::PopupFocusReason, Qt::ShortcutFocusReason};
    // The limit of 8 is chosen to be tight: 10000,01 has exactly 8 characters, while the display
    // form 10.000,01 has 9. If the dots stayed in, deleting one character would still leave the
    // field full and the 9 could not be typed.
    clsCampoNumero::Instala(importe, true, 8);
    for (Qt::FocusReason razon : razones) {
        enfoca(otro);
        importe->setText("10.000,01");
        // This event reaches the field without the focus having moved, so the edit form must come
        // from the event itself. The real focus change follows.
        QFocusEvent entra(QEvent::FocusIn, razon);
        QCoreApplication::sendEvent(importe, &entra);
        EXPECT_EQ(importe->text(), "10000,01") << int(razon);
        importe->setFocus(razon);
        importe->end(false);
        importe->backspace();
        escribe(importe, "9");
        EXPECT_EQ(importe->text(), "10000,09") << int(razon) << ": typing at the limit";
        enfoca(otro);
        EXPECT_EQ(importe->text(), "10.000,09") << int(razon);
    }
}

// A field the user cannot edit keeps its dots. A read-only one can still take the focus, so both
// entering and leaving are checked.
TEST_F(PantallaNumeros, CampoBloqueadoODesactivadoGuardaSuForma) {
    clsCampoNumero::Instala(importe);
    clsCampoNumero::Instala(horas);
    importe->setText("1.234");
    importe->setReadOnly(true);
    enfoca(importe);
    EXPECT_EQ(importe->text(), "1.234");
    enfoca(otro);
    EXPECT_EQ(importe->text(), "1.234");

    horas->setText("1.000");
    horas->setEnabled(false);
    // The focus is requested directly because a disabled field refuses it, and enfoca would report
    // that as a failure.
    horas->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(horas->text(), "1.000");
}

TEST_F(PantallaNumeros, TeclasDeUnCampoDecimal) {
    clsCampoNumero::Instala(importe, true);
    enfoca(importe);
    // Of these keys, the letter, the dot, the minus and the second comma are refused: 1, 2, the
    // first comma, 5 and 3 remain, giving 12,53.
    escribe(importe, "12a.-,5,3");
    EXPECT_EQ(importe->text(), "12,53");
    // Two backspaces take away the 3 and the 5 but leave the comma, so a decimal can be typed
    // again.
    pulsa(importe, Qt::Key_Backspace, "\b");
    pulsa(importe, Qt::Key_Backspace, "\b");
    EXPECT_EQ(importe->text(), "12,");
    escribe(importe, "7");
    EXPECT_EQ(importe->text(), "12,7");
}

TEST_F(PantallaNumeros, CampoEnteroNoAceptaComa) {
    clsCampoNumero::Instala(horas);
    enfoca(horas);
    escribe(horas, "1,5");
    EXPECT_EQ(horas->text(), "15");
}

// Without a third argument the limit is nine characters: eleven digits are typed and the last two
// are lost. At the limit, Backspace must still work or a full field could not be corrected, and
// Enter must still move on.
TEST_F(PantallaNumeros, EnElLimiteSoloIntroYRetroceso) {
    clsCampoNumero::Instala(importe, true);
    clsCampoNumero::Instala(horas, false, 3);
    enfoca(importe);
    escribe(importe, "12345678901");
    EXPECT_EQ(importe->text(), "123456789");
    pulsa(importe, Qt::Key_Backspace, "\b");
    escribe(importe, "0");
    EXPECT_EQ(importe->text(), "123456780");

    enfoca(horas);
    escribe(horas, "98765");
    EXPECT_EQ(horas->text(), "987");
    pulsa(horas, Qt::Key_Return, "\r");
    EXPECT_TRUE(otro->hasFocus());
}

TEST_F(PantallaNumeros, IntroPasaAlSiguienteCampo) {
    clsCampoNumero::Instala(importe, true);
    clsCampoNumero::Instala(horas);
    enfoca(importe);
    escribe(importe, "1234,5");
    // The keypad's Enter and the main Return are different keys in Qt, and both must move to the
    // next field. Moving on also groups the number, as any loss of focus does.
    pulsa(importe, Qt::Key_Enter, "\r", Qt::KeypadModifier);
    EXPECT_TRUE(horas->hasFocus());
    EXPECT_EQ(importe->text(), "1.234,5");
    pulsa(horas, Qt::Key_Return, "\r");
    EXPECT_TRUE(otro->hasFocus());
}

TEST_F(PantallaNumeros, TeclasQueNoEscribenSiguenFuncionando) {
    clsCampoNumero::Instala(importe, true);
    enfoca(importe);
    escribe(importe, "1234");
    pulsa(importe, Qt::Key_Home);
    // Delete carries a control character as its text, so a filter that looked at the text alone
    // would refuse it.
    pulsa(importe, Qt::Key_Delete, QString(QChar(0x7f)));
    EXPECT_EQ(importe->text(), "234");
    // The cursor is already at the start, so Left has no effect there and the 5 goes in front of
    // 234.
    pulsa(importe, Qt::Key_Left);
    escribe(importe, "5");
    EXPECT_EQ(importe->text(), "5234");
}

TEST_F(PantallaNumeros, PegarNoSaltaElFiltro) {
    clsCampoNumero::Instala(importe, true);
    enfoca(importe);
    importe->setText("12");
    importe->end(false);
    // Pastes with Ctrl+V, whose key text is a control character. The text reaches the field
    // through the clipboard, not as typed characters.
    const auto pega = [&](const QString& texto) {
        QGuiApplication::clipboard()->setText(texto);
        pulsa(importe, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    };
    pega("abc");
    EXPECT_EQ(importe->text(), "12");
    // A paste is taken whole or not at all: the usable digits of 1.5x are not picked out.
    pega("1.5x");
    EXPECT_EQ(importe->text(), "12");
    pega(",5");
    EXPECT_EQ(importe->text(), "12,5");  // a number that keeps the rules goes in
    pega(",7");
    EXPECT_EQ(importe->text(), "12,5");  // a second comma does not

    // The paste of the context menu, and a number longer than the field.
    importe->clear();
    // The clipboard is filled before the menu is built, because Qt enables the paste entry
    // according to what the clipboard holds then.
    QGuiApplication::clipboard()->setText("12345678901234");
    // The caller owns the menu that Qt creates here, so it is held in a smart pointer.
    std::unique_ptr<QMenu> menu(importe->createStandardContextMenu());
    QAction* pegar = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove('&').startsWith(QLatin1String("Paste"))) pegar = a;
    ASSERT_NE(pegar, nullptr);
    ASSERT_TRUE(pegar->isEnabled());
    // Fourteen digits are refused outright and not cut to the first nine.
    pegar->trigger();
    EXPECT_EQ(importe->text(), "");
    QGuiApplication::clipboard()->setText("123456789");
    pegar->trigger();
    EXPECT_EQ(importe->text(), "123456789");
}

TEST_F(PantallaNumeros, SoltarTextoPasaLasMismasReglas) {
    clsCampoNumero::Instala(horas);  // whole numbers
    horas->setText("1234");
    Formatea_Campos_Numero(&pantalla);  // shown as 1.234, without the focus
    const auto suelta = [&](const QString& texto) {
        QMimeData datos;
        datos.setText(texto);
        // A point near the right edge, past the short text, so the drop lands at its end.
        const QPoint fin(horas->width() - 4, horas->height() / 2);
        QDragEnterEvent entra(fin, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(horas, &entra);
        QDropEvent suelta(QPointF(fin), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(horas, &suelta);
    };
    suelta("7x");
    EXPECT_EQ(horas->text(), "1.234");
    suelta(",5");
    EXPECT_EQ(horas->text(), "1.234");
    // Added to the four digits of 1234 these six make ten, one over the limit.
    suelta("999999");
    EXPECT_EQ(horas->text(), "1.234");  // past the nine-character limit
    horas->clear();
    suelta("42");
    EXPECT_EQ(horas->text(), "42");
}

// A second installation returns the same object and replaces its settings instead of adding
// another filter. The comma is now accepted and counts towards the limit of 4, so 1,234 stops at
// 1,23.
TEST_F(PantallaNumeros, InstalarDosVecesCambiaLaConfiguracion) {
    auto* primero = clsCampoNumero::Instala(horas);
    auto* segundo = clsCampoNumero::Instala(horas, true, 4);
    EXPECT_EQ(primero, segundo);
    enfoca(horas);
    escribe(horas, "1,234");
    EXPECT_EQ(horas->text(), "1,23");
}

}  // namespace
