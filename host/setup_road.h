#pragma once

#include <functional>

#include "host/match_options.h"
#include "host/tap_script.h"
#include "host/tap_targets.h"

namespace host {

// The match set-up a player makes from the lobby: "jindian" (classic) or "new" (fast and Ludo),
// on the setup panel the players or the tab and the difficulty the options ask for, each looked
// up among the direct children of the panel part it belongs to, then "start" once `startDue`
// holds. The script is done when the lobby has given way to matchmaking.
void addMatchSetUp(TapScript& script, TapTargets& lobby, const MatchOptions& options,
                   std::function<bool()> startDue);

// The lobby's layer on the running scene, or null.
engine::Node* lobbyScreen();

}  // namespace host
