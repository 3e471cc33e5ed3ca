/*
 * Drives the Input singleton with injected touches and back keys and checks which listeners hear
 * them. Touch listeners are tied to nodes on the fixture's scene and append to a shared events
 * list, so a test can compare both the receivers and their order. Global z, draw order, swallowing
 * and the node's presence on the stage decide who is called. The last touch test checks the
 * coordinate conversion behind hitTestNode.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "tests/support/scene_fixture.h"

using namespace engine;

class InputTest : public SceneTest {
protected:
    // A 100 x 100 node at `position` whose listener takes touches on itself.
    Node* button(const std::string& name, const Vec2& position, bool swallow, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize(Size(100, 100));
        node->setPosition(position);
        scene->addChild(node, z);
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallow);
        // Returning false declines the touch, so this listener gets no moved or ended call for it
        // and later listeners may still take it.
        listener->onBegan = [this, node](const Touch& t) {
            if (!hitTestNode(node, t.getLocation())) {
                return false;
            }
            events.push_back(node->getName() + " began");
            return true;
        };
        listener->onMoved = [this, node](const Touch&) {
            events.push_back(node->getName() + " moved");
        };
        listener->onEnded = [this, node](const Touch&) {
            events.push_back(node->getName() + " ended");
        };
        // Ties the listener to the node, which decides its place in the order and whether it is
        // active.
        Input::getInstance()->addListener(listener, node);
        return node;
    }
    std::vector<std::string> events;
};

TEST_F(InputTest, FrontMostSwallowingListenerKeepsTheTouch) {
    button("back", Vec2(0, 0), true);
    button("front", Vec2(50, 50), true);
    // The back node covers 0 to 100 on both axes and the front one 50 to 150, so (75, 75) hits
    // both, and swallowing must keep it from the back one.
    EXPECT_TRUE(Input::injectTouchBegan(Vec2(75, 75)));
    Input::injectTouchMoved(Vec2(80, 80));
    Input::injectTouchEnded(Vec2(80, 80));
    EXPECT_EQ(events, (std::vector<std::string>{"front began", "front moved", "front ended"}));

    events.clear();
    EXPECT_TRUE(Input::injectTouch(Vec2(25, 25)));  // only the back one is under it
    // injectTouch sends a begin and an end with no move between them.
    EXPECT_EQ(events, (std::vector<std::string>{"back began", "back ended"}));
    events.clear();
    EXPECT_FALSE(Input::injectTouch(Vec2(300, 300)));
    EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, NonSwallowingListenerPassesTheTouchOn) {
    button("back", Vec2(0, 0), true);
    button("front", Vec2(50, 50), false);
    Input::injectTouch(Vec2(75, 75));
    // Both listeners claimed the touch, so each phase visits front and then back before the next
    // phase starts.
    EXPECT_EQ(events,
              (std::vector<std::string>{"front began", "back began", "front ended", "back ended"}));
}

TEST_F(InputTest, OrderFollowsGlobalZThenDrawOrder) {
    Node* low = button("drawn last but low", Vec2(0, 0), true, 5);
    // Global z is compared first: 1 beats the default 0, although local z -1 draws this node
    // behind the one at 5.
    button("drawn first but high", Vec2(0, 0), true, -1)->setGlobalZOrder(1);
    Input::injectTouch(Vec2(10, 10));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "drawn first but high began");
    events.clear();
    // The order must follow a change made after the listeners were added and used.
    low->setGlobalZOrder(2);
    Input::injectTouch(Vec2(10, 10));
    EXPECT_EQ(events.front(), "drawn last but low began");
}

TEST_F(InputTest, ListenerWorksOnlyWhileItsNodeIsOnTheStage) {
    Node* node = button("b", Vec2(0, 0), true);
    // Without this reference the node would be destroyed on removal and could not be added again.
    node->retain();
    // Passing false leaves the listener attached, so it works again as soon as the node returns to
    // the stage.
    node->removeFromParent(false);
    EXPECT_FALSE(Input::injectTouch(Vec2(10, 10)));
    scene->addChild(node);
    EXPECT_TRUE(Input::injectTouch(Vec2(10, 10)));
    node->removeFromParent();
    node->release();
    frame();
    EXPECT_EQ(Input::getInstance()->getTouchListenerCount(), 0u);  // went with its node
}

TEST_F(InputTest, HitTestsThroughScaledAndRotatedParents) {
    Node* outer = Node::create();
    outer->setPosition(270, 480);
    outer->setScale(0.5f);
    outer->setRotation(180);
    scene->addChild(outer);
    Node* inner = Node::create();
    inner->setScale(2, 1);
    inner->setRotation(-90);
    outer->addChild(inner);
    Node* target = Node::create();
    target->setContentSize(Size(40, 20));
    // The corner (140, 20) becomes (280, 20) after inner's scale, (-20, 280) after its turn, (-10,
    // 140) after halving and (10, -140) after the half turn. Adding (270, 480) gives (280, 340).
    target->setPosition(100, 0);
    inner->addChild(target);
    // inner stretches x by 2 and turns +x to +y; outer halves, then turns half round: the
    // target spans world x 270..280, y 340..380.
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The outside points miss one edge each by a single unit, so a swapped scale or turn shows up.
    const Case cases[] = {
        {{275, 360}, true},  {{271, 341}, true},  {{279, 379}, true},  {{269, 360}, false},
        {{281, 360}, false}, {{275, 339}, false}, {{275, 381}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitTestNode(target, c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST_F(InputTest, BackKeyReachesListenersOnTheStage) {
    int backs = 0;
    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode key) { backs += key == KeyCode::Back; };
    Node* node = Node::create();
    Input::getInstance()->addListener(keys, node);
    // The node has no parent yet, so its key listener must stay silent.
    Input::injectBackKey();
    EXPECT_EQ(backs, 0);
    scene->addChild(node);
    Input::injectBackKey();
    EXPECT_EQ(backs, 1);
}
