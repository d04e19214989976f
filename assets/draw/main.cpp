// vorlux_draw: draws the game's pictures.
//
//   vorlux_draw OUTDIR            writes the eight picture files into OUTDIR
//   vorlux_draw --preview OUTDIR  writes enlarged PNGs to look at instead
//
// The drawing is fixed, so the files come out byte for byte the same on every
// run; the build checks the committed copies against a fresh drawing.

#include "BmpWriter.h"
#include "BulletPainter.h"
#include "DemonPainter.h"
#include "IcoWriter.h"
#include "IconPainter.h"
#include "Preview.h"
#include "ShipPainter.h"
#include "StarfieldPainter.h"
#include "VgaPalette.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct NamedPair {
    std::string name;
    SpritePair pair;
    // Where the preview puts it over the starfield: somewhere with stars and glow.
    int previewLeft;
    int previewTop;
};

void save(const std::string& path, const BmpWriter::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void savePng(const QImage& image, const std::string& path)
{
    if (!image.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

int usage()
{
    std::fprintf(stderr, "usage: vorlux_draw [--preview] OUTDIR\n");
    return 2;
}

void draw(const std::string& outDir, bool preview)
{
    if (!QDir().mkpath(QString::fromStdString(outDir)))
        throw std::runtime_error("cannot make " + outDir);
    const std::string dir = outDir + "/";

    const RgbCanvas starfield = StarfieldPainter::paint();
    const std::vector<IcoWriter::Image> icon = IconPainter::paint();
    const std::vector<NamedPair> pairs = {
        {"ship", ShipPainter::paint(), 60, 40},
        {"demon", DemonPainter::paint(), 40, 100},
        {"bullet", BulletPainter::paint(), 270, 160},
    };
    // The game's drawing and its hit test depend on how much of each
    // sprite its mask covers; a picture that drifts from these is wrong.
    pairs[0].pair.require("ship", ShipPainter::Wanted);
    pairs[1].pair.require("demon", DemonPainter::Wanted);
    pairs[2].pair.require("bullet", BulletPainter::Wanted);

    if (preview) {
        savePng(Preview::starfield(starfield), dir + "starfield.png");
        savePng(Preview::icon(icon), dir + "vorlux-icon.png");
        for (const NamedPair& p : pairs)
            savePng(Preview::sheet(p.pair, starfield, p.previewLeft, p.previewTop), dir + p.name + ".png");
        return;
    }
    save(dir + "starfield.bmp", BmpWriter::trueColour(starfield));
    save(dir + "vorlux.ico", IcoWriter::write(icon));
    for (const NamedPair& p : pairs) {
        save(dir + p.name + "-sprite.bmp", BmpWriter::indexed(p.pair.sprite(), VgaPalette::colours(), 4));
        save(dir + p.name + "-mask.bmp", BmpWriter::indexed(p.pair.mask(), VgaPalette::maskColours(), 1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool preview = false;
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--preview")
            preview = true;
        else if (outDir.empty() && !arg.starts_with("-"))
            outDir = arg;
        else
            return usage();
    }
    if (outDir.empty())
        return usage();

    try {
        draw(outDir, preview);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorlux_draw: %s\n", e.what());
        return 1;
    }
    return 0;
}
