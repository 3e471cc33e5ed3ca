#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/PropInfo.h"
#include "host/tap_script.h"
#include "host/tap_targets.h"

namespace host {

// What the player holds, as the lobby knows it: diamonds and goods.
struct Holdings {
    int diamonds = 0;
    std::map<std::string, PropInfo> goods;
};

Holdings currentHoldings();
// "12 diamonds; goods: p0 1, s0 3, t0 1" (a goods lent for days shows them: "p5 1 (30 days)").
std::string describeHoldings(const Holdings& holdings);

// The day's chores from the lobby, tapped as a person would: the sign-in window ("sign"), today's
// reward doubled through the video ("ad_get"), the gift pack when it comes, then the tasks
// ("task"), every completed task of both tabs claimed, the window closed, and a moment for the
// server's confirmations. Each thing done is added to `done` as a line.
void addChores(TapScript& script, TapTargets& lobby, std::vector<std::string>& done);

}  // namespace host
