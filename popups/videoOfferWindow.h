#pragma once

#include <functional>
#include <string>

class popupManager;

namespace engine {
class Node;
}

// The set-up shared by the windows that trade a rewarded video for goods: the scene file scaled
// by 0.72 and slid in, "close" (when the file has one) bound to the close sequence, the video
// button (with its pulsing ring and the log line "ad") setting xAdBackType to purpose before
// asking for a "videoOk" video, and onVideo called for every "videoOk" of that purpose while the
// window lives (the window's destructor drops the observer). Returns the file's root, null when
// the file cannot be loaded.
engine::Node* setUpVideoOffer(popupManager* window, const std::string& sceneFile,
                              const std::string& videoButton, int purpose,
                              const std::function<void()>& onVideo);
