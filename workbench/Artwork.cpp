#include "workbench/Artwork.h"

#include <QApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>

#include <map>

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

namespace {

// The style's own picture of a kind. The icon theme here has none of these
// (the style falls back to its built-in pictures), yet asking it probes every
// folder of the theme and its fallback where their caches are out of date:
// a theme that does not exist answers at once.
QIcon builtInStandardIcon(QStyle::StandardPixmap which) {
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    const QString none = QStringLiteral("vorn-no-icon-theme");
    QIcon::setThemeName(none);
    QIcon::setFallbackThemeName(none);
    QIcon icon = QApplication::style()->standardIcon(which);
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
    return icon;
}

} // namespace

QIcon standardIcon(QStyle::StandardPixmap which) {
    static std::map<QStyle::StandardPixmap, QIcon> found;
    auto it = found.find(which);
    if (it == found.end())
        it = found.emplace(which, builtInStandardIcon(which)).first;
    return it->second;
}

namespace {

// Stands in for a standard icon until something draws or measures it.
class StandardIconEngine : public QIconEngine {
public:
    explicit StandardIconEngine(QStyle::StandardPixmap which) : which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Every standard icon has a picture: answering needs no lookup.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("vorn-standard-icon"); }
    QIconEngine* clone() const override { return new StandardIconEngine(which_); }

private:
    const QIcon& icon() {
        if (!looked_) {
            icon_ = standardIcon(which_);
            looked_ = true;
        }
        return icon_;
    }
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool looked_ = false;
};

} // namespace

QIcon standardIconWhenDrawn(QStyle::StandardPixmap which) {
    return QIcon(new StandardIconEngine(which));
}

} // namespace workbench
