/*
 * Tests the ranking window: its scrolling table, the single row nodes and the separate row for the
 * player. The window asks for the ranking when opened, and the reply, arriving as a "rank"
 * notification, fills the table and adds the player's row; the tests get replies from the
 * devserver, from a loopback server or by posting one directly. Scrolling is driven by setting the
 * content offset or by injected touches, with frames run in between so that the table can catch
 * up.
 */
#include "popups/rankListLayer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/globals.h"
#include "engine/input.h"
#include "engine/ui/table_view.h"
#include "tests/popups/rank_fixture.h"

namespace ranktest {
namespace {

// Put into a cell by the test: its end shows the cell was freed.
class Tag : public engine::Node {
public:
    static Tag* create() { return engine::createWithInit<Tag>(); }
    ~Tag() override { ++freed; }
    // Shared by all tags and never reset by itself, so a test sets it to 0 before it starts
    // counting.
    static int freed;
};
int Tag::freed = 0;

bool tagged(const engine::Node* cell) {
    return cell->getChildByName("tag") != nullptr;
}

// Keeps the order in which the table returns its cells. The tests compare whole vectors, so the
// cells must come from the top row down.
std::vector<size_t> rowsInView(const engine::ui::TableView* table) {
    std::vector<size_t> rows;
    for (const engine::ui::TableViewCell* cell : table->getVisibleCells()) {
        rows.push_back(cell->getIdx());
    }
    return rows;
}

TEST_F(RankTest, ShowsTheDevserversHundredRowsAndMakesEveryCellAnew) {
    // The server has to be up before the login, which sends a request and waits for the reply.
    startDevserver();
    loginAtDevserver("700001");
    // The player's own row takes its name and stars from these globals, so they are set before the
    // window opens.
    nickNameArray[0] = "飞行员";
    starNumberArray[0] = 0;
    rankListLayer* const window = openAndWait();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(logContains("send msg: " + reqDomain +
                            "get_rank_info?rid=234&type=1&start=0&limit=100&gid=234&uid=700001"));

    engine::ui::TableView* const table = tableOf(window);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(window->getTableList()->getRows().size(), 100u);
    EXPECT_EQ(table->getContentSize(), engine::Size(750, 750));
    // 100 rows of 127 make 12700. The offset is that of the container's lower edge, so 750 - 12700
    // = -11950 shows the top of the list and 0 shows its end.
    EXPECT_EQ(table->getInnerContainerSize(), engine::Size(750, 12700));
    // The top of the list, about six rows of it.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 750 - 12700);
    // 750 / 127 is about 5.9, so five full rows and most of a sixth fit.
    EXPECT_EQ(rowsInView(table), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 6u);

    const std::vector<engine::ui::TableViewCell*> top = table->getVisibleCells();
    const RankInfo& first = window->getTableList()->getRows()[0];
    EXPECT_EQ(textOf(top[0], "nameLabel"), first.nick);
    EXPECT_EQ(textOf(top[0], "starLabel"), std::to_string(first.score));
    EXPECT_TRUE(shown(top[0], "rankIcon"));
    EXPECT_EQ(pictureOf(top[0], "rankIcon"), "skyRove/resources/rank_1.png");
    EXPECT_EQ(pictureOf(top[0], "rankSp"), "skyRove/resources/rankNode/9.png");
    ASSERT_NE(avatarOf(top[0]), nullptr);
    EXPECT_NE(avatarOf(top[0])->getLocalPath().find("headIcon"), std::string::npos);
    // Index 5 is place 6, which is written in digits, while the first place above has a picture.
    EXPECT_TRUE(shown(top[5], "rankLabel"));
    EXPECT_EQ(textOf(top[5], "rankLabel"), "6");

    // A player without stars is not ranked: the own row says so.
    const std::vector<rankItemNode*> own = ownRows(window);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->getLocalZOrder(), 100);
    EXPECT_EQ(own[0]->getPosition(), engine::Vec2(-300, -400));
    EXPECT_FLOAT_EQ(own[0]->getScale(), 0.85f);
    EXPECT_EQ(textOf(own[0], "nameLabel"), "飞行员");
    EXPECT_TRUE(shown(own[0], "noRank"));
    EXPECT_FALSE(shown(own[0], "rankIcon"));
    EXPECT_FALSE(shown(own[0], "rankLabel"));

