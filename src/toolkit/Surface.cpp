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
    const QSize size = reader.size();
    if (!size.isValid())
        throw std::runtime_error("the picture " + name + " is missing from the program");
    Surface s(size.width(), size.height());
    // A picture of 32-bit pixels is decoded straight into the surface: a
    // buffer of its own would cost as much again in fresh memory, which the
    // program pays for before its first window shows.
    QImage image(reinterpret_cast<uchar*>(s.pixels_.data()), s.width_, s.height_,
                 s.width_ * static_cast<int>(sizeof(Colour)), QImage::Format_RGB32);
    if (!reader.read(&image) || image.size() != size)
        throw std::runtime_error("the picture " + name + " cannot be read");
    if (image.constBits() != reinterpret_cast<const uchar*>(s.pixels_.data())) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < s.height_; ++y)
            std::memcpy(s.row(y), rgb.constScanLine(y), static_cast<std::size_t>(s.width_) * sizeof(Colour));
    }
    for (Colour& pixel : s.pixels_)
        pixel &= 0x00FFFFFFu;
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
