// The pictures of the screens' buttons, drawn in code like the toolbar's.
#include <QPainter>
#include <QPainterPath>

#include "app/shell/Iconos.h"

namespace {

// The sheet is both a picture in itself and the ground on which mas, lapiz and certificado draw.
// Those three pass an empty marca, and then tinta has no effect, because it is read only after the
// early return.
void documento(QPainter& p, const QColor& tinta, const QString& marca) {
    p.setPen(QPen(QColor(90, 90, 100), 1.5));
    p.setBrush(Qt::white);
    QPainterPath hoja;
    hoja.moveTo(7, 3);
    hoja.lineTo(20, 3);
    hoja.lineTo(26, 9);
    hoja.lineTo(26, 29);
    hoja.lineTo(7, 29);
    hoja.closeSubpath();
    p.drawPath(hoja);
    p.setPen(QPen(QColor(170, 170, 180), 1));
    // Four ruled lines, at y 12, 16, 20 and 24.
    for (int y = 12; y <= 24; y += 4) p.drawLine(10, y, 23, y);
    // The grey pen of the lines and the white brush stay set in the painter, so a caller that
    // draws on top must choose its own.
    if (marca.isEmpty()) return;
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(tinta);
    // The mark is centred in the sheet below the folded corner, over the ruled lines.
    p.drawText(QRect(7, 9, 19, 20), Qt::AlignCenter, marca);
}

// Mirror image of flecha_derecha about x = 16: each x here is 32 minus the one there, as 9 and 23
// for the tips. A change of shape belongs in both.
void flecha_izquierda(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 150, 60));
    p.drawEllipse(3, 3, 26, 26);
    // Round caps and joins let the shaft and the head run together without notches at the tip.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(10, 16, 23, 16);
    p.drawPolyline(QPolygonF({QPointF(15, 10), QPointF(9, 16), QPointF(15, 22)}));
}

void flecha_derecha(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 150, 60));
    p.drawEllipse(3, 3, 26, 26);
    // Setting a pen again is needed because the disc was drawn with none; the brush does not
    // matter for lines.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(9, 16, 22, 16);
    p.drawPolyline(QPolygonF({QPointF(17, 10), QPointF(23, 16), QPointF(17, 22)}));
}

// A disk with a tick: the record is stored.
void grabar(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.setBrush(QColor(40, 80, 170));
    p.drawRoundedRect(3, 3, 22, 22, 2, 2);
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(8, 3, 12, 7);
    p.setBrush(Qt::white);
    p.drawRect(7, 15, 14, 10);
    // The disk ends at 25, short of the canvas edge, so the thick tick can run out to x 29 and
    // stay readable against the blue.
    p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(16, 22), QPointF(21, 27), QPointF(29, 16)}));
}

// The sheet comes first and the green disc covers its lower right corner.
void mas(QPainter& p) {
    documento(p, QColor(0, 128, 64), QString());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 64));
    p.drawEllipse(15, 15, 16, 16);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // Both strokes of the plus are 10 long and cross at (23, 23), the centre of the disc that
    // spans 15 to 31.
    p.drawLine(23, 18, 23, 28);
    p.drawLine(18, 23, 28, 23);
}

// A pencil laid slantwise over an empty sheet, with its point at (14, 27).
void lapiz(QPainter& p) {
    documento(p, QColor(40, 90, 170), QString());
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(240, 190, 60));
    p.drawPolygon(QPolygonF(
        {QPointF(14, 27), QPointF(16, 21), QPointF(27, 10), QPointF(31, 14), QPointF(20, 25)}));
    p.setBrush(QColor(60, 60, 70));
    // The dark point is painted over the body. Its other two corners are the midpoints of the
    // body's edges that meet at the tip, (15, 24) and (17, 26), so it follows the outline exactly.
    p.drawPolygon(QPolygonF({QPointF(14, 27), QPointF(15, 24), QPointF(17, 26)}));
}

