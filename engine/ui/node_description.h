#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine::ui {

// What a scene file can hold, one kind per class the loader builds.
enum class NodeKind {
    Node,
    Sprite,
    Button,
    Text,
    AtlasText,
    ImageView,
    Layout,
    LoadingBar,
    ScrollView,
    PageView,
    Particle,
};

// The file's spelling of a kind ("node", "sprite", "button", "text", "atlasText", "imageView",
// "layout", "loadingBar", "scrollView", "pageView", "particle").
const char* kindName(NodeKind kind);
// False when name is no kind.
bool kindFromName(const std::string& name, NodeKind& kind);

enum class ScrollDirection { Vertical, Horizontal, Both };
enum class BarDirection { LeftToRight, RightToLeft };

// One node of a scene file, as read; the loader turns it into engine nodes.
struct NodeDescription {
    NodeKind kind = NodeKind::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    Vec2 anchor;  // the kind's default unless the file gives one
    bool hasSize = false;
    Size size;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;  // degrees, clockwise
    bool visible = true;
    uint8_t opacity = 255;
    int zOrder = 0;
    Color3B color;

    // sprite, image view, button (normal), layout (background), loading bar, atlas text (glyphs),
    // particle (its texture)
    std::string picture;
    std::string pressedPicture;   // button
    std::string disabledPicture;  // button
    std::string text;             // text, atlas text, button title
    float fontSize = 20;          // text, button title
    Size itemSize;                // atlas text: one glyph
    char startChar = '0';         // atlas text: first glyph of the picture
    float percent = 0;            // loading bar, 0 to 100
    BarDirection barDirection = BarDirection::LeftToRight;
    Size innerSize;  // scroll view; its size when the file gives none
    ScrollDirection scrollDirection = ScrollDirection::Vertical;

    // widgets only
    bool enabled = true;
    bool touchEnabled = false;  // the kind's default unless the file gives one
    bool bright = true;

    std::vector<NodeDescription> children;

    // Every picture this node names (empty ones left out), for resource checks.
    std::vector<std::string> pictures() const;
};

bool isWidgetKind(NodeKind kind);
// (0, 0) for containers (node, layout, scroll view, page view), (0.5, 0.5) for the rest.
Vec2 defaultAnchor(NodeKind kind);
// Buttons, scroll views and page views take touches unless the file says otherwise.
bool defaultTouchEnabled(NodeKind kind);

}  // namespace engine::ui
