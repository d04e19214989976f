#pragma once

#include "BmpWriter.h"
#include "IndexedCanvas.h"

#include <vector>

// Writes a Windows icon file of 16-colour images, each a colour bitmap
// followed by its AND mask.
class IcoWriter {
public:
    struct Image {
        IndexedCanvas colours;     // palette indices; 0 where transparent
        IndexedCanvas transparent; // 1 lets the desktop show through (the AND bit)
    };

    static BmpWriter::Bytes write(const std::vector<Image>& images);
};
