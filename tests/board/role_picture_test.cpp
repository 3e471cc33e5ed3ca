#include "board/role_picture.h"

#include <gtest/gtest.h>

namespace {

TEST(RolePicture, SkinsWinOverTheFacing) {
    struct Case {
        int colour, facing, myColour, mySkin, opponentColour, opponentSkin;
        const char* picture;
    };
    const Case cases[] = {
        // This player's colour with a skin: one picture whatever the facing.
        {2, 0, 2, 3, -1, 0, "skyRove/resources/skin/p3_2.png"},
        {2, 3, 2, 3, -1, 0, "skyRove/resources/skin/p3_2.png"},
        // Without a skin the colour's own picture turns.
        {2, 1, 2, 0, -1, 0, "skyRove/chess/role_21.png"},
        // The opponent's skin dresses only the opponent's colour.
        {0, 2, 2, 3, 0, 5, "skyRove/resources/skin/p5_0.png"},
        {0, 2, 2, 3, 0, 0, "skyRove/chess/role_02.png"},
        {1, 2, 2, 3, 0, 5, "skyRove/chess/role_12.png"},
        // My skin beats the opponent's if both claim one colour.
        {0, 1, 0, 1, 0, 4, "skyRove/resources/skin/p1_0.png"},
        // Off-match colours (-1) match no plane.
        {3, 3, -1, 2, -1, 2, "skyRove/chess/role_33.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rolePictureName(c.colour, c.facing, c.myColour, c.mySkin, c.opponentColour,
                                  c.opponentSkin),
                  c.picture);
    }
}

}  // namespace
