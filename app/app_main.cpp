#include "app/app_main.h"

#include <memory>

#include "app/AppDelegate.h"
#include "common/settings.h"
#include "engine/application.h"
#include "engine/base/log.h"

namespace {

std::unique_ptr<AppDelegate>& appDelegate() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}

}  // namespace

AppDelegate* getAppDelegate() {
    return appDelegate().get();
}

void engine::onLibraryLoaded() {
    applySettings(loadSettings());
    engine::androidLog(engine::LogPriority::Debug, "main", "skyrove: library loaded");
    // A second load replaces the object; the old one goes only after the new one is stored.
    std::unique_ptr<AppDelegate> old = std::move(appDelegate());
    appDelegate().reset(new AppDelegate());
    old.reset();
}
