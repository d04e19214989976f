/*
 * Builds a Windows icon file: a 6-byte header, one 16-byte directory entry per image, then each
 * image's bitmap. iconBitmap checks an image and assembles a bitmap with no file header from
 * BmpWriter's pieces: info header, palette, 4-bit colour rows, then 1-bit mask rows. write()
 * builds every bitmap first, so each entry's size and offset are known before the directory is
 * written.
 */
#include "IcoWriter.h"

#include "VgaPalette.h"

#include <stdexcept>

namespace {

constexpr std::uint32_t DirectorySize = 6;
constexpr std::uint32_t EntrySize = 16;

BmpWriter::Bytes iconBitmap(const IcoWriter::Image& image)
{
    const IndexedCanvas& colours = image.colours;
    const IndexedCanvas& andMask = image.transparent;
    if (colours.width() != andMask.width() || colours.height() != andMask.height())
        throw std::invalid_argument("icon mask must match its image");
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x)
            // Windows XORs the colour over the desktop where the mask lets it
            // through, so anything but black there would tint the desktop.
            if (andMask.at(x, y) != 0 && colours.at(x, y) != VgaPalette::Black)
                throw std::invalid_argument("transparent icon pixels must be black");

    // Both are bottom-up padded rows; a 32 by 32 image gives 16 × 32 = 512 colour bytes and 4 × 32
    // = 128 mask bytes.
    const BmpWriter::Bytes xorBits = BmpWriter::packRows(colours, 4);
    const BmpWriter::Bytes andBits = BmpWriter::packRows(andMask, 1);
    BmpWriter::Bytes out;
    // An icon's bitmap header counts the colour rows and the mask rows together.
    BmpWriter::appendInfoHeader(out, colours.width(), 2 * colours.height(), 4,
                                static_cast<std::uint32_t>(xorBits.size() + andBits.size()), 16);
    BmpWriter::appendPalette(out, VgaPalette::colours());
    out.insert(out.end(), xorBits.begin(), xorBits.end());
    out.insert(out.end(), andBits.begin(), andBits.end());
    return out;
}

} // namespace

BmpWriter::Bytes IcoWriter::write(const std::vector<Image>& images)
{
    std::vector<BmpWriter::Bytes> bitmaps;
    for (const Image& image : images) {
        // A directory entry stores width and height in one byte each, hence the cap of 255.
        if (image.colours.width() > 255 || image.colours.height() > 255)
            throw std::invalid_argument("icon images are at most 255 pixels a side");
        bitmaps.push_back(iconBitmap(image));
    }

    BmpWriter::Bytes out;
    BmpWriter::appendU16(out, 0); // reserved
    BmpWriter::appendU16(out, 1); // an icon, not a cursor
    BmpWriter::appendU16(out, static_cast<std::uint16_t>(images.size()));
    // The first bitmap follows the directory: for two images it starts at 6 + 16 × 2 = 38, and
    // each later one starts at the previous offset plus that bitmap's size.
    std::uint32_t offset = DirectorySize + EntrySize * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // These byte casts stay exact because of the 255 check above.
        out.push_back(static_cast<std::uint8_t>(images[i].colours.width()));
        out.push_back(static_cast<std::uint8_t>(images[i].colours.height()));
        out.push_back(16); // colours
        out.push_back(0);  // reserved
        BmpWriter::appendU16(out, 1);
        BmpWriter::appendU16(out, 4);
        BmpWriter::appendU32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
        BmpWriter::appendU32(out, offset);
        offset += static_cast<std::uint32_t>(bitmaps[i].size());
    }
    for (const BmpWriter::Bytes& bitmap : bitmaps)
        out.insert(out.end(), bitmap.begin(), bitmap.end());
    return out;
}