// A document coming back out of a folder: data taken from an earlier record.
void recoger(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(3, 14, 26, 15);
    // The sheet is painted after the folder and overlaps it from y 14 to 20, which puts it in
    // front.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(90, 90, 100), 1.2));
    p.drawRect(9, 8, 14, 12);
    p.setPen(QPen(QColor(40, 90, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow goes up, out of the folder; cargar has nearly the same folder with the arrow going
    // down into it.
    p.drawLine(16, 22, 16, 3);
    p.drawPolyline(QPolygonF({QPointF(11, 8), QPointF(16, 3), QPointF(21, 8)}));
}

// An open polyline is only stroked, never filled, so whatever brush the painter holds has no
// influence.
void marca(QPainter& p) {
    p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(13, 24), QPointF(26, 8)}));
}

void aspa(QPainter& p) {
    p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(8, 8, 24, 24);
    p.drawLine(24, 8, 8, 24);
}

void papelera(QPainter& p) {
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    p.setBrush(QColor(190, 190, 200));
    // Body, lid and handle are stacked without gaps: the body starts at y 9, the lid fills 6 to 9
    // and the handle 3 to 6.
    p.drawRect(9, 9, 14, 19);
    p.drawRect(6, 6, 20, 3);
    p.drawRect(13, 3, 6, 3);
    // Three grooves, at x 12, 16 and 20.
    for (int x = 12; x <= 20; x += 4) p.drawLine(x, 12, x, 25);
}

// Used alone and as the figure beneath insignia. It is the same shape that persona_en gives for x
// = 5 and escala = 1.
void persona(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    p.drawEllipse(11, 3, 10, 10);
    QPainterPath cuerpo;
    cuerpo.moveTo(5, 29);
    // The control points lie at y 15, but the curve only reaches three quarters of the way to
    // them: the shoulders top out at 29 - 0.75 * 14 = 18.5, clear of the head, which ends at 13.
    cuerpo.cubicTo(5, 15, 27, 15, 27, 29);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}

void moneda(QPainter& p, const QColor& color) {
    // The rim is derived from the fill, so a caller gives one colour and gets a matching darker
    // edge.
    p.setPen(QPen(color.darker(140), 1.5));
    p.setBrush(color);
    p.drawEllipse(4, 4, 24, 24);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(Qt::white);
    // The euro sign is given by its code point, which keeps the result independent of how the
    // source file is encoded.
    p.drawText(QRect(4, 4, 24, 24), Qt::AlignCenter, QString(QChar(0x20AC)));
}

void barras(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.drawLine(4, 28, 28, 28);
    const QColor colores[] = {QColor(40, 90, 170), QColor(0, 128, 64), QColor(216, 5, 27)};
    // One height for each colour above; the loop's bound of 3 has to follow both arrays.
    const int alturas[] = {12, 20, 8};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colores[i]);
        // Y grows downwards, so the top is 27 minus the height and all bars stand on y 27, just
        // above the axis. The second one starts at (14, 7) and is 20 high.
        p.drawRect(6 + i * 8, 27 - alturas[i], 6, alturas[i]);
    }
}

// A rounded tile filled by one large character; texto is centred without being shrunk, so it suits
// a single sign.
void signo(QPainter& p, const QColor& fondo, const QString& texto) {
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(3, 3, 26, 26, 5, 5);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(3, 3, 26, 26), Qt::AlignCenter, texto);
}

