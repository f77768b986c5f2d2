// Every registered screen, in Spanish and in Basque: each caption a user reads
// (labels, buttons, check and option boxes, frame titles, grid headings, the
// entries of list boxes) holds its text at the font it is drawn with and
// stands clear of its frame's line and title and of the title bars; each
// identifying cell of a list shows its value whole.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include "app/generation/BotonGrafico.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Rotulos.h"
#include "app/shell/ModVarCom.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/screens/PantallasFixture.h"

namespace kestro::test {
namespace {

// The text a control shows: mnemonics and rich-text markup left out.
QString plain(QString text, bool mnemonic) {
    if (Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    if (mnemonic) text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// Every entry of a list box that the box cannot show whole once chosen.
QStringList comboFaults(QComboBox* b) {
    QStyleOptionComboBox opt;
    opt.initFrom(b);
    opt.editable = b->isEditable();
    const QRect campo =
        b->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, b);
    const QFontMetrics fm(b->font());
    QStringList faults;
    for (int i = 0; i < b->count(); ++i) {
        const QString text = b->itemText(i);
        // The box draws its text with a little margin inside the field.
        if (fm.horizontalAdvance(text) + 4 > campo.width())
            faults << QStringLiteral("\"%1\": needs %2 in %3")
                          .arg(text)
                          .arg(fm.horizontalAdvance(text) + 4)
                          .arg(campo.width());
    }
    return faults;
}

// The fault of a control whose text does not fit, or the empty text.
QString fault(QWidget* w) {
    if (auto* b = qobject_cast<QComboBox*>(w)) return comboFaults(b).join("; ");
    const QFontMetrics fm(w->font());
    const auto cabe = [&](const QString& text, const QRect& rect, int flags) {
        const QRect need = fm.boundingRect(rect, flags, text);
        if (need.width() <= rect.width() && need.height() <= rect.height()) return QString();
        return QStringLiteral("needs %1 x %2 in %3 x %4")
            .arg(need.width())
            .arg(need.height())
            .arg(rect.width())
            .arg(rect.height());
    };
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QString text = plain(l->text(), false);
        if (text.trimmed().isEmpty() || l->pixmap().toImage().width() > 0) return {};
        QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int indent = l->indent() > 0 ? l->indent() : 0;
        r.adjust(indent, 0, 0, 0);
        const int flags = l->wordWrap() ? Qt::TextWordWrap : 0;
        // A wrapped label wraps at word breaks only: a word wider than the label is cut.
        if (l->wordWrap())
            for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(word) > r.width())
                    return QStringLiteral("word \"%1\" needs %2 in %3")
                        .arg(word)
                        .arg(fm.horizontalAdvance(word))
                        .arg(r.width());
        return cabe(text, r, flags);
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const QString text = plain(g->title(), true);
        if (text.isEmpty()) return {};
        return fm.horizontalAdvance(text) + 12 <= g->width()
                   ? QString()
                   : QStringLiteral("title needs %1 in %2")
                         .arg(fm.horizontalAdvance(text) + 12)
                         .arg(g->width());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString text = plain(b->text(), true);
        if (text.trimmed().isEmpty()) return {};
        // A family the machine may lack falls back to whatever it has (a
        // thin script, say): buttons ask for the family the program draws
        // in, or for the design's sans, which the platform takes as its own.
        if (b->font().family() != QApplication::font().family() &&
            b->font().family() != QLatin1String("MS Sans Serif"))
            return QStringLiteral("asks for the font \"%1\"").arg(b->font().family());
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const QRect r = b->style()->subElementRect(qobject_cast<QCheckBox*>(b)
                                                           ? QStyle::SE_CheckBoxContents
                                                           : QStyle::SE_RadioButtonContents,
                                                       &opt, b);
            // A box of the program's own that draws its text wrapped is measured so.
            return cabe(text, r, b->property("wordWrap").toBool() ? Qt::TextWordWrap : 0);
        }
        if (auto* t = qobject_cast<QToolButton*>(b)) {
            // The generation screens' graphical buttons wrap their captions
            // under their pictures, whatever style they declare.
            const bool grafico = dynamic_cast<Boton_Grafico*>(t) != nullptr;
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !grafico) return {};
            QRect r = t->rect().adjusted(3, 3, -3, -3);
            if ((grafico || t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) &&
                !t->icon().isNull())
                r.setTop(r.top() + t->iconSize().height() + 1);
            else if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->icon().isNull())
                r.setLeft(r.left() + t->iconSize().width() + 4);
            // A button of the program's own that wraps its caption says so.
            return cabe(text, r,
                        Qt::TextShowMnemonic |
                            (grafico || t->property("wordWrap").toBool() ? Qt::TextWordWrap : 0));
        }
        QStyleOptionButton opt;
        opt.initFrom(b);
        QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        if (!b->icon().isNull()) r.setLeft(r.left() + b->iconSize().width() + 4);
        return cabe(text, r, Qt::TextShowMnemonic);
    }
    return {};
}

