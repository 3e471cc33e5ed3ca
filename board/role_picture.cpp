/*
 * Builds a plane's picture path, checking this player's skin before the opponent's and falling
 * back to the plain role picture.
 */
#include "board/role_picture.h"

namespace {

std::string skinPicture(int skin, int colour) {
    return "skyRove/resources/skin/p" + std::to_string(skin) + "_" + std::to_string(colour) +
           ".png";
}

}  // namespace

std::string rolePictureName(int colour, int facing, int myColour, int mySkin, int opponentColour,
                            int opponentSkin) {
    if (colour == myColour && mySkin > 0) {
        return skinPicture(mySkin, colour);
    }
    if (colour == opponentColour && opponentSkin > 0) {
        return skinPicture(opponentSkin, colour);
    }
    // Colour and facing stand side by side: colour 2 facing 3 gives role_23.png.
    return "skyRove/chess/role_" + std::to_string(colour) + std::to_string(facing) + ".png";
}