void cargar(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(3, 12, 26, 16);
    p.drawRect(3, 9, 10, 3);
    p.setPen(QPen(QColor(40, 90, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(16, 2, 16, 20);
    // The head's tip coincides with the shaft's end at (16, 20), inside the folder, which begins
    // at y 12.
    p.drawPolyline(QPolygonF({QPointF(11, 15), QPointF(16, 20), QPointF(21, 15)}));
}

// A small round badge in a picture's lower right corner.
void insignia(QPainter& p, const QColor& fondo, const QString& texto) {
    // Call it after the main picture, since it paints over what is there. The white rim separates
    // the badge from a figure of similar colour.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(fondo);
    p.drawEllipse(17, 17, 14, 14);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(17, 17, 14, 14), Qt::AlignCenter, texto);
}

// A person of any size standing on y 29: x is the left edge, and escala shrinks the figure upwards
// from the ground. With x 12 and 0.85 the body spans 12 to 30.7 and the head is 8.5 wide, starting
// at (17.1, 4.5).
void persona_en(QPainter& p, const QColor& color, qreal x, qreal escala, bool contorno) {
    // The painter keeps the pen of the previous figure, so the case without outline has to clear
    // it explicitly.
    p.setPen(contorno ? QPen(Qt::white, 1.5) : QPen(Qt::NoPen));
    p.setBrush(color);
    // The second term lowers a smaller head, so that its lower edge stays at y 13 whatever the
    // scale: 4.5 + 8.5 for 0.85.
    p.drawEllipse(QRectF(x + 6 * escala, 3 + 10 * (1 - escala), 10 * escala, 10 * escala));
    QPainterPath cuerpo;
    cuerpo.moveTo(x, 29);
    cuerpo.cubicTo(x, 29 - 14 * escala, x + 22 * escala, 29 - 14 * escala, x + 22 * escala, 29);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}

// Two people, one behind the other: a group of staff.
void grupo(QPainter& p, const QColor& delante, const QColor& detras) {
    // The rear figure goes first and smaller. Only the front one has a white outline, which keeps
    // the two apart where they overlap.
    persona_en(p, detras, 12, 0.85, false);
    persona_en(p, delante, 2, 1.0, true);
}

// An eraser rubbing a line out.
void goma(QPainter& p) {
    p.setPen(QPen(QColor(170, 170, 180), 2, Qt::DashLine));
    p.drawLine(4, 28, 28, 28);
    p.setPen(QPen(QColor(120, 40, 60), 1.5));
    p.setBrush(QColor(235, 120, 140));
    p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(18, 6), QPointF(28, 16), QPointF(14, 30)}));
    p.setBrush(QColor(120, 160, 220));
    // Repaints the upper right half of the eraser: (11, 13) and (21, 23) are the midpoints of its
    // two long sides.
    p.drawPolygon(QPolygonF({QPointF(11, 13), QPointF(18, 6), QPointF(28, 16), QPointF(21, 23)}));
}

// Painted from back to front: the paper going in, the body that hides its lower end, then the
// printed sheet over the body.
void impresora(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 100), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(9, 3, 14, 10);
    p.setPen(QPen(QColor(50, 50, 60), 1.5));
    p.setBrush(QColor(150, 155, 170));
    p.drawRoundedRect(3, 11, 26, 12, 2, 2);
    p.setBrush(QColor(0, 170, 80));
    p.drawEllipse(QPointF(24, 15), 1.5, 1.5);
    p.setPen(QPen(QColor(90, 90, 100), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(8, 19, 16, 10);
    p.setPen(QPen(QColor(170, 170, 180), 1));
    // Three printed lines, at y 22, 24 and 26.
    for (int y = 22; y <= 26; y += 2) p.drawLine(10, y, 22, y);
}

// A house: the premises.
void local(QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(240, 220, 170));
    p.drawRect(6, 14, 20, 15);
    p.setBrush(QColor(190, 60, 40));
    // The roof's base at y 15 lies one unit below the top of the walls, so it covers their upper
    // edge.
    p.drawPolygon(QPolygonF({QPointF(3, 15), QPointF(16, 3), QPointF(29, 15)}));
    p.setBrush(QColor(140, 90, 40));
    p.drawRect(13, 20, 6, 9);
}

// A screen on its stand: the equipment.
void equipo(QPainter& p) {
    p.setPen(QPen(QColor(50, 50, 60), 1.5));
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(3, 4, 26, 18, 2, 2);
    p.setBrush(QColor(120, 180, 240));
    p.drawRect(6, 7, 20, 12);
    p.setBrush(QColor(150, 150, 160));
    // The neck begins at y 22, where the screen's frame ends, and the foot at 26, where the neck
    // ends.
    p.drawRect(13, 22, 6, 4);
    p.drawRect(8, 26, 16, 3);
}