// Grid headings: each heading's lines within its section and the header's height.
QStringList gridFaults(ui::ListGrid* g) {
    QStringList faults;
    QHeaderView* h = g->view()->header();
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
        const QString caption = g->columnCaption(c + 1);
        if (caption.trimmed().isEmpty()) continue;
        const QFontMetrics fm(h->font());
        QStyleOptionHeader opt;
        opt.initFrom(h);
        opt.rect = QRect(0, 0, h->sectionSize(c), h->height());
        const QRect label = h->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, h);
        const QRect need =
            fm.boundingRect(label, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, caption);
        bool wordCut = false;
        for (const QString& word : caption.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            wordCut = wordCut || fm.horizontalAdvance(word) > label.width();
        if (wordCut || need.height() > h->height() - 2)
            faults << QStringLiteral("%1 heading %2 \"%3\": needs %4 x %5 in %6 x %7")
                          .arg(g->objectName())
                          .arg(c + 1)
                          .arg(caption)
                          .arg(need.width())
                          .arg(need.height())
                          .arg(label.width())
                          .arg(h->height());
    }
    return faults;
}

// The columns a user reads to tell one row from another, by the column's name:
// identity numbers, names and surnames, entity, project and action names,
// titles, and the expense kinds of the invoice list.
bool identifica(const QString& columna) {
    static const QRegularExpression nombres(
        QStringLiteral("(DNI[AGP]?|NIF|LET[RAGP]?|NOMB?|NOMBRE|APE[12]|AP[12]|RAZSOCIAL|NOPR|TITU|"
                       "GA81IDEN|GA81TIPG)$"),
        QRegularExpression::CaseInsensitiveOption);
    return nombres.match(columna).hasMatch();
}

