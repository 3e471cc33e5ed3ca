#include "popups/bagLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/goods_catalogue.h"
#include "common/local_data.h"
#include "engine/sprite.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_atlas.h"
#include "popups/bagCellNode.h"
#include "tests/popups/shop_fixture.h"

namespace {

using shoptest::ShopTest;

const char* const kTabButtons[] = {"propBtn", "skinBtn", "headBtn", "biaoqingBtn"};

struct Cell {
    std::string id;
    float x;
    float y;
    bool operator==(const Cell& other) const {
        return id == other.id && x == other.x && y == other.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << cell.id << " (" << cell.x << ", " << cell.y << ")";
}

std::vector<Cell> cellsOf(const bagLayer* bag, int tab) {
    std::vector<Cell> cells;
    for (const bagCellNode* const cell : bag->cellsOf(tab)) {
        cells.push_back({cell->cellId, cell->getPositionX(), cell->getPositionY()});
    }
    return cells;
}

bool selectFrameShown(const bagCellNode* cell) {
    return cell->getChildByName("Node")->getChildByName("select")->isVisible();
}

PropInfo goods(const std::string& id, int num, int type, int64_t expire = 0) {
    return PropInfo{0, expire, id, num, type};
}

class BagTest : public ShopTest {
protected:
    void own(const std::vector<PropInfo>& list) {
        propMap.clear();
        for (const PropInfo& p : list) {
            propMap[p.id] = p;
        }
    }
    // The bag as the lobby (mode 0) or the board (mode 1) opens it, slid in.
    bagLayer* openBag(int mode) {
        bagLayer* const bag = bagLayer::openOn(scene, mode);
        advance(0.6);
        return bag;
    }
    static engine::Node* nodeOf(bagLayer* bag, const std::string& name) {
        return UIUtils::seekNodeByName(bag->rootNode, name);
    }
    static bool shown(bagLayer* bag, const std::string& name) {
        return nodeOf(bag, name)->isVisible();
    }
    void showTab(bagLayer* bag, int tab) {
        ASSERT_TRUE(engine_test::clickWidget(widgetOf(bag, kTabButtons[tab])));
    }
    void press(bagLayer* bag, int tab, const std::string& id) {
        for (bagCellNode* const cell : bag->cellsOf(tab)) {
            if (cell->cellId == id) {
                ASSERT_TRUE(engine_test::clickWidget(widgetOf(cell, "Button_1")));
                return;
            }
        }
        FAIL() << "no cell " << id;
    }
};

TEST_F(BagTest, EachTabListsItsOwnedGoodsInBagOrderAndSelectsByItsRule) {
    struct Case {
        const char* what;
        std::vector<PropInfo> owned;
        int skin;
        int head;
        int tab;
        std::vector<Cell> cells;
        const char* selected;  // "" for none
        const char* number;    // the panel's count, "" when hidden
        bool inUse;            // "useing" in place of "useBtn"
    };
    const std::vector<Cell> heads = {
        {"t0", 85, 415}, {"t1", 255, 415}, {"t2", 425, 415}, {"t3", 85, 245}, {"t4", 255, 245}};
    const Case cases[] = {
        {"props: s2 has none left",
         {goods("s0", 3, 1), goods("s2", 0, 1), goods("b1", 1, 4)},
         0,
         0,
         0,
         {{"s0", 85, 415}},
         "s0",
         "3",
         true},
        {"emotions: the one pack",
         {goods("s0", 3, 1), goods("s2", 0, 1), goods("b1", 1, 4)},
         0,
         0,
         3,
         {{"b1", 85, 415}},
         "b1",
         "",
         false},
        {"emotions: the last listed",
         {goods("b3", 1, 4), goods("b1", 1, 4)},
         0,
         0,
         3,
         {{"b1", 85, 415}, {"b3", 255, 415}},
         "b3",
         "",
         false},
        {"props: the first listed",
         {goods("s4", 2, 1), goods("s1", 5, 1)},
         0,
         0,
         0,
         {{"s1", 85, 415}, {"s4", 255, 415}},
         "s1",
         "5",
         true},
        {"skins: the default first, the equipped one selected",
         {goods("p0", 1, 2), goods("p2", 1, 2)},
         2,
         0,
         1,
         {{"p0", 85, 415}, {"p2", 255, 415}},
         "p2",
         "",
         true},
        {"skins: the default equipped",
         {goods("p0", 1, 2), goods("p2", 1, 2)},
         0,
         0,
         1,
         {{"p0", 85, 415}, {"p2", 255, 415}},
         "p0",
         "",
         true},
        {"skins: the equipped skin not owned",
         {goods("p0", 1, 2), goods("p4", 1, 2)},
         3,
         0,
         1,
         {{"p0", 85, 415}, {"p4", 255, 415}},
         "",
         "",
         false},
        {"heads: t0 first, the grid by threes",
         {goods("t4", 1, 3), goods("t2", 1, 3), goods("t1", 1, 3), goods("t3", 1, 3)},
         0,
         0,
         2,
         heads,
         "t0",
         "",
         true},
        {"heads: t3 equipped",
         {goods("t4", 1, 3), goods("t2", 1, 3), goods("t1", 1, 3), goods("t3", 1, 3)},
         0,
         3,
         2,
         heads,
         "t3",
         "",
         true},
        {"heads: only props owned", {goods("s0", 1, 1)}, 0, 0, 2, {}, "", "", false},
        {"skins: an id of another kind", {goods("p1", 1, 3)}, 0, 0, 1, {}, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        own(c.owned);
        selectSkin = c.skin;
        selectHead = c.head;
        bagLayer* const bag = openBag(0);
        ASSERT_NE(bag, nullptr);
        if (c.tab != 0) {
            showTab(bag, c.tab);
        }
        EXPECT_EQ(bag->getCurrentTab(), c.tab);
        EXPECT_EQ(cellsOf(bag, c.tab), c.cells);
        for (int t = 0; t < bagLayer::kTabCount; ++t) {
            EXPECT_EQ(bag->viewOf(t)->isVisible(), t == c.tab);
            EXPECT_EQ(shown(bag, std::string(kTabButtons[t]) + "_1"), t == c.tab);
            EXPECT_EQ(shown(bag, kTabButtons[t]), t != c.tab);
        }
        const bagCellNode* const selected = bag->selectedOf(c.tab);
        EXPECT_EQ(selected != nullptr ? selected->cellId : "", c.selected);
        for (const bagCellNode* const cell : bag->cellsOf(c.tab)) {
            EXPECT_EQ(selectFrameShown(cell), cell == selected) << cell->cellId;
        }
        EXPECT_EQ(shown(bag, "describeNode"), selected != nullptr);
        // The first cell made in any tab hides the tip.
        EXPECT_EQ(shown(bag, "tip"), bag->cellsOf(0).empty() && c.cells.empty());
        if (selected != nullptr) {
            EXPECT_EQ(bag->getShownId(), c.selected);
            EXPECT_EQ(textOf(bag, "name"), getPropInfoById(c.selected).propName);
            EXPECT_EQ(shown(bag, "numberLabel"), *c.number != '\0');
            if (*c.number != '\0') {
                EXPECT_EQ(textOf(bag, "numberLabel"), c.number);
            }
            EXPECT_FALSE(shown(bag, "timeNode"));
            EXPECT_EQ(shown(bag, "useing"), c.inUse);
            EXPECT_EQ(shown(bag, "useBtn"), !c.inUse);
        }
        bag->removeFromParent(true);
        EXPECT_EQ(bagLayer::existing(), nullptr);  // the next case opens a new window
    }
}

TEST_F(BagTest, CellsShowTheirIconBadgeAndScale) {
    own({goods("s0", 3, 1), goods("s4", 1, 1), goods("p5", 1, 2), goods("t6", 1, 3),
         goods("b2", 1, 4)});
    bagLayer* const bag = openBag(0);
    struct Case {
        int tab;
        const char* id;
        float cellScale;
        const char* badge;  // "" hidden
        float panelScale;
    };
    const Case cases[] = {
        {0, "s0", 1.0f, "3", 0.8f}, {0, "s4", 0.85f, "1", 0.7f}, {1, "p0", 0.75f, "", 0.35f},
        {1, "p5", 0.75f, "", 0.8f}, {2, "t0", 0.7f, "", 0.5f},   {2, "t6", 0.7f, "", 0.5f},
        {3, "b2", 1.0f, "", 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        showTab(bag, c.tab);
        const bagCellNode* found = nullptr;
        for (const bagCellNode* const cell : bag->cellsOf(c.tab)) {
            found = cell->cellId == c.id ? cell : found;
        }
        ASSERT_NE(found, nullptr);
        auto* const icon =
            dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(found->rootNode, "propIcon"));
        EXPECT_EQ(icon->getTextureName(),
                  std::string("skyRove/resources/goodsIcon/") + c.id + ".png");
        EXPECT_FLOAT_EQ(icon->getScale(), c.cellScale);
        engine::Node* const badge = UIUtils::seekNodeByName(found->rootNode, "propNumberBg");
        EXPECT_EQ(badge->isVisible(), *c.badge != '\0');
        if (*c.badge != '\0') {
            auto* const label = dynamic_cast<engine::ui::TextAtlas*>(
                UIUtils::seekNodeByName(found->rootNode, "propLabel"));
            EXPECT_EQ(label->getString(), c.badge);
        }
        press(bag, c.tab, c.id);
        auto* const panelIcon = dynamic_cast<engine::Sprite*>(nodeOf(bag, "icon"));
        EXPECT_EQ(panelIcon->getTextureName(),
                  std::string("skyRove/resources/goodsIcon/") + c.id + ".png");
        EXPECT_FLOAT_EQ(panelIcon->getScale(), c.panelScale);
        EXPECT_EQ(textOf(bag, "describeLabel"), getPropInfoById(c.id).propDescription);
        EXPECT_EQ(selectFrameShown(found), true);
    }
}

TEST_F(BagTest, ATimedGoodsShowsItsEndDateInPlaceOfTheCount) {
    // Noon UTC: the same calendar day in every time zone within eleven hours of it.
    const int64_t expire = 1801310400000;  // 2027-01-30 12:00 UTC
    own({goods("s1", 2, 1, expire), goods("s0", 1, 1), goods("p3", 1, 2, expire)});
    bagLayer* const bag = openBag(0);
    EXPECT_EQ(bag->getShownId(), "s0");
    EXPECT_TRUE(shown(bag, "numberLabel"));
    EXPECT_FALSE(shown(bag, "timeNode"));
    press(bag, 0, "s1");
    EXPECT_FALSE(shown(bag, "numberLabel"));
    EXPECT_TRUE(shown(bag, "timeNode"));
    EXPECT_EQ(textOf(bag, "timeLabel"), "有效期至 2027-01-30");
    // The cell keeps the whole 64-bit expiry.
    EXPECT_EQ(bag->cellsOf(0).at(1)->cellTime, expire);
    showTab(bag, 1);
    press(bag, 1, "p3");
    EXPECT_TRUE(shown(bag, "timeNode"));
    EXPECT_FALSE(shown(bag, "numberLabel"));
}

TEST_F(BagTest, ALaterVisitBuildsNothingAndPressesTheSelectedCellAgain) {
    own({goods("s0", 3, 1), goods("s3", 1, 1), goods("p0", 1, 2), goods("p1", 1, 2)});
    bagLayer* const bag = openBag(0);
    EXPECT_EQ(logCount("tag1 0"), 1);
    press(bag, 0, "s3");
    showTab(bag, 1);
    EXPECT_EQ(bag->getShownId(), "p0");
    clearLog();
    showTab(bag, 0);
    EXPECT_EQ(logCount("tag2 0"), 1);
    EXPECT_EQ(cellsOf(bag, 0), (std::vector<Cell>{{"s0", 85, 415}, {"s3", 255, 415}}));
    EXPECT_EQ(bag->viewOf(0)->getInnerContainer()->getChildrenCount(), 2u);
    // The cell pressed last is the tab's selection.
    EXPECT_EQ(bag->getShownId(), "s3");
    EXPECT_TRUE(selectFrameShown(bag->cellsOf(0).at(1)));
    EXPECT_FALSE(selectFrameShown(bag->cellsOf(0).at(0)));
}

TEST_F(BagTest, EquippingStoresTheNumberAndAnnouncesASkinOnlyInAMatch) {
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    int changes = 0;
    centre->addObserver(
        this,
        [&changes](void* payload) {
            EXPECT_EQ(payload, nullptr);
            ++changes;
        },
        "changeSkin");
    for (const bool inMatch : {false, true}) {
        SCOPED_TRACE(inMatch ? "in a match" : "in the lobby");
        own({goods("p0", 1, 2), goods("p2", 1, 2), goods("t5", 1, 3)});
        inGameScene = inMatch;
        selectSkin = 2;
        setDataToLocal("selectSkin", 2);
        changes = 0;
        bagLayer* const bag = openBag(0);
        showTab(bag, 1);
        EXPECT_EQ(bag->getShownId(), "p2");
        press(bag, 1, "p0");
        EXPECT_TRUE(shown(bag, "useBtn"));
        EXPECT_FALSE(shown(bag, "useing"));
        ASSERT_TRUE(engine_test::clickWidget(widgetOf(bag, "useBtn")));
        EXPECT_EQ(selectSkin, 0);
        EXPECT_EQ(getDataFromLocal("selectSkin"), 0);
        EXPECT_FALSE(shown(bag, "useBtn"));
        EXPECT_TRUE(shown(bag, "useing"));
        EXPECT_EQ(changes, inMatch ? 1 : 0);

        showTab(bag, 2);
        press(bag, 2, "t5");
        ASSERT_TRUE(engine_test::clickWidget(widgetOf(bag, "useBtn")));
        EXPECT_EQ(selectHead, 5);
        EXPECT_EQ(getDataFromLocal("selectHead"), 5);
        EXPECT_EQ(changes, inMatch ? 1 : 0);
        // The equipped head is now the one in use.
        press(bag, 2, "t0");
        EXPECT_TRUE(shown(bag, "useBtn"));
        press(bag, 2, "t5");
        EXPECT_FALSE(shown(bag, "useBtn"));
        bag->removeFromParent(true);
        frame();
    }
    centre->removeAllObservers(this);
}

TEST_F(BagTest, TheBoardsBagShowsSkinsOnly) {
    for (const bool anySkin : {false, true}) {
        SCOPED_TRACE(anySkin ? "with skins" : "without skins");
        own(anySkin ? std::vector<PropInfo>{goods("s0", 1, 1), goods("p0", 1, 2), goods("p4", 1, 2)}
                    : std::vector<PropInfo>{goods("s0", 1, 1), goods("t1", 1, 3)});
        selectSkin = 4;
        bagLayer* const bag = openBag(1);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->getMode(), 1);
        EXPECT_EQ(bag->getCurrentTab(), 1);
        EXPECT_FALSE(shown(bag, "title_1"));
        EXPECT_TRUE(shown(bag, "title_2"));
        for (const char* const button : kTabButtons) {
            EXPECT_FALSE(shown(bag, button)) << button;
            EXPECT_FALSE(shown(bag, std::string(button) + "_1")) << button;
        }
        for (int t = 0; t < bagLayer::kTabCount; ++t) {
            EXPECT_EQ(bag->viewOf(t)->isVisible(), t == 1);
            EXPECT_EQ(bag->cellsOf(t).empty(), t != 1 || !anySkin);
        }
        engine::Node* const tip = bag->rootNode->getChildByName("tip");
        EXPECT_EQ(tip->isVisible(), !anySkin);
        EXPECT_FLOAT_EQ(tip->getPositionY(), anySkin ? 140 : -61);
        EXPECT_EQ(shown(bag, "bag_0"), anySkin);
        EXPECT_EQ(shown(bag, "describeNode"), anySkin);
        if (anySkin) {
            EXPECT_EQ(bag->getShownId(), "p4");
        }
        bag->removeFromParent(true);
        frame();
    }
}

TEST_F(BagTest, AnEmptyInventoryBuildsNoCellsInAnyTab) {
    own({});
    bagLayer* const bag = openBag(0);
    for (int tab = 0; tab < bagLayer::kTabCount; ++tab) {
        showTab(bag, tab);
        EXPECT_TRUE(bag->cellsOf(tab).empty());
        EXPECT_FALSE(shown(bag, "describeNode"));
        EXPECT_TRUE(shown(bag, "tip"));
    }
    EXPECT_FLOAT_EQ(bag->rootNode->getChildByName("tip")->getPositionY(), 140);
}

TEST_F(BagTest, OneBagWindowAtATime) {
    own({goods("s0", 1, 1), goods("b2", 1, 4)});
    bagLayer* const bag = openBag(0);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bagLayer::getInstance(), bag);

