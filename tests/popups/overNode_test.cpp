/*
 * Opens the results panel with a chosen outcome and follows what it changes: stars,
 * star-protection cards, counters, the rank badge and the next screen. Input comes through globals
 * such as flyMode, flyPeople and starNumberArray, which must be set before openPanel, since the
 * star change is applied as the panel opens. Results are read from the panel's nodes, from the
 * reports and message codes that reached the server, and from the goods changes confirmed through
 * changeProp. Animations are stepped with advance, while network replies are polled with
 * pumpUntil.
 */
#include "popups/overNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/goods_server.h"
#include "common/local_data.h"
#include "engine/audio_engine.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "popups/luckyLayer.h"
#include "popups/rankBadge.h"
#include "tests/popups/over_fixture.h"

namespace {

using overtest::kRealLimit;
using overtest::OverTest;
using overtest::Report;

// The spent cards the game API confirmed.
class OverNodeTest : public OverTest {
protected:
    void SetUp() override {
        OverTest::SetUp();
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this](void* payload) {
                // changeProp can also come without a payload, and such posts are skipped. The text
                // is built at once because the payload is only borrowed: one test posts the
                // address of a local.
                if (payload != nullptr) {
                    const auto* const goods = static_cast<const PropInfo*>(payload);
                    confirmed.push_back(goods->id + " " + std::to_string(goods->num));
                }
            },
            "changeProp");
    }

    // The server's own count of star-protection cards, as a confirmed grant sets it up.
    void grantCardsOnServer(int n) {
        PropInfo card;
        card.id = "s4";
        card.num = n;
        changePropToServer(card, 17, 1, "", true);
        // Waits for the grant to be confirmed and then forgets it, so that entries seen later are
        // spends.
        ASSERT_TRUE(pumpUntil([&] { return !confirmed.empty(); }, kRealLimit));
        confirmed.clear();
    }

    rankBadge* badgeOf(overNode* panel) const {
        // front() on an empty list is undefined, and the node is empty for a moment between two
        // badges.
        if (panel->badgeNode->getChildrenCount() == 0) {
            return nullptr;
        }
        return dynamic_cast<rankBadge*>(panel->badgeNode->getChildren().front());
    }

    std::vector<std::string> confirmed;
};

// One row per outcome. type is the code that the star report must carry, and the two Live flags
// give the expected state of the video buttons.
struct StarCase {
    const char* name;
    int mode;  // flyMode
    int isWin;
    int starsBefore;
    int cards;
    int starsAfter;
    int type;
    bool spendsCard;
    bool addStarLive;
    bool unReduceLive;
};

