#pragma once

#include <string>
#include <vector>

namespace devserver {

// One of the regulars that fill the rank list of a server with few real players. They never
// log in; the list shows them beside the real players.
struct LadderPlayer {
    std::string uid;
    std::string nick;
    int stars = 0;
};

// The first `count` regulars, most stars first. The same on every start.
std::vector<LadderPlayer> ladderPlayers(int count);

}  // namespace devserver
