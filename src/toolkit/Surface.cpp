#include "toolkit/Surface.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tk {

Surface::Surface(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill)
{
}

Surface Surface::fromPicture(const std::string& name)
{
    // The format comes from the name: left to guess, Qt loads every image
    // format plugin and its libraries to ask each whether it knows the file,
    // some 30 ms of CPU before the title menu can show.
    const QString path = QStringLiteral(":/pictures/") + QString::fromStdString(name);
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("the picture " + name + " is missing from the program");
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Surface s(rgb.width(), rgb.height());
    for (int y = 0; y < s.height_; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        Colour* out = s.row(y);
        for (int x = 0; x < s.width_; ++x)
            out[x] = line[x] & 0x00FFFFFFu;
    }
    return s;
}

void Surface::draw(const Surface& source, int x, int y)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + source.width_, width_);
    const int bottom = std::min(y + source.height_, height_);
    if (left >= right || top >= bottom)
        return;
    for (int row = top; row < bottom; ++row)
        std::memcpy(this->row(row) + left, source.row(row - y) + (left - x),
                    static_cast<std::size_t>(right - left) * sizeof(Colour));
    changed({left, top, right - left, bottom - top});
}

void Surface::assign(const Surface& same)
{
    std::memcpy(pixels_.data(), same.pixels_.data(), pixels_.size() * sizeof(Colour));
    changed({0, 0, width_, height_});
}

}  // namespace tk
