/*
 * Checks the badge that shows a player's title, level and stars, first against written-out cases
 * and then against getRankStringByStar. The tests write a star count to starNumberArray[0] and
 * then call rankBadge::create(), which takes no argument, so the global has to be set first.
 * Results are read from texture names, label text and the visibility and x positions of the star
 * nodes.
 */
#include "popups/rankBadge.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "common/globals.h"
#include "common/rank_ladder.h"
#include "engine/sprite.h"
#include "engine/ui/text_atlas.h"
#include "tests/support/engine_fixture.h"

namespace {

class RankBadgeTest : public EngineTest {
protected:
    // The star count sits in a global that outlives the test, so it is reset here to keep the last
    // count from leaking into the next test.
    void TearDown() override {
        resetGlobalsForTests();
        EngineTest::TearDown();
    }
};

TEST_F(RankBadgeTest, TitleLevelAndLitStarsFollowTheStarCount) {
    struct Case {
        int stars;
        int title;
        const char* level;
        int lit;
        int slots;  // 0: the row as laid out
    };
    // Cases sit on the edges of levels and titles. Title 1 starts at 9 stars with none lit, so its
    // first level runs from 9 to 13 (0 to 4 lit) and 14 opens level 2 with one lit. From 201 on,
    // the level is the surplus: 250 - 201 = 49. A negative count shows the same as 0.
    const Case cases[] = {{0, 0, "3", 0, 3},    {3, 0, "3", 3, 3},   {4, 0, "2", 1, 3},
                          {8, 0, "1", 2, 3},    {9, 1, "3", 0, 4},   {13, 1, "3", 4, 4},
                          {14, 1, "2", 1, 4},   {20, 1, "1", 3, 4},  {21, 2, "4", 0, 5},
                          {111, 6, "6", 0, 5},  {200, 8, "1", 4, 5}, {201, 9, "0", 0, 0},
                          {250, 9, "49", 0, 0}, {-3, 0, "3", 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        starNumberArray[0] = c.stars;
        rankBadge* const badge = rankBadge::create();
        ASSERT_NE(badge, nullptr);
        const std::string title = std::to_string(c.title);
        EXPECT_EQ(badge->badge->getTextureName(), "skyRove/resources/rankNode/" + title + ".png");
        EXPECT_EQ(badge->labelSprite->getTextureName(),
                  "skyRove/popup/rank/label_" + title + ".png");
        EXPECT_EQ(badge->label->getString(), c.level);
        if (c.slots == 0) {
            continue;
        }
        for (int j = 0; j < 5; ++j) {
            const std::string n = std::to_string(j);
            engine::Node* const slot = badge->starNode->getChildByName("an_" + n);
            engine::Node* const star = badge->starNode->getChildByName("light_" + n);
            EXPECT_EQ(slot->isVisible(), j < c.slots) << j;
            EXPECT_EQ(star->isVisible(), j < c.lit) << j;
            // A lit star lies over its slot, so whatever moves the slots must move the stars by
            // the same amount, hidden ones included.
            EXPECT_EQ(star->getPositionX(), slot->getPositionX()) << j;
        }
    }
}

TEST_F(RankBadgeTest, ThreeSlotsSitAtFixedPlacesAndFourMoveRight) {
    starNumberArray[0] = 0;
    rankBadge* const three = rankBadge::create();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->starNode->getChildByName("an_0")->getPositionX(), 31);
    EXPECT_EQ(three->starNode->getChildByName("an_1")->getPositionX(), 84);
    EXPECT_EQ(three->starNode->getChildByName("light_2")->getPositionX(), 137);

    starNumberArray[0] = 30;  // five slots: as laid out
    rankBadge* const five = rankBadge::create();
    starNumberArray[0] = 9;
    rankBadge* const four = rankBadge::create();
    ASSERT_NE(five, nullptr);
    ASSERT_NE(four, nullptr);
    for (int j = 0; j < 5; ++j) {
        const std::string slot = "an_" + std::to_string(j);
        // The five-slot badge serves as the reference for the untouched layout. All five slots are
        // compared, so the hidden fifth one has to move by 17 as well.
        EXPECT_EQ(four->starNode->getChildByName(slot)->getPositionX(),
                  five->starNode->getChildByName(slot)->getPositionX() + 17);
    }
}

TEST_F(RankBadgeTest, TitleAndLevelAgreeWithTheLadderForEveryCount) {
    for (int stars = -10; stars <= 260; ++stars) {
        SCOPED_TRACE(stars);
        starNumberArray[0] = stars;
        rankBadge* const badge = rankBadge::create();
        ASSERT_NE(badge, nullptr);
        const auto [text, title] = getRankStringByStar(stars);
        const std::string index = std::to_string(title);
        EXPECT_EQ(badge->badge->getTextureName(), "skyRove/resources/rankNode/" + index + ".png");
        // The ladder's text ends in the badge's level digits.
        const std::string level = badge->label->getString();
        // Stops before the subtraction below, which would wrap around if the level were longer
        // than the text.
        ASSERT_GE(text.size(), level.size());
        EXPECT_EQ(text.substr(text.size() - level.size()), level);
        // The level must be the whole number at the end: a level of 9 would match the tail of a
        // text ending in 49, but the 4 before it fails this check. The cast is needed because the
        // preceding byte may be negative as a char, which isdigit does not accept.
        EXPECT_TRUE(text.size() == level.size() ||
                    !isdigit(static_cast<unsigned char>(text[text.size() - level.size() - 1])));
    }
}

}  // namespace
