#pragma once

#include "toolkit/Surface.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>

// What a client area of the program should show, drawn here from the
// program's own pictures the way its windows draw them: the starfield at the
// top left over the back colour, sprites copied mask first with AND, then the
// sprite with OR.
class ExpectedScene {
public:
    ExpectedScene(int width, int height, tk::Colour backColour);

    void drawSprite(const std::string& maskPicture, const std::string& spritePicture, int x, int y);
    const tk::Surface& surface() const { return scene_; }

    // How many pixels of `area` (client pixels) differ on a screenshot that
    // has the client area's top left corner at `origin`.
    int differences(const QImage& screen, QPoint origin, const QRect& area) const;

private:
    tk::Surface scene_;
};
