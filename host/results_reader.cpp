/*
 * Finds the results panel in the scene's node tree, reads its rank badge and taps its buttons
 * through injected touches. The badge's title is taken from the file name of its picture and
 * turned into words through the rank ladder, while its level is the label's own text. Every lookup
 * that fails gives null, false or a reading with `shown` unset.
 */
#include "host/results_reader.h"

#include <cctype>
#include <cstdlib>

#include "common/UIUtils.h"
#include "common/rank_ladder.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/text_atlas.h"
#include "engine/ui/widget.h"
#include "popups/overNode.h"
#include "popups/rankBadge.h"

namespace host {
namespace {

// "skyRove/resources/rankNode/7.png" -> 7; -1 for any other picture.
int titleOfPicture(const std::string& picture) {
    const std::string prefix = "skyRove/resources/rankNode/";
    // The 4 is the length of ".png". The strict size check leaves at least one character between
    // prefix and extension, so the subtraction below cannot wrap.
    if (picture.rfind(prefix, 0) != 0 || picture.size() <= prefix.size() + 4) {
        return -1;
    }
    const std::string digits = picture.substr(prefix.size(), picture.size() - prefix.size() - 4);
    if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits[0]))) {
        return -1;
    }
    return std::atoi(digits.c_str());
}

// The ladder's name of a title, without its level.
std::string titleName(int title) {
    std::string text = getRankStringByStar(getRankTitle(title).firstStar).first;
    // A ladder name such as "不屈白银3" becomes "不屈白银". The cast keeps the bytes of multi-byte
    // characters from reaching isdigit as negative values.
    while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.back()))) {
        text.pop_back();
    }
    return text;
}

}  // namespace

overNode* resultsPanelOf(engine::Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* const layer : scene->getChildren()) {
        for (engine::Node* const child : layer->getChildren()) {
            if (auto* const panel = dynamic_cast<overNode*>(child)) {
                return panel;
            }
        }
    }
    return nullptr;
}

BadgeReading readBadge(const overNode& panel) {
    BadgeReading reading;
    if (panel.badgeNode == nullptr || panel.badgeNode->getChildrenCount() == 0) {
        return reading;
    }
    const auto* const badge =
        dynamic_cast<const rankBadge*>(panel.badgeNode->getChildren().front());
    if (badge == nullptr || badge->badge == nullptr || badge->label == nullptr) {
        return reading;
    }
    reading.title = titleOfPicture(badge->badge->getTextureName());
    // Checked before the ladder is asked for a name. An unrecognised picture leaves `title` at -1
    // or out of range, so `shown` must be tested before `title` is used.
    if (reading.title < 0 || reading.title > 9) {
        return reading;
    }
    reading.shown = true;
    reading.level = badge->label->getString();
    reading.text = titleName(reading.title) + reading.level;
    return reading;
}

bool tapPanelButton(const overNode& panel, const std::string& name) {
    auto* const button =
        dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(panel.rootNode, name));
    if (button == nullptr || !button->isVisibleOnStage() || !button->isEnabled()) {
        return false;
    }
    const engine::Size size = button->getContentSize();
    // The touch is given in world coordinates, so the centre is converted from the button's own
    // space: a 100 by 40 button is touched at its local (50, 20).
    return engine::Input::injectTouch(
        button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

}  // namespace host
