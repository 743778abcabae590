#pragma once
// Pictures the tool draws itself instead of shipping bitmaps.

#include <QPixmap>

namespace workbench {

// The splash banner: a blue gradient with the product mark.
QPixmap splashBanner(int widthPx, int heightPx);
// A small emblem for the progress and about windows.
QPixmap productEmblem(int sizePx);

} // namespace workbench
