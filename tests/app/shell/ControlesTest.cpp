// The screen toolkit: the builders every data screen makes its controls with,
// the table of fields, the lookup of an array's element and the re-entry
// flag of the screen base.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <map>

#include "app/shell/Controles.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Pantalla.h"
#include "app/shell/Strings.h"

using controles::Campo;
using controles::Constructor;

namespace {

// A screen that writes down what its filter hears: the control and the text
// of a line edit as it leaves.
class Oyente : public QWidget {
  public:
    // One entry per field left, written as name(index), followed by the text if the field is a
    // line edit.
    QStringList oido;

  protected:
    // Records the text as it is when the event reaches this filter, which lets a test see whether
    // formatting came first. Returning false lets the event go on to the field.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            auto* w = static_cast<QWidget*>(watched);
            auto* e = qobject_cast<QLineEdit*>(w);
            oido << w->objectName() + "(" + w->property("Index").toString() + ")" +
                        (e ? " " + e->text() : QString());
        }
        return false;
    }
};

// Delivers the event straight to the field and its filters before returning, so no window has to
// be shown or have the focus.
void Sale(QWidget* campo) {
    QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(campo, &sale);
}

// A control without an Index property gives empty parentheses, as in "txtNIF()".
QString Nombre(const QWidget* w) {
    return w->objectName() + "(" + w->property("Index").toString() + ")";
}

TEST(Constructor, FieldsTakeTheTabWalkInTheOrderTheyAreBuiltAndLabelsAndButtonsStayOut) {
    Oyente pantalla;
    Constructor c(&pantalla, {.primero = 5});
    QGroupBox* marco = c.Marco(&pantalla, 1, QRect(0, 0, 700, 400));
    // A braced list is evaluated from left to right, so the fields are built in the order written
    // and should take tab numbers 5 to 12. Locked and hidden fields take a number too.
    const std::vector<QWidget*> campos = {
        c.Dato(marco, 3, QRect(10, 10, 60, 20), 8),
        c.Numero(marco, 0, QRect(80, 10, 60, 20), true, 9),
        c.Memo(marco, 1, QRect(10, 40, 200, 40), 100),
        c.Combo(marco, 2, QRect(220, 40, 100, 20)),
        c.Casilla(marco, 0, QRect(330, 40, 20, 20)),
        c.Dato_Bloqueado(marco, 4, QRect(360, 40, 100, 20)),
        c.Oculto(marco, "txtNIF"),
        c.Casilla_Oculta(marco, "chkOK"),
    };
    const QLabel* rotulo = c.Etiqueta(marco, 7, QRect(10, 100, 80, 20), "Nombre");
    const QPushButton* boton = c.Boton(marco, 2, QRect(10, 300, 100, 40));
    // Plain, multi-line and locked text fields share the name txtDato and must differ by index,
    // while numbers have their own name and may use index 0 again.
    const char* const nombres[] = {"txtDato(3)", "txtNumero(0)", "txtDato(1)", "cmboDato(2)",
                                   "chkDato(0)", "txtDato(4)",   "txtNIF()",   "chkOK()"};
    for (size_t i = 0; i < campos.size(); ++i) {
        SCOPED_TRACE(nombres[i]);
        EXPECT_EQ(Nombre(campos[i]), nombres[i]);
        EXPECT_EQ(campos[i]->property("TabIndex").toInt(), int(5 + i));
        EXPECT_EQ(campos[i]->parentWidget(), marco);
    }
    EXPECT_TRUE(campos[6]->isHidden());
    EXPECT_TRUE(campos[7]->isHidden());
    EXPECT_EQ(Nombre(rotulo), "Etiqueta(7)");
    EXPECT_EQ(rotulo->text(), "Nombre");
    EXPECT_EQ(Nombre(boton), "Boton(2)");
    // The casts give the list a single element type, which the range loop needs to deduce it.
    for (const QWidget* w :
         {static_cast<const QWidget*>(rotulo), static_cast<const QWidget*>(boton),
          static_cast<const QWidget*>(marco)})
        EXPECT_FALSE(w->property("TabIndex").isValid()) << Nombre(w).toStdString();
    EXPECT_TRUE(marco->autoFillBackground()) << "a page hides the pages under it";
    auto* memo = static_cast<QPlainTextEdit*>(campos[2]);
    EXPECT_TRUE(memo->tabChangesFocus());
    // QPlainTextEdit has no length limit of its own, so the builder leaves the limit in a
    // property.
    EXPECT_EQ(memo->property("MaxLength").toInt(), 100);
    EXPECT_EQ(static_cast<QLineEdit*>(campos[0])->maxLength(), 8);

    // A screen that numbers its fields itself gets none from the builders.
    Constructor sinOrden(&pantalla, {.orden = false});
    EXPECT_FALSE(sinOrden.Dato(marco, 9, QRect(), 0)->property("TabIndex").isValid());
    QComboBox* tarde = new QComboBox(marco);
    // Ordena numbers a control that no builder made. Eight fields from 5 end at 12, so this one
    // gets 13; sinOrden did not use up a number of this count.
    c.Ordena(tarde);
    EXPECT_EQ(tarde->property("TabIndex").toInt(), 13) << "one count for built and ordered alike";
}

