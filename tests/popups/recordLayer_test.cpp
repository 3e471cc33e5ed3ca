#include "popups/recordLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/chessPos.h"
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/jni_natives.h"
#include "common/local_data.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_atlas.h"
#include "tests/popups/rank_fixture.h"

namespace {

using ranktest::shown;
using ranktest::textOf;

// One row as the window shows it.
struct Row {
    // Slot n, counted from 0, stands at y = 490 - 65 n: the first at 490, the third at 360, the
    // sixth at 165. The comparison is exact.
    float y;
    std::string rank, mode, win, lose;
    bool operator==(const Row& o) const {
        return y == o.y && rank == o.rank && mode == o.mode && win == o.win && lose == o.lose;
    }
};

// Lets gtest print rows as readable text when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.y << " " << r.rank << " " << r.mode << " " << r.win << " " << r.lose
               << "}";
}

class RecordTest : public popuptest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        chessPos::resetForTests();
        engine::JniStandIn::getInstance().reset();
        // Keeps the callback name that was set at the moment of the request; no video plays and
        // nothing is reported back from here.
        engine::JniStandIn::getInstance().registerStaticMethod(
            "com/vornelt/AdManager", "showVideoStatic", "()V",
            [this](JNIEnv*, const std::vector<jvalue>&) { videosAsked.push_back(xAdBackName); });
    }
    void TearDown() override {
        TestWebSocket::resetForTests();
        PopupTest::TearDown();
        chessPos::resetForTests();
        // The registered method captures this fixture, so it must not outlive it.
        engine::JniStandIn::getInstance().reset();
    }

    // One match against the computer on the board, ended by this player's last plane home with
    // `othersHome` seats home before it; the board keeps its record.
    void playMatch(int mode, int players, int othersHome, int captures, int losses) {
        // These globals are set before the board is created and are not put back afterwards.
        flyMode = mode;
        flyPeople = players;
        skyRoveNumber = mode == 0 ? 2 : 4;
        computer = 1;
        // Replacing the scene drops the director's hold on the fixture's scene. This reference
        // keeps it alive until it is running again.
        scene->retain();
        engine::Scene* const next = gameScene::createScene();
        director()->replaceScene(next);
        frame();
        auto* const board = dynamic_cast<gameScene*>(next->getChildByName("gameScene"));
        ASSERT_NE(board, nullptr);
        advance(1.05);
        board->captureCount = captures;
        board->capturedCount = losses;
        // Marks the lowest seats other than this player's own as home. With myBout 0 and
        // othersHome 2 these are seats 1 and 2; the own seat follows after the loop, which makes
        // this player third.
        for (int seat = 0, home = 0; seat < 4 && home < othersHome; ++seat) {
            if (seat != board->myBout) {
                board->boutState[seat] = 1;
                ++home;
            }
        }
        board->boutState[board->myBout] = 1;
        board->showGameOver(false, 2.5f);
        director()->replaceScene(scene);
        frame();
        scene->release();
    }

    recordLayer* openRecords() { return open<recordLayer>(); }

    // A window without a ScrollView gives an empty list, just like one without rows. The order is
    // that of the container's children.
    static std::vector<Row> rowsOf(recordLayer* window) {
        std::vector<Row> rows;
        auto* const view =
            dynamic_cast<engine::ui::ScrollView*>(UIUtils::seekNodeByName(window, "ScrollView"));
        if (view == nullptr) {
            return rows;
        }
        for (engine::Node* const row : view->getInnerContainer()->getChildren()) {
            rows.push_back({row->getPosition().y, textOf(row, "rank"), textOf(row, "mode"),
                            textOf(row, "win"), textOf(row, "lose")});
        }
        return rows;
    }

    static std::string countShown(recordLayer* window) {
        return window->recordNumber != nullptr ? window->recordNumber->getString() : "(none)";
    }

    // The extra reference lets the window be asked for its parent after closing has taken it off
    // the tree.
    void closeWindow(recordLayer* window) {
        window->retain();
        tap(UIUtils::seekNodeByName(window, "close"));
        advance(0.6);
        EXPECT_EQ(window->getParent(), nullptr);
        window->release();
    }

    std::vector<std::string> videosAsked;
};

TEST_F(RecordTest, AFreshStoreStoresFiveSlotsAndShowsTheNotice) {
    recordLayer* const window = openRecords();
    ASSERT_NE(window, nullptr);
    // Read from storage, not from the label: opening the window must have written the number
    // itself.
    EXPECT_EQ(getDataFromLocal("record_num"), 5);
    EXPECT_EQ(countShown(window), "5");
    EXPECT_TRUE(shown(window, "unHave"));
    EXPECT_FALSE(shown(window, "record_bg"));
    EXPECT_TRUE(rowsOf(window).empty());
    closeWindow(window);
}

