// Quick chat and emotions: the picker, the panel and its packs, one bubble of each for all
// seats, and the emotions other seats show by themselves.
#include <string>

#include "board/gameScene.h"
#include "board/seat_tables.h"
#include "board/social_text.h"
#include "common/GameInfor.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

namespace {

constexpr int kPhrases = 4;
constexpr int kPacks = 4;
constexpr int kEmotionsPerPack = 8;
constexpr float kBubbleSeconds = 2.0f;
constexpr float kPickerSeconds = 3.0f;
constexpr float kPanelSeconds = 5.0f;

bool isSeat(int seat) {
    return seat >= 0 && seat < 4;
}

// "b0" to "b3", the only emotion folders.
bool isPackName(const std::string& name) {
    // The length check comes first, so the two characters exist when they are read. "b3" passes;
    // "b4" and "b01" do not.
    return name.size() == 2 && name[0] == 'b' && name[1] >= '0' && name[1] < '0' + kPacks;
}

bool isEmotion(int emotion) {
    return emotion >= 0 && emotion < kEmotionsPerPack;
}

std::string emotionPicture(const std::string& name, int emotion) {
    return "skyRove/resources/" + name + "/" + std::to_string(emotion) + ".png";
}

void toggleFor(engine::Node* node, float seconds) {
    // Closing by hand also cancels the pending hide; otherwise it would come due during a later
    // opening and close the node too early.
    if (node->isVisible()) {
        node->stopAllActions();
        node->setVisible(false);
        return;
    }
    node->setVisible(true);
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::Hide::create()));
}

}  // namespace

void gameScene::touchDialog() {
    if (DialogNode != nullptr) {
        toggleFor(DialogNode, kPickerSeconds);
    }
}

void gameScene::touchWhLog(int phrase) {
    if (DialogNode != nullptr) {
        DialogNode->setVisible(false);
    }
    engine::log("tag %d", phrase);
    // The phrase is shown here directly and then sent. Offline nothing is sent, and the bubble
    // still appears.
    logNodeFunc(phrase, myBout);
    GameInfor info;
    info.m_tag = phrase;
    info.m_bout = myBout;
    sendGameMessage("sayDialog", info);
}

void gameScene::logNodeFunc(int phrase, int seat) {
    // The seat indexes chatBubbleTable below, so it must be 0 to 3.
    if (logNode == nullptr || !isSeat(seat)) {
        return;
    }
    logNode->setVisible(true);
    logNode->setPosition(chatBubbleTable[seat]);
    // One line stays visible at most: the loop also hides the line of an earlier phrase whose
    // bubble is still up.
    for (int k = 0; k < kPhrases; ++k) {
        if (engine::Node* const line = logNode->getChildByName("log_" + std::to_string(k))) {
            line->setVisible(k == phrase);
        }
    }
    // A phrase outside the four is an empty bubble without a voice.
    engine::Node* const shown = phrase >= 0 && phrase < kPhrases
                                    ? logNode->getChildByName("log_" + std::to_string(phrase))
                                    : nullptr;
    // Phrases count from 0 and their sound files from 1: phrase 0 plays "music/chat1".
    if (phrase >= 0 && phrase < kPhrases) {
        playEffect("music/chat" + std::to_string(phrase + 1));
    }
    // An earlier phrase's hide stays due: the bubble goes 2 s after the first of them.
    engine::ui::ImageView* const bubble = logNode;
    logNode->runAction(engine::Sequence::create(engine::DelayTime::create(kBubbleSeconds),
                                                engine::CallFunc::create([bubble, shown]() {
                                                    // This hides the line of its own call. A later
                                                    // phrase's line is hidden by that phrase's own
                                                    // callback.
                                                    if (shown != nullptr) {
                                                        shown->setVisible(false);
                                                    }
                                                    bubble->setVisible(false);
                                                })));
}

void gameScene::getSayDialogInfor(const GameInfor& message) {
    // Only the seat is checked here; logNodeFunc itself copes with a phrase outside the four.
    if (!isSeat(message.m_bout)) {
        engine::log("sayDialog ignored: seat %d", message.m_bout);
        return;
    }
    logNodeFunc(message.m_tag, message.m_bout);
}

void gameScene::touchEmontionNode() {
    if (emotionNode == nullptr) {
        return;
    }
    // The packs are set up on opening only, before the panel shows, so each opening reads the days
    // left in propMap afresh.
    if (!emotionNode->isVisible()) {
        initEmontionNode();
    }
    toggleFor(emotionNode, kPanelSeconds);
}

void gameScene::initEmontionNode() {
    // This must come before initEnotion, which does nothing while emotionPackNode is null.
    emotionPackNode = UIUtils::seekNodeByName(emotionNode, "content");
    // Pack 0 needs no entry in propMap, so the loop starts at 1.
    for (int pack = 1; pack < kPacks; ++pack) {
        const std::string name = "b" + std::to_string(pack);
        // A pack is held while its days last, whatever its count.
        const auto held = propMap.find(name);
        engine::ui::Button* const button = UIUtils::initButtonClick(
            emotionNode, name, [this, pack](engine::ui::Widget*) { initEnotion(pack); });
        if (button != nullptr) {
            button->setVisible(held != propMap.end() && held->second.day > 0);
        }
    }
    // Each opening starts on pack 0, whichever pack was shown last.
    initEnotion(0);
}