// Every identifying cell of the grid that its column does not show whole, by
// column and text; and a row lower than its font, which cuts the marks of
// accented capitals.
QStringList cellFaults(ui::ListGrid* g) {
    QStringList faults;
    QTreeView* v = g->view();
    QAbstractItemModel* m = v->model();
    const int margen = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    for (int c = 1; c <= g->columnCount(); ++c) {
        if (v->isColumnHidden(c - 1) || v->header()->sectionSize(c - 1) == 0 ||
            !identifica(g->columnName(c)))
            continue;
        for (int f = 1; f <= g->rowCount(); ++f) {
            if (g->isGroupRow(f)) continue;
            g->setCurrentRow(f);
            const QModelIndex i = v->currentIndex().siblingAtColumn(c - 1);
            const QString text = m->data(i, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            QFont font = v->font();
            if (const QVariant own = m->data(i, Qt::FontRole); own.canConvert<QFont>())
                font = own.value<QFont>().resolve(font);
            const QFontMetrics fm(font);
            const QRect r = v->visualRect(i);
            const int need = fm.horizontalAdvance(text) + 2 * margen;
            // The text is centred in its row; the marks of its capitals reach
            // above the font's ascent.
            const QRect ink = fm.tightBoundingRect(text);
            const int base = (r.height() - fm.height()) / 2 + fm.ascent();
            const int tall =
                std::max(fm.height(), 2 * std::max(-ink.top() - fm.ascent(), 0) + fm.height());
            if (need > r.width() || base + ink.top() < 0 || base + ink.bottom() >= r.height())
                faults << QStringLiteral("%1 column %2 (%3) \"%4\": needs %5 x %6 in %7 x %8")
                              .arg(g->objectName())
                              .arg(c)
                              .arg(g->columnName(c), text)
                              .arg(need)
                              .arg(tall)
                              .arg(r.width())
                              .arg(r.height());
        }
    }
    return faults;
}

// Where a control draws: a label its text's ink (accents above the capitals
// included), any other control its whole rectangle; in its parent's frame.
QRect inkOf(QWidget* w) {
    auto* l = qobject_cast<QLabel*>(w);
    if (!l || !l->pixmap().toImage().isNull()) return w->geometry();
    const QString text = plain(l->text(), false);
    if (text.trimmed().isEmpty()) return {};
    const QFontMetrics fm(l->font());
    const QRect r =
        l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    QRect box = fm.boundingRect(r, flags, text);
    // The marks of the first line's capitals stand above the font's ascent.
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    box.setTop(std::min(box.top(), box.top() + fm.ascent() + fm.tightBoundingRect(first).top()));
    return box.intersected(l->rect().adjusted(0, -4, 0, 4)).translated(l->pos());
}

// The controls that cross the line or the title of the frame they stand in,
// or a title bar of the screen.
QStringList frameFaults(QWidget* screen) {
    QStringList faults;
    QList<QRect> barras;
    for (auto* b : screen->findChildren<ui::BarraNX2*>())
        if (b->isVisibleTo(screen)) barras << QRect(b->mapTo(screen, QPoint(0, 0)), b->size());
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen) || w->isWindow() || w->objectName().startsWith("qt_") ||
            qobject_cast<ui::BarraNX2*>(w))
            continue;
        QWidget* p = w->parentWidget();
        bool inner = false;
        for (QWidget* q = p; q && q != screen; q = q->parentWidget())
            inner = inner || qobject_cast<QAbstractItemView*>(q) || q->inherits("QComboBox") ||
                    q->inherits("QAbstractSpinBox") || qobject_cast<ui::ListGrid*>(q) ||
                    qobject_cast<ui::BarraNX2*>(q);
        if (inner || qobject_cast<QAbstractItemView*>(p) || p->inherits("QComboBox") ||
            p->inherits("QAbstractSpinBox") || p->inherits("QAbstractScrollArea"))
            continue;
        const QRect ink = inkOf(w);
        if (ink.isEmpty()) continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        const QString name = QStringLiteral("%1 \"%2\"").arg(Nombre_Control(w, screen), text);
        if (auto* g = qobject_cast<QGroupBox*>(p)) {
            // The frame's line runs just above its contents, under its title.
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.lineWidth = 1;
            opt.textAlignment = g->alignment();
            opt.subControls = QStyle::SC_GroupBoxFrame;
            if (!g->title().isEmpty()) opt.subControls |= QStyle::SC_GroupBoxLabel;
            const QRect contents = g->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                              QStyle::SC_GroupBoxContents, g);
            const QRect inside(QPoint(1, contents.top()), QPoint(g->width() - 2, g->height() - 2));
            // The title's own ink, where it stands.
            QRect title;
            if (!g->title().isEmpty()) {
                opt.subControls |= QStyle::SC_GroupBoxLabel;
                const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                               QStyle::SC_GroupBoxLabel, g);
                const QFontMetrics fm(g->font());
                const QRect glyphs = fm.tightBoundingRect(plain(g->title(), true));
                const int base = label.top() + (label.height() - fm.height()) / 2 + fm.ascent();
                title = QRect(label.left(), base + glyphs.top(), label.width(), glyphs.height());
            }
            if (!inside.contains(ink) || ink.intersects(title))
                faults << QStringLiteral(
                              "%1 at %2,%3 %4x%5 crosses its frame's line or title "
                              "(inside %6,%7 %8x%9)")
                              .arg(name)
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(inside.x())
                              .arg(inside.y())
                              .arg(inside.width())
                              .arg(inside.height());
        }
        // A frame may lie under a title bar that heads it; what it holds may not.
        if (qobject_cast<QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject ||
            w->metaObject() == &QWidget::staticMetaObject)
            continue;
        const QRect onScreen(p->mapTo(screen, ink.topLeft()), ink.size());
        for (const QRect& b : barras)
            if (onScreen.intersects(b))
                faults << QStringLiteral("%1 touches a title bar").arg(name);
    }
    return faults;
}

