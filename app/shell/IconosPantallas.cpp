// The pictures of the screens' buttons, drawn in code like the toolbar's.
#include <QPainter>
#include <QPainterPath>

#include "app/shell/Iconos.h"

namespace {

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
    for (int y = 12; y <= 24; y += 4) p.drawLine(10, y, 23, y);
    if (marca.isEmpty()) return;
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(tinta);
    p.drawText(QRect(7, 9, 19, 20), Qt::AlignCenter, marca);
}

void flecha_izquierda(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 150, 60));
    p.drawEllipse(3, 3, 26, 26);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(10, 16, 23, 16);
    p.drawPolyline(QPolygonF({QPointF(15, 10), QPointF(9, 16), QPointF(15, 22)}));
}

void flecha_derecha(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 150, 60));
    p.drawEllipse(3, 3, 26, 26);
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
    p.setPen(QPen(QColor(0, 128, 64), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(16, 22), QPointF(21, 27), QPointF(29, 16)}));
}

void mas(QPainter& p) {
    documento(p, QColor(0, 128, 64), QString());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 64));
    p.drawEllipse(15, 15, 16, 16);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(23, 18, 23, 28);
    p.drawLine(18, 23, 28, 23);
}

void lapiz(QPainter& p) {
    documento(p, QColor(40, 90, 170), QString());
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(240, 190, 60));
    p.drawPolygon(QPolygonF(
        {QPointF(14, 27), QPointF(16, 21), QPointF(27, 10), QPointF(31, 14), QPointF(20, 25)}));
    p.setBrush(QColor(60, 60, 70));
    p.drawPolygon(QPolygonF({QPointF(14, 27), QPointF(15, 24), QPointF(17, 26)}));
}

// A document coming back out of a folder: data taken from an earlier record.
void recoger(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(3, 14, 26, 15);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(90, 90, 100), 1.2));
    p.drawRect(9, 8, 14, 12);
    p.setPen(QPen(QColor(40, 90, 170), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(16, 22, 16, 3);
    p.drawPolyline(QPolygonF({QPointF(11, 8), QPointF(16, 3), QPointF(21, 8)}));
}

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
    p.drawRect(9, 9, 14, 19);
    p.drawRect(6, 6, 20, 3);
    p.drawRect(13, 3, 6, 3);
    for (int x = 12; x <= 20; x += 4) p.drawLine(x, 12, x, 25);
}

void persona(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    p.drawEllipse(11, 3, 10, 10);
    QPainterPath cuerpo;
    cuerpo.moveTo(5, 29);
    cuerpo.cubicTo(5, 15, 27, 15, 27, 29);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}

void moneda(QPainter& p, const QColor& color) {
    p.setPen(QPen(color.darker(140), 1.5));
    p.setBrush(color);
    p.drawEllipse(4, 4, 24, 24);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(4, 4, 24, 24), Qt::AlignCenter, QString(QChar(0x20AC)));
}

void barras(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.drawLine(4, 28, 28, 28);
    const QColor colores[] = {QColor(40, 90, 170), QColor(0, 128, 64), QColor(216, 5, 27)};
    const int alturas[] = {12, 20, 8};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colores[i]);
        p.drawRect(6 + i * 8, 27 - alturas[i], 6, alturas[i]);
    }
}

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
    p.drawPolyline(QPolygonF({QPointF(11, 15), QPointF(16, 20), QPointF(21, 15)}));
}

}  // namespace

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
    else
        return false;
    return true;
}
