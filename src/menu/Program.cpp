#include "menu/Program.h"

namespace vorlux {

// The play window and the title menu name each other; the references are
// only used once both exist.
Program::Program(tk::Toolkit& toolkit) : picFrm(toolkit), gameFrm(toolkit, picFrm, menuFrm), menuFrm(toolkit, gameFrm)
{
}

void Program::start()
{
    menuFrm.Show();
}

}  // namespace vorlux
