#include "workbench/Artwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace workbench {

QPixmap splashBanner(int widthPx, int heightPx) {
    QPixmap pm(widthPx, heightPx);
    QPainter p(&pm);
    QLinearGradient g(0, 0, widthPx, heightPx);
    g.setColorAt(0, QColor(0x10, 0x3a, 0x78));
    g.setColorAt(1, QColor(0x3f, 0x8f, 0xd8));
    p.fillRect(pm.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(heightPx * 2 / 5);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("VORN"));
    return pm;
}

QPixmap productEmblem(int sizePx) {
    QPixmap pm(sizePx, sizePx);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.setPen(Qt::NoPen);
    p.drawEllipse(pm.rect().adjusted(1, 1, -1, -1));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(sizePx / 2);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("V"));
    return pm;
}

} // namespace workbench
