#pragma once
// The eight small button pictures the generated pages and the style sheet
// show. They are drawn here at Create time, pixel by pixel with QPainter (no
// antialiasing), and saved as plain 24-bit Windows bitmaps: uncompressed,
// bottom-up rows padded to four bytes, which every browser and the web
// server's own tools read.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

class QPainter;

namespace generator {

struct ButtonPicture {
    QString file;        // the file written beside the pages
    int width;           // pixels
    int height;          // pixels
    QString description; // the publish row's description
    void (*draw)(QPainter& p);
};

// The pictures in the order they are written.
const std::vector<ButtonPicture>& ButtonPictures();

// The picture drawn on its grey button face.
QImage DrawButtonPicture(const ButtonPicture& picture);

// A 24-bit BMP file of the image.
QByteArray Bmp24(const QImage& image);

} // namespace generator
