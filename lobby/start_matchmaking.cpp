/*
 * Builds the matchmaking scene before touching the running one, so a failed build leaves the
 * player where they were.
 */
#include "lobby/start_matchmaking.h"

#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "lobby/matchScene.h"

void startMatchmaking() {
    engine::Scene* const next = matchScene::createScene();
    if (next == nullptr) {
        engine::log("no matchmaking scene to start");
        return;
    }
    engine::Director::getInstance()->replaceScene(next);
}
