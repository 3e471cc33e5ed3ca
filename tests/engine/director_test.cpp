/*
 * Checks the director's frame loop by letting actions, timers, nodes and scenes write words into
 * one trace and comparing the order. Scene changes are requests: runWithScene() and replaceScene()
 * take effect during the next frame, which also draws the scene and then frees whatever only the
 * release pool still holds. The rest covers stopping and ending the loop, the notification node
 * that lives outside the scenes, and the mapping from frame size to visible size.
 */
#include "engine/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/base/handover.h"
#include "engine/gl_view.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "tests/support/engine_fixture.h"

namespace {

using Trace = std::vector<std::string>;

// Records each step into the trace.
struct RecordingAction : engine::Action {
    explicit RecordingAction(Trace* trace) : trace_(trace) {}
    float step(float) override {
        trace_->push_back("action");
        return 0;
    }
    Trace* trace_;
};

// Writes its word when drawn, entered, left and destroyed. As the destructor writes too, the trace
// has to outlive the node.
struct RecordingNode : engine::Node {
    RecordingNode(Trace* trace, std::string word) : trace_(trace), word_(std::move(word)) {}
    void draw() override {
        engine::Node::draw();
        trace_->push_back(word_);
    }
    void onEnter() override {
        engine::Node::onEnter();
        trace_->push_back(word_ + " enter");
    }
    void onExit() override {
        // Written before the base call, which passes the exit on to the children. That is why a
        // scene's exit comes before the exit of its nodes in the trace.
        trace_->push_back(word_ + " exit");
        engine::Node::onExit();
    }
    ~RecordingNode() override { trace_->push_back(word_ + " freed"); }
    Trace* trace_;
    std::string word_;
};

struct RecordingScene : engine::Scene {
    RecordingScene(Trace* trace, std::string word) : trace_(trace), word_(std::move(word)) {}
    // Only records the drawing and does not call the base version.
    void draw() override { trace_->push_back(word_ + " drawn"); }
    void onEnter() override {
        engine::Scene::onEnter();
        trace_->push_back(word_ + " enter");
    }
    void onExit() override {
        trace_->push_back(word_ + " exit");
        engine::Scene::onExit();
    }
    ~RecordingScene() override { trace_->push_back(word_ + " freed"); }
    Trace* trace_;
    std::string word_;
};

// Hands the creating reference to the release pool. The object lives past the next drain only if
// something has retained it by then, such as a parent or the director.
template <typename T>
T* made(T* object) {
    object->autorelease();
    return object;
}

}  // namespace

class DirectorTest : public EngineTest {
protected:
    Trace trace;
};

TEST_F(DirectorTest, FrameRunsItsWorkInTheFixedOrder) {
    auto* first = made(new RecordingScene(&trace, "first scene"));
    director()->runWithScene(first);
    // Makes the first scene the running one, so that the node added below enters the stage at once
    // and its action can run.
    frame();
    trace.clear();

    auto* node = made(new RecordingNode(&trace, "node"));
    first->addChild(node);
    node->runAction(made(new RecordingAction(&trace)));
    engine::Scheduler* scheduler = director()->getScheduler();
    scheduler->setSystemUpdater(engine::SystemSlot::SkeletalClock,
                                [this](float) { trace.push_back("skeletal clock"); });
    // Only the addresses matter: they are the targets the two timers are registered under. An
    // interval of 0 fires in each frame.
    int t1 = 0, t2 = 0;
    scheduler->schedule([&](float) { trace.push_back("timer 1"); }, &t1, 0, "a");
    scheduler->schedule([&](float) { trace.push_back("timer 2"); }, &t2, 0, "b");
    engine::performInEngineThread([this] { trace.push_back("hand-over 1"); });
    engine::performInEngineThread([this] { trace.push_back("hand-over 2"); });
    // Requested before the frame, yet the first scene still gets its action, timers and hand-over
    // work before it leaves.
    director()->replaceScene(made(new RecordingScene(&trace, "second scene")));
    director()->setNotificationNode(made(new RecordingNode(&trace, "hook")));
    // Drops the words written during the preparation, such as the node entering the running scene,
    // so that only the frame itself is compared.
    trace.clear();
    // Nothing retains this node, so its destruction marks the moment in the frame when the pool is
    // drained.
    made(new RecordingNode(&trace, "dropped"));

    frame();
    // The first scene is replaced before drawing, so its node never writes its plain word. The new
    // scene is drawn in the frame in which it enters, and the hook comes after it. The old scene's
    // destructor writes before the base class lets go of the children, which puts the node last.
    const Trace expected = {"action",
                            "skeletal clock",
                            "timer 1",
                            "timer 2",
                            "hand-over 1",
                            "hand-over 2",
                            "first scene exit",
                            "node exit",
                            "second scene enter",
                            "second scene drawn",
                            "hook",
                            "dropped freed",
                            "first scene freed",
                            "node freed"};
    // The old scene leaves the stage at once but is freed with the deferred releases.
    EXPECT_EQ(trace, expected);
}

