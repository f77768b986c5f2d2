// Every registered screen, in Spanish and in Basque: each caption a user reads
// (labels, buttons, check and option boxes, frame titles, grid headings) holds
// its text at the font it is drawn with.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include "app/RegistroFormularios.h"
#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Rotulos.h"
#include "app/shell/ModVarCom.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/entities/ListasFixture.h"
#include "tests/app/screens/PantallasPrueba.h"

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

// The fault of a control whose text does not fit, or the empty text.
QString fault(QWidget* w) {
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
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
            QRect r = t->rect().adjusted(3, 3, -3, -3);
            if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !t->icon().isNull())
                r.setTop(r.top() + t->iconSize().height() + 1);
            else if (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->icon().isNull())
                r.setLeft(r.left() + t->iconSize().width() + 4);
            return cabe(text, r, Qt::TextShowMnemonic);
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
    return faults;
}

class Rotulos : public ListasTest {
  protected:
    void SetUp() override {
        ListasTest::SetUp();
        Registra_Formularios();
        arranca();
    }
};

TEST_F(Rotulos, EveryScreenHoldsItsCaptionsInBothLanguages) {
    const QString carpeta = qEnvironmentVariable("KESTRO_PANTALLAS_PNG");
    if (!carpeta.isEmpty()) QDir().mkpath(carpeta);
    QStringList nombres = Formularios::Registrados();
    std::sort(nombres.begin(), nombres.end());
    QStringList sinAbrir;
    for (const char* letra : {"C", "E"}) {
        for (const QString& nombre : nombres) {
            if (nombre == "FrmCarga") continue;  // the load runs as soon as it shows
            Formularios::Descarga_Todos();
            borraPendientes();
            Idioma_Pantalla(letra);
            Estado_Pantalla(nombre);
            modal.clear();
            Formularios::Muestra(nombre);
            QCoreApplication::processEvents();
            QWidget* pantalla = Formularios::Cargado(nombre);
            if (!pantalla || !pantalla->isVisible()) {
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

}  // namespace
}  // namespace kestro::test
