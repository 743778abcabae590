#pragma once
// Pictures the tool draws itself instead of shipping bitmaps.

#include <QIcon>
#include <QPixmap>
#include <QStyle>

namespace workbench {

// The splash banner: a blue gradient with the product mark.
QPixmap splashBanner(int widthPx, int heightPx);
// A small emblem for the progress and about windows.
QPixmap productEmblem(int sizePx);

// The style's built-in standard icon of a kind, looked up once per run and
// without searching the icon theme's folders, which is slow where the theme
// has no usable cache.
QIcon standardIcon(QStyle::StandardPixmap which);
// The same icon, looked up only when it is first drawn: for controls that are
// not on screen when their window opens.
QIcon standardIconWhenDrawn(QStyle::StandardPixmap which);

} // namespace workbench
