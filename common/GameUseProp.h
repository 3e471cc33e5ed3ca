#pragma once

// One use of an in-match prop.
struct GameUseProp {
    int user = 0;   // seat of the player who used it
    int bout = 0;   // seat it is used for
    int index = 0;  // plane index in that seat's list (shield) or ring square (roadblock)
};
