#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Rotulos.h"
#include "app/shell/Pantalla.h"
#include "platform/ui/BarraNX2.h"

namespace {
QColor fondo(QWidget* w) { return w->palette().color(QPalette::Base); }

// The ways a user brings text into a box.
void pega(QWidget* w, const QString& texto) {
    QApplication::clipboard()->setText(texto);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->paste();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->paste();
}
void suelta(QWidget* w, const QString& texto) {
    QMimeData datos;
    datos.setText(texto);
    QWidget* destino = w;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) destino = t->viewport();
    const QPoint punto = destino->rect().center();
    QDragEnterEvent entra(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &entra);
    QDragMoveEvent mueve(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &mueve);
    QDropEvent suelta(punto, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(destino, &suelta);
}
void teclea(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &tecla);
    }
}
const struct {
    const char* como;
    void (*mete)(QWidget*, const QString&);
} kManeras[] = {{"typed", teclea}, {"pasted", pega}, {"dropped", suelta}};

void pulsa(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}
}  // namespace

class CamposPantalla : public ::testing::Test {
  protected:
    void SetUp() override {
        for (auto** e : {&primero, &segundo, &bloqueado, &numero}) *e = new QLineEdit(&pantalla);
        bloqueado->setReadOnly(true);
        numero->setObjectName("txtNumero");
        QWidget::setTabOrder(primero, bloqueado);
        QWidget::setTabOrder(bloqueado, segundo);
        QWidget::setTabOrder(segundo, numero);
        pantalla.show();
        QApplication::setActiveWindow(&pantalla);
    }
    Pantalla pantalla;
    QLineEdit *primero, *segundo, *bloqueado, *numero;
};

TEST_F(CamposPantalla, FocusedFieldIsLightYellowAndEnterMovesOn) {
    primero->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fondo(primero), QColor(255, 255, 192));
    pulsa(primero, Qt::Key_Return);
    EXPECT_TRUE(bloqueado->hasFocus()) << "a locked box still takes its turn";
    EXPECT_EQ(fondo(primero), QColor(Qt::white));
    EXPECT_NE(fondo(bloqueado), QColor(255, 255, 192)) << "only an editable field turns yellow";
    segundo->setFocus(Qt::TabFocusReason);
    pulsa(segundo, Qt::Key_Enter);
    EXPECT_TRUE(numero->hasFocus());
    EXPECT_EQ(fondo(numero), QColor(255, 255, 192));
    pulsa(numero, Qt::Key_Return);
    EXPECT_TRUE(numero->hasFocus()) << "number fields move on through their own key filter";
}

// A locked box keeps its own background when the focus comes and goes.
TEST_F(CamposPantalla, ALockedBoxKeepsItsBackgroundWhenTheFocusLeavesIt) {
    const QColor gris(224, 224, 224);
    Pinta_Fondo_Campo(bloqueado, gris);
    bloqueado->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fondo(bloqueado), gris);
    segundo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fondo(bloqueado), gris);
    EXPECT_EQ(fondo(segundo), QColor(255, 255, 192));
    primero->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fondo(segundo), QColor(Qt::white)) << "an editable field goes back to white";
}

// A leave handler that waits for the field's own formatting, as the screens' do.
class Sigue : public QObject {
  public:
    Sigue(QLineEdit* campo, QStringList* diario) : QObject(campo->parentWidget()) {
        campo->installEventFilter(this);
        campo_ = campo;
        diario_ = diario;
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (Deja_El_Campo(e))
            Tras_Dejar_Campo(parent(), [this] { diario_->append("sale " + campo_->text()); });
        return false;
    }

  private:
    QLineEdit* campo_;
    QStringList* diario_;
};

// A leave handler that refuses the value: the field takes the focus back.
class Rechaza : public QObject {
  public:
    explicit Rechaza(QLineEdit* campo) : QObject(campo->parentWidget()), campo_(campo) {
        campo->installEventFilter(this);
    }
    bool activo = true;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (activo && Deja_El_Campo(e))
            Tras_Dejar_Campo(parent(), [this] { campo_->setFocus(Qt::OtherFocusReason); });
        return false;
    }

  private:
    QLineEdit* campo_;
};

