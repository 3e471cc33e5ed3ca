/*
 * Ties each node kind to its spelling in files and to its defaults. One table serves both
 * directions of the name lookup, so the two cannot disagree. A new kind needs a row there and a
 * check of the functions below, whose fallback results would otherwise apply to it.
 */
#include "engine/ui/node_description.h"

namespace engine::ui {

namespace {

struct KindName {
    NodeKind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {
    {NodeKind::Node, "node"},
    {NodeKind::Sprite, "sprite"},
    {NodeKind::Button, "button"},
    {NodeKind::Text, "text"},
    {NodeKind::AtlasText, "atlasText"},
    {NodeKind::ImageView, "imageView"},
    {NodeKind::Layout, "layout"},
    {NodeKind::LoadingBar, "loadingBar"},
    {NodeKind::ScrollView, "scrollView"},
    {NodeKind::PageView, "pageView"},
    {NodeKind::Particle, "particle"},
};

}  // namespace

const char* kindName(NodeKind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    // No row has this text, so kindFromName() does not turn it back into a kind.
    return "?";
}

// The match is case-sensitive: "AtlasText" is refused. On failure kind keeps its old value.
bool kindFromName(const std::string& name, NodeKind& kind) {
    for (const KindName& entry : kKindNames) {
        if (name == entry.name) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

std::vector<std::string> NodeDescription::pictures() const {
    std::vector<std::string> result;
    // Normal, pressed, disabled, in that order; a picture used twice is listed twice, and children
    // are not visited.
    for (const std::string* p : {&picture, &pressedPicture, &disabledPicture}) {
        if (!p->empty()) {
            result.push_back(*p);
        }
    }
    return result;
}

bool isWidgetKind(NodeKind kind) {
    switch (kind) {
        case NodeKind::Node:
        case NodeKind::Sprite:
        case NodeKind::Particle:
            return false;
        // A kind not listed above counts as a widget.
        default:
            return true;
    }
}

Vec2 defaultAnchor(NodeKind kind) {
    switch (kind) {
        case NodeKind::Node:
        case NodeKind::Layout:
        case NodeKind::ScrollView:
        case NodeKind::PageView:
            return {0, 0};
        default:
            return {0.5f, 0.5f};
    }
}

bool defaultTouchEnabled(NodeKind kind) {
    return kind == NodeKind::Button || kind == NodeKind::ScrollView || kind == NodeKind::PageView;
}

}  // namespace engine::ui