TEST_F(RecordTest, ShowsTheMatchesTheBoardKeptSlotBySlot) {
    playMatch(1, 4, 1, 3, 1);  // classic, second of four
    playMatch(0, 4, 0, 0, 2);  // fast, first
    playMatch(2, 2, 1, 1, 4);  // ludo, lost to the one opponent
    recordLayer* window = openRecords();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(shown(window, "unHave"));
    EXPECT_TRUE(shown(window, "record_bg"));
    // The rank is the number of seats home earlier plus one, so the first match, with one seat
    // ahead, shows 2. Captures appear as win and losses as lose.
    EXPECT_EQ(rowsOf(window), (std::vector<Row>{{490, "2", "经典模式", "3", "1"},
                                                {425, "1", "急速模式", "0", "2"},
                                                {360, "2", "ludo模式", "1", "4"}}));
    closeWindow(window);

    // An emptied slot leaves its place empty; a rule set no board writes shows no name.
    setDataToLocal("record_rank1", 0);
    setDataToLocal("record_mode2", 7);
    window = openRecords();
    // Slot 2 stays at 360 and does not move up to 425.
    EXPECT_EQ(rowsOf(window),
              (std::vector<Row>{{490, "2", "经典模式", "3", "1"}, {360, "2", "", "1", "4"}}));
    EXPECT_TRUE(logContains("recordLayer: slot 2 has no rule set 7"));

    // Only empty slots, or no slots at all: the notice.
    for (const int slots : {5, -3}) {
        SCOPED_TRACE(slots);
        closeWindow(window);
        setDataToLocal("record_rank0", 0);
        // Slot 1 is already empty from above. In the first pass slots 0 and 2 are emptied too; in
        // the second, slot 2 gets its rank back, so the notice must come from the negative slot
        // number alone.
        setDataToLocal("record_rank2", slots > 0 ? 0 : 2);
        setDataToLocal("record_num", slots);
        window = openRecords();
        EXPECT_EQ(countShown(window), std::to_string(slots));
        EXPECT_TRUE(shown(window, "unHave"));
        EXPECT_TRUE(rowsOf(window).empty());
    }
}

TEST_F(RecordTest, AVideoBuysASixthSlotThatTheBoardFills) {
    recordLayer* const window = openRecords();
    ASSERT_NE(window, nullptr);
    tap(UIUtils::seekNodeByName(window, "adBtn"));
    EXPECT_TRUE(logContains("click add"));
    EXPECT_EQ(xAdBackType, 25);
    EXPECT_EQ(videosAsked, (std::vector<std::string>{"videoOk"}));

    // A video of another purpose is not this window's.
    xAdBackType = 3;
    // The report names no purpose; xAdBackType is what tells the window whether the video is its
    // own.
    Java_com_vornelt_util_JNIHelper_onVideoOk(nullptr, nullptr);
    EXPECT_EQ(countShown(window), "5");
    xAdBackType = 25;
    Java_com_vornelt_util_JNIHelper_onVideoOk(nullptr, nullptr);
    EXPECT_EQ(countShown(window), "6");
    EXPECT_EQ(getDataFromLocal("record_num"), 6);
    // The rows are not rebuilt.
    EXPECT_TRUE(shown(window, "unHave"));
    window->removeFromParent(true);

    for (int match = 0; match < 6; ++match) {
        // The captures equal the match's number, so win_mode later tells which match sits in which
        // slot. The places run 1, 2, 3, 1, 2, 3.
        playMatch(1, 4, match % 3, match, 0);
    }
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(getDataFromLocal("win_mode" + std::to_string(n)), n);  // the first kept too
    }
    recordLayer* const again = openRecords();
    EXPECT_EQ(rowsOf(again).size(), 6u);
    // Match 5 had 5 % 3 = 2 seats home before it, hence rank 3.
    EXPECT_EQ(rowsOf(again).back(), (Row{165, "3", "经典模式", "5", "0"}));
    // The seventh match drops the oldest.
    again->removeFromParent(true);
    playMatch(1, 4, 0, 9, 0);
    // The records move down one slot: match 1 is now in slot 0, and the new one with 9 captures
    // takes slot 5.
    EXPECT_EQ(getDataFromLocal("win_mode0"), 1);
    EXPECT_EQ(getDataFromLocal("win_mode5"), 9);
}

TEST_F(RecordTest, TheRankedStartQueuesFourPlayerClassicWithoutClosingTheWindow) {
    startDevserver();
    webSocketUrl = reqDomain.substr(0, reqDomain.size() - 6) + "/qevsocket";
    webSocketUrl.replace(0, 4, "ws");
    // Start values that differ from the expected ones show that the button sets people,
    // skyRoveNumber and mode. flyhard must keep its 2.
    flyPeople = 2;
    skyRoveNumber = 2;
    flyMode = 0;
    flyhard = 2;
    modeType = "bbdd";
    recordLayer* const window = openRecords();
    ASSERT_NE(window, nullptr);
    // The window is still read after its scene has been replaced, so the test needs its own
    // reference.
    window->retain();
    scene->retain();  // the fixture's scene, for its tear-down
    const engine::Vec2 where = window->getPosition();
    tap(UIUtils::seekNodeByName(window, "startBtn"));
    EXPECT_EQ(flyPeople, 4);
    EXPECT_EQ(skyRoveNumber, 4);
    EXPECT_EQ(flyMode, 1);
    EXPECT_EQ(modeType, startModeType);
    EXPECT_EQ(flyhard, 2);
    // Checked before the next frame, while the lobby is still in place: no closing slide may have
    // begun.
    EXPECT_EQ(window->getParent(), lobby);
    EXPECT_EQ(window->getNumberOfRunningActions(), 0u);
    frame();
    EXPECT_NE(director()->getRunningScene(), scene);
    EXPECT_NE(director()->getRunningScene()->getChildByName("matchScene"), nullptr);
    // The window went with the lobby's scene, where it stood.
    EXPECT_EQ(window->getPosition(), where);
    EXPECT_FALSE(window->isRunning());
    window->release();
    // The fixture's scene must be running again before the extra reference is given up.
    director()->replaceScene(scene);
    frame();
    scene->release();
}

}  // namespace
