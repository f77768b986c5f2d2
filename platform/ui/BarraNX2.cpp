/*
 * Paints a horizontal gradient band with a bold title on the left and a smaller, lighter subtitle
 * on the right. The setters store state and ask for a repaint, and paintEvent reads it all back.
 * The widget's own font carries the title size, from which the subtitle size is derived at paint
 * time.
 */
#include "platform/ui/BarraNX2.h"

#include <QLinearGradient>
#include <QPainter>

namespace kestro::ui {

namespace {
struct Esquema {
    QColor desde, hasta, texto;
};

// Our own palette for the design's colour settings.
Esquema esquemaDe(int n) {
    switch (n) {
        case 2:
            return {QColor(0, 51, 102), QColor(74, 126, 187), Qt::white};
        case 3:
            return {QColor(0, 102, 51), QColor(96, 170, 110), Qt::white};
        case 4:
            return {QColor(128, 0, 0), QColor(200, 90, 80), Qt::white};
        case 5:
            return {QColor(214, 224, 240), QColor(160, 182, 214), QColor(0, 32, 96)};
        case 6:
            return {QColor(90, 90, 90), QColor(170, 170, 170), Qt::white};
        // Scheme 1 has no case of its own and lands here.
        default:
            return {QColor(0, 0, 128), QColor(16, 132, 208), Qt::white};
    }
}
}  // namespace

BarraNX2::BarraNX2(QWidget* parent) : QWidget(parent) {
    // Qt then skips erasing the background, so paintEvent must cover the whole rectangle, which
    // its gradient fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(12);
    setFont(f);
}

int BarraNX2::tamanoFuentePara(const QString& texto) {
    // The limits are strict: 74 characters still give 10 points, 75 give 8.
    if (texto.size() > 74) return 8;
    if (texto.size() > 49) return 10;
    return 12;
}

void BarraNX2::setTitulo(const QString& titulo) {
    titulo_ = titulo;
    QFont f = font();
    f.setPointSize(tamanoFuentePara(titulo));
    setFont(f);
    update();
}

void BarraNX2::setSubtitulo(const QString& subtitulo) {
    subtitulo_ = subtitulo;
    update();
}

void BarraNX2::setMostrarTitulo(bool mostrar) {
    mostrarTitulo_ = mostrar;
    update();
}

void BarraNX2::setMostrarSubtitulo(bool mostrar) {
    mostrarSubtitulo_ = mostrar;
    update();
}

void BarraNX2::setColor(int esquema) {
    // Clamped here, so 0 or 7 is stored as 1 and color() reports 1, not the value passed.
    esquema_ = esquema >= 1 && esquema <= 6 ? esquema : 1;
    update();
}

void BarraNX2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Esquema e = esquemaDe(esquema_);
    QLinearGradient fondo(rect().topLeft(), rect().topRight());
    fondo.setColorAt(0, e.desde);
    fondo.setColorAt(1, e.hasta);
    p.fillRect(rect(), fondo);
    p.setPen(e.texto);
    // Both texts share this rectangle, inset 6 pixels at each side, and only their alignment
    // separates them.
    const QRect texto = rect().adjusted(6, 0, -6, 0);
    if (mostrarTitulo_ && !titulo_.isEmpty())
        p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, titulo_);
    if (mostrarSubtitulo_ && !subtitulo_.isEmpty()) {
        QFont f = font();
        f.setBold(false);
        // Two points under the title but not below 8: 12 gives 10, while 10 and 8 both give 8.
        f.setPointSize(std::max(8, f.pointSize() - 2));
        p.setFont(f);
        p.drawText(texto, Qt::AlignRight | Qt::AlignVCenter, subtitulo_);
    }
}

}  // namespace kestro::ui
