// Quick chat and emotions: the displays at each seat, the panel's packs, the peer's frames
// (hostile ones included) and the emotions other seats show by themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/gameScene.h"
#include "board/seat_tables.h"
#include "common/globals.h"
#include "engine/audio_engine.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "tests/board/online_fixture.h"
#include "tests/board/turn_fixture.h"

namespace {

using onlinetest::kRealLimit;
using onlinetest::OnlineBoardTest;

// Paths in the order the audio engine lists its effects. The tests read back() as the latest
// voice, which needs at least one effect, and the size as the number played.
std::vector<std::string> effectPaths() {
    std::vector<std::string> paths;
    for (const auto& e : engine::AudioEngine::getInstance()->getEffects()) {
        paths.push_back(e.path);
    }
    return paths;
}

class ChatTest : public TurnTest {
protected:
    // The board of a match that stands still after its seats are drawn.
    void SetUp() override {
        TurnTest::SetUp();
        ASSERT_NE(startBoard(), nullptr);
        // The seats have to be drawn before the actions are stopped: the tests read myBout, and
        // stopping first could leave the board half set up.
        advance(1.1);
        // No turn goes on: no roll of another seat brings an emotion of its own.
        board->stopAllActions();
        // The update callback is scheduled, not run as an action, so it is ended separately.
        // Displays that a test starts later still time out, because their hides are set after this
        // point.
        board->unschedule("update");
    }
    engine::Sprite* emotionPicture() const {
        return dynamic_cast<engine::Sprite*>(board->emontionLog->getChildByName("b"));
    }
    // Returns a list rather than one number so that a phrase left over from an earlier call shows
    // up: {1, 2} would not equal {2}. It needs the four log_ nodes to exist.
    std::vector<int> phrasesShown() const {
        std::vector<int> shown;
        for (int k = 0; k < 4; ++k) {
            if (board->logNode->getChildByName("log_" + std::to_string(k))->isVisible()) {
                shown.push_back(k);
            }
        }
        return shown;
    }
};

TEST_F(ChatTest, PhrasesAndEmotionsShowAtEachSeat) {
    // Phrase n speaks with chat file n + 1. For an emotion the pack name gives the folder and the
    // emotion number the file, as in b2/7.png. Pack 0 is shown at scale 1.2, the other three at
    // 0.25.
    struct Case {
        int seat;
        int phrase;
        const char* voice;
        const char* pack;
        int emotion;
        int packNumber;
        float scale;
    };
    const Case cases[] = {
        {0, 0, "skyRove/music/chat1.mp3", "b0", 6, 0, 1.2f},
        {1, 1, "skyRove/music/chat2.mp3", "b1", 0, 1, 0.25f},
        {2, 2, "skyRove/music/chat3.mp3", "b2", 7, 2, 0.25f},
        {3, 3, "skyRove/music/chat4.mp3", "b3", 3, 3, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        board->logNodeFunc(c.phrase, c.seat);
        EXPECT_TRUE(board->logNode->isVisible());
        EXPECT_EQ(board->logNode->getPosition(), chatBubbleTable[c.seat]);
        EXPECT_EQ(phrasesShown(), std::vector<int>{c.phrase});
        EXPECT_EQ(effectPaths().back(), c.voice);

        board->emontionFunc(c.pack, c.emotion, c.packNumber, c.seat);
        EXPECT_TRUE(board->emontionLog->isVisible());
        EXPECT_EQ(board->emontionLog->getPosition(), emotionPointTable[c.seat]);
        EXPECT_EQ(emotionPicture()->getTextureName(), std::string("skyRove/resources/") + c.pack +
                                                          "/" + std::to_string(c.emotion) + ".png");
        EXPECT_FLOAT_EQ(emotionPicture()->getScale(), c.scale);
        advance(2.05);
        EXPECT_FALSE(board->logNode->isVisible());
        EXPECT_FALSE(board->emontionLog->isVisible());
    }
}

TEST_F(ChatTest, ASecondPhraseMovesTheBubbleWhichLeavesWithTheFirst) {
    board->logNodeFunc(1, 0);
    advance(1.0);
    board->logNodeFunc(2, 3);
    EXPECT_EQ(board->logNode->getPosition(), chatBubbleTable[3]);
    EXPECT_EQ(phrasesShown(), std::vector<int>{2});
    // This is 2.05 seconds after the first phrase but just 1.05 after the second: a new phrase
    // takes over the bubble without putting off the hide already set.
    advance(1.05);
    EXPECT_FALSE(board->logNode->isVisible()) << "the first phrase's hide stays due";
    // A phrase outside the four: an empty bubble and no voice.
    const size_t played = effectPaths().size();
    board->logNodeFunc(4, 1);
    EXPECT_TRUE(board->logNode->isVisible());
    EXPECT_TRUE(phrasesShown().empty());
    EXPECT_EQ(effectPaths().size(), played);
}

TEST_F(ChatTest, ThePickerAndThePanelOpenCloseAndTimeOut) {
    // The picker closes by timeout, by a second tap on its button or by the choice of a phrase.
    // The three ways are tried in turn, each from a closed picker.
    ASSERT_TRUE(tap(node("dialog")));
    EXPECT_TRUE(board->DialogNode->isVisible());
    advance(3.05);
    EXPECT_FALSE(board->DialogNode->isVisible());
    ASSERT_TRUE(tap(node("dialog")));
    ASSERT_TRUE(tap(node("dialog")));
    EXPECT_FALSE(board->DialogNode->isVisible());
    ASSERT_TRUE(tap(node("dialog")));
    ASSERT_TRUE(tap(node("logBtn2")));
    EXPECT_FALSE(board->DialogNode->isVisible());
    EXPECT_TRUE(logContains("tag 2"));
    EXPECT_EQ(board->logNode->getPosition(), chatBubbleTable[board->myBout]);
    EXPECT_EQ(phrasesShown(), std::vector<int>{2});

    ASSERT_TRUE(tap(node("meme")));
    EXPECT_TRUE(board->emotionNode->isVisible());
    advance(5.05);
    EXPECT_FALSE(board->emotionNode->isVisible());
    ASSERT_TRUE(tap(node("meme")));
    ASSERT_TRUE(tap(board->emotionPackNode->getChildren().at(5)));
    EXPECT_FALSE(board->emotionNode->isVisible());
    EXPECT_EQ(board->emontionLog->getPosition(), emotionPointTable[board->myBout]);
    EXPECT_EQ(emotionPicture()->getTextureName(), "skyRove/resources/b0/5.png");
    EXPECT_TRUE(sentActions().empty()) << "nothing is sent against the computer";
}

TEST_F(ChatTest, PackButtonsFollowTheDaysOfTheirGoodsNeverTheCount) {
    // In PropInfo the first field is the days and the fourth the count. b1 has a count of 5 but 0
    // days and stays hidden, b2 has 7 days and shows, and b3 must be absent for the look-up check
    // below.
    propMap.clear();
    propMap["b1"] = PropInfo{0, 0, "b1", 5, 3};  // a count, no days
    propMap["b2"] = PropInfo{7, 0, "b2", 0, 3};  // days, no count
    board->initEmontionNode();
    EXPECT_FALSE(node("b1")->isVisible());
    EXPECT_TRUE(node("b2")->isVisible());
    EXPECT_FALSE(node("b3")->isVisible());
    // operator[] on a map adds a missing key, so reading b3 that way would leave an entry behind.
    EXPECT_EQ(propMap.count("b3"), 0u) << "a look-up never inserts";
    ASSERT_EQ(board->emotionPackNode->getChildrenCount(), 8u);
    const auto buttonAt = [this](size_t i) {
        return dynamic_cast<engine::ui::Button*>(board->emotionPackNode->getChildren().at(i));
    };
    EXPECT_FLOAT_EQ(buttonAt(0)->getScale(), 1.0f);
    EXPECT_EQ(buttonAt(5)->getPosition(), engine::Vec2(121, 45));
    board->initEnotion(2);
    // Still eight, not sixteen: the previous pack's buttons are taken out when another pack is
    // filled in.
    ASSERT_EQ(board->emotionPackNode->getChildrenCount(), 8u);
    EXPECT_FLOAT_EQ(buttonAt(7)->getScale(), 0.22f);
    EXPECT_EQ(buttonAt(3)->getPosition(), engine::Vec2(273, 120));
    // Opening the panel starts from pack "b0" again.
    board->touchEmontionNode();
    EXPECT_FLOAT_EQ(buttonAt(0)->getScale(), 1.0f);
}

TEST_F(ChatTest, OtherSeatsShowEmotionsByTheirOwnDraws) {
    struct Case {
        const char* name;
        int kind;
        float probability;
        double chance;  // the first draw
        double pick;    // the second
        int emotion;    // -1: none
        double after;
    };
    // A first draw at or below the probability shows an emotion: 0.5 against 0.5f, exact in both
    // types, still counts, while 0.6 does not. The second draw picks from the kind's own set. For
    // kind 0, picks of 0.0, 0.5 and 0.99 give emotions 0, 1 and 6, which fits three entries: 0.5 *
    // 3 = 1.5 takes the second. Kind 0 waits 3 seconds before showing, kind 1 waits 5.
    const Case cases[] = {
        {"six, drawn", 0, 0.2f, 0.2, 0.0, 0, 3},
        {"six, missed", 0, 0.2f, 0.21, 0.0, -1, 3},
        {"capture", 0, 0.5f, 0.1, 0.5, 1, 3},
        {"six, last pick", 0, 0.2f, 0.0, 0.99, 6, 3},
        {"captured, sour", 1, 0.5f, 0.5, 0.0, 2, 5},
        {"captured, last", 1, 0.5f, 0.3, 0.9, 4, 5},
        {"captured, missed", 1, 0.5f, 0.6, 0.0, -1, 5},
    };
    const int seat = board->myBout == 0 ? 2 : 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->emontionLog->setVisible(false);
        board->socialDraw.queueForTests({c.chance, c.pick});
        board->aiEmontion(c.kind, seat, c.probability);
        advance(c.after - 0.05);
        EXPECT_FALSE(board->emontionLog->isVisible());
        advance(0.1);
        EXPECT_EQ(board->emontionLog->isVisible(), c.emotion >= 0);
        if (c.emotion >= 0) {
            EXPECT_EQ(board->emontionLog->getPosition(), emotionPointTable[seat]);
            EXPECT_EQ(emotionPicture()->getTextureName(),
                      "skyRove/resources/b0/" + std::to_string(c.emotion) + ".png");
            EXPECT_FLOAT_EQ(emotionPicture()->getScale(), 1.2f);
        } else {
            // A miss uses up just one draw. Left in the queue, the 0.0 of the second row could be
            // taken as the chance of the capture row and push that row's 0.1 into the place of its
            // pick.
            board->socialDraw.next();  // the pick that was not drawn
        }
        advance(2.1);
    }
    EXPECT_TRUE(sentActions().empty());
}

// The peer's frames through the match server: the sound ones shown at their seat, the hostile
// ones ignored with a log line, and no picture looked up outside the four emotion folders.
TEST_F(OnlineBoardTest, ThePeersPhrasesAndEmotionsAndHostileFrames) {
    pair(0, 2);
    startPairedBoard();
    const int them = board->otherBout;
    auto* const picture = dynamic_cast<engine::Sprite*>(board->emontionLog->getChildByName("b"));
    ASSERT_NE(picture, nullptr);

    peerSays("sayDialog", R"("m_tag":1,"m_bout":)" + std::to_string(them));
    ASSERT_TRUE(pumpUntil([&] { return board->logNode->isVisible(); }, kRealLimit));
    EXPECT_EQ(board->logNode->getPosition(), chatBubbleTable[them]);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffects().back().path,
              "skyRove/music/chat2.mp3");
    // The bubble has to be gone again, because the wait further down takes its next appearance as
    // a signal.
    advance(2.1);

