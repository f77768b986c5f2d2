#pragma once
// A label that shows its text as it is. Every label of the program shows
// stored or received data, or may: a name or a path that reads as markup
// ("<b>...", "<h1>...") is never taken for it.

#include <QLabel>

namespace kestro::ui {

inline QLabel* plainLabel(QWidget* parent, const QString& text = QString()) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (!text.isEmpty()) label->setText(text);
    return label;
}

}  // namespace kestro::ui
