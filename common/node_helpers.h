#pragma once

#include <string>

namespace engine {
class Node;
}

// Shows or hides a node a scene file may lack.
void setShown(engine::Node* node, bool shown);

// The string of the text `name` found under `root`; nothing when there is no such text.
void setText(engine::Node* root, const std::string& name, const std::string& text);
