/*
 * Checks the UIUtils helpers against a live scene: search by name, click binding, the pulsing ring
 * on an advert button and the burst of goods icons. The base fixture supplies the scene, and the
 * tests move time on by hand with advance(), so each animation is read at a chosen moment. The
 * burst test finds its sprites again by their z-order among the scene's children.
 */
#include "common/UIUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/goods_icon.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/widget_touch.h"

namespace {

engine::Node* named(const std::string& name) {
    engine::Node* const node = engine::Node::create();
    node->setName(name);
    return node;
}

class UIUtilsTest : public SceneTest {
protected:

    // Local z-order 999 tells the burst's sprites from the other children of the scene. A child at
    // that order which is no Sprite is returned as null, so the caller has to check before use.
    std::vector<engine::Sprite*> icons() const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* const child : scene->getChildren()) {
            if (child->getLocalZOrder() == 999) {
                found.push_back(dynamic_cast<engine::Sprite*>(child));
            }
        }
        return found;
    }

};

TEST_F(UIUtilsTest, SeekFindsRootFirstThenPreOrder) {
    // root "a" { "b" { "x" (grandchild) }, "x" (later child) { "x" } }
    engine::Node* const root = named("a");
    engine::Node* const b = named("b");
    engine::Node* const grandchild = named("x");
    engine::Node* const later = named("x");
    root->addChild(b);
    b->addChild(grandchild);
    root->addChild(later);
    later->addChild(named("x"));

    EXPECT_EQ(UIUtils::seekNodeByName(root, "a"), root);
    // Depth-first order reaches the child of b before the root's own second child; a search level
    // by level would return later instead.
    EXPECT_EQ(UIUtils::seekNodeByName(root, "x"), grandchild);
    // The start node is tested before its children, so later wins over the "x" below it.
    EXPECT_EQ(UIUtils::seekNodeByName(later, "x"), later);
    // Exact names only: no prefix, no longer name.
    EXPECT_EQ(UIUtils::seekNodeByName(root, "bb"), nullptr);
    EXPECT_EQ(UIUtils::seekNodeByName(root, ""), nullptr);
    // This name has two characters, 'a' and a NUL. A comparison as C strings would stop at the NUL
    // and wrongly match the root.
    EXPECT_EQ(UIUtils::seekNodeByName(root, std::string("a\0", 2)), nullptr);
    EXPECT_EQ(UIUtils::seekNodeByName(nullptr, "a"), nullptr);
}

TEST_F(UIUtilsTest, InitButtonClickBindsOnlyButtons) {
    engine::ui::Button* const button = engine::ui::Button::create();
    button->setName("closeBtn");
    button->setContentSize(engine::Size(100, 60));
    button->setPosition(200, 300);
    scene->addChild(button);
    scene->addChild(named("plainNode"));

    std::vector<std::string> clicked;
    const auto record = [&clicked](engine::ui::Widget* sender) {
        clicked.push_back(sender->getName());
    };
    EXPECT_EQ(UIUtils::initButtonClick(scene, "closeBtn", record), button);
    // The node exists but is no Button, which gives the same null as the missing name below.
    EXPECT_EQ(UIUtils::initButtonClick(scene, "plainNode", record), nullptr);
    EXPECT_EQ(UIUtils::initButtonClick(scene, "missing", record), nullptr);

    EXPECT_TRUE(engine_test::clickWidget(button));
    // A single entry shows that the callback ran once and got the bound button as its sender.
    EXPECT_EQ(clicked, std::vector<std::string>{"closeBtn"});
}

TEST_F(UIUtilsTest, AdTipRingPulsesAtTheCentreForEver) {
    engine::Node* const advertButton = engine::Node::create();
    advertButton->setContentSize(engine::Size(200, 80));
    scene->addChild(advertButton);
    UIUtils::adTipEffect(advertButton);

    // Fatal on failure, because the next line indexes the child list.
    ASSERT_EQ(advertButton->getChildrenCount(), 1u);
    auto* const ring = dynamic_cast<engine::Sprite*>(advertButton->getChildren()[0]);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getTextureName(), "skyRove/common/circle.png");
    EXPECT_EQ(ring->getPosition(), engine::Vec2(100, 40));

    // Ten full cycles later it still pulses: small at each half, full size at each whole second.
    for (int cycle = 0; cycle < 10; ++cycle) {
        // One cycle lasts a second: 0.5 s down to half size, then 0.5 s back to full size.
        advance(0.5);
        EXPECT_NEAR(ring->getScale(), 0.5f, 1e-3) << "cycle " << cycle;
        advance(0.5);
        EXPECT_NEAR(ring->getScale(), 1.0f, 1e-3) << "cycle " << cycle;
    }
}

TEST_F(UIUtilsTest, BurstCountsAndEndPoints) {
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 centre(visible.width / 2, visible.height / 2);
    const engine::Vec2 top(visible.width / 2, visible.height * 0.9f);
    // Both start outside the allowed 10 to 19, so the first seed replaces them.
    int fewest = 100;
    int most = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Reseeding rand() makes each burst repeatable, so a failing seed can be run again.
        std::srand(seed);
        UIUtils::toBong("s2");
        const std::vector<engine::Sprite*> burst = icons();
        const int count = static_cast<int>(burst.size());
        fewest = std::min(fewest, count);
        most = std::max(most, count);
        ASSERT_GE(count, 10);
        ASSERT_LE(count, 19);
        for (engine::Sprite* const icon : burst) {
            ASSERT_NE(icon, nullptr);
            icon->retain();  // to read where each ended after it has been removed
            EXPECT_EQ(icon->getTextureName(), setGoodsIcon("s2"));
            EXPECT_EQ(icon->getPosition(), centre);
            EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);
        }
        // Waits 0.3 s, then flies out 80 to 229 units from the centre.
        advance(0.3);
        EXPECT_EQ(burst[0]->getPosition(), centre);
        // This brings the time to 1.1 s, where the icons must be spread out; the limits below
        // leave 0.1 around 80 and 229 for float rounding.
        advance(0.8);
        for (engine::Sprite* const icon : burst) {
            const engine::Vec2 d = icon->getPosition() - centre;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y);
            EXPECT_GE(distance, 79.9f);
            EXPECT_LT(distance, 229.1f);
        }
        advance(0.5);
        // At 1.6 s each icon must have arrived at 90% of the visible height and left its parent.
        // The release() balances the retain() above; without it the sprite would stay alive.
        for (engine::Sprite* const icon : burst) {
            EXPECT_NEAR(icon->getPositionX(), top.x, 1e-3);
            EXPECT_NEAR(icon->getPositionY(), top.y, 1e-3);
            EXPECT_EQ(icon->getParent(), nullptr);
            icon->release();
        }
        // No leftover may remain, or the next seed would count it as part of its own burst.
        EXPECT_TRUE(icons().empty()) << "seed " << seed;
    }
    // A fixed count such as 15 would pass the range checks, so the count must also differ between
    // seeds.
    EXPECT_LT(fewest, most);
}

}  // namespace
