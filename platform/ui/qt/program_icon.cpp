// The program icon "Tamsel": a frame of bytes on a blue card with the plug of a serial cable,
// drawn here so that no picture file is needed.
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/ui/qt/qt_backend.h"

namespace ui {

namespace {

QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // The card: a rounded blue square with a dark rim.
    p.setPen(QPen(QColor(16, 40, 96), 1.2));
    p.setBrush(QColor(40, 96, 184));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 4, 4);

    // A frame: header, data and tail cells in a row.
    const QColor cells[] = {QColor(255, 208, 64), QColor(240, 240, 240), QColor(240, 240, 240),
                            QColor(240, 240, 240), QColor(112, 208, 112)};
    p.setPen(QPen(QColor(16, 40, 96), 0.8));
    for (int i = 0; i < 5; ++i) {
        p.setBrush(cells[i]);
        p.drawRect(QRectF(4.5 + i * 4.6, 5.5, 4.0, 7.0));
    }

    // The plug: a nine-pin trapezoid shell below the frame, with its cable going down.
    QPainterPath shell;
    shell.moveTo(6.5, 17.5);
    shell.lineTo(25.5, 17.5);
    shell.lineTo(23.0, 25.5);
    shell.lineTo(9.0, 25.5);
    shell.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    p.setBrush(QColor(200, 200, 208));
    p.drawPath(shell);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(9.6 + i * 3.2, 20.2), 0.9, 0.9);
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(11.2 + i * 3.2, 23.0), 0.9, 0.9);
    p.setBrush(QColor(24, 24, 24));
    p.drawRect(QRectF(14.5, 25.5, 3.0, 4.5));

    // The link between frame and plug.
    p.setPen(QPen(QColor(255, 208, 64), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16.0, 12.8), QPointF(16.0, 17.2));
    return pixmap;
}

// A chevron pointing right (or down) in the text colour, as the menu bar's extension button shows.
QPixmap drawChevron(int size, bool right, const QColor& colour) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    if (!right) {
        p.translate(16, 0);
        p.rotate(90);
    }
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const double x : {4.0, 8.5}) p.drawPolyline(QPolygonF({{x, 4.5}, {x + 3.5, 8.0}, {x, 11.5}}));
    return pixmap;
}

}  // namespace

// The sizes a desktop shows; others are scaled from them.
QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(drawIcon(size));
    return icon;
}

QIcon extensionIcon(bool horizontal, const QColor& colour) {
    QIcon icon;
    icon.addPixmap(drawChevron(16, horizontal, colour));
    return icon;
}

}  // namespace ui
