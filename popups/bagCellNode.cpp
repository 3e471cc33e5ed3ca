/*
 * Shows one goods item in the bag's grid and passes a touch on to the bag. The bag calls initUI
 * after creating the cell; onBtnTouch then hands the stored values back, so the bag's panel can be
 * filled without another look-up of the goods.
 */
#include "popups/bagCellNode.h"

#include "common/UIUtils.h"
#include "common/goods_icon.h"
#include "common/text_helpers.h"
#include "engine/base/log.h"
#include "engine/sprite.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/text_atlas.h"
#include "popups/bagLayer.h"

namespace {

// Matches "s0" to "s4", the ids whose count is displayed.
bool isProp(const std::string& id) {
    return id.size() == 2 && id[0] == 's' && id[1] >= '0' && id[1] <= '4';
}

// Fits the icon to the cell by id: "p2" gives 0.75, "t6" 0.7, "s4" 0.85 and "s1" the full size.
float cellIconScale(const std::string& id) {
    if (id.size() == 2 && id[0] == 'p' && id[1] >= '0' && id[1] <= '5') {
        return 0.75f;
    }
    if (id.size() == 2 && id[0] == 't' && id[1] >= '0' && id[1] <= '6') {
        return 0.7f;
    }
    return id == "s4" ? 0.85f : 1.0f;
}

}  // namespace

bagCellNode* bagCellNode::create() {
    return engine::createWithInit<bagCellNode>();
}

bagCellNode::~bagCellNode() = default;

bool bagCellNode::init() {
    if (!Node::init()) {
        return false;
    }
    rootNode = engine::ui::SceneLoader::load("skyRove/bagCellNode.csb");
    if (rootNode == nullptr) {
        engine::log("bag: no cell scene file");
        return false;
    }
    rootNode->setPosition(0, 0);
    addChild(rootNode);
    UIUtils::initButtonClick(rootNode, "Button_1", [this](engine::ui::Widget*) { onBtnTouch(); });
    return true;
}

void bagCellNode::initUI(int tab, const std::string& id, int count, int64_t time) {
    cellTab = tab;
    cellId = id;
    cellCount = count;
    cellTime = time;
    auto* const icon = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(rootNode, "propIcon"));
    if (icon != nullptr) {
        icon->setTexture(setGoodsIcon(id));
        icon->setScale(cellIconScale(id));
    }
    engine::Node* const badge = UIUtils::seekNodeByName(rootNode, "propNumberBg");
    if (badge != nullptr) {
        badge->setVisible(isProp(id));
    }
    // Other goods have their badge hidden, so their label is left as it is.
    if (isProp(id)) {
        if (auto* const label = dynamic_cast<engine::ui::TextAtlas*>(
                UIUtils::seekNodeByName(rootNode, "propLabel"))) {
            label->setString(to_string_platform(count));
        }
    }
}

// The bag also calls this to select a cell by code, so a touch and an automatic selection end in
// the same state.
void bagCellNode::onBtnTouch() {
    bagLayer* const bag = owner();
    if (bag == nullptr) {
        return;
    }
    bag->setSelectNode(cellTab, this);
    // Must come before the frame is shown, because it hides this cell's frame along with the
    // others.
    bag->hideAllPropNode(cellTab);
    if (engine::Node* const frame = rootNode->getChildByName("select")) {
        frame->setVisible(true);
    }
    bag->showPropInfo(cellTab, cellId, cellCount, cellTime);
}

// Climbs the parents because the cell sits inside one of the bag's scroll views, not directly in
// the bag.
bagLayer* bagCellNode::owner() const {
    for (engine::Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* const bag = dynamic_cast<bagLayer*>(node)) {
            return bag;
        }
    }
    return nullptr;
}
