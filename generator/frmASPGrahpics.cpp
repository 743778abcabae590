/*
 * Draws the small button bitmaps the generated pages use and encodes them as 24-bit BMP files.
 * ButtonPictures lists each file's name, size, publish text and drawing function, built once on
 * the first call and shared after that. DrawButtonPicture fills an RGB32 image with the grey face
 * colour and runs the drawing function with antialiasing off. Bmp24 then turns that image into the
 * bytes of the file.
 */
#include "generator/frmASPGrahpics.h"

#include <QPainter>
#include <QtEndian>

#include <cstdlib>

namespace generator {

namespace {

const QColor Face(192, 192, 192);
const QColor Shadow(128, 128, 128);
const QColor TitleBar(0, 0, 128);
const QColor DarkRed(128, 0, 0);

// A triangle pointing right: its tip at (left + half, middle), its back edge
// at x = left, 2 * half + 1 rows high.
void pointer(QPainter& p, int left, int middle, int half, const QColor& c) {
    // Row k is half - |k| + 1 pixels wide, starting at x = left. For example, half 3 gives rows of
    // 1, 2, 3, 4, 3, 2, 1 pixels, 7 rows in all.
    for (int k = -half; k <= half; ++k)
        p.fillRect(left, middle + k, half - std::abs(k) + 1, 1, c);
}

// A small window: dark frame, title bar, grey body.
void windowFrame(QPainter& p, int w, int h, const QColor& body) {
    // The shadow fill is left showing as a one-pixel frame. The title bar covers rows 1 and 2, and
    // the body starts at row 3 and stops one row short of the bottom edge.
    p.fillRect(0, 0, w, h, Shadow);
    p.fillRect(1, 1, w - 2, 2, TitleBar);
    p.fillRect(1, 3, w - 2, h - 4, body);
}

void drawLeftTop(QPainter& p) {
    windowFrame(p, 13, 12, Face);
    // Two labelled fields.
    for (const int y : {4, 8}) {
        // Each field is a short grey label mark at the left, then a black top edge over a white
        // box two rows high.
        p.fillRect(2, y + 1, 2, 1, Shadow);
        p.fillRect(5, y, 6, 1, Qt::black);
        p.fillRect(5, y + 1, 6, 2, Qt::white);
    }
}

void drawSearch(QPainter& p) {
    // Two barrels with eyepieces, joined by a bridge.
    for (const int x : {1, 9}) {
        p.fillRect(x + 1, 1, 3, 3, Qt::black);
        p.fillRect(x, 4, 5, 8, Qt::black);
        p.fillRect(x + 1, 9, 1, 1, Shadow);
    }
    p.fillRect(6, 5, 3, 3, Qt::black);
}

void drawDelete(QPainter& p) {
    pointer(p, 2, 13, 3, DarkRed);
    p.setPen(QPen(DarkRed, 1));
    for (const int dx : {0, 1}) {
        p.drawLine(8 + dx, 10, 13 + dx, 15);
        p.drawLine(13 + dx, 10, 8 + dx, 15);
    }
}

void drawNew(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.fillRect(8, 7, 2, 10, Qt::black);  // upright
    p.fillRect(4, 11, 10, 2, Qt::black); // bar
    for (const int dx : {0, 1}) {
        p.drawLine(5 + dx, 8, 12 + dx, 15);
        p.drawLine(12 + dx, 8, 5 + dx, 15);
    }
}

// Draws nothing, so notselect.bmp is just the plain grey face.
void drawNotSelect(QPainter&) {}

void drawSelect(QPainter& p) {
    // With half 4 the arrow is 9 rows high (rows 9 to 17) and 5 pixels long at its middle row.
    pointer(p, 5, 13, 4, Qt::black);
}

void drawSave(QPainter& p) {
    // Body, metal shutter with its slot, paper label.
    p.fillRect(2, 7, 12, 12, Qt::black);
    p.fillRect(3, 8, 10, 10, Shadow);
    p.fillRect(5, 8, 6, 4, Face);
    p.fillRect(9, 9, 1, 2, Qt::black);
    p.fillRect(4, 13, 8, 5, Qt::white);
    p.fillRect(5, 15, 6, 1, Shadow);
}

void drawListView(QPainter& p) {
    windowFrame(p, 12, 12, Qt::white);
    p.fillRect(1, 0, 10, 1, Shadow);
    for (const int y : {5, 8})
        p.fillRect(1, y, 10, 1, Shadow);
    for (const int x : {4, 8})
        p.fillRect(x, 3, 1, 8, Shadow);
}

const QString SearchForm = QStringLiteral("This is the graphic needed for the search form");

} // namespace

const std::vector<ButtonPicture>& ButtonPictures() {
    // Six entries share the search form's description; lefttop.bmp and listview.bmp have their
    // own. The numbers are width and height in pixels.
    static const std::vector<ButtonPicture> pictures = {
        {QStringLiteral("lefttop.bmp"), 13, 12,
         QStringLiteral("This is the graphic needed for the input form"), drawLeftTop},
        {QStringLiteral("search.bmp"), 15, 13, SearchForm, drawSearch},
        {QStringLiteral("delete.bmp"), 16, 26, SearchForm, drawDelete},
        {QStringLiteral("new.bmp"), 17, 24, SearchForm, drawNew},
        {QStringLiteral("notselect.bmp"), 16, 26, SearchForm, drawNotSelect},
        {QStringLiteral("select.bmp"), 16, 26, SearchForm, drawSelect},
        {QStringLiteral("save.bmp"), 16, 26, SearchForm, drawSave},
        {QStringLiteral("listview.bmp"), 12, 12,
         QStringLiteral("This is the graphic needed for the list form"), drawListView},
    };
    return pictures;
}

QImage DrawButtonPicture(const ButtonPicture& picture) {
    // RGB32 gives pixel() in Bmp24 one QRgb per pixel. The face fill is the background each
    // drawing function paints over.
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    image.fill(Face);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    picture.draw(p);
    // The painter is ended before the image is returned, so every fill has reached the image.
    p.end();
    return image;
}

QByteArray Bmp24(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    // Each row is padded to a multiple of four bytes. Width 13 needs 39 bytes, rounded up to 40;
    // width 16 needs 48, already a multiple.
    const int rowSize = (w * 3 + 3) & ~3;
    // The pixel data follows directly after the 14-byte file header and the 40-byte info header,
    // which is why offset 10 holds headerSize.
    const int headerSize = 14 + 40;
    const int dataSize = rowSize * h;
    // The zero fill leaves the reserved fields, the compression field and the colour counts at
    // zero, along with the padding bytes at the end of each row.
    QByteArray out(headerSize + dataSize, '\0');
    char* d = out.data();
    const auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, d + at); };
    const auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, d + at); };
    d[0] = 'B';
    d[1] = 'M';
    put32(2, headerSize + dataSize);
    put32(10, headerSize);
    put32(14, 40);
    put32(18, w);
    put32(22, h); // positive: rows run bottom-up
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    put32(38, 2835); // 72 dots per inch
    put32(42, 2835);
    for (int y = 0; y < h; ++y) {
        // Image row y goes to file row h - 1 - y, so the top row of the picture is stored last.
        char* row = d + headerSize + (h - 1 - y) * rowSize;
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            // Each pixel is stored as blue, green, red, in that order.
            row[3 * x] = static_cast<char>(qBlue(c));
            row[3 * x + 1] = static_cast<char>(qGreen(c));
            row[3 * x + 2] = static_cast<char>(qRed(c));
        }
    }
    return out;
}

} // namespace generator
