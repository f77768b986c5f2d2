// Every registered screen, in Spanish and in Basque, as it opens and in each
// state a user's choices of option, tick or list entry bring it to: each
// caption a user reads (labels, buttons, check and option boxes, frame titles,
// grid headings, the entries of list boxes) holds its text at the font it is
// drawn with and stands clear of its frame's line and title and of the title
// bars; each identifying cell of a list shows its value whole.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <map>

#include "app/generation/BotonGrafico.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/files/DriveMap.h"
#include "platform/profile/Profile.h"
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

// Command buttons side by side that stand closer than the narrowest gap the
// screens' designs leave between two of them: they read as one.
constexpr int kEntreBotones = 2;
QStringList buttonFaults(QWidget* screen) {
    QStringList faults;
    QList<QAbstractButton*> botones;
    for (auto* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(screen) && !qobject_cast<QCheckBox*>(b) &&
            !qobject_cast<QRadioButton*>(b) && !b->objectName().startsWith("qt_"))
            botones << b;
    for (QAbstractButton* a : botones)
        for (QAbstractButton* b : botones) {
            if (a == b || a->parentWidget() != b->parentWidget()) continue;
            const QRect ga = a->geometry(), gb = b->geometry();
            const bool fila = ga.top() <= gb.bottom() && gb.top() <= ga.bottom();
            const int hueco = gb.left() - ga.right() - 1;
            if (fila && gb.left() > ga.left() && hueco < kEntreBotones)
                faults << QStringLiteral("%1 \"%2\" and %3 \"%4\" stand %5 px apart")
                              .arg(Nombre_Control(a, screen), a->text(), Nombre_Control(b, screen),
                                   b->text())
                              .arg(hueco);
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
    faults << frameFaults(screen) << buttonFaults(screen);
    return faults;
}

// The widgets of the screen a user sees, wherever they stand in its pages.
QSet<QWidget*> shown(QWidget* screen) {
    QSet<QWidget*> set;
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (w->isVisibleTo(screen) && !w->isWindow()) set.insert(w);
    return set;
}

// What the faults of a screen depend on: where each control it shows stands
// and what it reads, a list all its entries.
QString look(QWidget* screen) {
    QString state;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen) || w->isWindow()) continue;
        const QRect g = w->geometry();
        state += QStringLiteral("%1 %2 %3 %4 %5 %6;")
                     .arg(quintptr(w))
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(w->font().toString());
        if (auto* l = qobject_cast<QLabel*>(w)) state += l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) state += b->text();
        if (auto* f = qobject_cast<QGroupBox*>(w)) state += f->title();
        if (auto* b = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < b->count(); ++i) state += b->itemText(i) + '|';
        state += '\n';
    }
    return state;
}

// The options, check boxes and lists among the widgets that a user can choose.
QList<QPointer<QWidget>> choices(const QList<QWidget*>& widgets, QWidget* screen) {
    QList<QPointer<QWidget>> found;
    for (QWidget* w : widgets) {
        if (w->objectName().startsWith("qt_")) continue;
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
            inner = inner || qobject_cast<QAbstractItemView*>(p) || p->inherits("QComboBox") ||
                    qobject_cast<ui::ListGrid*>(p);
        if (!inner && (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w) ||
                       qobject_cast<QComboBox*>(w)))
            found << w;
    }
    return found;
}

// Every state a user reaches by choosing: each option and check box clicked,
// each entry of each list chosen, and what a choice shows chosen in its turn
// before anything else hides it. Each state's faults not yet seen are added,
// after the choices that led to it.
struct Exploracion {
    Exploracion(QWidget* pantalla, QStringList& found, const QString& pictured)
        : screen(pantalla), faults(found), seen(found.begin(), found.end()), png(pictured) {}

    QWidget* screen;
    QStringList& faults;
    QSet<QString> seen;
    QString png;  // where each state that shows something new is pictured, if anywhere
    QSet<QWidget*> tried;
    int pictures = 0;