TEST_F(OverNodeTest, StarChangePerModeWonAndLostWithAndWithoutTheCard) {
    // Wins add 3 stars in modes 1 and 2 and 1 star in mode 0: 5 becomes 8, 0 becomes 1. The
    // classic loss takes one, 5 to 4, while the card keeps the ludo loss at 5. In the last row a
    // card is spent even though there was no star to lose.
    const StarCase cases[] = {
        {"classic won", 1, 1, 5, 0, 8, 23, false, true, true},
        {"ludo won", 2, 1, 5, 1, 8, 25, false, true, true},
        {"fast won", 0, 1, 0, 0, 1, 2, false, true, true},
        {"classic lost", 1, 0, 5, 0, 4, 24, false, true, true},
        {"ludo lost, one card", 2, 0, 5, 1, 5, 26, true, true, false},
        {"fast lost at 0, no card", 0, 0, 0, 0, 0, 1, false, false, true},
        {"fast lost at 0, two cards", 0, 0, 0, 2, 0, 1, true, true, false},
    };
    logIn("300001");
    // Two rows spend a card each, so 3 on the server are enough; giveCards sets the client's own
    // count row by row.
    grantCardsOnServer(3);
    // reports() returns the whole history, so each row looks for exactly one entry beyond this
    // mark.
    size_t reported = 0;
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        flyMode = c.mode;
        flyPeople = 2;
        starNumberArray[0] = c.starsBefore;
        giveCards(c.cards);
        // Win flag, number of players, place: the loser of two comes second.
        overNode* const panel = openPanel({c.isWin, 2, c.isWin != 0 ? 1 : 2});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(starNumberArray[0], c.starsAfter);
        EXPECT_EQ(panel->win->isVisible(), c.isWin != 0);
        EXPECT_EQ(panel->lose->isVisible(), c.isWin == 0);
        EXPECT_EQ(panel->addStar->isEnabled(), c.addStarLive);
        EXPECT_EQ(panel->unReduce->isEnabled(), c.unReduceLive);
        if (c.isWin == 0) {
            EXPECT_EQ(panel->s4->isVisible(), c.cards > 0);
            EXPECT_EQ(panel->number->getString(), std::to_string(c.cards));
        }
        // Reported at once, with the count after the change.
        ASSERT_TRUE(waitForReports(reported + 1));
        // The card effect runs for about 1.5 s. At 1.45 s no spend is confirmed yet; by 1.55 s the
        // particle is hidden and the label is one lower, and the confirmation from the server
        // follows.
        if (c.spendsCard) {
            EXPECT_TRUE(panel->particle->isVisible());
            advance(1.45);
            EXPECT_TRUE(panel->particle->isVisible());
            EXPECT_TRUE(confirmed.empty());
            advance(0.1);
            EXPECT_FALSE(panel->particle->isVisible());
            EXPECT_EQ(panel->particle->getPosition(), engine::Vec2(0, -130));
            EXPECT_EQ(panel->number->getString(), std::to_string(c.cards - 1));
            ASSERT_TRUE(pumpUntil([&] { return !confirmed.empty(); }, kRealLimit));
            EXPECT_EQ(confirmed, std::vector<std::string>{"s4 -1"});
            confirmed.clear();
            // The confirmed spend is in the inventory: the card is not spent twice.
            EXPECT_EQ(propMap.at("s4").num, c.cards - 1);
        }
        // Two more seconds leave room for a surplus report or a second spend, neither of which may
        // come.
        advance(2);
        const std::vector<Report> got = reports();
        ASSERT_EQ(got.size(), reported + 1);
        EXPECT_EQ(got.back().type, c.type);
        EXPECT_EQ(got.back().value, c.starsAfter);
        reported = got.size();
        EXPECT_TRUE(confirmed.empty());
        rankBadge* const badge = badgeOf(panel);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(panel->badgeNode->getChildrenCount(), 1u);
        closePanel(panel);
    }
    EXPECT_EQ(logCount("sendMsg fail"), 0);
}

TEST_F(OverNodeTest, TheBadgePopsAtOnceAndAgainAfterAStarChange) {
    connectClient();
    flyMode = 1;
    // A classic win adds 3 to this, which gives the count behind the level checked below.
    starNumberArray[0] = 7;
    overNode* const panel = openPanel({1, 2, 1});
    ASSERT_NE(panel, nullptr);
    rankBadge* const first = badgeOf(panel);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label->getString(), "3");  // 10 stars: title 1, level 3
    advance(0.35);
    EXPECT_EQ(badgeOf(panel), first);
    EXPECT_FLOAT_EQ(first->getScale(), 1);
    advance(0.4);  // 0.4 s: it shrinks, and is gone 0.3 s later
    EXPECT_EQ(panel->badgeNode->getChildrenCount(), 0u);
    // This is 0.85 s in: the node was empty at 0.75 s, and the next badge has only begun to grow.
    advance(0.1);
    rankBadge* const second = badgeOf(panel);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->getScale(), 1);  // a new badge, still popping
    // By 1.2 s it must be at full size and fully opaque.
    advance(0.35);
    EXPECT_FLOAT_EQ(second->getScale(), 1);
    EXPECT_EQ(second->getOpacity(), 255);
}

TEST_F(OverNodeTest, RepeatedVideoReportsAddOneStarEach) {
    logIn("300002");
    int videos = 0;
    // Only counts the calls and reports nothing back, so the rewards come from the videoOk posts
    // made below.
    engine::JniStandIn::getInstance().registerStaticMethod(
        "com/vornelt/AdManager", "showVideoStatic", "()V",
        [&videos](JNIEnv*, const std::vector<jvalue>&) { ++videos; });
    flyMode = 1;
    starNumberArray[0] = 5;
    overNode* const panel = openPanel({0, 2, 2});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(starNumberArray[0], 4);
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();

    tap(panel->unReduce);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(xAdBackType, 16);
    centre->postNotification("videoOk");
    centre->postNotification("videoOk");  // the host reports the same video again
    // Two reports, one star: 4 becomes 5, not 6. The button goes off with the payment.
    EXPECT_EQ(starNumberArray[0], 5);
    EXPECT_FALSE(panel->unReduce->isEnabled());

    // The second button has a purpose of its own, 15, and pays once as well: 5 becomes 6.
    tap(panel->addStar);
    EXPECT_EQ(xAdBackType, 15);
    centre->postNotification("videoOk");
    centre->postNotification("videoOk");
    EXPECT_EQ(starNumberArray[0], 6);
    EXPECT_FALSE(panel->addStar->isEnabled());
    xAdBackType = 16;  // a stale purpose pays nothing either
    centre->postNotification("videoOk");
    EXPECT_EQ(starNumberArray[0], 6);

    // Five videoOk posts lead to two star reports, which join the one for the loss. Each carries
    // the count right after its change: 4, 5, 6. The extra second lets a surplus report arrive
    // before the size is checked.
    ASSERT_TRUE(waitForReports(3));
    advance(1);
    const std::vector<Report> got = reports();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, 24);
    EXPECT_EQ(got[0].value, 4);
    EXPECT_EQ(got[1].type, 4);
    EXPECT_EQ(got[1].value, 5);
    EXPECT_EQ(got[2].type, 3);
    EXPECT_EQ(got[2].value, 6);
}

