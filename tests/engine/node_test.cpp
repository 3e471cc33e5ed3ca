/*
 * Checks the node tree: drawing order, stage lifecycle, lifetime, transforms, inherited opacity
 * and colour, and timers. The scene fixture supplies a scene that is already on the stage, and
 * frame() or advance() runs the engine over it. Nodes are reference counted, and a node from
 * create() or autorelease() loses that first reference when a frame ends. One that must outlive a
 * frame therefore needs a parent or a retain(), while one that is merely removed can still be read
 * until the next frame.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/scheduler.h"
#include "tests/support/scene_fixture.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Traces the lifecycle calls under the node's name. The base versions pass the call on to the
// children, so where a line is recorded, before or after the base call, decides whether parent or
// child comes first in the trace.
struct LifecycleNode : Node {
    explicit LifecycleNode(std::vector<std::string>* trace) : trace_(trace) {}
    void onEnter() override {
        Node::onEnter();
        trace_->push_back(getName() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        trace_->push_back(getName() + " entered");
    }
    void onExitTransitionDidStart() override {
        trace_->push_back(getName() + " leaving");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        trace_->push_back(getName() + " exit");
        Node::onExit();
    }
    // Not owned. Nodes sharing one vector write into a single sequence, which is what makes their
    // relative order visible; it must outlive them.
    std::vector<std::string>* trace_;
};

// Runs `onDraw` from its draw, once.
struct DrawHookNode : Node {
    void draw() override {
        Node::draw();
        if (onDraw) {
            // Moved out before the call, so the closure stays alive in this frame of the stack
            // whatever the hook does to the node. A moved-from std::function has no specified
            // content, hence the explicit reset that keeps the next draw from running it again.
            auto hook = std::move(onDraw);
            onDraw = nullptr;
            hook();
        }
    }
    std::function<void()> onDraw;
};

}  // namespace

class NodeTest : public SceneTest {};

TEST_F(NodeTest, ChildrenDrawByLocalZThenInTheOrderAdded) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, "a");
    parent->addChild(b, 0, "b");
    parent->addChild(c, 1, 7);
    parent->addChild(d, -1);
    // Sorted by z: d at -1, b at 0, then a and c, which tie at 1 and keep the order they were
    // added in.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    b->setLocalZOrder(5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, a, c, b}));
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByTag(7), c);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
}

TEST_F(NodeTest, StageLifecycleReachesTheWholeSubtree) {
    std::vector<std::string> trace;
    auto* outer = new LifecycleNode(&trace);
    auto* inner = new LifecycleNode(&trace);
    outer->autorelease();
    inner->autorelease();
    outer->setName("outer");
    inner->setName("inner");
    outer->addChild(inner);
    // Joining a parent that isn't on the stage triggers no callback.
    EXPECT_TRUE(trace.empty());
    // The scene is already running, so both the enter and the entered calls happen within this one
    // call.
    scene->addChild(outer);
    EXPECT_TRUE(inner->isRunning());
    outer->removeFromParent();
    // Each records after its base call on the way in and before it on the way out.
    EXPECT_EQ(trace, (std::vector<std::string>{"inner enter", "outer enter", "inner entered",
                                               "outer entered", "outer leaving", "inner leaving",
                                               "outer exit", "inner exit"}));
    // No frame has run since the removal, so the autoreleased nodes can still be read here.
    EXPECT_FALSE(inner->isRunning());
}

TEST_F(NodeTest, RemovedChildIsReleasedWithTheFrame) {
    const size_t before = engine::Ref::getLiveCount();
    Node* child = Node::create();
    child->addChild(Node::create());
    scene->addChild(child);
    // Ends the references held by create(), which leaves the tree as the sole owner of the child
    // and its own child: two live objects more than before.
    frame();
    EXPECT_EQ(engine::Ref::getLiveCount(), before + 2);
    // With no other owner left, both go at once, the grandchild through its parent, and no further
    // frame is needed.
    scene->removeAllChildren();
    EXPECT_EQ(engine::Ref::getLiveCount(), before);
}

TEST_F(NodeTest, ChangesDuringAVisitTakeEffectFromTheNextOne) {
    auto* first = new DrawHookNode();
    first->autorelease();
    Node* second = Node::create();
    Node* third = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(third);
    frame();
    second->retain();  // read after the visit lets it go
    const uint64_t drawn = second->getDrawCount();
    // Taken before the new node is made. Later one node is gained (added) and one lost (first),
    // while second is kept by the test, so the count must come out the same.
    const size_t live = engine::Ref::getLiveCount();
    Node* added = Node::create();
    added->retain();
    // The first child's draw takes itself and the second off and puts a new one on: this visit
    // still draws the ones it began with, and no one it did not.
    first->onDraw = [&]() {
        scene->removeChild(second);
        first->removeFromParent();
        // At z -1 the newcomer goes to the front of the list, ahead of the child being drawn, so a
        // visit that walked the live list by index would find its positions shifted.
        scene->addChild(added, -1);
    };
    frame();
    EXPECT_EQ(second->getDrawCount(), drawn + 1);
    EXPECT_EQ(added->getDrawCount(), 0u);
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{added, third}));
    // The one that took itself off is freed with the visit, the new one lives on.
    EXPECT_EQ(engine::Ref::getLiveCount(), live);
    // Only the test's own retain() is left; the scene and the visit have both let go.
    EXPECT_EQ(second->getReferenceCount(), 1u);
    second->release();
    frame();
    EXPECT_EQ(added->getDrawCount(), 1u);
    added->release();
}

TEST_F(NodeTest, RemovalsKeepTheOthersInOrder) {
    Node* parent = Node::create();
    std::vector<Node*> children;
    for (int i = 0; i < 12; ++i) {
        Node* child = Node::create();
        // Even numbers get z 0 and odd ones z 1, so the starting order is 0, 2, 4, 6, 8, 10, 1, 3,
        // 5, 7, 9, 11.
        parent->addChild(child, i % 2, "n" + std::to_string(i));
        children.push_back(child);
    }
    // From the front, the back and between, looked up between removals.
    for (const int i : {0, 11, 5, 6, 1, 9}) {
        parent->removeChild(children[i]);
        // A lookup after every removal checks that names still lead to the right node while
        // positions change.
        EXPECT_EQ(parent->getChildByName("n" + std::to_string(i)), nullptr);
        EXPECT_EQ(children[i]->getParent(), nullptr);
    }
    EXPECT_EQ(parent->getChildrenCount(), 6u);
    EXPECT_EQ(parent->getChildByName("n7"), children[7]);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{children[2], children[4], children[8],
                                                         children[10], children[3], children[7]}));
    Node* late = Node::create();
    // Joins behind the last child at z 0, number 10, and ahead of number 3 at z 1, although there
    // are gaps from the earlier removals.
    parent->addChild(late, 0);
    parent->removeChild(children[4]);
    EXPECT_EQ(parent->getChildren(),
              (std::vector<Node*>{children[2], children[8], children[10], late, children[3],
                                  children[7]}));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(NodeTest, WorldSpaceFollowsEveryChangeAbove) {
    Node* outer = Node::create();
    Node* inner = Node::create();
    Node* leaf = Node::create();
    leaf->setContentSize(Size(10, 10));
    outer->addChild(inner);
    inner->addChild(leaf);
    scene->addChild(outer);
    // Queries world space before the first move. Each later change follows a query, so a transform
    // remembered from an earlier one would give a wrong answer in the next check.
    EXPECT_TRUE(leaf->hitTest(Vec2(5, 5)));
    outer->setPosition(100, 0);
    EXPECT_FALSE(leaf->hitTest(Vec2(5, 5)));
    EXPECT_TRUE(leaf->hitTest(Vec2(105, 5)));
    inner->setScale(2);
    // (10, 10) doubles to (20, 20) in inner, and outer adds 100 to x.
    EXPECT_TRUE(leaf->convertToWorldSpace(Vec2(10, 10)).equals(Vec2(120, 20)));
    inner->setRotation(90);
    // (10, 0) doubles to (20, 0), a quarter turn clockwise makes it (0, -20), and outer adds 100
    // to x.
    EXPECT_TRUE(leaf->convertToWorldSpace(Vec2(10, 0)).equals(Vec2(100, -20)));
    leaf->setAnchorPoint(Vec2(1, 0));
    // An anchor at the right edge moves the 10 wide leaf 10 to the left, so its local (10, 0) now
    // falls on inner's origin.
    EXPECT_TRUE(leaf->convertToWorldSpace(Vec2(10, 0)).equals(Vec2(100, 0)));
    // Moved to another parent, it takes that parent's space.
    leaf->removeFromParent();
    leaf->setAnchorPoint(Vec2(0, 0));
    Node* other = Node::create();
    other->setPosition(0, 50);
    scene->addChild(other);
    // Without a parent, world space is the leaf's own, so the point comes back unchanged.
    EXPECT_TRUE(leaf->convertToWorldSpace(Vec2(1, 1)).equals(Vec2(1, 1)));
    other->addChild(leaf);
    EXPECT_TRUE(leaf->convertToWorldSpace(Vec2(1, 1)).equals(Vec2(1, 51)));
    leaf->setContentSize(Size(4, 4));
    // World (5, 52) is (5, 2) in the leaf, which is outside the new width of 4; (3, 52) is (3, 2)
    // and inside.
    EXPECT_FALSE(leaf->hitTest(Vec2(5, 52)));
    EXPECT_TRUE(leaf->hitTest(Vec2(3, 52)));
}

TEST_F(NodeTest, WorldSpaceThroughScaledAndRotatedParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    parent->setRotation(90);  // clockwise: local +x points down in world
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    parent->addChild(child);
    scene->addChild(parent);

    // (5, 10) is the centre, where the anchor is, so it sits at (10, 0) in the parent. Doubled to
    // (20, 0), turned to (0, -20) and moved by (100, 200), it lands on (100, 180).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(5, 10)).equals(Vec2(100, 180)));
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(100, 180)).equals(Vec2(5, 10)));
    const Rect box = child->getBoundingBox();
    // The box is in the parent's space, so the parent's scale and turn don't enter: position (10,
    // 0) less half the size gives (5, -10).
    EXPECT_TRUE(Vec2(box.getMinX(), box.getMinY()).equals(Vec2(5, -10)));
    EXPECT_TRUE(Vec2(box.size.width, box.size.height).equals(Vec2(10, 20)));
    // The child covers world x 80..120, y 170..190 once scaled and turned.
    EXPECT_TRUE(child->hitTest(Vec2(81, 171)));
    EXPECT_TRUE(child->hitTest(Vec2(119, 189)));
    // This point would be inside if the turn were ignored: the unturned area is 20 wide and 40
    // high, and reaches down to y 160 and up to 200.
    EXPECT_FALSE(child->hitTest(Vec2(101, 195)));
    EXPECT_FALSE(child->hitTest(Vec2(79, 180)));
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.25, which is stored as 64. The node's own opacity stays as it
    // was set.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 255));
    child->setColor(engine::Color3B(255, 255, 0));
    // Channels multiply one by one: 255 with 255 stays 255, and a 0 on either side gives 0. Colour
    // has its own switch, apart from opacity.
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 0));
}

TEST_F(NodeTest, TimersWaitOffTheStageAndDieWithTheNode) {
    int fired = 0;
    Node* node = Node::create();
    // The node has no parent during the first advance(), so without this reference it would be
    // freed with the first frame.
    node->retain();
    node->schedule([&](float) { ++fired; }, 0.5f, "tick");
    advance(2);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    advance(1);
    EXPECT_EQ(fired, 2);
    // Without cleanup the timer is kept but stands still, and goes on once the node is back on the
    // stage.
    node->removeFromParent(false);
    advance(1);
    EXPECT_EQ(fired, 2);
    scene->addChild(node);
    advance(0.5);
    EXPECT_EQ(fired, 3);
    node->removeFromParent();  // with cleanup
    // Cleanup dropped the timer, so coming back to the stage doesn't revive it.
    scene->addChild(node);
    advance(1);
    EXPECT_EQ(fired, 3);
    node->schedule([&](float) { ++fired; }, 0.5f, "again");
    node->removeFromParent(false);
    node->release();  // freed with the frame: its timer goes with it
    advance(1);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(director()->getScheduler()->getTimerCount(), 0u);
}

TEST_F(NodeTest, UpdateRunsEveryFrameWhileOnTheStage) {
    struct Ticking : Node {
        void update(float dt) override { total += dt; }
        float total = 0;
    };
    auto* node = new Ticking();
    node->scheduleUpdate();
    frame();
    EXPECT_EQ(node->total, 0);
    scene->addChild(node);
    // Gives up the reference from new; from here the scene alone keeps the node.
    node->release();
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->total, 0.25f);
}