    void explore(const QList<QPointer<QWidget>>& candidates, const QString& path, int depth = 0) {
        for (const QPointer<QWidget>& c : candidates) {
            if (!c || !c->isVisibleTo(screen) || !c->isEnabled() || tried.contains(c)) continue;
            tried.insert(c);
            auto* list = qobject_cast<QComboBox*>(c.data());
            const int ways = list ? list->count() : 1;
            for (int i = 0; i < ways && c; ++i) {
                if (list && i == list->currentIndex()) continue;
                const QSet<QWidget*> before = shown(screen);
                const QString looked = look(screen);
                QString step = Nombre_Control(c, screen);
                if (list) {
                    list->setCurrentIndex(i);
                    step += QStringLiteral("=\"%1\"").arg(list->itemText(i));
                } else {
                    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
                }
                QCoreApplication::processEvents();
                const QString here = path.isEmpty() ? step : path + " > " + step;
                if (look(screen) != looked)
                    for (const QString& f : screenFaults(screen))
                        if (!seen.contains(f)) {
                            seen.insert(f);
                            faults << "after " + here + ": " + f;
                        }
                QList<QWidget*> revealed;
                for (QWidget* w : screen->findChildren<QWidget*>())
                    if (w->isVisibleTo(screen) && !before.contains(w) && !w->isWindow())
                        revealed << w;
                if (revealed.isEmpty()) continue;
                if (!png.isEmpty()) picture(revealed, here);
                if (depth < 4) explore(choices(revealed, screen), here, depth + 1);
            }
        }
    }

    // The page holding what a choice showed, brought to the front, its lists
    // showing their widest entries.
    void picture(const QList<QWidget*>& revealed, const QString& path) {
        for (QWidget* w : revealed)
            if (auto* b = qobject_cast<QComboBox*>(w)) {
                const QSignalBlocker quiet(b);
                const QFontMetrics fm(b->font());
                for (int i = 0; i < b->count(); ++i)
                    if (fm.horizontalAdvance(b->itemText(i)) >
                        fm.horizontalAdvance(b->currentText()))
                        b->setCurrentIndex(i);
            }
        QWidget* w = revealed.first();
        while (w->parentWidget() && w->parentWidget() != screen) w = w->parentWidget();
        w->raise();
        screen->grab().save(png + QStringLiteral("_Eleccion%1.png").arg(++pictures));
        QFile index(png + QStringLiteral("_Elecciones.txt"));
        if (index.open(QIODevice::Append))
            index.write(QStringLiteral("%1: %2\n").arg(pictures).arg(path).toUtf8());
    }
};

class Rotulos : public PantallasTest {};