TEST_F(OverNodeTest, BackLeavesTheTableForTheLobbyAndChangeForMatchmaking) {
    logIn("300003");
    for (const char* const button : {"back", "change"}) {
        SCOPED_TRACE(button);
        // The server's count runs on over both passes, so it is compared with its value before the
        // tap.
        const int leavesBefore = receivedWithCode(108);
        flyMode = 0;
        overNode* const panel = openPanel({1, 2, 1});
        ASSERT_NE(panel, nullptr);
        advance(0.6);
        giveCards(1);
        tap(UIUtils::seekNodeByName(panel->rootNode, button));
        // A confirmation before the scene changes is applied once, by whoever shows next.
        PropInfo granted;
        granted.id = "s4";
        granted.num = 1;
        granted.type = 1;
        engine::NotificationCenter::getInstance()->postNotification("changeProp", &granted);
        // The 1 from giveCards and the 1 granted make 2; a result of 1 would mean that nobody
        // applied the confirmation, 3 that it was applied twice.
        EXPECT_EQ(propMap.at("s4").num, 2);
        // The next screen takes over with this frame, so the confirmation above falls into the gap
        // between the tap and the change.
        frame();
        EXPECT_EQ(runningScreen(), std::string(button) == "back" ? "HallScene" : "matchScene");
        ASSERT_TRUE(
            pumpUntil([&] { return receivedWithCode(108) == leavesBefore + 1; }, kRealLimit));
        // An empty scene replaces the screen before the board is reset for the next button.
        director()->replaceScene(engine::Scene::create());
        frame();
        resetBoard();
    }
}

TEST_F(OverNodeTest, FourPlayersShowThePlaceAndNoRematch) {
    connectClient();
    flyMode = 1;
    flyPeople = 4;
    // The place shown is held within 1 to 4: 0 shows as 1 and 7 as 4.
    const int places[] = {3, 1, 0, 7};
    const char* const shown[] = {"3", "1", "1", "4"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(places[i]);
        // Set back on each pass, because opening the panel changes it.
        starNumberArray[0] = 10;
        overNode* const panel = openPanel({places[i] == 1 ? 1 : 0, 4, places[i]});
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->tow->isVisible());
        EXPECT_TRUE(panel->four->isVisible());
        for (const char* const child : {"1", "2", "3", "4"}) {
            EXPECT_EQ(panel->four->getChildByName(child)->isVisible(),
                      std::string(child) == shown[i])
                << child;
        }
        EXPECT_FALSE(panel->againBtn->isVisible());
        // With the rematch button hidden, change moves to x = 0.
        EXPECT_EQ(panel->change->getPositionX(), 0);
        // Stars follow the win flag, not the place shown: place 0 shows as 1 but still costs a
        // star, 10 to 9.
        EXPECT_EQ(starNumberArray[0], places[i] == 1 ? 13 : 9);
        closePanel(panel);
    }
}