TEST_F(DirectorTest, ReplacedSceneLeavesAtTheNextFrameAndIsReleased) {
    auto* first = made(new RecordingScene(&trace, "first"));
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frame();
    EXPECT_EQ(director()->getRunningScene(), first);

    auto* second = made(new RecordingScene(&trace, "second"));
    director()->replaceScene(second);
    // Until the next frame the old scene stays in charge and keeps running.
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    trace.clear();
    frame();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(trace, (Trace{"first exit", "second enter", "second drawn", "first freed"}));
}

TEST_F(DirectorTest, StoppedLoopRunsNothingAndSkipsTheStoppedTime) {
    director()->runWithScene(made(new RecordingScene(&trace, "scene")));
    frame();
    int fired = 0;
    float lastDt = 0;
    director()->getScheduler()->schedule(
        [&](float dt) {
            ++fired;
            lastDt = dt;
        },
        &fired, 0, "tick");
    // Queued before the stop to show that the work is held back, not lost: it runs in the first
    // frame after the restart.
    engine::performInEngineThread([&] { trace.push_back("hand-over"); });
    director()->stopAnimation();
    trace.clear();
    const double before = director()->getClock().now();
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(trace.empty());
    // The clock itself stands still, so the five stopped frames leave no time to catch up on.
    EXPECT_EQ(director()->getClock().now(), before);
    director()->startAnimation();
    frame();
    // One call, not six: the frames missed while stopped are not made up for.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(trace, (Trace{"hand-over", "scene drawn"}));
}

TEST_F(DirectorTest, EndReleasesTheSceneAndStopsEveryFrame) {
    director()->runWithScene(made(new RecordingScene(&trace, "scene")));
    frame();
    trace.clear();
    director()->end();
    EXPECT_TRUE(director()->hasEnded());
    // The exit and the destruction both happen within end(), without waiting for another frame.
    EXPECT_EQ(trace, (Trace{"scene exit", "scene freed"}));
    trace.clear();
    frame();
    EXPECT_TRUE(trace.empty());
}

TEST_F(DirectorTest, HookNodeIsVisitedEveryFrameWithoutAScene) {
    auto* hook = made(new RecordingNode(&trace, "hook"));
    director()->setNotificationNode(hook);
    frame();
    frame();
    // The pool's reference is gone after the first frame, so reading the node here relies on the
    // director holding it.
    EXPECT_EQ(hook->getDrawCount(), 2u);
    EXPECT_EQ(hook->getParent(), nullptr);
}

TEST_F(DirectorTest, FixedWidthMapsTheWidthTo540AndTheHeightFollowsTheAspect) {
    struct Case {
        engine::Size frame;
        engine::Size visible;
    };
    // The design width of 540 fixes the scale and the height follows. For 1080 x 2340 the scale is
    // 1080 / 540 = 2, so the visible height is 2340 / 2 = 1170 and not the design height of 960. A
    // wider frame shows less: 1536 x 2048 gives 2048 * 540 / 1536 = 720.
    const Case cases[] = {
        {{1080, 1920}, {540, 960}},
        {{1080, 2340}, {540, 1170}},
        {{720, 1280}, {540, 960}},
        {{1536, 2048}, {540, 720}},
    };
    for (const Case& c : cases) {
        engine::GLView* view = engine::GLView::createWithFrameSize("t", c.frame);
        view->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::FixedWidth);
        director()->setOpenGLView(view);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(director()->getVisibleSize().height, c.visible.height);
        // The whole visible area starts at the origin and equals the window size, so nothing is
        // cropped under this policy.
        EXPECT_EQ(director()->getVisibleOrigin(), engine::Vec2());
        EXPECT_EQ(director()->getWinSize(), director()->getVisibleSize());
    }
}

TEST_F(DirectorTest, ViewMadeWithoutASizeTakesTheSurfaceSize) {
    // Has to be set before the view is made, because create() is given only a name and takes its
    // frame size from here.
    director()->setSurfaceSize(engine::Size(1080, 2160));
    engine::GLView* view = engine::GLView::create("Skyrove");
    EXPECT_EQ(view->getViewName(), "Skyrove");
    EXPECT_EQ(view->getFrameSize(), engine::Size(1080, 2160));
}