    // Each row breaks one bound: the first three a pack name outside b0 to b3, the next two an
    // emotion outside 0 to 7, the last two a seat outside 0 to 3. The name becomes a folder in the
    // picture's path, so it has to be one of the known packs.
    const std::string hostile[] = {
        R"("m_name":"../b0","m_idx":1,"m_value":0,"m_bout":0)",
        R"("m_name":"b0/../../x","m_idx":1,"m_value":0,"m_bout":0)",
        R"("m_name":"b4","m_idx":1,"m_value":0,"m_bout":0)",
        R"("m_name":"b0","m_idx":8,"m_value":0,"m_bout":0)",
        R"("m_name":"b0","m_idx":-1,"m_value":0,"m_bout":0)",
        R"("m_name":"b0","m_idx":1,"m_value":0,"m_bout":-1)",
        R"("m_name":"b0","m_idx":1,"m_value":0,"m_bout":4)",
    };
    for (const std::string& data : hostile) {
        peerSays("emontion", data);
    }
    peerSays("sayDialog", R"("m_tag":0,"m_bout":4)");
    peerSays("sayDialog", R"("m_tag":0,"m_bout":-1)");
    const size_t effectsBefore = engine::AudioEngine::getInstance()->getEffects().size();
    // An ignored frame changes nothing on the board that could be waited for, so this one is the
    // marker: its seat is valid, and phrase 4 shows an empty bubble. With frames handled in the
    // order sent, the nine before it are done once the bubble is up, and the counts below are
    // final.
    peerSays("sayDialog", R"("m_tag":4,"m_bout":)" + std::to_string(them));
    ASSERT_TRUE(pumpUntil([&] { return board->logNode->isVisible(); }, kRealLimit));
    EXPECT_EQ(linesWith("emontion ignored:"), 7);
    EXPECT_EQ(linesWith("sayDialog ignored:"), 2);
    EXPECT_TRUE(logContains("emontion ignored: pack ../b0, emotion 1, seat 0"));
    EXPECT_FALSE(board->emontionLog->isVisible());
    EXPECT_EQ(picture->getTextureName(), "skyRove/resources/b0/0.png");
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffects().size(), effectsBefore)
        << "an empty bubble has no voice";
    EXPECT_EQ(board->logNode->getPosition(), chatBubbleTable[them]);

    // Pack b3 and emotion 7 are the top of their ranges and must be accepted. The frame also shows
    // that the refused ones do not stop later ones.
    peerSays("emontion", R"("m_name":"b3","m_idx":7,"m_value":3,"m_bout":)" + std::to_string(them));
    ASSERT_TRUE(pumpUntil([&] { return board->emontionLog->isVisible(); }, kRealLimit));
    EXPECT_EQ(picture->getTextureName(), "skyRove/resources/b3/7.png");
    EXPECT_FLOAT_EQ(picture->getScale(), 0.25f);
    EXPECT_EQ(board->emontionLog->getPosition(), emotionPointTable[them]);
    EXPECT_EQ(linesWith("skyRove/resources/"), 0) << "no picture looked up and missed";

    // This player's own choices reach the peer.
    board->touchWhLog(3);
    board->touchEmontion("b0", 4, 0);
    // The emotion is sent second, so once it has arrived the phrase must be there too, and the
    // next check needs no wait.
    ASSERT_TRUE(pumpUntil([&] { return peerGot("emontion") == 1; }, kRealLimit));
    ASSERT_EQ(peerGot("sayDialog"), 1);
    const std::string me = std::to_string(board->myBout);
    // This compares text, not parsed JSON, so the order of the fields and the lack of spaces are
    // part of what is checked.
    EXPECT_NE(peer->framesWith(R"("action":"sayDialog")")[0].find(R"("m_tag":3,"m_bout":)" + me),
              std::string::npos);
    EXPECT_NE(peer->framesWith(R"("action":"emontion")")[0].find(
                  R"("m_name":"b0","m_idx":4,"m_value":0,"m_bout":)" + me),
              std::string::npos)
        << peer->framesWith(R"("action":"emontion")")[0];
}

}  // namespace
