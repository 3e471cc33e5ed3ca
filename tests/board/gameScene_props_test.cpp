// The prop panel against the computer: cooldowns, counts and payment, videos, the gift offer
// and the effects of the four props on the board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "board/chessPos.h"
#include "board/gameScene.h"
#include "board/prop_rules.h"
#include "common/PropInfo.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/notification_center.h"
#include "engine/ui/button.h"
#include "engine/ui/text_atlas.h"
#include "tests/board/turn_fixture.h"

namespace {

// The text stops before the kind's digit, so one search matches a spend of all four props; a
// video's grant is logged with ctype=3 and is not counted.
constexpr const char* kSpend = "&ctype=17&key=s";

// One fixture object serves a whole TEST_F, so tests that loop over cases call TearDown() and
// SetUp() themselves to give each case a fresh board, log and inventory.
class PropTest : public TurnTest {
protected:
    // Writes the record straight into propMap, replacing an earlier count instead of adding to it.
    // The tests call it before the match starts, and the labels read right after the start already
    // show the number.
    void own(int kind, int num) {
        PropInfo goods;
        goods.id = propRules::goodsId(kind);
        goods.num = num;
        goods.type = 1;
        propMap[goods.id] = goods;
    }
    // Calls the handler instead of tapping the button. A use leaves its button untouchable, so
    // repeated uses, as in the cooldown test, could not go through a tap.
    void use(int kind) {
        switch (kind) {
            case 0:
                board->onBtnPropAgain();
                break;
            case 1:
                board->onBtnPropFly();
                break;
            case 2:
                board->onBtnPropWudi();
                break;
            default:
                board->onBtnPropRoadblock();
                break;
        }
    }
    engine::ui::Button* button(int kind) const { return board->propButtons[kind]; }
    // Folds visibility into the text: an invisible label reads "hidden", so one comparison covers
    // both the number and whether it is shown at all.
    std::string label(int kind) const {
        auto* const l = dynamic_cast<engine::ui::TextAtlas*>(
            button(kind)->getChildByName("quan")->getChildByName("label"));
        return l->isVisible() ? l->getString() : "hidden";
    }
    bool adShown(int kind) const {
        return button(kind)->getChildByName("quan")->getChildByName("ad")->isVisible();
    }
    // Prop-use messages (code 110) waiting in the client, by action.
    static int propMessages(const std::string& action) {
        // Both fragments must be in the same message, so a 110 message for another action, or the
        // same action under another code, does not count.
        int n = 0;
        for (const std::string& text : TestWebSocket::getInstance()->pendingMessages) {
            n += text.find("\"code\":110") != std::string::npos &&
                         text.find("\"action\":\"" + action + "\"") != std::string::npos
                     ? 1
                     : 0;
        }
        return n;
    }
    // Later matches overwrite earlier ones, so the newest in queue order wins. An empty result
    // means that no prop use was sent, which the refusal tests rely on.
    static std::string lastPropMessage() {
        std::string last;
        for (const std::string& text : TestWebSocket::getInstance()->pendingMessages) {
            if (text.find("\"code\":110") != std::string::npos) {
                last = text;
            }
        }
        return last;
    }
    // Counts from the last clearLog(), and earlier spends of the same match stay in the total. A
    // test with several uses therefore compares the number before and after.
    int spends() const {
        int n = 0;
        for (const std::string& line : logLines()) {
            n += line.find(kSpend) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // This player on seat 0 with one plane out (the shield has a plane) and three in the hangar.
    void startReady() {
        // Cleared before the match starts, so that spends() begins at zero for this match.
        clearLog();
        startMatch(0);
        put(plane(0, 0), 5);
    }
};

// The wait is the stored round plus the prop's cooldown minus the current round. Kind 3 used in
// round 5 is ready in round 8, so round 6 still shows a wait of 2. A use in round 0 is stored as
// round 1, which makes the first wait one round longer: kind 0 then waits 1 + 2 - 0 = 3.
TEST_F(PropTest, CooldownsCountRounds) {
    struct Check {
        int round;
        int wait;  // 0: the prop works
    };
    struct Case {
        int kind;
        int useRound;
        std::vector<Check> checks;
    };
    const Case cases[] = {
        {0, 5, {{5, 2}, {6, 1}, {7, 0}}},
        {0, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {1, 5, {{5, 1}, {6, 0}}},
        {1, 0, {{0, 2}, {1, 1}, {2, 0}}},
        {2, 5, {{5, 2}, {6, 1}, {7, 0}}},
        {3, 5, {{5, 3}, {6, 2}, {7, 1}, {8, 0}}},
        {3, 0, {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " used in round " +
                     std::to_string(c.useRound));
        TearDown();
        SetUp();
        // With an empty stock the handler would start a video instead of a use, so the stock is
        // kept well above the two paid uses of a case.
        own(c.kind, 9);
        startReady();
        board->roundCount = c.useRound;
        use(c.kind);
        // lastUseRound is indexed through this table and not by the kind itself, so a test that
        // used the kind directly could read another prop's round.
        const int slot = propRules::kLastUseSlotByKind[c.kind];
        EXPECT_EQ(board->lastUseRound[slot], std::max(c.useRound, 1));
        for (const Check& check : c.checks) {
            SCOPED_TRACE("round " + std::to_string(check.round));
            board->roundCount = check.round;
            board->overCountForProp();  // a pending roadblock choice of the last use
            // Taken afresh for each check, because the spend lines of earlier uses in this case
            // are still in the log.
            const int spent = spends();
            use(c.kind);
            if (check.wait > 0) {
                EXPECT_EQ(toast(), "还剩" + std::to_string(check.wait) + "回合可以使用");
                EXPECT_EQ(spends(), spent);
            } else {
                // The roadblock's own toast gives way to its pillars'.
                EXPECT_EQ(toast(), c.kind == 3 ? "点击光柱选择设置路障"
                                               : propRules::kindOf(c.kind).useToast);
                // A check with wait 0 is a real use that pays again and restarts the cooldown.
                // That is why such a row has to be the last one of its case.
                EXPECT_EQ(spends(), spent + 1);
                EXPECT_EQ(board->lastUseRound[slot], check.round);
            }
        }
    }
}

// The label shows owned and free uses added together. In the first case 2 owned and 1 free read
// "3"; the use takes the free one, so the label drops to "2", nothing is spent and no free use
// remains.
TEST_F(PropTest, LabelsAndPayment) {
    struct Case {
        const char* name;
        int owned;
        int free;
        const char* before;
        const char* after;
        int spends;
        int freeAfter;
    };
    const Case cases[] = {
        {"a free use is spent first", 2, 1, "3", "2", 0, 0},
        {"an owned use goes to the server", 2, 0, "2", "1", 1, 0},
        {"the last free use", 0, 1, "1", "0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(kind);
            TearDown();
            SetUp();
            // With nothing owned no record is made, which is why the last check looks the id up
            // with count() first: operator[] alone would insert an empty record.
            if (c.owned > 0) {
                own(kind, c.owned);
            }
            startReady();
            // The free count is written directly into the board, so the labels have to be
            // refreshed by hand before they are read.
            board->freeProp[kind] = c.free;
            board->rfreshPropNumer();
            EXPECT_EQ(label(kind), c.before);
            EXPECT_FALSE(adShown(kind));
            use(kind);
            // For an owned use the label runs ahead of the inventory: it already reads one less
            // here, while propMap is still expected to hold the old count below.
            EXPECT_EQ(label(kind), c.after);
            EXPECT_EQ(spends(), c.spends);
            if (c.spends > 0) {
                // For kind 2 the full text is "&ctype=17&key=s2&num=-1&f=1", which ties the spend
                // to the prop used and to a single unit.
                EXPECT_TRUE(logContains(kSpend + std::to_string(kind) + "&num=-1&f=1"));
            }
            EXPECT_EQ(board->freeProp[kind], c.freeAfter);
            EXPECT_FALSE(button(kind)->isTouchEnabled());
            // The stock falls when the server confirms the spend.
            EXPECT_EQ(
                propMap.count(propRules::goodsId(kind)) ? propMap[propRules::goodsId(kind)].num : 0,
                c.owned);
        }
    }
}

// The notification carries a change and not a new total: 2 owned and a num of -1 give 1, and the
// label follows without a separate refresh.
TEST_F(PropTest, AConfirmedChangeIsAppliedAndShown) {
    own(0, 2);
    startReady();
    EXPECT_EQ(label(0), "2");
    PropInfo spent;
    spent.id = "s0";
    spent.num = -1;
    spent.type = 1;
    // The record is a local variable and the results are checked on the next lines without
    // advancing time, so the handler has to finish its work inside this call.
    engine::NotificationCenter::getInstance()->postNotification("changeProp", &spent);
    EXPECT_EQ(propMap["s0"].num, 1);
    EXPECT_EQ(label(0), "1");
    // The inventory's own echo without a record changes nothing more.
    engine::NotificationCenter::getInstance()->postNotification("changeProp", nullptr);
    EXPECT_EQ(propMap["s0"].num, 1);
}

// Neither an owned nor a free use is set up here. The label then gives way to the ad mark, and
// pressing the prop must leave the cooldown, the button, the server count and the peer untouched.
TEST_F(PropTest, ACountOfZeroStartsAVideoOnly) {
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        startReady();
        EXPECT_EQ(label(kind), "hidden");
        EXPECT_TRUE(adShown(kind));
        use(kind);
        // The notification that ends a video carries no data, so the prop it was for is remembered
        // in this global: 10 for kind 0 up to 13 for kind 3.
        EXPECT_EQ(xAdBackType, 10 + kind);
        EXPECT_EQ(xAdBackName, "videoOk");
        EXPECT_EQ(toast(), "");
        // Zero stands for "not used yet". It cannot be confused with a use in round 0, since that
        // is stored as 1.
        EXPECT_EQ(board->lastUseRound[propRules::kLastUseSlotByKind[kind]], 0);
        EXPECT_TRUE(button(kind)->isTouchEnabled());
        EXPECT_EQ(spends(), 0);
        EXPECT_EQ(lastPropMessage(), "");
        // The video watched grants one on the server; it is not used.
        engine::NotificationCenter::getInstance()->postNotification("videoOk", nullptr);
        EXPECT_TRUE(logContains("&ctype=3&key=s" + std::to_string(kind) + "&num=1&f=2"));
        EXPECT_EQ(board->lastUseRound[propRules::kLastUseSlotByKind[kind]], 0);
    }
    // Another window's video grants nothing here.
    clearLog();
    // 15 lies outside the 10 to 13 that the four props set, so the board has to ignore this
    // notification although its name is the same.
    xAdBackType = 15;
    engine::NotificationCenter::getInstance()->postNotification("videoOk", nullptr);
    EXPECT_FALSE(logContains("changePropToServer"));
}

TEST_F(PropTest, TwoPropsInOneTurnButNotOneTwice) {
    // Three of each are owned, so the refusal further down can only come from the cooldown and not
    // from an empty stock.
    own(0, 3);
    own(2, 3);
    startReady();
    board->onBtnPropAgain();
    EXPECT_EQ(board->againThrows, 1);
    board->onBtnPropWudi();
    EXPECT_TRUE(plane(0, 0)->isWudi);
    EXPECT_EQ(propMessages("propAgain"), 1);
    EXPECT_EQ(propMessages("propWudi"), 1);
    // An extra throw makes the buttons live again; the same prop is still cooling down.
    board->refreshPropBtn();
    // The touch state does not express the cooldown: a prop still cooling down gets a live button,
    // and the refusal has to come from its handler.
    EXPECT_TRUE(button(0)->isTouchEnabled());
    board->onBtnPropAgain();
    EXPECT_EQ(toast(), "还剩3回合可以使用") << "a use in round 0 counts as round 1";
    EXPECT_EQ(board->againThrows, 1);
    EXPECT_EQ(propMessages("propAgain"), 1);
}

// This test goes through taps, unlike those that call the handlers, so it also proves that the
// buttons are connected. The panel is opened first because its buttons lie on it.
TEST_F(PropTest, ThePanelButtonsAreBoundAndFollowTheTurn) {
    own(0, 1);
    startReady();
    EXPECT_TRUE(tap(node("propBtn")));
    EXPECT_TRUE(board->propbg->isVisible());
    EXPECT_TRUE(tap(button(0)));
    EXPECT_EQ(toast(), "使用再摇一次道具");
    EXPECT_EQ(board->againThrows, 1);
    board->nowBout = 2;
    board->refreshPropBtn();
    // Enabled, bright and touchable are separate states of a button, so all three are checked; a
    // button that only looks dimmed could still take a touch.
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_FALSE(button(kind)->isEnabled());
        EXPECT_FALSE(button(kind)->isBright());
        EXPECT_FALSE(button(kind)->isTouchEnabled());
    }
    board->nowBout = 0;
    board->refreshPropBtn();
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_TRUE(button(kind)->isEnabled());
        EXPECT_TRUE(button(kind)->isBright());
        EXPECT_TRUE(button(kind)->isTouchEnabled());
    }
}

// The gaps between offers are 20, 20, 30 and 30 moves. Counting up to 100 covers the change of the
// gap after the second offer.
TEST_F(PropTest, GiftOffers) {
    startReady();
    std::vector<int> offers;
    for (int move = 1; move <= 100; ++move) {
        // An offer is recognised by its counter and not by the gift window, because the window
        // opens about a second later and no time passes in this loop.
        const int before = board->giftCount;
        board->addStepCount();
        if (board->giftCount != before) {
            offers.push_back(move);
        }
    }
    EXPECT_EQ(offers, (std::vector<int>{20, 40, 70, 100}));
    // The offer's draw leaves the C generator as it was: the dice of a seed stay the same.
    srand(7);
    // The first value of the seed is noted and the seed is set again. If opening the gift called
    // rand() even once, the later rand() would return the second value and differ.
    const int next = rand();
    srand(7);
    engine::Node* const gift = node("sendPropNode");
    EXPECT_FALSE(gift->isVisible());
    advance(1.1);
    EXPECT_TRUE(gift->isVisible());
    EXPECT_EQ(rand(), next);
    EXPECT_TRUE(logContains("xGetInsert"));
    const int kind = board->giftKind;
    // The drawn kind is random and is used below as an index into the free counts, so its range is
    // asserted and not merely expected.
    ASSERT_GE(kind, 0);
    ASSERT_LT(kind, 4);
    // "sure" sets the free use: one unspent stays one.
    board->freeProp[kind] = 1;
    EXPECT_TRUE(tap(gift->getChildByName("sure")));
    EXPECT_FALSE(gift->isVisible());
    EXPECT_EQ(board->freeProp[kind], 1);
    EXPECT_EQ(label(kind), "1");
}

// Both buttons close the window and bring the banner back, but only "sure" gives the free use.
// Whether an interstitial is requested depends on the platform and not on the button.
TEST_F(PropTest, GiftOfferButtons) {
    struct Case {
        int platform;
        bool sure;
        bool interstitial;
        int free;
    };
    const Case cases[] = {
        {0, true, true, 1}, {0, false, true, 0}, {4, true, false, 1}, {4, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("platform " + std::to_string(c.platform) + (c.sure ? " sure" : " esc"));
        TearDown();
        SetUp();
        platFormType = c.platform;
        startReady();
        clearLog();
        // Called directly, which skips both the move count and the delay before the window opens.
        board->showSendProp();
        engine::Node* const gift = node("sendPropNode");
        EXPECT_EQ(logContains("xGetInsert"), c.interstitial);
        const auto* const icon = dynamic_cast<engine::Sprite*>(gift->getChildByName("icon"));
        EXPECT_EQ(icon->getTextureName(),
                  "skyRove/goodsIcon/s" + std::to_string(board->giftKind) + ".png");
        // Cleared a second time so that the banner line can come only from the tap and not from
        // the opening of the window.
        clearLog();
        EXPECT_TRUE(tap(gift->getChildByName(c.sure ? "sure" : "esc")));
        EXPECT_FALSE(gift->isVisible());
        EXPECT_EQ(board->freeProp[board->giftKind], c.free);
        EXPECT_TRUE(logContains("showBannerStatic"));
    }
}

// Plane 0 is home, plane 1 is out, planes 2 and 3 are in the hangar. Plane 0 has isFly false just
// like a hangar plane, so a search by isFly alone would wrongly pick it; the right choice is plane
// 2.
TEST_F(PropTest, TakeOffTakesTheFirstHangarPlaneInListOrder) {
    own(1, 2);
    startMatch(0);
    plane(0, 0)->isFinish = true;
    put(plane(0, 1), 7);
    board->onBtnPropFly();
    advance(0.2);
    EXPECT_FALSE(plane(0, 0)->isFly);
    EXPECT_TRUE(plane(0, 2)->isFly);
    EXPECT_FALSE(plane(0, 3)->isFly);
    EXPECT_EQ(plane(0, 2)->getPosition(), chessPos::getInstance()->fristPos(0));
    EXPECT_EQ(board->nowBout, 0) << "the turn goes on";
    EXPECT_EQ(board->giftMoveCount, 0) << "not counted as a move";
    EXPECT_EQ(propMessages("propfly"), 1);
    EXPECT_EQ(toast(), "使用立即起飞道具");
}

TEST_F(PropTest, AUseThatFindsNoPlaneIsRefusedUnpaid) {
    struct Case {
        int kind;
        const char* why;
    };
    const Case cases[] = {{1, "没有可以起飞的飞机"}, {2, "没有已起飞的飞机"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        own(c.kind, 2);
        clearLog();
        // startMatch() is used in place of startReady(), which would put plane 0 out and give the
        // shield a target.
        startMatch(0);
        for (int i = 0; i < 4; ++i) {
            if (c.kind == 1) {
                put(plane(0, i), 3 + i);  // none in the hangar
            } else {
                plane(0, i)->isFinish = i < 2;  // home or in the hangar: none out
            }
        }
        board->freeProp[c.kind] = 0;
        use(c.kind);
        EXPECT_EQ(toast(), c.why);
        EXPECT_EQ(spends(), 0);
        // The search for a plane has to come before payment and cooldown: a refused use leaves the
        // round, the stock and the button as they were, so the player can try again later.
        EXPECT_EQ(board->lastUseRound[propRules::kLastUseSlotByKind[c.kind]], 0);
        EXPECT_EQ(lastPropMessage(), "");
        EXPECT_EQ(label(c.kind), "2");
        EXPECT_TRUE(button(c.kind)->isTouchEnabled());
    }
}

TEST_F(PropTest, ShieldWithOnePlaneOut) {
    own(2, 1);
    startReady();
    board->onBtnPropWudi();
    EXPECT_TRUE(plane(0, 0)->isWudi);
    EXPECT_TRUE(plane(0, 0)->getChildByName("wudi")->isVisible());
    // With a single plane out there is nothing to choose, so the shield is applied and relayed at
    // once and the waiting state is never left switched on.
    EXPECT_EQ(board->awaitingShieldTarget, 0);
    EXPECT_NE(lastPropMessage().find(
                  R"("action":"propWudi","type":29,"user":0,"data":{"bout":0,"index":0})"),
              std::string::npos)
        << lastPropMessage();
    // The next refresh of this seat's turn display ends it.
    board->refreshBoutTip();
    EXPECT_FALSE(plane(0, 0)->isWudi);
    EXPECT_FALSE(plane(0, 0)->getChildByName("wudi")->isVisible());
}

// While the choice is open a touch on a plane means "shield this one". The same touch would
// otherwise be a move, so the step is checked both right after the tap and a second later.
TEST_F(PropTest, ShieldWithAChoiceGoesToTheTouchedPlaneAndMovesNothing) {
    own(2, 1);
    startReady();
    put(plane(0, 2), 9);
    board->onBtnPropWudi();
    EXPECT_EQ(toast(), "选择一架飞机无敌");
    EXPECT_EQ(board->awaitingShieldTarget, 1);
    EXPECT_TRUE(plane(0, 0)->isSelect);
    EXPECT_TRUE(plane(0, 2)->isSelect);
    EXPECT_FALSE(plane(0, 1)->isSelect) << "a hangar plane is not offered";
    // The relayed message names the plane by index, so it cannot be sent until the player has
    // chosen.
    EXPECT_EQ(lastPropMessage(), "");
    advance(0.25);  // pulsing
    EXPECT_TRUE(tap(plane(0, 2)));
    EXPECT_TRUE(plane(0, 2)->isWudi);
    EXPECT_FALSE(plane(0, 0)->isWudi);
    EXPECT_EQ(board->awaitingShieldTarget, 0);
    EXPECT_EQ(plane(0, 2)->nowStep, 9);
    EXPECT_EQ(board->planesPulsing, 0);
    // The tap comes in the middle of the pulsing, when the scale may be off its normal value;
    // stopping the pulse has to restore 0.6 as well.
    EXPECT_FLOAT_EQ(plane(0, 2)->getScale(), 0.6f);
    EXPECT_NE(lastPropMessage().find(R"("data":{"bout":0,"index":2})"), std::string::npos);
    advance(1);
    EXPECT_EQ(plane(0, 2)->nowStep, 9);
}

TEST_F(PropTest, AShieldIsSpentByALanding) {
    own(2, 1);
    startReady();
    board->onBtnPropWudi();
    // Seat 2 lands on the shielded plane's square.
    chess* const mine = plane(0, 0);
    chess* const theirs = plane(2, 0);
    // Die values count from zero, so the value 1 set below moves two squares. Starting two steps
    // short therefore ends exactly on the square of seat 0's plane.
    put(theirs, stepOnSquareOf(2, 0, 5) - 2);
    board->nowBout = 2;
    board->diceValue = 1;
    board->touchMyPlayerAction(theirs, 0);
    advance(1.5);
    // Asserted first, because without a shared square the checks after it would say nothing about
    // a capture. A captured plane would go back to step -1.
    ASSERT_EQ(theirs->worldPos, mine->worldPos);
    EXPECT_FALSE(mine->isWudi);
    EXPECT_FALSE(mine->getChildByName("wudi")->isVisible());
    EXPECT_EQ(mine->nowStep, 5) << "not captured";
}

TEST_F(PropTest, ALostTurnEndsNoPendingChoice) {
    own(2, 1);
    own(3, 1);
    startReady();
    put(plane(0, 2), 9);
    board->onBtnPropWudi();
    board->onBtnPropRoadblock();
    ASSERT_EQ(board->roadPillarsShown, 1);
    // The number of pillars depends on which squares are occupied, so it is noted here. Other
    // seats may move after the timeout, and the pillars already shown must not be rebuilt.
    const size_t pillars = board->roadPillars.size();
    advance(31);  // the turn times out
    EXPECT_NE(board->nowBout, 0);
    EXPECT_EQ(board->awaitingShieldTarget, 1);
    EXPECT_EQ(board->roadPillarsShown, 1);
    EXPECT_EQ(board->roadPillars.size(), pillars);
    // A pillar still places its roadblock.
    EXPECT_TRUE(tap(board->roadPillars.at(0)));
    EXPECT_EQ(board->roadPillarsShown, 0);
    EXPECT_TRUE(board->roadPillars.empty());
    EXPECT_EQ(board->roadblocks.size(), 1u);
}

// Passing the turn by the button cancels both choices, in contrast to a timeout, which leaves them
// open.
TEST_F(PropTest, PassingTheTurnEndsThePendingChoices) {
    own(2, 1);
    own(3, 1);
    startReady();
    put(plane(0, 2), 9);
    board->onBtnPropWudi();
    board->onBtnPropRoadblock();
    board->onBtnOverCout();
    EXPECT_EQ(board->awaitingShieldTarget, 0);
    EXPECT_EQ(board->roadPillarsShown, 0);
    EXPECT_TRUE(board->roadPillars.empty());
    EXPECT_EQ(board->lastUseRound[propRules::kLastUseSlotByKind[3]], 1) << "stays paid";
    // An empty roadPillars list is not enough: the pillars are also children of chessNode, and one
    // left there would still be drawn and could still be touched.
    for (const engine::Node* const child : board->chessNode->getChildren()) {
        EXPECT_EQ(dynamic_cast<const engine::ui::Button*>(child), nullptr) << "a pillar is left";
    }
}

TEST_F(PropTest, PillarsLeaveOutSquaresWithPlanesButNotRoadblocks) {
    // Set before the match starts, since the planes of all four seats are needed on the board.
    flyPeople = 4;
    own(3, 1);
    startMatch(0);
    std::set<int> taken;
    for (int seat = 0; seat < 4; ++seat) {
        put(plane(seat, 0), 3 + seat * 2);
        // worldPos counts ring squares from 1, while the pillars and roadblocks use squares from
        // 0, hence the minus one.
        taken.insert(plane(seat, 0)->worldPos - 1);
    }
    put(plane(1, 1), -1);  // on its take-off square: off the ring
    board->createRoadByIndex(30);
    // Two planes on one square would make the set smaller and weaken the test. With four distinct
    // squares, 52 - 4 = 48 pillars are expected, and the roadblock on 30 takes none away.
    ASSERT_EQ(taken.size(), 4u);
    board->onBtnPropRoadblock();
    EXPECT_TRUE(logContains("点击路障按钮"));
    EXPECT_EQ(toast(), "点击光柱选择设置路障");
    ASSERT_EQ(board->roadPillars.size(), 52u - taken.size());
    std::vector<int> offered;
    for (int square = 0; square < 52; ++square) {
        // A pillar is matched to its square by its position on the board. Walking the squares in
        // order gives a sorted list, so this comparison does not depend on the order of the
        // pillars.
        const engine::Vec2 at = chessPos::getInstance()->chessboardPos(square);
        for (const engine::Node* const pillar : board->roadPillars) {
            if (pillar->getPosition() == at) {
                offered.push_back(square);
                break;
            }
        }
    }
    std::vector<int> expected;
    for (int square = 0; square < 52; ++square) {
        if (taken.count(square) == 0) {
            expected.push_back(square);
        }
    }
    EXPECT_EQ(offered, expected);
    const auto* const pillar = dynamic_cast<const engine::ui::Button*>(board->roadPillars.at(0));
    EXPECT_EQ(pillar->getAnchorPoint(), engine::Vec2(0.5f, 0.2f));
    EXPECT_EQ(pillar->getParent(), board->chessNode);
    // A pillar tapped places the roadblock there and relays it.
    EXPECT_TRUE(tap(board->roadPillars.at(1)));
    // Tapping the second pillar must choose the second free square, so the pillars also have to be
    // stored in square order.
    EXPECT_EQ(board->chosenSquare, expected[1]);
    ASSERT_EQ(board->roadblocks.size(), 2u);
    EXPECT_EQ(board->roadblocks.at(1)->getTag(), expected[1]);
    EXPECT_NE(lastPropMessage().find(R"("action":"propRoad","type":30,"user":0,"data":{"index":)" +
                                     std::to_string(expected[1]) + "}"),
              std::string::npos)
        << lastPropMessage();
}

TEST_F(PropTest, ARoadblockStopsAMoveOfEachColour) {
    for (int colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(colour);
        TearDown();
        SetUp();
        flyPeople = 4;
        startMatch(0);
        chess* const p = plane(colour, 0);
        put(p, 10);
        // The path index counts from 0 and the step from 1, so step 12 is looked up as 11. The
        // same step is another ring square for each colour, which is why all four are tried.
        const int ring = boardRoute::ringIndexOfPath(flyMode, colour, 12 - 1);
        board->createRoadByIndex(ring);
        board->nowBout = colour;
        board->diceValue = 4;  // five squares, to step 15
        board->touchMyPlayerAction(p, 0);
        // The step is final as soon as the move is accepted, before the animation runs: from 10
        // the plane is cut short at 12. The ring square and the removed roadblock are checked
        // after the flight.
        EXPECT_EQ(p->nowStep, 12);
        advance(2.5);
        EXPECT_EQ(p->worldPos - 1, ring);
        EXPECT_TRUE(board->roadblocks.empty());
    }
}

}  // namespace