TEST_F(CamposPantalla, APressedButtonTakesTheFocusAndTheLeaveHandlerRunsBeforeTheClick) {
    QStringList diario;
    new Sigue(primero, &diario);
    // Tool buttons never take the focus by a click of their own.
    auto* boton = new QToolButton(&pantalla);
    auto* casilla = new QCheckBox(&pantalla);
    QObject::connect(boton, &QToolButton::clicked, [&] { diario.append("clic"); });
    QObject::connect(casilla, &QCheckBox::clicked, [&] { diario.append("casilla"); });
    boton->show();
    casilla->show();
    pantalla.hide();
    pantalla.show();  // the buttons built after the first show are prepared too
    QApplication::setActiveWindow(&pantalla);

    QTest::mouseClick(primero, Qt::LeftButton);
    ASSERT_TRUE(primero->hasFocus());
    QTest::keyClicks(primero, "12");
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_TRUE(boton->hasFocus());
    EXPECT_EQ(diario, QStringList({"sale 12", "clic"}));

    // A field that refuses to be left keeps the focus, and the click does not happen.
    diario.clear();
    new Rechaza(segundo);
    QTest::mouseClick(segundo, Qt::LeftButton);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_TRUE(segundo->hasFocus());
    EXPECT_TRUE(diario.isEmpty()) << diario.join(", ").toStdString();

    // A check box is no command button: it keeps its own focus rule.
    primero->setFocus(Qt::MouseFocusReason);
    casilla->setFocusPolicy(Qt::NoFocus);
    QTest::mouseClick(casilla, Qt::LeftButton);
    EXPECT_TRUE(primero->hasFocus());
}

// However the button is activated, the leave handler has run first, with
// nothing processed between the press and the release; a refused value
// swallows the activation. A button built after the screen showed is covered.
TEST_F(CamposPantalla, EveryActivationOfAButtonWaitsForTheWholeLeaveHandler) {
    QStringList diario;
    new Sigue(primero, &diario);
    auto* rechaza = new Rechaza(segundo);
    auto* boton = new QPushButton(QStringLiteral("&Grabar"), &pantalla);
    boton->show();
    QObject::connect(boton, &QPushButton::clicked, [&] { diario.append("clic"); });
    const struct {
        const char* nombre;
        std::function<void()> activa;
    } maneras[] = {
        {"press and release",
         [&] {
             QTest::mousePress(boton, Qt::LeftButton);
             QTest::mouseRelease(boton, Qt::LeftButton);
         }},
        {"shortcut",
         [&] {
             QTest::keyClick(pantalla.focusWidget(), Qt::Key_G, Qt::AltModifier);
             QTest::qWait(150);  // the shortcut's click is animated
         }},
    };
    for (const auto& m : maneras) {
        rechaza->activo = false;
        primero->setFocus(Qt::MouseFocusReason);
        rechaza->activo = true;
        diario.clear();
        primero->setText(QStringLiteral("45"));
        m.activa();
        EXPECT_EQ(diario, QStringList({"sale 45", "clic"})) << m.nombre;

        diario.clear();
        segundo->setFocus(Qt::MouseFocusReason);
        m.activa();
        EXPECT_TRUE(segundo->hasFocus()) << m.nombre;
        EXPECT_TRUE(diario.isEmpty()) << m.nombre << ": " << diario.join(", ").toStdString();
    }
    // Space on a button that already has the focus completes what is pending.
    rechaza->activo = false;
    primero->setFocus(Qt::MouseFocusReason);
    diario.clear();
    boton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(boton, Qt::Key_Space);
    EXPECT_EQ(diario, QStringList({"sale 45", "clic"}));
}

// Typing, pasting or dropping a control character into a text box is
// refused, as the number fields refuse what they cannot hold; a multi-line
// box keeps its line breaks.
TEST_F(CamposPantalla, TextBoxesRefuseControlCharactersHoweverTheyCome) {
    auto* notas = new QPlainTextEdit(&pantalla);
    notas->show();
    pantalla.hide();
    pantalla.show();
    QApplication::setActiveWindow(&pantalla);
    const QString malo = QString::fromUtf8("Prove") + QChar(0x01) + "edor";
    for (const auto& m : kManeras) {
        SCOPED_TRACE(m.como);
        primero->clear();
        primero->setFocus(Qt::MouseFocusReason);
        m.mete(primero, malo);
        EXPECT_FALSE(primero->text().contains(QChar(0x01)));
        m.mete(primero, "Bien");
        EXPECT_TRUE(primero->text().endsWith("Bien")) << primero->text().toStdString();

        notas->clear();
        notas->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(pantalla.focusWidget(), notas);
        m.mete(notas, malo + "\r\nsigue\tfin");
        const QString texto = notas->toPlainText();
        EXPECT_FALSE(texto.contains(QChar(0x01))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(u'\t')) << texto.toStdString();
        if (std::string(m.como) != "typed") {
            EXPECT_EQ(texto, "Proveedor\nsiguefin");
        }
    }
    // What the screen loads keeps its characters: only the user's are refused.
    primero->setFocus(Qt::MouseFocusReason);
    notas->setPlainText(QStringLiteral("a\tb"));
    EXPECT_EQ(notas->toPlainText(), "a\tb");
    EXPECT_TRUE(Texto_Sin_Controles("a\r\nb", true));
    EXPECT_FALSE(Texto_Sin_Controles("a\r\nb", false));
    EXPECT_FALSE(Texto_Sin_Controles(QString("a") + QChar(0x7f), true));
    EXPECT_TRUE(Texto_Sin_Controles(QString::fromUtf8("Ñandú €"), false));
}

