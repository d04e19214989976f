/*
 * Renders sprites, masks and icons as Qt images to look at. Palette canvases are converted to
 * RGB32 pixel by pixel, and small images are enlarged by Scale without blending. sideBySide lays
 * panels out left to right on a green ground. masked() copies the game's compositing: it clears
 * covered background pixels and ORs in the sprite's colour.
 */
#include "Preview.h"

#include "VgaPalette.h"

#include <QPainter>

#include <algorithm>

namespace {

QRgb toQRgb(Rgb c)
{
    return qRgb(c.r, c.g, c.b);
}

QImage enlarged(const QImage& small, int scale)
{
    // FastTransformation repeats pixels without blending, so each source pixel becomes a Scale by
    // Scale block, 8 by 8.
    return small.scaled(small.width() * scale, small.height() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Each canvas value is used directly as an offset into palette.
QImage indexedImage(const IndexedCanvas& picture, const Rgb* palette)
{
    QImage out(picture.width(), picture.height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            out.setPixel(x, y, toQRgb(palette[picture.at(x, y)]));
    return out;
}

// What the window shows after the AND of the mask and the OR of the sprite.
QImage masked(const SpritePair& pair, const RgbCanvas& background, int left, int top)
{
    QImage out(pair.width(), pair.height(), QImage::Format_RGB32);
    for (int y = 0; y < pair.height(); ++y)
        for (int x = 0; x < pair.width(); ++x) {
            // Pixels beyond the background read as black.
            Rgb under = background.contains(left + x, top + y) ? background.at(left + x, top + y) : Rgb{};
            if (pair.covered(x, y))
                under = {};
            const Rgb lit = VgaPalette::colours()[pair.sprite().at(x, y)];
            // A covered pixel shows exactly the sprite colour. An uncovered one shows background
            // OR sprite, which equals the background only where the sprite is black.
            out.setPixel(x, y, qRgb(under.r | lit.r, under.g | lit.g, under.b | lit.b));
        }
    return out;
}

QImage sideBySide(const std::vector<QImage>& panels, int gap)
{
    int width = 0, height = 0;
    for (const QImage& p : panels) {
        width += p.width() + gap;
        height = std::max(height, p.height());
    }
    // Each panel adds its width plus one gap, and subtracting one gap drops the trailing one: two
    // 400-wide panels with gap 16 give 816.
    QImage out(width - gap, height, QImage::Format_RGB32);
    out.fill(qRgb(40, 90, 40));
    QPainter painter(&out);
    int x = 0;
    for (const QImage& p : panels) {
        painter.drawImage(x, 0, p);
        x += p.width() + gap;
    }
    return out;
}

} // namespace

QImage Preview::sheet(const SpritePair& pair, const RgbCanvas& background, int left, int top)
{
    const QImage sprite = indexedImage(pair.sprite(), VgaPalette::colours().data());
    const QImage mask = indexedImage(pair.mask(), VgaPalette::maskColours().data());
    // Four panels in order: sprite, mask and composite at 8×, then the composite at actual size.
    return sideBySide({enlarged(sprite, Scale), enlarged(mask, Scale), enlarged(masked(pair, background, left, top), Scale),
                       masked(pair, background, left, top)},
                      Scale * 2);
}

QImage Preview::icon(const std::vector<IcoWriter::Image>& images)
{
    std::vector<QImage> panels;
    // Each image is shown over a teal and then a white desktop, enlarged and at actual size, so
    // transparent pixels show against both.
    for (const QRgb desktop : {qRgb(0, 128, 128), qRgb(255, 255, 255)}) {
        for (const IcoWriter::Image& image : images) {
            QImage out(image.colours.width(), image.colours.height(), QImage::Format_RGB32);
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x)
                    out.setPixel(x, y, image.transparent.at(x, y) ? desktop
                                                                  : toQRgb(VgaPalette::colours()[image.colours.at(x, y)]));
            panels.push_back(enlarged(out, Scale));
            panels.push_back(out);
        }
    }
    return sideBySide(panels, Scale * 2);
}

QImage Preview::starfield(const RgbCanvas& background)
{
    QImage out(background.width(), background.height(), QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            out.setPixel(x, y, toQRgb(background.at(x, y)));
    return out;
}