// The faults of one screen as it stands.
QStringList screenFaults(QWidget* screen) {
    QStringList faults;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen) || w->width() <= 0) continue;
        // Parts of Qt's own controls (a combo's list, a grid's header) are not captions.
        if (w->objectName().startsWith("qt_")) continue;
        if (auto* g = qobject_cast<ui::ListGrid*>(w)) {
            faults << gridFaults(g);
            continue;
        }
        QWidget* p = w->parentWidget();
        bool inner = false;
        for (; p && p != screen; p = p->parentWidget())
            inner = inner || qobject_cast<QAbstractItemView*>(p) || p->inherits("QComboBox") ||
                    p->inherits("QAbstractSpinBox") || qobject_cast<ui::ListGrid*>(p);
        if (inner) continue;
        const QString f = fault(w);
        if (f.isEmpty()) continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        faults << QStringLiteral("%1 \"%2\": %3").arg(Nombre_Control(w, screen), text, f);
    }
    faults << frameFaults(screen);
    return faults;
}

class Rotulos : public PantallasTest {};

TEST_F(Rotulos, EveryScreenHoldsItsCaptionsInBothLanguages) {
    const QString carpeta = qEnvironmentVariable("KESTRO_PANTALLAS_PNG");
    if (!carpeta.isEmpty()) QDir().mkpath(carpeta);
    QStringList sinAbrir;
    for (const char* letra : {"C", "E"}) {
        for (const QString& nombre : pantallas()) {
            QWidget* pantalla = abre(nombre, letra);
            if (!pantalla) {
                sinAbrir << QString(letra) + " " + nombre;
                continue;
            }
            QStringList faults = screenFaults(pantalla);
            // A page that shows only once the user chooses it (a frame of the
            // screen hidden at load) is read as it would show.
            for (QWidget* marco :
                 pantalla->findChildren<QWidget*>("Frame", Qt::FindDirectChildrenOnly)) {
                if (marco->isVisibleTo(pantalla)) continue;
                marco->show();
                marco->raise();
                Ajusta_Rotulos(marco);
                for (const QString& f : screenFaults(marco))
                    faults << "Frame(" + marco->property("Index").toString() + ")/" + f;
                if (!carpeta.isEmpty())
                    pantalla->grab().save(carpeta + "/" + nombre + "_" + letra + "_Oculto" +
                                          marco->property("Index").toString() + ".png");
                marco->hide();
            }
            EXPECT_TRUE(faults.isEmpty()) << letra << " " << nombre.toStdString() << ":\n  "
                                          << faults.join("\n  ").toStdString();
            if (!carpeta.isEmpty()) {
                pantalla->grab().save(carpeta + "/" + nombre + "_" + letra + ".png");
                // Each page of a screen whose pages are frames raised in one place.
                for (QWidget* marco :
                     pantalla->findChildren<QWidget*>("Frame", Qt::FindDirectChildrenOnly)) {
                    if (!marco->isVisibleTo(pantalla)) continue;
                    marco->raise();
                    pantalla->grab().save(carpeta + "/" + nombre + "_" + letra + "_Frame" +
                                          marco->property("Index").toString() + ".png");
                }
            }
        }
    }
    Formularios::Descarga_Todos();
    borraPendientes();
    EXPECT_TRUE(sinAbrir.isEmpty()) << sinAbrir.join(", ").toStdString();
}

// Each row as a user reads it to choose it: the DNI, the names and the
// project or action whole, with its accents, in every list and in both
// languages.
TEST_F(Rotulos, EveryIdentifyingCellShowsWhole) {
    for (const char* letra : {"C", "E"}) {
        for (const QString& nombre : pantallas()) {
            QWidget* pantalla = abre(nombre, letra);
            if (!pantalla) continue;
            QStringList faults;
            for (auto* g : pantalla->findChildren<ui::ListGrid*>()) {
                if (!g->isVisibleTo(pantalla)) continue;
                for (const QString& f : cellFaults(g))
                    faults << Nombre_Control(g, pantalla) + ": " + f;
            }
            EXPECT_TRUE(faults.isEmpty()) << letra << " " << nombre.toStdString() << ":\n  "
                                          << faults.join("\n  ").toStdString();
        }
    }
}

}  // namespace
}  // namespace kestro::test
