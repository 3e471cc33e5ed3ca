#pragma once

namespace engine {
class Node;
}

// The other player's rematch request ("skyRove/againNode.csb"), added to `parent` above what it
// shows: "back" refuses and removes it; "accpet" accepts and opens matchmaking as a rematch.
// The offer's root, or null (a log line) when the scene file cannot be loaded.
engine::Node* showRematchOffer(engine::Node* parent);
