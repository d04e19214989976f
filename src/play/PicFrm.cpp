/*
 * Gives the sprite store its caption and client area, and nothing else.
 */
#include "play/PicFrm.h"

namespace vorlux {

PicFrm::PicFrm(tk::Toolkit& toolkit) : tk::Form(toolkit, {.caption = "Picture Holder", .client = {354, 142, 446, 500}})
{
}

}  // namespace vorlux
