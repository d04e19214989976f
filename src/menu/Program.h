#pragma once

#include "menu/MenuFrm.h"
#include "play/GameFrm.h"
#include "play/PicFrm.h"

namespace vorlux {

// The program's three windows, which live as long as it runs.
class Program {
public:
    explicit Program(tk::Toolkit& toolkit);

    // Opens the title menu, and nothing else.
    void start();

    PicFrm picFrm;
    GameFrm gameFrm;
    MenuFrm menuFrm;
};

}  // namespace vorlux
