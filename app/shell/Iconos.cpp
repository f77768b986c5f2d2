/*
 * Paints the program's icons and its background picture with QPainter, so each picture exists only
 * as drawing calls. Icono_Recurso prepares a transparent 32 x 32 pixmap, compares the upper-cased
 * name with the toolbar's names and passes whatever is left to Dibuja_Icono_Pantalla. Pon_Icono
 * goes through it to dress a button. Imagen_Fondo enlarges the drawing of escudo instead of
 * keeping a second, larger emblem.
 */
#include "app/shell/Iconos.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

#include "platform/ui/ProgramTitle.h"

namespace {
// Side of an icon's canvas. The drawing functions use literal coordinates that fit 32, so changing
// this number alone would not resize them.
constexpr int kLado = 32;

void salir(QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.setBrush(QColor(176, 122, 64));
    p.drawRect(6, 3, 14, 26);
    p.setBrush(QColor(240, 210, 90));
    p.drawEllipse(QPointF(17, 17), 1.5, 1.5);
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(18, 16, 29, 16);
    p.drawPolyline(QPolygonF({QPointF(25, 11), QPointF(29, 16), QPointF(25, 21)}));
}

void entidad(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(QColor(170, 175, 190));
    p.drawRect(5, 8, 22, 21);
    p.setBrush(QColor(120, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(16, 2), QPointF(29, 9)}));
    p.setBrush(QColor(250, 240, 170));
    // Nine windows: x is 8, 14, 20 and y is 12, 17, 22, so the last one ends at (23, 25), inside
    // the front, which runs to (27, 29).
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 3; ++col) p.drawRect(8 + col * 6, 12 + fila * 5, 3, 3);
}

void accion(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(240, 200, 80));
    QPainterPath carpeta;
    carpeta.moveTo(3, 8);
    carpeta.lineTo(12, 8);
    carpeta.lineTo(14, 11);
    carpeta.lineTo(29, 11);
    carpeta.lineTo(29, 27);
    carpeta.lineTo(3, 27);
    carpeta.closeSubpath();
    p.drawPath(carpeta);
    p.setBrush(Qt::white);
    p.drawRect(8, 5, 15, 12);
    // The folder's front goes on last: it starts at y 14 and hides the foot of the sheet, which
    // reaches y 17, so the sheet seems to stick out.
    p.setBrush(QColor(250, 215, 100));
    p.drawRect(3, 14, 26, 13);
}

void genedis(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.setBrush(QColor(40, 80, 170));
    p.drawRoundedRect(4, 4, 24, 24, 2, 2);
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(10, 4, 12, 8);
    p.setBrush(Qt::white);
    p.drawRect(8, 17, 16, 11);
}

void idioma(QPainter& p) {
    p.setPen(QPen(QColor(30, 90, 40), 1.5));
    p.setBrush(QColor(120, 200, 120));
    p.drawRoundedRect(2, 4, 18, 13, 4, 4);
    p.setPen(QPen(QColor(30, 50, 120), 1.5));
    p.setBrush(QColor(130, 170, 240));
    p.drawRoundedRect(12, 13, 18, 13, 4, 4);
    QFont letra = p.font();
    letra.setPixelSize(9);
    letra.setBold(true);
    p.setFont(letra);
    p.setPen(Qt::black);
    p.drawText(QRect(2, 4, 18, 13), Qt::AlignCenter, QStringLiteral("ES"));
    p.drawText(QRect(12, 13, 18, 13), Qt::AlignCenter, QStringLiteral("EU"));
}

void programa(QPainter& p, const QColor& color, const QString& letra) {
    p.setPen(QPen(color.darker(150), 1.5));
    p.setBrush(color);
    p.drawEllipse(3, 3, 26, 26);
    QFont fuente = p.font();
    fuente.setPixelSize(16);
    fuente.setBold(true);
    p.setFont(fuente);
    p.setPen(Qt::white);
    p.drawText(QRect(3, 3, 26, 26), Qt::AlignCenter, letra);
}

