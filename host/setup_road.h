#pragma once

#include <functional>

#include "host/match_options.h"
#include "host/tap_script.h"
#include "host/tap_targets.h"

class luckyLayer;

namespace host {

// The match set-up a player makes from the lobby: "jindian" (classic) or "new" (fast and Ludo),
// on the setup panel the players or the tab and the difficulty the options ask for, each looked
// up among the direct children of the panel part it belongs to, then "start" once `startDue`
// holds. The skin trial the panel may offer then is declined ("back") or, with `watchTrial`,
// taken through its video ("adUse"; "back" when no video is reported within a few seconds). The
// script is done when the lobby has given way to matchmaking.
void addMatchSetUp(TapScript& script, TapTargets& lobby, const MatchOptions& options,
                   std::function<bool()> startDue);

// The lobby's layer on the running scene, or null.
engine::Node* lobbyScreen();

// The skin-trial window (the trial or the buy offer) on the running scene, or null.
luckyLayer* trialWindow();

}  // namespace host