TEST_F(Rotulos, EveryScreenHoldsItsCaptionsInBothLanguages) {
    const QString carpeta = qEnvironmentVariable("KESTRO_PANTALLAS_PNG");
    if (!carpeta.isEmpty()) QDir().mkpath(carpeta);
    QStringList sinAbrir;
    // The screens an action's justification type gives more to choose: the
    // situation page's grant situation, with its contract and grant details.
    const std::multimap<QString, QString> tipos = {{"FrmPARSL", "92CU"}};
    QList<std::pair<QString, QString>> aperturas;
    for (const QString& nombre : pantallas()) {
        aperturas << std::pair{nombre, QString()};
        for (auto [t, fin] = tipos.equal_range(nombre); t != fin; ++t)
            aperturas << std::pair{nombre, t->second};
    }
    for (const char* letra : {"C", "E"}) {
        for (const auto& [nombre, tipoJus] : aperturas) {
            QWidget* pantalla = abre(nombre, letra, tipoJus);
            if (!pantalla) {
                sinAbrir << QString(letra) + " " + nombre;
                continue;
            }
            const QString png =
                carpeta + "/" + nombre + (tipoJus.isEmpty() ? "" : "_" + tipoJus) + "_" + letra;
            QStringList faults = screenFaults(pantalla);
            // A page that shows only once the user chooses it (a frame of the
            // screen hidden at load) is read as it would show.
            for (QWidget* marco :
                 pantalla->findChildren<QWidget*>("Frame", Qt::FindDirectChildrenOnly)) {
                if (marco->isVisibleTo(pantalla)) continue;
                marco->show();
                marco->raise();
                // The program fits what shows once the showing is done.
                QCoreApplication::processEvents();
                for (const QString& f : screenFaults(marco))
                    faults << "Frame(" + marco->property("Index").toString() + ")/" + f;
                if (!carpeta.isEmpty())
                    pantalla->grab().save(png + "_Oculto" + marco->property("Index").toString() +
                                          ".png");
                marco->hide();
            }
            if (!carpeta.isEmpty()) {
                pantalla->grab().save(png + ".png");
                // Each page of a screen whose pages are frames raised in one place.
                for (QWidget* marco :
                     pantalla->findChildren<QWidget*>("Frame", Qt::FindDirectChildrenOnly)) {
                    if (!marco->isVisibleTo(pantalla)) continue;
                    marco->raise();
                    pantalla->grab().save(png + "_Frame" + marco->property("Index").toString() +
                                          ".png");
                }
            }
            // What the user's choices show: options, ticks and list entries.
            Exploracion exploracion(pantalla, faults, carpeta.isEmpty() ? QString() : png);
            exploracion.explore(choices(pantalla->findChildren<QWidget*>(), pantalla), {});
            EXPECT_TRUE(faults.isEmpty())
                << letra << " " << nombre.toStdString() << " " << tipoJus.toStdString() << ":\n  "
                << faults.join("\n  ").toStdString();
        }
    }
    Formularios::Descarga_Todos();
    borraPendientes();
    EXPECT_TRUE(sinAbrir.isEmpty()) << sinAbrir.join(", ").toStdString();
}

// What a label shows may be stored or received data: every label of every
// screen, and of the main window, shows its text as it is, never as markup.
TEST_F(Rotulos, EveryLabelShowsItsTextAsItIs) {
    QStringList marcado;
    const auto revisa = [&](const QString& donde, QWidget* w) {
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->textFormat() != Qt::PlainText)
                marcado << donde + "/" + l->objectName() + "(" + l->property("Index").toString() +
                               ")";
    };
    revisa(QStringLiteral("MDIKEST"), principal.get());
    for (const QString& nombre : pantallas())
        if (QWidget* pantalla = abre(nombre, "C")) revisa(nombre, pantalla);
    Formularios::Descarga_Todos();
    borraPendientes();
    EXPECT_TRUE(marcado.isEmpty()) << marcado.join(", ").toStdString();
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