// A text of several lines pasted or dropped into a one-line box comes in on
// one line, each line break a blank; the box's length and the rule on
// control characters still hold, and the cursor stays just after what came in.
TEST_F(CamposPantalla, LineBreaksComeIntoAOneLineBoxAsBlanks) {
    const struct {
        const char* texto;
        int largo;  // the box's limit; 0 none
        const char* queda;
        const char* habia = "";  // the box's text before, the cursor at `en`
        int en = 0;
        int cursor = -1;  // where the cursor ends; -1 at the end
    } casos[] = {
        {"Centro\r\nNorte", 0, "Centro Norte"},
        {"Uno\nDos\rTres\r\n", 0, "Uno Dos Tres "},
        {"Kale Nagusia\r\n2", 20, "Kale Nagusia 2"},
        {"Calle Mayor\r\n12345", 14, "Calle Mayor 1"},
        {"Mal\r\nfin\tde", 0, ""},
        {"x\r\ny", 0, "ax yb", "ab", 1, 4},
    };
    for (const auto& m : kManeras) {
        if (m.mete == teclea) continue;  // Enter moves on; a typed line break never comes in
        for (const auto& c : casos) {
            // A drop lands where the pointer is, not at the cursor.
            if (m.mete == suelta && *c.habia) continue;
            SCOPED_TRACE(std::string(m.como) + " " + c.texto);
            primero->clear();
            primero->setMaxLength(c.largo > 0 ? c.largo : 32767);
            primero->setText(QString::fromLatin1(c.habia));
            primero->setCursorPosition(c.en);
            primero->setFocus(Qt::MouseFocusReason);
            m.mete(primero, QString::fromLatin1(c.texto));
            EXPECT_EQ(primero->text(), QString::fromLatin1(c.queda));
            EXPECT_EQ(primero->cursorPosition(), c.cursor < 0 ? primero->text().size() : c.cursor);
        }
    }
    // What the screen puts there itself is left as it is.
    segundo->setText(QStringLiteral("a\nb"));
    EXPECT_EQ(segundo->text(), "a\nb");
}

// A multi-line box never holds more than its column stores, a line break
// counting the two characters (CR LF) it is written as, however the text
// comes: typed, pasted into an empty box or over the whole text, dropped.
TEST_F(CamposPantalla, AMultiLineBoxHoldsNoMoreThanItsColumnStores) {
    auto* notas = new QPlainTextEdit(&pantalla);
    notas->show();
    pantalla.hide();
    pantalla.show();
    QApplication::setActiveWindow(&pantalla);
    QStringList avisos;
    static QStringList* destino = nullptr;
    destino = &avisos;
    const QtMessageHandler previo = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& texto) { *destino << texto; });
    const auto guardado = [&] { return notas->toPlainText().replace("\n", "\r\n"); };
    const QString largo = QString(30, u'x');
    const struct {
        const char* caso;
        int limite;
        std::function<void()> mete;
        QString queda;
    } casos[] = {
        {"pasted into an empty box", 20, [&] { pega(notas, largo); }, QString(20, u'x')},
        {"pasted over the whole text", 20,
         [&] {
             notas->setPlainText("antes\ndos");
             notas->selectAll();
             pega(notas, largo);
         },
         QString(20, u'x')},
        {"a line break typed", 20,
         [&] {
             teclea(notas, "a");
             QTest::keyClick(notas, Qt::Key_Return);
             teclea(notas, QString(18, u'b'));
         },
         "a\n" + QString(17, u'b')},
        {"two line breaks pasted", 50,
         [&] { pega(notas, QString(24, u'c') + "\r\n" + QString(24, u'd') + "\r\n"); },
         QString(24, u'c') + "\n" + QString(24, u'd')},
        {"line breaks pasted past the end", 10, [&] { pega(notas, "uno\r\ndos\r\ntres"); },
         "uno\ndos\n"},
        {"dropped", 20, [&] { suelta(notas, largo); }, QString(20, u'x')},
        {"typed on a full box", 5,
         [&] {
             teclea(notas, "12345");
             QTest::keyClick(notas, Qt::Key_Return);
             teclea(notas, "6");
         },
         "12345"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Limita_Memo(notas, c.limite);
        notas->clear();
        notas->setFocus(Qt::MouseFocusReason);
        avisos.clear();
        c.mete();
        EXPECT_LE(guardado().size(), c.limite);
        EXPECT_EQ(notas->toPlainText(), c.queda);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join("\n").toStdString();
    }
    qInstallMessageHandler(previo);
}

