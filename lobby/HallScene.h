#pragma once

#include <string>

#include "engine/input.h"
#include "engine/layer.h"

namespace engine {
class ProgressBar;
class Scene;
namespace ui {
class LoadingBar;
class Widget;
}  // namespace ui
}  // namespace engine

// The lobby: the first scene and the screen every match returns to. The first lobby of the
// process runs the login road (overlay, host login, configuration request, shared state from the
// reply, then the match server); every later one shows the shared state at once.
class HallScene : public engine::Layer {
public:
    static constexpr float kLoginDelay = 0.95f;
    static constexpr float kRequestDelay = 0.5f;
    static constexpr float kRefreshDelay = 1.0f;

    // A new scene holding one lobby layer (empty when the set-up fails).
    static engine::Scene* createScene();
    static HallScene* create();
    ~HallScene() override;

    bool init() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key);

    // The login road, first lobby only.
    void xLoginCallBack(void* object);
    void getUserInfor();
    // "connectServer": the object is the reply text.
    void enterHall(void* object);
    void parseLoginData(const std::string& text);
    void loginSuccess();
    void initUI();

    // "changeProp": with a confirmed PropInfo, or bare after a local change.
    void changePropFunc(void* object);
    void dealWithClick(engine::ui::Widget* sender);
    void createSelect();
    void refreshBn();
    void refreshDot();
    void addBadge();

    engine::Node* loadNode = nullptr;
    engine::ui::LoadingBar* loadingBar = nullptr;
    engine::ProgressBar* loadingFill = nullptr;
    engine::Node* rootNode = nullptr;

private:
    void showLoadingOverlay();
    void removeObservers();
    void addWindow(engine::Node* window);
    // The window of a button is not built yet.
    void comingSoon();
};