    // Three rows down: the three that stay are the same cells, the three that come are new.
    Tag::freed = 0;
    // A tag is owned by its cell and dies with it, so the counter shows when a cell is really
    // destroyed and not just taken out of view.
    for (engine::ui::TableViewCell* const cell : top) {
        Tag* const tag = Tag::create();
        tag->setName("tag");
        cell->addChild(tag);
    }
    // Raising the offset by 3 * 127 = 381 moves the content up by three rows, so rows 0 to 2 leave
    // at the top and 6 to 8 enter at the bottom.
    table->setContentOffset(engine::Vec2(0, 750 - 12700 + 3 * 127));
    frame();
    EXPECT_EQ(rowsInView(table), (std::vector<size_t>{3, 4, 5, 6, 7, 8}));
    std::vector<bool> tags;
    for (const engine::ui::TableViewCell* cell : table->getVisibleCells()) {
        tags.push_back(tagged(cell));
    }
    EXPECT_EQ(tags, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(Tag::freed, 3);

    // Far down and back: no cell is ever reused, every dropped one is freed.
    for (int row = 10; row <= 94; row += 7) {
        // Stops at rows 10, 17 and so on up to 94. At 94 the offset is -12, which brings rows 94
        // to 99 into view, so the last cell shows place 100.
        table->setContentOffset(engine::Vec2(0, 750 - 12700 + row * 127.0f));
        frame();
        // A view of 750 that does not start on a row edge can touch seven rows of 127, hence the
        // bound. The second check keeps dropped cells from piling up in the table's reuse store.
        EXPECT_LE(table->getContainer()->getChildrenCount(), 7u);
        EXPECT_LE(table->getReusableCellCount(), 7u);
    }
    EXPECT_EQ(textOf(table->getVisibleCells().back(), "rankLabel"), "100");
    table->setContentOffset(engine::Vec2(0, 750 - 12700));
    frame();
    // Three tags went with the first scroll and the other three on the way down. Rows 0 to 5 are
    // back in view here but untagged, which shows that they were built again.
    EXPECT_EQ(Tag::freed, 6);
    for (const engine::ui::TableViewCell* cell : table->getVisibleCells()) {
        EXPECT_FALSE(tagged(cell));
    }
    EXPECT_EQ(textOf(table->getVisibleCells()[0], "nameLabel"), first.nick);
}

// Expected look of a row for one value of num. Where digits is false the label is hidden and still
// holds the "4" it was laid out with, so that text is not a place.
struct PlaceCase {
    int num;
    bool noRank;
    bool icon;
    std::string picture;  // of "rankIcon"
    bool digits;
    std::string label;
};

TEST_F(RankTest, ARowShowsItsPlaceByNum) {
    // -1 means not ranked, 2 and 3 have pictures, and 57 is written in digits. Other values below
    // 1 still show the icon node, but no picture is set on it.
    const PlaceCase cases[] = {
        {-1, true, false, "", false, "4"},
        {2, false, true, "skyRove/resources/rank_2.png", false, "4"},
        {3, false, true, "skyRove/resources/rank_3.png", false, "4"},
        {57, false, false, "", true, "57"},
        // No picture for these: the icon keeps the one it had, none in a new row.
        {0, false, true, "", false, "4"},
        {-5, false, true, "", false, "4"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.num);
        rankItemNode* const row = rankItemNode::create();
        ASSERT_NE(row, nullptr);
        lobby->addChild(row);
        RankInfo info;
        info.nick = "云端机长";
        info.num = c.num;
        info.pic = "1";
        info.score = 30;
        row->setData(info);
        EXPECT_EQ(shown(row, "noRank"), c.noRank);
        EXPECT_EQ(shown(row, "rankIcon"), c.icon);
        EXPECT_EQ(pictureOf(row, "rankIcon"), c.picture);
        EXPECT_EQ(shown(row, "rankLabel"), c.digits);
        EXPECT_EQ(textOf(row, "rankLabel"), c.label);
        // Only 0 and -5 should be logged. The number is part of the message, so a line left by one
        // case cannot satisfy another.
        EXPECT_EQ(logContains("rankItemNode: no icon for place " + std::to_string(c.num)),
                  c.num < 1 && c.num != -1);
        // Name, stars and the title of 30 stars.
        EXPECT_EQ(textOf(row, "nameLabel"), "云端机长");
        EXPECT_EQ(textOf(row, "starLabel"), "30");
        // 30 stars lie in title 2, which runs from 21 to 40.
        EXPECT_EQ(pictureOf(row, "rankSp"), "skyRove/resources/rankNode/2.png");
        EXPECT_EQ(textOf(row, "rankInfor"), "荣耀黄金3");
        TestHttpSprite* const avatar = avatarOf(row);
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->getPosition(), engine::Vec2(22, 22));
        EXPECT_FLOAT_EQ(avatar->getTargetSize(), 80);
        EXPECT_EQ(avatar->getLocalPath(), "common/p0.png");
        EXPECT_FLOAT_EQ(row->rootNode->getScale(), 0.9f);
        row->removeFromParent(true);
    }
    // Refilled with a place without a picture, a row keeps the icon it showed.
    rankItemNode* const row = rankItemNode::create();
    RankInfo info;
    info.num = 1;
    row->setData(info);
    info.num = 0;
    row->setData(info);
    EXPECT_EQ(pictureOf(row, "rankIcon"), "skyRove/resources/rank_1.png");
}

TEST_F(RankTest, AReplyWithoutRankListStillAddsTheOwnRowAndEveryReplyAddsAnother) {
    // Redirects reqDomain to the loopback server, so it must come before the window opens and
    // sends its request. The reply has a place but no list, which separates the own row from the
    // table rows.
    confirmEverything({{"/wapi/get_rank_info", R"({"code":1,"rank":57})"}});
    starNumberArray[0] = 250;
    rankListLayer* const window = openAndWait();
    ASSERT_NE(window, nullptr);
    engine::ui::TableView* const table = tableOf(window);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(window->getTableList()->getRows().empty());
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
    std::vector<rankItemNode*> own = ownRows(window);
    ASSERT_EQ(own.size(), 1u);
    // The place comes from the reply's rank, while the 49 below comes from the global star count:
    // 250 - 201.
    EXPECT_EQ(textOf(own[0], "rankLabel"), "57");
    EXPECT_EQ(textOf(own[0], "rankInfor"), "皇牌元帅49");

    // Another reply replaces the rows and adds a second own row over the first.
    std::string reply = rankReply(3, 2);
    // The payload is a pointer to the string, which must stay alive during the call. Observers run
    // inside it, so the rows can be checked at once without a frame.
    engine::NotificationCenter::getInstance()->postNotification("rank", &reply);
    EXPECT_EQ(window->getTableList()->getRows().size(), 3u);
    EXPECT_EQ(rowsInView(table), (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(textOf(table->getVisibleCells()[2], "nameLabel"), "玩家3");
    own = ownRows(window);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(pictureOf(own[1], "rankIcon"), "skyRove/resources/rank_2.png");
    EXPECT_EQ(own[1]->getLocalZOrder(), 100);

    // Closed, the window is gone and no reply reaches it.
    window->retain();
    tap(UIUtils::seekNodeByName(window, "backBtn"));
    advance(0.6);
    // The extra reference taken above keeps the window alive after it leaves the scene, so it can
    // still be asked for its parent and used as the observer key.
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(window, "rank"));
    // Gives back that reference, without which the window would never be freed.
    window->release();
}

TEST_F(RankTest, PullingPastTheLastRowPostsAtMostOncePerThreeSeconds) {
    confirmEverything({{"/wapi/get_rank_info", rankReply(20, 3)}});
    director()->getClock().setWallSeconds(1767268800);
    rankListLayer* const window = openAndWait();
    ASSERT_NE(window, nullptr);
    engine::ui::TableView* const table = tableOf(window);
    ASSERT_EQ(window->getTableList()->getRows().size(), 20u);
    countPosts("scrollToBottom");

    // The table's middle on the screen, and a finger's way up it.
    const engine::Vec2 middle = table->convertToWorldSpace(engine::Vec2(375, 375));
    // Moves a finger upwards by the given distance in equal steps, one frame each, then releases
    // it and runs one more frame. pull(120, 15) moves 8 per frame.
    const auto pull = [&](float by, int frames) {
        engine::Input::injectTouchBegan(middle);
        for (int i = 1; i <= frames; ++i) {
            engine::Input::injectTouchMoved(middle + engine::Vec2(0, by * i / frames));
            frame();
        }
        engine::Input::injectTouchEnded(middle + engine::Vec2(0, by));
        frame();
    };
    // Within the list nothing is posted.
    pull(300, 10);
    // 20 rows start at 750 - 2540 = -1790. The offset must have grown, which proves that the touch
    // scrolled the list, but not beyond 0, where the list ends.
    EXPECT_GT(table->getContentOffset().y, 750 - 20 * 127);
    EXPECT_LE(table->getContentOffset().y, 0);
    EXPECT_EQ(posts, 0);

    // At 0 the last row already rests on the lower edge, so every further upward pull goes past
    // the end.
    table->setContentOffset(engine::Vec2(0, 0));
    // Time is taken from the director's clock, which the frames inside pull move on, so the loop
    // does not depend on real time.
    const double start = director()->getClock().now();
    while (director()->getClock().now() - start < 10) {
        pull(120, 15);
        EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);  // springs back on release
    }
    // Pulls follow one another for 10 seconds, many more than four. With three seconds between
    // posts, there is room for one at about 0, 3, 6 and 9 seconds.
    EXPECT_EQ(posts, 4);
}

}  // namespace
}  // namespace ranktest