// A clipboard with a clock: the work report.
void parte(QPainter& p) {
    p.setPen(QPen(QColor(110, 70, 30), 1.5));
    p.setBrush(QColor(200, 150, 90));
    p.drawRoundedRect(5, 4, 20, 26, 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(8, 8, 14, 19);
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(11, 2, 8, 4);
    p.setPen(QPen(QColor(170, 170, 180), 1));
    // Lines at y 12, 15 and 18; the clock is drawn later and covers the right end of the last one.
    for (int y = 12; y <= 18; y += 3) p.drawLine(10, y, 20, y);
    p.setPen(QPen(QColor(40, 90, 170), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(17, 17, 13, 13);
    // A clock 13 wide from 17 has its centre at 23.5, which integer coordinates cannot express.
    // The longer hand points up and the shorter one right: three o'clock.
    p.drawLine(QPointF(23.5, 23.5), QPointF(23.5, 19.5));
    p.drawLine(QPointF(23.5, 23.5), QPointF(26.5, 23.5));
}

// A sheet with a red seal and ribbons: the certificate.
void certificado(QPainter& p) {
    documento(p, QColor(40, 90, 170), QString());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 40));
    // The two ribbons mirror each other about x = 21, the centre of the seal, and are drawn before
    // it so that the seal hides their upper ends.
    p.drawPolygon(QPolygonF({QPointF(17, 24), QPointF(15, 31), QPointF(19, 29), QPointF(21, 26)}));
    p.drawPolygon(QPolygonF({QPointF(25, 24), QPointF(27, 31), QPointF(23, 29), QPointF(21, 26)}));
    p.setPen(QPen(QColor(150, 20, 30), 1));
    p.setBrush(QColor(230, 170, 30));
    p.drawEllipse(15, 15, 12, 12);
}

// An umbrella: the participants' insurance.
void paraguas(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The stick and its hook come before the canopy, which covers the stick's upper part.
    p.drawLine(16, 6, 16, 25);
    // Angles are in sixteenths of a degree and run anticlockwise. Starting at 180 degrees, the
    // half turn passes through the bottom of the box, so the hook begins at (16, 25), where the
    // stick ends.
    p.drawArc(QRect(16, 21, 8, 8), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(20, 60, 130), 1.2));
    p.setBrush(QColor(40, 110, 200));
    QPainterPath tela;
    tela.moveTo(2, 17);
    tela.cubicTo(2, 0, 30, 0, 30, 17);
    // Four scallops, each 7 wide, lead back from x 30 over 23, 16 and 9 to the starting point,
    // which closes the outline.
    tela.quadTo(26.5, 14, 23, 17);
    tela.quadTo(19.5, 14, 16, 17);
    tela.quadTo(12.5, 14, 9, 17);
    tela.quadTo(5.5, 14, 2, 17);
    p.drawPath(tela);
}

// Coins stacked: the general expenses.
void monedas(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.2));
    p.setBrush(QColor(240, 200, 60));
    // From the bottom up, at y 22, 17, 12 and 7. Each coin is 7 high but only 5 above the last, so
    // it overlaps the one below and the pile looks solid.
    for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(4, 22 - i * 5, 16, 7));
    p.setPen(QPen(QColor(120, 40, 30), 1.5));
    p.setBrush(QColor(190, 60, 40));
    // The coin with the euro sign stands in front of the pile, hence its place after the loop.
    p.drawEllipse(15, 13, 15, 15);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(15, 13, 15, 15), Qt::AlignCenter, QString(QChar(0x20AC)));
}

}  // namespace

