// The class-wide state of the menu screens, back to its start values (tests).
#pragma once

namespace menu {

// LevelSelection.click, Compaign1Controller.compaingSelected, TextureController.texturestate.
void resetStatics();

}  // namespace menu