// A multi-line box one line high shows the start of its text after a paste,
// a cut or a load, never the end or an empty line past it; a taller box
// follows the cursor as ever.
TEST_F(CamposPantalla, AOneLineBoxShowsTheStartOfItsTextAfterAPasteACutOrALoad) {
    const auto caja = [this](int alto) {
        auto* m = new QPlainTextEdit(&pantalla);
        m->setGeometry(10, 10, 665, alto);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Limita_Memo(m, 100);
        return m;
    };
    QPlainTextEdit* linea = caja(23);
    QPlainTextEdit* alta = caja(60);
    pantalla.hide();
    pantalla.show();
    QApplication::setActiveWindow(&pantalla);
    const QString direccion = QStringLiteral("Kale Nagusia 2\r\n");
    const struct {
        const char* caso;
        std::function<void(QPlainTextEdit*)> hace;
        bool altaSigue;  // the taller box shows the cursor's line, off its start
    } casos[] = {
        {"two lines pasted", [&](QPlainTextEdit* m) { pega(m, direccion + "Dos"); }, false},
        {"a paste cut to its limit", [&](QPlainTextEdit* m) { pega(m, direccion.repeated(9)); },
         true},
        {"the last line cut",
         [](QPlainTextEdit* m) {
             m->setPlainText("Calle uno\nDos\nTres\nCuatro");
             QTextCursor c = m->textCursor();
             c.movePosition(QTextCursor::End);
             c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
             m->setTextCursor(c);
             m->cut();
         },
         false},
        {"a text loaded",
         [&](QPlainTextEdit* m) {
             // Over a text pasted and shown, as a copy from another record.
             pega(m, direccion.repeated(3));
             QCoreApplication::processEvents();
             m->grab();
             m->setPlainText("Calle uno\r\nDos");
         },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (QPlainTextEdit* m : {linea, alta}) {
            m->clear();
            QCoreApplication::processEvents();
            m->setFocus(Qt::MouseFocusReason);
            c.hace(m);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(linea->verticalScrollBar()->value(), 0);
        EXPECT_FALSE(linea->toPlainText().isEmpty());
        if (c.altaSigue) {
            EXPECT_GT(alta->verticalScrollBar()->value(), 0) << "a taller box follows the cursor";
        }
    }
}

TEST(DejaElCampo, HandedOnWorkRunsOnceQueuedOrCompleted) {
    QWidget contexto;
    int veces = 0;
    Tras_Dejar_Campo(&contexto, [&] {
        ++veces;
        Tras_Dejar_Campo(&contexto, [&] { veces += 10; });  // a refocus after a message
    });
    Completa_Dejar_Campo();
    EXPECT_EQ(veces, 11);
    QCoreApplication::processEvents();
    EXPECT_EQ(veces, 11) << "the queued calls find their work done";
    Tras_Dejar_Campo(&contexto, [&] { ++veces; });
    QCoreApplication::processEvents();
    EXPECT_EQ(veces, 12);
    {
        QWidget ido;
        Tras_Dejar_Campo(&ido, [&] { ++veces; });
    }
    Completa_Dejar_Campo();
    EXPECT_EQ(veces, 12) << "work for a destroyed context is dropped";
}

TEST(DejaElCampo, OnlyAFocusOutThatMovesToAnotherField) {
    const struct {
        QEvent::Type tipo;
        Qt::FocusReason razon;
        bool deja;
    } casos[] = {
        {QEvent::FocusOut, Qt::MouseFocusReason, true},
        {QEvent::FocusOut, Qt::TabFocusReason, true},
        {QEvent::FocusOut, Qt::OtherFocusReason, true},
        {QEvent::FocusOut, Qt::ActiveWindowFocusReason, false},  // a message box
        {QEvent::FocusOut, Qt::PopupFocusReason, false},
        {QEvent::FocusIn, Qt::TabFocusReason, false},
    };
    for (const auto& c : casos) {
        QFocusEvent e(c.tipo, c.razon);
        EXPECT_EQ(Deja_El_Campo(&e), c.deja) << int(c.razon);
    }
}

TEST(BarrasTitulo, FontSizeByTextLengthAndStackedAtTheTop) {
    struct Case {
        int length, points;
    } cases[] = {{75, 8}, {74, 10}, {50, 10}, {49, 12}, {0, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(kestro::ui::BarraNX2::tamanoFuentePara(QString(c.length, 'x')), c.points)
            << c.length;

    Pantalla pantalla;
    Pon_Barras_Titulo(&pantalla, {"Proyectos de Formación-Empleo", "12 - Curso", QString(80, 'p')});
    const auto barras = pantalla.findChildren<kestro::ui::BarraNX2*>("BarraNX2");
    ASSERT_EQ(barras.size(), 3);
    int arriba = 0;
    for (int i = 0; i < 3; ++i) {
        kestro::ui::BarraNX2* barra = nullptr;
        for (auto* b : barras)
            if (b->property("Index").toInt() == i) barra = b;
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(barra->geometry().top(), arriba);
        EXPECT_EQ(barra->width(), Pantalla::kAncho);
        arriba += barra->height();
    }
    Pon_Barras_Titulo(&pantalla, {"Otro", "Otra"});
    EXPECT_EQ(pantalla.findChildren<kestro::ui::BarraNX2*>("BarraNX2").size(), 3) << "reused";
}

TEST(CamposPantallaColores, EveryKindOfInputTurnsYellowAndADisabledOneLooksDisabled) {
    const QColor amarillo(255, 255, 192);
    Pantalla pantalla;
    auto* lista = new QComboBox(&pantalla);  // not editable: drawn as a button
    lista->addItems({"uno", "dos"});
    auto* memo = new QPlainTextEdit(&pantalla);
    auto* caja = new QLineEdit(&pantalla);
    pantalla.show();
    QApplication::setActiveWindow(&pantalla);
    // The first field has the focus before the screen prepares its fields.
    caja->setFocus(Qt::OtherFocusReason);
    Prepara_Campos(&pantalla);
    EXPECT_EQ(fondo(caja), amarillo) << "the field focused at load";

    lista->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lista->palette().color(QPalette::Button), amarillo);
    EXPECT_EQ(fondo(caja), QColor(Qt::white));
    memo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(memo->viewport()->palette().color(QPalette::Base), amarillo);
    EXPECT_NE(lista->palette().color(QPalette::Button), amarillo);

    // Once disabled, a box that had the focus shows the platform's disabled colours.
    caja->setFocus(Qt::TabFocusReason);
    memo->setFocus(Qt::TabFocusReason);
    caja->setEnabled(false);
    EXPECT_EQ(caja->palette().color(QPalette::Disabled, QPalette::Base),
              QApplication::palette(caja).color(QPalette::Disabled, QPalette::Base));
}

TEST(Rotulos, ACaptionWidensIntoFreeRoomOrWrapsAndOneThatFitsStays) {
    QWidget pantalla;
    pantalla.resize(400, 200);
    const QFontMetrics fm(pantalla.font());
    const QString largo = "Importe imputado de los profesores";
    auto* cabe = new QLabel("Sí", &pantalla);
    cabe->setGeometry(10, 10, 60, 20);
    auto* ensancha = new QLabel(largo, &pantalla);
    ensancha->setGeometry(10, 40, 40, 20);
    auto* vecino = new QLineEdit(&pantalla);  // free room up to here
    vecino->setGeometry(300, 40, 80, 20);
    auto* envuelve = new QLabel(largo, &pantalla);
    envuelve->setGeometry(10, 100, 40, 20);
    auto* derecha = new QLineEdit(&pantalla);
    derecha->setGeometry(10 + fm.horizontalAdvance("profesores") + 10, 100, 80, 20);
    pantalla.show();

    Ajusta_Rotulos(&pantalla);
    EXPECT_EQ(cabe->geometry(), QRect(10, 10, 60, 20));
    EXPECT_GE(ensancha->width(), fm.horizontalAdvance(largo));
    EXPECT_LT(ensancha->geometry().right(), vecino->x());
    // No room to the right: it wraps, taller into the free room below.
    EXPECT_TRUE(envuelve->wordWrap());
    EXPECT_LT(envuelve->geometry().right(), derecha->x());
    EXPECT_GE(
        envuelve->height(),
        fm.boundingRect(QRect(0, 0, envuelve->width(), 1000), Qt::TextWordWrap, largo).height());
}

// A caption a few pixels short of its room, with the right taken, keeps its
// left edge on one line in a slightly smaller font; given a text that fits
// (the other language), it is drawn in its own font again.
TEST(Rotulos, ACaptionAFewPixelsShortIsDrawnALittleSmallerAndGetsItsFontBack) {
    QWidget pantalla;
    pantalla.resize(400, 200);
    const QFont letra = pantalla.font();
    const QString texto = "Harremanetarako pertsonaren NAN/Izena";
    const int ancho = QFontMetrics(letra).horizontalAdvance(texto) * 98 / 100;
    auto* rotulo = new QLabel(texto, &pantalla);
    rotulo->setGeometry(10, 40, ancho, 20);
    auto* caja = new QLineEdit(&pantalla);
    caja->setGeometry(rotulo->geometry().right() + 3, 40, 80, 20);
    pantalla.show();

    Ajusta_Rotulos(&pantalla);
    EXPECT_EQ(rotulo->x(), 10);
    EXPECT_FALSE(rotulo->wordWrap());
    EXPECT_LT(rotulo->font().pointSizeF(), letra.pointSizeF());
    EXPECT_GE(rotulo->font().pointSizeF(), letra.pointSizeF() * 0.95 - 1e-6);
    EXPECT_LE(QFontMetrics(rotulo->font()).horizontalAdvance(texto), rotulo->width());
    EXPECT_LT(rotulo->geometry().right(), caja->x());

    rotulo->setText("NAN/Izena");
    Ajusta_Rotulos(&pantalla);
    EXPECT_EQ(rotulo->font(), letra);
}

// A page raised later, a sub-frame and a button a choice shows: each is
// fitted once it shows, among the controls that show with it.
TEST(Rotulos, WhatShowsAfterAChoiceIsFittedOnceItShows) {
    QWidget pantalla;
    pantalla.resize(500, 300);
    const QFontMetrics fm(pantalla.font());
    const QString entrada = "02 - Urtebete baino gutxiago";
    auto* pagina = new QGroupBox(&pantalla);
    pagina->setGeometry(0, 0, 500, 200);
    pagina->hide();
    auto* lista = new QComboBox(pagina);
    lista->addItems({QString(), entrada});
    lista->setGeometry(10, 20, 60, 21);
    auto* vecino = new QLineEdit(pagina);  // shows with the list: free room up to here
    vecino->setGeometry(400, 20, 80, 21);
    auto* submarco = new QGroupBox(pagina);
    submarco->setGeometry(10, 60, 480, 100);
    submarco->hide();
    const QString largo = "Lanbide esperientzia";
    auto* rotulo = new QLabel(largo, submarco);
    rotulo->setGeometry(10, 20, 30, 18);
    auto* boton = new QPushButton("Hurrengoa >>", &pantalla);
    boton->setGeometry(300, 220, 40, 30);
    boton->hide();
    pantalla.show();
    Ajusta_Rotulos(&pantalla);

    pagina->show();
    QCoreApplication::processEvents();
    QStyleOptionComboBox opcion;
    opcion.initFrom(lista);
    const QRect campo = lista->style()->subControlRect(QStyle::CC_ComboBox, &opcion,
                                                       QStyle::SC_ComboBoxEditField, lista);
    EXPECT_GE(campo.width(), fm.horizontalAdvance(entrada) + 4);
    EXPECT_LT(lista->geometry().right(), vecino->x());

    submarco->show();
    QCoreApplication::processEvents();
    EXPECT_GE(rotulo->width(), fm.horizontalAdvance(largo));

    boton->show();
    QCoreApplication::processEvents();
    QStyleOptionButton opcionBoton;
    opcionBoton.initFrom(boton);
    EXPECT_GE(
        boton->style()->subElementRect(QStyle::SE_PushButtonContents, &opcionBoton, boton).width(),
        fm.horizontalAdvance(boton->text()));
}
