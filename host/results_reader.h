#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

class overNode;

namespace host {

// What the results panel shows of the ladder: its badge's title and level, named as the
// ladder names them ("不屈白银3").
struct BadgeReading {
    bool shown = false;
    int title = -1;
    std::string level;
    std::string text;
};

// The results panel on the board layer of the scene, null when none is up.
overNode* resultsPanelOf(engine::Scene* scene);
// The panel's badge as a person reads it: the title picture and the level digits.
BadgeReading readBadge(const overNode& panel);
// Taps the named button of the panel where a person would, at its centre. False when it is not
// shown and live or the tap reached nothing.
bool tapPanelButton(const overNode& panel, const std::string& name);

}  // namespace host