void escudo(QPainter& p) {
    QPainterPath forma;
    forma.moveTo(4, 3);
    forma.lineTo(28, 3);
    forma.lineTo(28, 15);
    forma.cubicTo(28, 23, 20, 27, 16, 30);
    forma.cubicTo(12, 27, 4, 23, 4, 15);
    forma.closeSubpath();
    p.setPen(QPen(QColor(120, 90, 20), 1.5));
    p.setBrush(QColor(200, 30, 40));
    p.drawPath(forma);
    // The green half is a plain rectangle; the clip trims it to the shield's curved edge.
    p.setClipPath(forma);
    p.fillRect(QRect(16, 3, 12, 28), QColor(0, 128, 64));
    // Imagen_Fondo goes on writing with the same painter below the shield, where a clip still in
    // force would cut the text away.
    p.setClipping(false);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(16, 8, 16, 24);
    p.drawLine(10, 14, 22, 14);
}
}  // namespace

// The button must exist. An unknown name is still stored in the property, while the button gets a
// null icon.
void Pon_Icono(QAbstractButton* pcBoton, const QString& psRecurso) {
    pcBoton->setProperty("Icono", psRecurso);
    pcBoton->setIcon(Icono_Recurso(psRecurso));
}

QIcon Icono_Recurso(const QString& psRecurso) {
    QPixmap imagen(kLado, kLado);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // Dibuja_Icono_Pantalla compares exactly, so the conversion here is what lets callers write
    // names in either case.
    const QString nombre = psRecurso.toUpper();
    if (nombre == QLatin1String("SALIR"))
        salir(p);
    else if (nombre == QLatin1String("ENTIDAD"))
        entidad(p);
    else if (nombre == QLatin1String("ACCION"))
        accion(p);
    else if (nombre == QLatin1String("GENEDIS"))
        genedis(p);
    else if (nombre == QLatin1String("IDIOMA"))
        idioma(p);
    else if (nombre == QLatin1String("FD"))
        programa(p, QColor(0, 128, 64), QStringLiteral("F"));
    else if (nombre == QLatin1String("GV"))
        programa(p, QColor(40, 80, 170), QStringLiteral("G"));
    else if (nombre == QLatin1String("ESCUDO"))
        escudo(p);
    else if (!Dibuja_Icono_Pantalla(p, nombre))
        return QIcon();
    // Painting ends before the icon takes the pixmap.
    p.end();
    return QIcon(imagen);
}

QPixmap Imagen_Fondo(const QSize& pcTamano) {
    // An empty size becomes 1 x 1, since a painter cannot work on a null pixmap.
    QPixmap imagen(pcTamano.isEmpty() ? QSize(1, 1) : pcTamano);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The emblem, large and pale in the middle, and the program's name beneath.
    const int lado = std::min(imagen.width(), imagen.height()) * 2 / 5;
    // With a shorter side under 80 (79 * 2 / 5 = 31) the emblem would be smaller than an icon, and
    // the picture stays plain white.
    if (lado < kLado) return imagen;
    p.setOpacity(0.2);
    // Centred, then raised by an eighth of its side to leave room for the name. For 1000 x 600,
    // lado is 240 and the emblem starts at (380, 150), enlarged 7.5 times. Moving before scaling
    // keeps the offset in pixels.
    p.translate((imagen.width() - lado) / 2.0, (imagen.height() - lado) / 2.0 - lado / 8.0);
    p.scale(lado / double(kLado), lado / double(kLado));
    escudo(p);
    p.resetTransform();
    p.setOpacity(0.25);
    QFont letra = p.font();
    letra.setPixelSize(std::max(12, lado / 8));
    letra.setBold(true);
    p.setFont(letra);
    p.setPen(QColor(0, 90, 45));
    // The emblem's lower edge in pixels: (600 + 240) / 2 - 30 = 390 in the same example, that is
    // 150 + 240.
    const int base = (imagen.height() + lado) / 2 - lado / 8;
    p.drawText(QRect(0, base + 8, imagen.width(), lado / 5), Qt::AlignHCenter | Qt::AlignTop,
               kestro::ui::programTitle());
    p.end();
    return imagen;
}