TEST_F(OverNodeTest, TwoPlayersShowBothHeadsTitleAnimationsSoundsAndCounters) {
    connectClient();
    flyMode = 1;
    flyPeople = 2;
    nickNameArray[1] = "对手";
    int interstitials = 0;
    engine::JniStandIn::getInstance().registerStaticMethod(
        "com/vornelt/AdManager", "showInsertStatic", "()V",
        [&interstitials](JNIEnv*, const std::vector<jvalue>&) { ++interstitials; });
    // Starts at 2, so the win must make it 3 and the later loss must leave it there.
    setDataToLocal("day_win", 2);
    overNode* const panel = openPanel({1, 2, 1});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(panel->tow->isVisible());
    EXPECT_FALSE(panel->four->isVisible());
    EXPECT_TRUE(panel->againBtn->isVisible());
    for (int slot = 0; slot < 2; ++slot) {
        engine::Node* const head = panel->tow->getChildByName("head" + std::to_string(slot));
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(head->getChildByName("name"))->getString(),
                  nickNameArray[slot]);
        EXPECT_EQ(head->getChildrenCount(), 2u);  // its name and the clipped avatar
    }
    EXPECT_EQ(getDataFromLocal("day_win"), 3);
    // The title animation hangs on the side that matches the outcome, and the other side stays
    // empty.
    EXPECT_EQ(panel->win->getChildByName("titlePos")->getChildrenCount(), 1u);
    EXPECT_EQ(panel->lose->getChildByName("titlePos")->getChildrenCount(), 0u);
    engine::AudioEngine* const audio = engine::AudioEngine::getInstance();
    // Taken after the panel has opened, so sounds played up to then are left out.
    const size_t before = audio->getEffects().size();
    // The title sound starts about 1 s in: not yet at 0.95 s, played by 1.05 s.
    advance(0.95);
    EXPECT_EQ(audio->getEffects().size(), before);
    advance(0.1);
    ASSERT_EQ(audio->getEffects().size(), before + 1);
    EXPECT_EQ(audio->getEffects().back().path, "skyRove/music/win.mp3");
    closePanel(panel);

    // A loss counts no win and plays its own title.
    overNode* const lost = openPanel({0, 2, 2});
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(getDataFromLocal("day_win"), 3);
    EXPECT_EQ(lost->lose->getChildByName("titlePos")->getChildrenCount(), 1u);
    advance(1.05);
    EXPECT_EQ(audio->getEffects().back().path, "skyRove/music/lose.mp3");
}

TEST_F(OverNodeTest, ALentSkinIsTakenBackWhenThePanelOpens) {
    connectClient();
    // Equal values in both globals are the state that a trial of skin 3 leaves behind.
    tempSkin = 3;
    selectSkin = 3;
    overNode* const panel = openPanel({1, 2, 1});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(selectSkin, 0);
    // The offer to buy it goes to the running scene, above the panel on the board layer.
    luckyLayer* offer = nullptr;
    // Keeps the first luckyLayer among the children; dynamic_cast gives null for nodes of another
    // type.
    for (engine::Node* const child : director()->getRunningScene()->getChildren()) {
        offer = offer != nullptr ? offer : dynamic_cast<luckyLayer*>(child);
    }
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getMode(), 1);
}

TEST_F(OverNodeTest, RematchAgainstTheComputerFollowsOneDraw) {
    connectClient();
    computer = 1;
    flyPeople = 2;
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        // The first draw is discarded, the second decides.
        unsigned seed = 1;
        // Looks for a seed whose second draw falls on the wanted side of 0.5. The quotient spans 0
        // to 1 where RAND_MAX is 2147483647, and the search relies on that.
        for (;; ++seed) {
            srand(seed);
            rand();
            if ((rand() / 2147483648.0 > 0.5) == accepted) {
                break;
            }
        }
        // The search has used up draws, so the sequence starts over. One more or one fewer rand()
        // call before the answer would let another draw decide.
        srand(seed);
        const int requests = receivedWithCode(102);
        overNode* const panel = openPanel({1, 2, 1});
        ASSERT_NE(panel, nullptr);
        tap(panel->againBtn);
        EXPECT_FALSE(panel->againBtn->isTouchEnabled());
        EXPECT_EQ(toastText(), "等待对方同意中");
        // The computer answers after about 3 s: nothing has happened at 2.9 s, and the outcome is
        // there by 3.1 s.
        advance(2.9);
        EXPECT_EQ(runningScreen(), "other");
        advance(0.2);
        if (accepted) {
            EXPECT_EQ(runningScreen(), "matchScene");
            EXPECT_FALSE(isGameAgain);  // taken by the screen: no new request
            // Gives the screen time to send a match request, which would raise the count of 102.
            advance(0.5);
            EXPECT_EQ(receivedWithCode(102), requests);
            // The refusing pass expects the screen "other", so the match screen has to be gone
            // before it starts.
            director()->replaceScene(engine::Scene::create());
            frame();
            resetBoard();
        } else {
            EXPECT_EQ(toastText(), "对方拒绝了您的邀请");
            EXPECT_EQ(runningScreen(), "other");
            advance(4.8);
            EXPECT_EQ(toastText(), "对方拒绝了您的邀请");
        }
    }
}

}  // namespace