// Leaving a number field has to format its text before the screen's filter reads it, or the screen
// would work with the raw text. Locked fields are read-only, take no focus and are not reported
// even when a focus event is forced on them.
TEST(Constructor, TheScreenHearsANumberOnlyOnceItIsFormattedAndNeverALockedField) {
    Oyente pantalla;
    Constructor c(&pantalla, {});
    QLineEdit* numero = c.Numero(&pantalla, 2, QRect(), true, 9);
    QLineEdit* dato = c.Dato(&pantalla, 0, QRect(), 0);
    QLineEdit* calculado = c.Numero_Bloqueado(&pantalla, 3, QRect());
    QLineEdit* leido = c.Dato_Bloqueado(&pantalla, 1, QRect());
    // setText puts in the raw text; the thousands points in the expected entry come from leaving
    // the field.
    numero->setText("1234567,5");
    dato->setText("abc");
    for (QLineEdit* e : {numero, dato, calculado, leido}) Sale(e);
    EXPECT_EQ(pantalla.oido, QStringList({"txtNumero(2) 1.234.567,5", "txtDato(0) abc"}));
    for (QLineEdit* e : {calculado, leido}) {
        SCOPED_TRACE(Nombre(e).toStdString());
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_EQ(e->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(e->palette().color(QPalette::Text), QColor(0, 0, 255));
    }
    EXPECT_EQ(numero->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    // A bare number box is right-aligned and heard, its text left as typed.
    QLineEdit* caja = c.Caja_Numero(&pantalla, 5, QRect());
    caja->setText("1234567,5");
    Sale(caja);
    EXPECT_EQ(pantalla.oido.last(), "txtNumero(5) 1234567,5");
    EXPECT_EQ(caja->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    // A screen that does not watch its fields hears nothing.
    Oyente sorda;
    Constructor sin(&sorda, {.filtro = false});
    Sale(sin.Numero(&sorda, 0, QRect(), false, 4));
    Sale(sin.Dato(&sorda, 0, QRect(), 0));
    EXPECT_TRUE(sorda.oido.isEmpty());
}

// The last two arguments of Numero are whether decimals are allowed and the limit on digits.
TEST(Constructor, ANumberKeepsItsLimitAndItsDecimals) {
    Oyente pantalla;
    Constructor c(&pantalla, {});
    QLineEdit* horas = c.Numero(&pantalla, 0, QRect(), false, 4);
    QLineEdit* importe = c.Numero(&pantalla, 1, QRect(), true, 9);
    // Typed key by key so that the field's key handling takes part; setText would bypass it. With
    // four digits and no decimals, "12345,6" stops at "1234": the 5 exceeds the limit and the
    // comma is refused.
    QTest::keyClicks(horas, "12345,6");
    QTest::keyClicks(importe, "12,5");
    EXPECT_EQ(horas->text(), "1234") << "four digits, no comma";
    EXPECT_EQ(importe->text(), "12,5");
}

TEST(Constructor, AButtonCallsTheScreensHandlerWithItsIndexOrItsOwn) {
    QWidget pantalla;
    std::vector<QString> pulsados;
    // pulsa is the shared handler for buttons built without one of their own, and it receives the
    // button's index.
    Constructor c(&pantalla,
                  {.pulsa = [&](int i) { pulsados.push_back("Boton " + QString::number(i)); }});
    QPushButton* uno = c.Boton(&pantalla, 1, QRect());
    // It has the same index as the button before it, so the index alone could not tell them apart;
    // its own name and handler do.
    QPushButton* iva = c.Boton(&pantalla, 1, QRect(), "BotonIVA",
                               [&](int i) { pulsados.push_back("IVA " + QString::number(i)); });
    QToolButton* dibujo = c.Boton_Dibujo(&pantalla, 4, QRect());
    uno->click();
    iva->click();
    dibujo->click();
    EXPECT_EQ(pulsados, (std::vector<QString>{"Boton 1", "IVA 1", "Boton 4"}));
    EXPECT_EQ(Nombre(iva), "BotonIVA(1)");
    EXPECT_EQ(dibujo->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(dibujo->iconSize(), QSize(24, 24));
}

TEST(Constructor, ANumbersTextAListsEntryAndATickCallTheScreensHandlersWithTheirIndex) {
    QWidget pantalla;
    QStringList oidos;
    // Builds a handler that logs a prefix and the index. The prefix pointer is copied into the
    // handler and points to a literal, so it stays valid after oye returns.
    const auto oye = [&](const char* que) {
        return [&oidos, que](int i) { oidos << QString::fromLatin1(que) + QString::number(i); };
    };
    // cambia is called for number fields, elige for lists and marca for check boxes, each with the
    // control's index.
    Constructor c(&pantalla,
                  {.cambia = oye("cambia "), .elige = oye("elige "), .marca = oye("marca ")});
    QLineEdit* numero = c.Numero(&pantalla, 3, QRect(), true, 9);
    QLineEdit* calculado = c.Numero_Bloqueado(&pantalla, 4, QRect());
    QLineEdit* dato = c.Dato(&pantalla, 5, QRect(), 0);
    QComboBox* lista = c.Combo(&pantalla, 1, QRect());
    QCheckBox* casilla = c.Casilla(&pantalla, 2, QRect());
    QCheckBox* oculta = c.Casilla_Oculta(&pantalla, "chkOK");
    lista->addItems({"A", "B"});
    oidos.clear();  // the first entry added is a change of its own

    QTest::keyClicks(numero, "7");
    // A locked number reports changes made by code as well, so a screen can react to a calculated
    // value.
    calculado->setText("12");
    dato->setText("abc");
    lista->setCurrentIndex(1);
    // Ticking and clearing each count as a mark, hence the two "marca 2" entries.
    casilla->setChecked(true);
    casilla->setChecked(false);
    oculta->setChecked(true);
    EXPECT_EQ(oidos, QStringList({"cambia 3", "cambia 4", "elige 1", "marca 2", "marca 2"}))
        << "a text box and a hidden box are nobody's business";

    // A screen without handlers hears nothing and loses nothing.
    Constructor sorda(&pantalla, {});
    QTest::keyClicks(sorda.Numero(&pantalla, 0, QRect(), true, 9), "5");
    sorda.Casilla(&pantalla, 0, QRect())->setChecked(true);
    // Still the five entries from before: the constructor without handlers added none.
    EXPECT_EQ(oidos.size(), 5);
}

TEST(Constructor, TheFontsOfEachStyle) {
    QWidget pantalla;
    // A size set on the screen lets the test tell an inherited font from one that a builder sets.
    QFont grande = pantalla.font();
    grande.setPointSize(11);
    pantalla.setFont(grande);

    // In this style the frame takes Letra(true) and the controls in it Letra(false), whatever the
    // screen's font. partidos turns on word wrap in captions.
    Constructor datos(&pantalla, {.letra = Constructor::Letra_De::Pantalla, .partidos = true});
    QGroupBox* pagina = datos.Marco(&pantalla, 0, QRect());
    EXPECT_EQ(pagina->font(), controles::Letra(true));
    QLabel* e = datos.Etiqueta(pagina, 0, QRect());
    EXPECT_EQ(e->font(), controles::Letra(false));
    EXPECT_TRUE(e->wordWrap());
    EXPECT_EQ(datos.Numero(pagina, 0, QRect(), true, 9)->font(), controles::Letra(false));
    EXPECT_EQ(datos.Boton(pagina, 0, QRect())->font(), controles::Letra(false));

    // Under a bold frame: captions and boxes plain, numbers and buttons bold.
    Constructor marco(&pantalla, {.letra = Constructor::Letra_De::Marco});
    // In this style the frame keeps the screen's 11 points and adds bold. Child widgets inherit
    // that, so the plain ones need their own font.
    QGroupBox* negrita = marco.Marco(&pantalla, 1, QRect());
    EXPECT_TRUE(negrita->font().bold());
    EXPECT_EQ(negrita->font().pointSize(), 11);
    EXPECT_FALSE(marco.Etiqueta(negrita, 0, QRect())->font().bold());
    EXPECT_FALSE(marco.Dato(negrita, 0, QRect(), 0)->font().bold());
    EXPECT_TRUE(marco.Numero(negrita, 0, QRect(), true, 9)->font().bold());
    EXPECT_TRUE(marco.Boton_Dibujo(negrita, 0, QRect())->font().bold());
    EXPECT_FALSE(marco.Etiqueta(negrita, 1, QRect())->wordWrap());

    // The parent's font, untouched.
    Constructor padre(&pantalla, {});
    EXPECT_EQ(padre.Etiqueta(&pantalla, 0, QRect())->font(), grande);
    EXPECT_EQ(padre.Marco(&pantalla, 2, QRect())->font(), grande);
}

TEST(Constructor, EachRowOfATableMakesItsFieldWithItsCaptionColumnAndLimit) {
    // Captions are looked up by number in the current language, so one must be chosen before the
    // rows are built.
    vgiNumIdioma = 1;
    Oyente pantalla;
    Constructor c(&pantalla, {.primero = 1});
    // A row holds the kind, index, place, limit, column and caption, and optionally a flag that
    // locks the field. The caption has its own index, place and text number; an empty one means no
    // label. A limit of 0 sets none, except that a date still gets its ten characters.
    const Campo filas[] = {
        {Campo::Dato, 0, {70, 20, 60, 22}, 5, "GA81NDOC", {6, {8, 20, 60, 24}, 52}},
        {Campo::Entero, 12, {645, 20, 60, 22}, 4, "GA81HOFA", {46, {532, 20, 110, 24}, 564}},
        {Campo::Numero, 0, {120, 72, 100, 22}, 0, "GA81IMPO", {9, {8, 72, 110, 24}, 266}, true},
        {Campo::Memo, 1, {490, 72, 270, 44}, 100, "GA81IGEV", {36, {370, 72, 118, 24}, 131}},
        {Campo::Lista, 0, {272, 20, 250, 22}, 0, nullptr, {7, {140, 20, 130, 24}, 53}},
        {Campo::Dato, 5, {10, 300, 100, 22}, 0, "GA81PROV", {}},
        {Campo::Fecha, 3, {120, 300, 90, 21}, 0, "BSLAFSE", {3, {8, 330, 110, 24}, 141}},
    };
    // Fields and captions can share one map because their names differ: "txtDato(3)" and
    // "Etiqueta(3)" both exist.
    std::map<QString, QWidget*> hechos;
    std::vector<const Campo*> vistas;
    // The callback runs once per row, in table order, with the finished field and its label, or
    // null when the row has no caption.
    c.Campos(&pantalla, filas, [&](const Campo& f, QWidget* campo, QLabel* rotulo) {
        vistas.push_back(&f);
        hechos[Nombre(campo)] = campo;
        if (rotulo) hechos[Nombre(rotulo)] = rotulo;
        EXPECT_EQ(rotulo == nullptr, f.rotulo.indice < 0);
    });
    ASSERT_EQ(vistas.size(), std::size(filas));
    // Comparing addresses proves that the callback receives the table's own rows and not copies,
    // so a screen may keep pointers to them as long as the table lives.
    for (size_t i = 0; i < vistas.size(); ++i) EXPECT_EQ(vistas[i], &filas[i]);

    // The order runs from 1 to 7 without gaps, since captions take no tab number. A row with a
    // null column leaves an empty Tag.
    const struct {
        const char* control;
        QRect sitio;
        int orden;
        const char* columna;
    } esperados[] = {
        {"txtDato(0)", {70, 20, 60, 22}, 1, "GA81NDOC"},
        {"txtNumero(12)", {645, 20, 60, 22}, 2, "GA81HOFA"},
        {"txtNumero(0)", {120, 72, 100, 22}, 3, "GA81IMPO"},
        {"txtDato(1)", {490, 72, 270, 44}, 4, "GA81IGEV"},
        {"cmboDato(0)", {272, 20, 250, 22}, 5, ""},
        {"txtDato(5)", {10, 300, 100, 22}, 6, "GA81PROV"},
        {"txtDato(3)", {120, 300, 90, 21}, 7, "BSLAFSE"},
    };
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.control);
        QWidget* w = hechos[e.control];
        // Looking up a missing name in the map inserts a null pointer, so this check must come
        // before the widget is used.
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), e.sitio);
        EXPECT_EQ(w->property("TabIndex").toInt(), e.orden);
        EXPECT_EQ(w->property("Tag").toString(), e.columna);
    }
    const std::pair<const char*, int> rotulos[] = {{"Etiqueta(6)", 52},  {"Etiqueta(46)", 564},
                                                   {"Etiqueta(9)", 266}, {"Etiqueta(36)", 131},
                                                   {"Etiqueta(7)", 53},  {"Etiqueta(3)", 141}};
    for (const auto& [nombre, texto] : rotulos) {
        SCOPED_TRACE(nombre);
        auto* e = qobject_cast<QLabel*>(hechos[nombre]);
        ASSERT_TRUE(e);
        // Without this, a text number with no text would pass as two equal empty strings.
        EXPECT_FALSE(Texto(texto).isEmpty());
        EXPECT_EQ(e->text(), Texto(texto));
    }
    EXPECT_EQ(hechos["Etiqueta(6)"]->geometry(), QRect(8, 20, 60, 24));
    EXPECT_EQ(static_cast<QLineEdit*>(hechos["txtDato(0)"])->maxLength(), 5);
    // 32767 is the default maximum of QLineEdit, which shows that a limit of 0 leaves it
    // unchanged.
    EXPECT_EQ(static_cast<QLineEdit*>(hechos["txtDato(5)"])->maxLength(), 32767);
    EXPECT_EQ(hechos["txtDato(1)"]->property("MaxLength").toInt(), 100);
    EXPECT_TRUE(static_cast<QLineEdit*>(hechos["txtNumero(0)"])->isReadOnly());
    EXPECT_FALSE(static_cast<QLineEdit*>(hechos["txtNumero(12)"])->isReadOnly());
    // A date: ten characters, centred.
    auto* fecha = static_cast<QLineEdit*>(hechos["txtDato(3)"]);
    EXPECT_EQ(fecha->maxLength(), 10);
    EXPECT_EQ(fecha->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The kinds' number handlers: the whole number takes four digits, the amount decimals.
    auto* horas = static_cast<QLineEdit*>(hechos["txtNumero(12)"]);
    QTest::keyClicks(horas, "12345,6");
    EXPECT_EQ(horas->text(), "1234");
    vgiNumIdioma = 0;
}

// Busca accepts maps keyed by index or by name. An absent key gives null, and the maps here are
// const, so a lookup cannot add an entry.
TEST(Busca, TheElementOfAnArrayByIndexOrByNameOrNone) {
    QLabel a, b;
    const std::map<int, QLabel*> porIndice{{0, &a}, {7, &b}};
    EXPECT_EQ(controles::Busca(porIndice, 7), &b);
    EXPECT_EQ(controles::Busca(porIndice, 1), nullptr);
    const std::map<QString, QLabel*> porNombre{{"txtNIF", &a}};
    EXPECT_EQ(controles::Busca(porNombre, QLatin1String("txtNIF")), &a);
    EXPECT_EQ(controles::Busca(porNombre, "txtDISCRI"), nullptr);
}

// A screen whose leave check warns through the base.
class Avisadora : public Pantalla {
  public:
    QStringList diario;
    // The flag is read when the warning runs, not when it is queued, so the diary shows its state
    // during the warning.
    void Deja(const QString& aviso) {
        Avisa_Tras_Dejar([this, aviso] { diario << aviso + (vmbAviso ? " (up)" : " (down)"); });
    }
    bool Avisando() const { return vmbAviso; }
    void Guarda() {
        // The guard raises the flag for the rest of the scope and lowers it on the way out. It has
        // to be a named variable, because a temporary would end on this same line.
        const Sin_Avisos guarda(vmbAviso);
        diario << QString("save ") + (vmbAviso ? "(up)" : "(down)");
    }
};

// vmbAviso goes up when a warning is queued and comes down once it has run. A warning arriving in
// between is discarded, not queued, so "otra" does not appear in the diary.
TEST(ReEntrada, AWarningOnItsWayKeepsTheFlagUpAndASecondOneIsDropped) {
    Avisadora pantalla;
    pantalla.Deja("fecha");
    EXPECT_TRUE(pantalla.Avisando()) << "up from the moment it is handed on";
    pantalla.Deja("otra");
    // Runs the waiting warning at once, without going through the event loop.
    Completa_Dejar_Campo();
    EXPECT_EQ(pantalla.diario, QStringList({"fecha (up)"}));
    EXPECT_FALSE(pantalla.Avisando());
    pantalla.Deja("después");
    // The event loop delivers a waiting warning as well; the diary then holds two entries, so the
    // first one was not run again.
    QCoreApplication::processEvents();
    EXPECT_EQ(pantalla.diario, QStringList({"fecha (up)", "después (up)"}));
    EXPECT_FALSE(pantalla.Avisando());
    pantalla.Guarda();
    EXPECT_EQ(pantalla.diario.last(), "save (up)");
    EXPECT_FALSE(pantalla.Avisando()) << "the guard puts the flag back down";
}

}  // namespace
