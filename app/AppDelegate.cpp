/*
 * Brings the engine up: picks the framebuffer format, finds or creates the view, fixes the design
 * size and runs the lobby scene. Backgrounding stops the director's animation, and returning
 * starts it again.
 */
#include "app/AppDelegate.h"

#include "common/globals.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "lobby/HallScene.h"

engine::GLContextAttrs AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    return attrs;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (view == nullptr) {
        view = engine::GLView::create(kWindowTitle);
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    view->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::FixedWidth);
    // Half the height beyond 960, read once the design size is set and stored before the scene is
    // created. A height of 1170 gives 105, and one below 960 gives a negative offset.
    offsetWinSizeY = (director->getWinSize().height - 960.0f) * 0.5f;
    director->runWithScene(HallScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
