#pragma once

#include <string>

// Picture of a plane of `colour` facing `facing`. This player's colour wears `mySkin` and the
// online opponent's colour `opponentSkin` when above 0; a skin has one picture per colour and
// does not turn. A colour of -1 never matches.
std::string rolePictureName(int colour, int facing, int myColour, int mySkin, int opponentColour,
                            int opponentSkin);
