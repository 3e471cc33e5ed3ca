#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/geometry.h"
#include "engine/clock.h"

namespace engine {

class ActionManager;
class GLView;
class Input;
class Node;
class Scene;
class Scheduler;
class TextureCache;

// Owns the frame loop and everything it drives. One frame (mainLoop) runs, in this order: the
// actions, the skeletal clock, the due timers, the work handed over from other threads, a pending
// scene replacement, the visit of the running scene, the hook node, the deferred releases.
class Director {
public:
    static Director* getInstance();
    // The director if one exists (never makes one; objects freed during teardown use it).
    static Director* peekInstance();
    // Tears the engine down and makes a fresh one on a virtual clock.
    static void resetForTests();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    Input* getInput() const { return input_.get(); }
    // The process-wide cache; a fresh one after resetForTests().
    TextureCache* getTextureCache() const;
    Clock& getClock() { return clock_; }
    const Clock& getClock() const { return clock_; }

    // The surface the platform made; a GL view made without a size takes this frame size.
    void setSurfaceSize(const Size& frameSize) { surfaceSize_ = frameSize; }
    const Size& getSurfaceSize() const { return surfaceSize_; }
    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);
    // Design units after the resolution policy (the frame size when there is no view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // Both take effect at the next frame; the scene that leaves is released with its tree.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getPendingScene() const { return nextScene_; }

    // One frame on the clock's own delta.
    void mainLoop();
    // One frame with the given delta (virtual clock only; the real clock ignores it).
    void mainLoop(float delta);

    // A stopped loop runs nothing at all until started again.
    void stopAnimation();
    void startAnimation();
    bool isAnimationRunning() const { return animating_; }
    // Ends the loop for good: the running scene leaves and every later frame does nothing.
    void end();
    bool hasEnded() const { return ended_; }

    // Visited after each drawn scene; held by a reference; never part of a scene.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_; }

    uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return delta_; }

private:
    explicit Director(Clock::Mode mode);

    void runFrame(float delta);
    void applyPendingScene();
    void releaseScenes();

    static Director*& slot();

    Clock clock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<Input> input_;
    Size surfaceSize_{540, 960};
    GLView* view_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Node* notificationNode_ = nullptr;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frames_ = 0;
    float delta_ = 0;
};

}  // namespace engine