    // Opened again while it is up: not added twice, started again without doubled cells.
    showTab(bag, 3);
    EXPECT_EQ(bagLayer::openOn(scene, 0), bag);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(bag->getCurrentTab(), 0);
    EXPECT_EQ(bag->viewOf(0)->getInnerContainer()->getChildrenCount(), 1u);
    showTab(bag, 3);
    EXPECT_EQ(bag->viewOf(3)->getInnerContainer()->getChildrenCount(), 1u);
    EXPECT_EQ(bag->getShownId(), "b2");

    // Back: slides out, goes 0.5 s later and the next opening makes a new window.
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(bag, "backBtn")));
    advance(0.4);
    EXPECT_EQ(bag->getParent(), scene);
    advance(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    bagLayer* const next = openBag(0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(bagLayer::getInstance(), next);
    next->removeFromParent(true);
    frame();

    EXPECT_EQ(bagLayer::existing(), nullptr);

    // A window made and never added goes at the end of its frame, and takes the pointer with it.
    ASSERT_NE(bagLayer::getInstance(), nullptr);
    frame();
    EXPECT_EQ(bagLayer::existing(), nullptr);
}

TEST_F(BagTest, AnOldWindowGoingLaterLeavesTheNewOnesPointer) {
    own({goods("s0", 1, 1)});
    bagLayer* const old = openBag(0);
    old->retain();  // something still holds the window when its back sequence is done
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(old, "backBtn")));
    advance(0.6);
    EXPECT_EQ(old->getParent(), nullptr);
    bagLayer* const next = openBag(0);
    ASSERT_NE(next, old);
    old->release();
    EXPECT_EQ(bagLayer::getInstance(), next);
    EXPECT_EQ(next->getParent(), scene);
}

TEST_F(BagTest, TapsDoNotFallThroughTheBag) {
    own({goods("s0", 1, 1)});
    int behind = 0;
    engine::ui::Button* const button = engine::ui::Button::create();
    button->setContentSize(engine::Size(2000, 3000));
    button->setPosition(270, 480);
    button->addClickEventListener([&behind](engine::ui::Widget*) { ++behind; });
    scene->addChild(button);
    openBag(0);
    engine_test::dragTouch(engine::Vec2(20, 20), engine::Vec2(20, 20), 1);
    engine_test::dragTouch(engine::Vec2(520, 940), engine::Vec2(520, 940), 1);
    EXPECT_EQ(behind, 0);
}

}  // namespace
