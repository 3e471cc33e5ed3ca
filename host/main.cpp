// The desktop runner. For now it brings the game up the way the phone does and plays a small
// demo scene of the engine stand-in for a few seconds of engine time, printing what ran.
//   skyrove [--seconds N] [--real]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/actions.h"
#include "engine/app_harness.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"

namespace {

struct Tally {
    long timerFirings = 0;
    long taps = 0;
    int turns = 0;
};

engine::Scene* makeDemoScene(Tally& tally) {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::Label* title = engine::Label::createWithSystemFont("飞行棋", "Arial", 40);
    title->setPosition(visible.width / 2, visible.height - 80);
    scene->addChild(title);

    engine::Node* plane = engine::Node::create();
    plane->setName("plane");
    plane->setContentSize(engine::Size(64, 72));
    plane->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    plane->setPosition(70, visible.height / 2);
    scene->addChild(plane, 1);
    plane->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(
            engine::MoveTo::create(1.0f, engine::Vec2(470, visible.height / 2))),
        engine::RotateTo::create(0.5f, 1080), engine::Blink::create(0.5f, 3),
        engine::CallFunc::create([&tally] { ++tally.turns; }),
        engine::EaseBackInOut::create(engine::MoveBy::create(0.5f, engine::Vec2(-200, 0)))));

    engine::ProgressBar* bar = engine::ProgressBar::create(engine::Node::create());
    bar->setName("loading");
    scene->addChild(bar);
    bar->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ProgressTo::create(1.0f, 90),
                                 engine::CallFunc::create([bar] { bar->setPercentage(0); }))));

    scene->schedule([&tally](float) { ++tally.timerFirings; }, 0.05f, "update");

    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [plane](const engine::Touch& touch) {
        return engine::hitTestNode(plane, touch.getLocation());
    };
    listener->onEnded = [&tally](const engine::Touch&) { ++tally.taps; };
    engine::Input::getInstance()->addListener(listener, plane);
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    bool real = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--real") == 0) {
            real = true;
        } else {
            std::fprintf(stderr, "usage: skyrove [--seconds N] [--real]\n");
            return 2;
        }
    }
    if (seconds <= 0) {
        seconds = 3.0;
    }

    engine::Director* director = engine::Director::getInstance();
    if (!real) {
        director->getClock().setMode(engine::Clock::Mode::Virtual);
    }
    engine::AppHarness::loadLibrary(&engine::onLibraryLoaded);
    if (!engine::AppHarness::createSurface(engine::Size(1080, 2340))) {
        std::fprintf(stderr, "skyrove: the launch failed\n");
        return 1;
    }
    const engine::GLContextAttrs& attrs = engine::AppHarness::getContextAttrs();
    std::printf("surface: 1080 x 2340, RGBA %d%d%d%d, depth %d, stencil %d\n", attrs.redBits,
                attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                attrs.stencilBits);
    const engine::Size visible = director->getVisibleSize();
    std::printf("design: %.0f x %.0f visible, frame interval %.4f s\n", visible.width,
                visible.height, director->getAnimationInterval());

    Tally tally;
    director->replaceScene(makeDemoScene(tally));
    long frames = engine::AppHarness::runFor(0.5);
    engine::Node* plane = director->getRunningScene()->getChildByName("plane");
    const engine::Vec2 centre = plane->convertToWorldSpace(engine::Vec2(32, 36));
    engine::Input::injectTouch(centre);

    engine::AppHarness::enterBackground();
    const long timersBefore = tally.timerFirings;
    frames += engine::AppHarness::runFor(1.0);
    const bool quietInBackground = tally.timerFirings == timersBefore;
    engine::AppHarness::enterForeground();
    frames += engine::AppHarness::runFor(seconds - 0.5);

    auto* bar =
        static_cast<engine::ProgressBar*>(director->getRunningScene()->getChildByName("loading"));
    std::printf("frames: %ld over %.1f s of %s time\n", frames, seconds + 1.0,
                real ? "real" : "virtual");
    std::printf("timer \"update\" fired %ld times (every 0.05 s)\n", tally.timerFirings);
    std::printf("background: %s\n", quietInBackground ? "nothing ran" : "timers ran");
    std::printf("plane: at (%.1f, %.1f), rotation %.0f, visible %s, %d call(s), %ld tap(s)\n",
                plane->getPositionX(), plane->getPositionY(), plane->getRotation(),
                plane->isVisible() ? "yes" : "no", tally.turns, tally.taps);
    std::printf("loading bar: %.1f %%\n", bar->getPercentage());
    director->end();
    std::printf("engine ended\n");
    return 0;
}
