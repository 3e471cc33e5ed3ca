/*
 * Shows the match records kept in local data and manages how many slots they have. init reads the
 * slot count, stores the default when it finds 0, shows the number and builds the rows. The video
 * button tags its request with kVideoPurpose, and a later "videoOk" reaches on_adOk when the tag
 * still matches. The observer captures this, so the destructor removes it.
 */
#include "popups/recordLayer.h"

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/host_calls.h"
#include "common/local_data.h"
#include "common/node_helpers.h"
#include "common/text_helpers.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "lobby/ranked_start.h"

namespace {

// The slot number is appended to the key: slot 2 of "record_rank" is read from "record_rank2".
int slotValue(const char* key, int n) {
    return getDataFromLocal(key + to_string_platform(n));
}

}  // namespace

recordLayer* recordLayer::create() {
    return engine::createWithInit<recordLayer>();
}

recordLayer::~recordLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool recordLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    engine::Node* const root = loadWindow("skyRove/recordNode.csb");
    if (root == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(root, "close", [this](engine::ui::Widget*) { closeAndRemove(); });
    UIUtils::initButtonClick(root, "adBtn", [](engine::ui::Widget*) {
        engine::log("click add");
        // Set before the video is requested, because the "videoOk" observer compares it to tell
        // this window's reward from one with another purpose.
        xAdBackType = kVideoPurpose;
        xGetRedioAd("videoOk");
    });
    // The window goes with the scene the ranked start replaces.
    UIUtils::initButtonClick(root, "startBtn", [](engine::ui::Widget*) { startRankedMatch(); });

    recordNumber =
        dynamic_cast<engine::ui::TextAtlas*>(UIUtils::seekNodeByName(root, "recordNumber"));
    int count = getDataFromLocal("record_num");
    if (count == 0) {
        count = kDefaultSlots;
        setDataToLocal("record_num", count);
    }
    showCount(count);
    showRecords(root, count);

    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](void*) {
            if (xAdBackType == kVideoPurpose) {
                on_adOk();
            }
        },
        "videoOk");
    return true;
}

void recordLayer::showRecords(engine::Node* root, int count) {
    bool any = false;
    // One slot with a place above 0 is enough to show the list; with none, the "unHave" node is
    // shown instead and no row is loaded.
    for (int n = 0; n < count && !any; ++n) {
        any = slotValue("record_rank", n) > 0;
    }
    setShown(UIUtils::seekNodeByName(root, "record_bg"), any);
    setShown(UIUtils::seekNodeByName(root, "unHave"), !any);
    if (!any) {
        return;
    }
    auto* const view =
        dynamic_cast<engine::ui::ScrollView*>(UIUtils::seekNodeByName(root, "ScrollView"));
    if (view == nullptr) {
        engine::log("recordLayer: no ScrollView for the rows");
        return;
    }
    for (int n = 0; n < count; ++n) {
        const int place = slotValue("record_rank", n);
        if (place <= 0) {
            continue;  // an empty slot leaves its place empty
        }
        engine::Node* const row = engine::ui::SceneLoader::load("skyRove/recordCellNode.csb");
        if (row == nullptr) {
            engine::log("recordLayer: no row %d", n);
            continue;
        }
        // Counts from the slot and not from the rows shown so far: slot 0 stands at y 490 and slot
        // 2 at 490 - 65 * 2 = 360.
        row->setPosition(0, kFirstRowY - kRowStep * static_cast<float>(n));
        view->addChild(row);
        setText(row, "rank", to_string_platform(place));
        const int mode = slotValue("record_mode", n);
        // An unknown rule set is logged, but the row still appears, with an empty mode text.
        if (modeName(mode).empty()) {
            engine::log("recordLayer: slot %d has no rule set %d", n, mode);
        }
        setText(row, "mode", modeName(mode));
        setText(row, "win", to_string_platform(slotValue("win_mode", n)));
        setText(row, "lose", to_string_platform(slotValue("lose_mode", n)));
    }
}

// Stores the raised count and updates the number, so 5 becomes 6. The rows are not rebuilt here;
// showRecords runs only from init.
void recordLayer::on_adOk() {
    const int stored = getDataFromLocal("record_num");
    // Never set counts as the five slots it stands for.
    const int count = (stored == 0 ? kDefaultSlots : stored) + 1;
    setDataToLocal("record_num", count);
    showCount(count);
}

void recordLayer::showCount(int count) {
    if (recordNumber != nullptr) {
        recordNumber->setString(to_string_platform(count));
    }
}

std::string recordLayer::modeName(int mode) {
    switch (mode) {
        case 0:
            return "急速模式";
        case 1:
            return "经典模式";
        case 2:
            return "ludo模式";
        // Empty rather than a substitute name, so that showRecords can notice the value and log
        // it.
        default:
            return "";
    }
}