// The comparison is exact and the names are upper case. On false nothing has been drawn, so
// Icono_Recurso can discard its pixmap. The painter must already have the 32-unit coordinates in
// force; smoothing is also left to the caller.
bool Dibuja_Icono_Pantalla(QPainter& p, const QString& psNombre) {
    if (psNombre == QLatin1String("SELEC"))
        marca(p);
    else if (psNombre == QLatin1String("CANCELAR"))
        aspa(p);
    else if (psNombre == QLatin1String("ANTERIOR") || psNombre == QLatin1String("VOLVER"))
        flecha_izquierda(p);
    else if (psNombre == QLatin1String("SIGUIENTE"))
        flecha_derecha(p);
    else if (psNombre == QLatin1String("ACEPTAR"))
        grabar(p);
    else if (psNombre == QLatin1String("ANADIR"))
        mas(p);
    else if (psNombre == QLatin1String("MODIFICAR"))
        lapiz(p);
    else if (psNombre == QLatin1String("RECOG"))
        recoger(p);
    else if (psNombre == QLatin1String("CARGADIS"))
        cargar(p);
    else if (psNombre == QLatin1String("BORRAR"))
        papelera(p);
    else if (psNombre == QLatin1String("DETALLE"))
        documento(p, QColor(40, 90, 170), QString());
    else if (psNombre == QLatin1String("IINTER"))
        documento(p, QColor(40, 90, 170), QStringLiteral("I"));
    else if (psNombre == QLatin1String("IFINAL"))
        documento(p, QColor(0, 128, 64), QStringLiteral("F"));
    else if (psNombre == QLatin1String("FACTURAS"))
        documento(p, QColor(160, 60, 20), QString(QChar(0x20AC)));
    else if (psNombre == QLatin1String("EVALRES"))
        documento(p, QColor(0, 128, 64), QString(QChar(0x2713)));
    else if (psNombre == QLatin1String("PARTI"))
        persona(p);
    else if (psNombre == QLatin1String("SITLAB"))
        documento(p, QColor(110, 60, 150), QStringLiteral("L"));
    else if (psNombre == QLatin1String("DATAC"))
        documento(p, QColor(0, 128, 64), QStringLiteral("C"));
    else if (psNombre == QLatin1String("DATPRA"))
        documento(p, QColor(190, 110, 20), QStringLiteral("P"));
    else if (psNombre == QLatin1String("INGRESOS"))
        moneda(p, QColor(0, 128, 64));
    else if (psNombre == QLatin1String("COSTES"))
        moneda(p, QColor(190, 60, 40));
    else if (psNombre == QLatin1String("ESTADIS"))
        barras(p);
    else if (psNombre == QLatin1String("RESTO"))
        signo(p, QColor(40, 90, 170), QString(QChar(0x03A3)));
    else if (psNombre == QLatin1String("AYUDA"))
        signo(p, QColor(230, 150, 20), QStringLiteral("?"));
    else if (psNombre == QLatin1String("LIMPIAR"))
        goma(p);
    else if (psNombre == QLatin1String("IMPRIMIR"))
        impresora(p);
    else if (psNombre == QLatin1String("PERSON"))
        grupo(p, QColor(190, 110, 20), QColor(40, 90, 170));
    else if (psNombre == QLatin1String("PERPROPIO")) {
        // The figure first, then the badge on top. The pictures built this way differ only in the
        // badge's letter and colour.
        persona(p);
        insignia(p, QColor(0, 128, 64), QStringLiteral("P"));
    } else if (psNombre == QLatin1String("PARTINO")) {
        // Same group as "PERSON", told apart by its colours alone.
        grupo(p, QColor(0, 128, 64), QColor(110, 60, 150));
    } else if (psNombre == QLatin1String("LOCA"))
        local(p);
    else if (psNombre == QLatin1String("EQUIPA"))
        equipo(p);
    else if (psNombre == QLatin1String("PARTRA"))
        parte(p);
    else if (psNombre == QLatin1String("CERTIFCOS"))
        certificado(p);
    else if (psNombre == QLatin1String("GASADMIN")) {
        persona(p);
        insignia(p, QColor(110, 60, 150), QStringLiteral("G"));
    } else if (psNombre == QLatin1String("GPEX")) {
        persona(p);
        insignia(p, QColor(190, 110, 20), QStringLiteral("E"));
    } else if (psNombre == QLatin1String("MATFUN"))
        paraguas(p);
    else if (psNombre == QLatin1String("GASGEN"))
        monedas(p);
    else if (psNombre == QLatin1String("GAPEIN")) {
        persona(p);
        insignia(p, QColor(0, 128, 64), QStringLiteral("I"));
    } else
        return false;
    // Reached from every branch that recognised the name.
    return true;
}