void gameScene::initEnotion(int pack) {
    if (emotionPackNode == nullptr || pack < 0 || pack >= kPacks) {
        return;
    }
    // The packs share one content node, so the previous pack's buttons leave before the new ones
    // are added.
    emotionPackNode->removeAllChildren();
    const std::string name = "b" + std::to_string(pack);
    for (int i = 0; i < kEmotionsPerPack; ++i) {
        const std::string picture = emotionPicture(name, i);
        engine::ui::Button* const button = engine::ui::Button::create(picture, picture, "");
        // A button that cannot be created leaves a gap: positions follow i, so the others keep
        // their places.
        if (button == nullptr) {
            continue;
        }
        // Two rows of four. For i = 5 the column is 1 and the row 1, which gives x = 45 + 76 = 121
        // and y = 120 - 75 = 45.
        button->setPosition(engine::Vec2(45.0f + 76.0f * static_cast<float>(i % 4),
                                         120.0f - 75.0f * static_cast<float>(i / 4)));
        if (pack > 0) {
            button->setScale(0.22f);
        }
        // The name is captured by value, because the local string ends with this call while the
        // button lives on.
        button->addClickEventListener(
            [this, name, i, pack](engine::ui::Widget*) { touchEmontion(name, i, pack); });
        emotionPackNode->addChild(button);
    }
}

void gameScene::touchEmontion(const std::string& name, int emotion, int pack) {
    if (emotionNode != nullptr) {
        emotionNode->setVisible(false);
    }
    emontionFunc(name, emotion, pack, myBout);
    GameInfor info;
    info.m_name = name;
    info.m_idx = emotion;
    info.m_value = pack;
    info.m_bout = myBout;
    sendGameMessage("emontion", info);
}

void gameScene::emontionFunc(const std::string& name, int emotion, int pack, int seat) {
    // Nothing outside the four emotion folders is ever looked up.
    if (emontionLog == nullptr || !isPackName(name) || !isEmotion(emotion) || !isSeat(seat)) {
        return;
    }
    emontionLog->setVisible(true);
    emontionLog->setPosition(emotionPointTable[seat]);
    if (auto* const picture = dynamic_cast<engine::Sprite*>(emontionLog->getChildByName("b"))) {
        picture->setTexture(emotionPicture(name, emotion));
        // The pack number sets nothing but the scale; the picture's folder comes from the name.
        picture->setScale(pack < 1 ? 1.2f : 0.25f);
        picture->setVisible(true);
    }
    // Each emotion adds its own hide and leaves earlier ones due. If a second emotion comes 1.5 s
    // after the first, the bubble goes after another 0.5 s.
    emontionLog->runAction(engine::Sequence::create(engine::DelayTime::create(kBubbleSeconds),
                                                    engine::Hide::create()));
}

void gameScene::getEmontionInfor(const GameInfor& message) {
    // These are the conditions of emontionFunc, except for its null check, tested here as well so
    // that a rejected message leaves a log entry. The name is passed through forLog before it is
    // printed.
    if (!isPackName(message.m_name) || !isEmotion(message.m_idx) || !isSeat(message.m_bout)) {
        engine::log("emontion ignored: pack %s, emotion %d, seat %d",
                    socialText::forLog(message.m_name).c_str(), message.m_idx, message.m_bout);
        return;
    }
    emontionFunc(message.m_name, message.m_idx, message.m_value, message.m_bout);
}

void gameScene::aiEmontion(int kind, int seat, float probability) {
    // The draw is taken before the seat is checked, so even an invalid seat uses up one. An
    // emotion that goes ahead uses two.
    if (static_cast<float>(socialDraw.next()) > probability || !isSeat(seat)) {
        return;
    }
    static constexpr int kCheerful[3] = {0, 1, 6};
    static constexpr int kSour[3] = {2, 3, 4};
    // A draw of 0.5 gives 1.5, cut to 1: emotion 1 for kind 0, emotion 3 for another kind. The cap
    // at 2 keeps the index inside the tables should the product reach 3.
    int pick = static_cast<int>(socialDraw.next() * 3);
    pick = pick > 2 ? 2 : pick;
    const int emotion = kind == 0 ? kCheerful[pick] : kSour[pick];
    const float delay = kind == 0 ? 3.0f : 5.0f;
    // The emotion is drawn before the delay, so the order of draws follows the order of calls, not
    // the moment the bubbles appear.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, emotion, seat]() {
                                           emontionFunc("b0", emotion, 0, seat);
                                           GameInfor info;
                                           info.m_name = "b0";
                                           info.m_idx = emotion;
                                           info.m_value = 0;
                                           info.m_bout = seat;
                                           // The message carries the emotion already drawn, so the
                                           // peer shows the same one at the same seat.
                                           sendGameMessage("emontion", info);
                                       })));
}