// A caption that needs more room than its design gives keeps its left edge,
// lined up with the captions of its column, and still reads whole: it wraps,
// or gives up the middle of a folder too long for its lines. Each row: the
// screen, the page raised, the caption and the one whose left edge it shares,
// and whether the hard disk's folder lies under a long home folder.
TEST_F(Rotulos, AFittedCaptionKeepsItsLeftEdge) {
    const struct {
        const char* pantalla;
        int marco;  // -1: the screen as it opens
        const char* rotulo;
        const char* columna;
        bool carpetaLarga;
    } filas[] = {
        // The work report's 6.b under 6.a, longer in Basque than its room.
        {"frmTRCO", 6, "Frame(6)/Etiqueta(64)", "Frame(6)/Etiqueta(63)", false},
        // The medium choice's two options, the hard disk's holding its folder.
        {"FrmTiEnv", -1, "Frame1/TipoGen(1)", "Frame1/TipoGen(0)", false},
        {"FrmTiEnv", -1, "Frame1/TipoGen(1)", "Frame1/TipoGen(0)", true},
    };
    const QString larga = QStringLiteral(
        "/home/maria.jose.etxeberria.goikoetxea.de.la.fuente/Documentos/Programas/KESTRO05/C");
    for (const auto& f : filas) {
        profile::writeString(files::kDriveSection, QStringLiteral("C"),
                             f.carpetaLarga ? larga : QStringLiteral("~/KESTRO05/C"),
                             vgsFicheroIni);
        for (const char* letra : {"C", "E"}) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2 %3%4")
                    .arg(letra, f.pantalla, f.rotulo, f.carpetaLarga ? " (long home folder)" : "")
                    .toStdString());
            QWidget* pantalla = abre(f.pantalla, letra);
            ASSERT_NE(pantalla, nullptr);
            if (f.marco >= 0) {
                for (QWidget* m :
                     pantalla->findChildren<QWidget*>("Frame", Qt::FindDirectChildrenOnly))
                    if (m->property("Index").toInt() == f.marco) {
                        m->show();
                        m->raise();
                    }
                QCoreApplication::processEvents();
            }
            QWidget *rotulo = nullptr, *columna = nullptr;
            for (QWidget* w : pantalla->findChildren<QWidget*>()) {
                if (Nombre_Control(w, pantalla) == QLatin1String(f.rotulo)) rotulo = w;
                if (Nombre_Control(w, pantalla) == QLatin1String(f.columna)) columna = w;
            }
            ASSERT_NE(rotulo, nullptr);
            ASSERT_NE(columna, nullptr);
            EXPECT_EQ(rotulo->x(), columna->x());
            if (const QString png = qEnvironmentVariable("KESTRO_PANTALLAS_PNG"); !png.isEmpty())
                pantalla->grab().save(QStringLiteral("%1/Borde_%2_%3%4_%5.png")
                                          .arg(png, f.pantalla)
                                          .arg(f.marco)
                                          .arg(f.carpetaLarga ? "_Larga" : "", letra));
            const QStringList faults = screenFaults(pantalla);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n  ").toStdString();
            if (f.carpetaLarga) {
                // Read whole where the user points at it.
                auto* opcion = qobject_cast<QAbstractButton*>(rotulo);
                ASSERT_NE(opcion, nullptr);
                EXPECT_TRUE(opcion->toolTip().contains(larga)) << opcion->toolTip().toStdString();
                EXPECT_FALSE(opcion->text().contains(larga));
            }
        }
    }
}

// A caption on the last row of its frame, wrapped onto two lines in Basque,
// leaves its lines clear of the frame's bottom line, as the rows above it
// stand clear of one another. Each row: the screen, the page and the text.
TEST_F(Rotulos, ALastRowCaptionStandsClearOfItsFramesLine) {
    constexpr int kClaro = 4;  // rows of pixels between its lines and the frame's line
    const struct {
        const char* pantalla;
        int marco;
        int texto;
    } filas[] = {
        // The participant's academic qualification on the first page.
        {"FrmPAELA", 0, 315},
    };
    for (const auto& f : filas)
        for (const char* letra : {"C", "E"}) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2 %3").arg(letra, f.pantalla).arg(f.texto).toStdString());
            QWidget* pantalla = abre(f.pantalla, letra);
            ASSERT_NE(pantalla, nullptr);
            QLabel* rotulo = nullptr;
            for (auto* l : pantalla->findChildren<QLabel*>())
                if (l->text() == Texto(f.texto) &&
                    l->parentWidget()->property("Index").toInt() == f.marco)
                    rotulo = l;
            ASSERT_NE(rotulo, nullptr);
            auto* marco = qobject_cast<QGroupBox*>(rotulo->parentWidget());
            ASSERT_NE(marco, nullptr);
            const QRect tinta = inkOf(rotulo);
            EXPECT_LE(tinta.bottom(), marco->height() - 1 - kClaro - 1)
                << "lines end at " << tinta.bottom() << " over the line at " << marco->height() - 1;
        }
}

}  // namespace
}  // namespace kestro::test
