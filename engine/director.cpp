/*
 * Drives frames for a single shared director and manages the references and stage changes of the
 * scenes, the hook node and the view. replaceScene only stores a request; runFrame carries it out
 * between the scheduler update and the visit, so scenes do not change while timers run. Teardown
 * goes through releaseScenes, both from end() and from the destructor. Scene changes and frames
 * belong on the engine thread.
 */
#include "engine/director.h"

#include "engine/action_manager.h"
#include "engine/audio_engine.h"
#include "engine/base/engine_thread.h"
#include "engine/base/handover.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/input.h"
#include "engine/key_value_store.h"
#include "engine/net/http_client.h"
#include "engine/net/web_socket.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"

namespace engine {

// One pointer behind both getInstance and peekInstance; resetForTests also writes it directly.
Director*& Director::slot() {
    static Director* instance = nullptr;
    return instance;
}

Director* Director::getInstance() {
    Director*& instance = slot();
    if (instance == nullptr) {
        instance = new Director(Clock::Mode::Real);
    }
    return instance;
}

Director* Director::peekInstance() {
    return slot();
}

TextureCache* Director::getTextureCache() const {
    return TextureCache::getInstance();
}

void Director::resetForTests() {
    // Network workers first, so that nothing is handed over later and the requests they drop
    // (and what their callbacks hold) go while the director still exists.
    HttpClient::getInstance()->stopAllForTests();
    WebSocket::stopAllForTests();
    HandOverQueue::instance().clear();
    // The slot still points at the director while its destructor runs, so peekInstance keeps
    // working for the objects freed in it. It is set to null only afterwards.
    delete slot();
    slot() = nullptr;
    // Cleared a second time for work queued while the director was torn down.
    HandOverQueue::instance().clear();
    ReleasePool::getInstance().drain();
    NotificationCenter::resetForTests();
    FileUtils::resetForTests();
    KeyValueStore::resetForTests();
    TextureCache::resetForTests();
    AudioEngine::resetForTests();
    slot() = new Director(Clock::Mode::Virtual);
}

Director::Director(Clock::Mode mode)
    : clock_(mode),
      scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      input_(std::make_unique<Input>()) {
    ActionManager* actions = actionManager_.get();
    // The updater keeps a bare pointer, valid only as long as actionManager_ lives, so it must not
    // run after that member is gone.
    scheduler_->setSystemUpdater(SystemSlot::Actions, [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    // Scenes go while the scheduler, action manager and input still exist, since their exit and
    // cleanup code may call on them.
    releaseScenes();
    if (view_ != nullptr) {
        view_->release();
        view_ = nullptr;
    }
    // Objects freed here still find this director and drop their actions and timers.
    ReleasePool::getInstance().drain();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    input_->removeAllListeners();
}

void Director::releaseScenes() {
    if (notificationNode_ != nullptr) {
        Node* node = notificationNode_;
        // The field is cleared before the callbacks run, so they no longer find the node through
        // the director. The running scene below is treated the same way.
        notificationNode_ = nullptr;
        if (node->isRunning()) {
            node->onExitTransitionDidStart();
            node->onExit();
        }
        node->cleanup();
        node->release();
    }
    if (runningScene_ != nullptr) {
        Scene* scene = runningScene_;
        runningScene_ = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    // A pending scene has never been entered by the director, so it needs only its release. Coming
    // last, this also catches a scene requested by the exit callbacks above.
    if (nextScene_ != nullptr) {
        Scene* scene = nextScene_;
        nextScene_ = nullptr;
        scene->release();
    }
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) {
        return;
    }
    if (view != nullptr) {
        view->retain();
    }
    if (view_ != nullptr) {
        view_->release();
    }
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ != nullptr ? view_->getDesignResolutionSize() : surfaceSize_;
}

Size Director::getVisibleSize() const {
    return view_ != nullptr ? view_->getVisibleSize() : surfaceSize_;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ != nullptr ? view_->getVisibleOrigin() : Vec2();
}

void Director::setAnimationInterval(double seconds) {
    // Zero and negative values leave the old interval in place.
    if (seconds > 0) {
        animationInterval_ = seconds;
    }
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_ != nullptr) {
        log("Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    checkEngineThread("Director::replaceScene");
    if (scene == nullptr || ended_) {
        return;
    }
    // Retained before the old request is released, so asking twice for the same scene is harmless
    // to its count. Within one frame the last request wins: after A and then B, only B enters.
    scene->retain();
    if (nextScene_ != nullptr) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

void Director::mainLoop() {
    runFrame(-1);
}

void Director::mainLoop(float delta) {
    runFrame(delta);
}

void Director::runFrame(float delta) {
    checkEngineThread("Director::mainLoop");
    // Tested before the clock ticks, so a stopped loop moves neither virtual time nor the frame
    // count.
    if (ended_ || !animating_) {
        return;
    }
    delta_ = clock_.tick(delta);
    ++frames_;
    scheduler_->update(delta_);
    // Runs after the update, so a scene requested by a timer enters and is visited in the same
    // frame. If a timer called end(), the scene pointers are null here and the steps below have
    // nothing to visit.
    applyPendingScene();
    if (runningScene_ != nullptr) {
        runningScene_->visit();
    }
    if (notificationNode_ != nullptr) {
        notificationNode_->visit();
    }
    ReleasePool::getInstance().drain();
}

void Director::applyPendingScene() {
    if (nextScene_ == nullptr) {
        return;
    }
    Scene* incoming = nextScene_;
    // Cleared first, so a replaceScene call from the enter or exit callbacks below becomes a new
    // request for the next frame. The old scene finishes its exit and cleanup before the new one
    // enters.
    nextScene_ = nullptr;
    if (runningScene_ != nullptr) {
        Scene* leaving = runningScene_;
        runningScene_ = nullptr;
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        leaving->cleanup();
        // Freed with this frame's deferred releases, so code of this frame may still touch it.
        leaving->autorelease();
    }
    runningScene_ = incoming;  // keeps the reference taken by replaceScene
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    if (!animating_) {
        // Time spent stopped is not handed to the first frame after.
        clock_.skipNextDelta();
    }
    animating_ = true;
}

void Director::end() {
    if (ended_) {
        return;
    }
    // Set before the scenes leave, so that replaceScene refuses requests made by their exit
    // callbacks.
    ended_ = true;
    releaseScenes();
    ReleasePool::getInstance().drain();
}

void Director::setNotificationNode(Node* node) {
    if (node == notificationNode_) {
        return;
    }
    if (node != nullptr) {
        node->retain();
    }
    Node* old = notificationNode_;
    // The new node is in place before the old one exits, so callbacks of the old node already see
    // its successor.
    notificationNode_ = node;
    if (old != nullptr) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->release();
    }
    // A node that is already on stage is not entered a second time.
    if (node != nullptr && !node->isRunning()) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
}

}  // namespace engine
