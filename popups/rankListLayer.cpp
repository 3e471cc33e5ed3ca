/*
 * Asks the server for the leaderboard and shows the reply. init builds the window and the table,
 * sends the request and registers for "rank"; that notification brings the reply text to initCell,
 * which parses it, adds the player's own row and hands the list to the table. Both onExit and the
 * destructor drop the observer, because its lambda holds this.
 */
#include "popups/rankListLayer.h"

#include <vector>

#include "common/RankInfo.h"
#include "common/TestHttp.h"
#include "common/TestJson.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/notification_center.h"
#include "popups/TestTableList.h"
#include "popups/rankItemNode.h"

rankListLayer* rankListLayer::create() {
    return engine::createWithInit<rankListLayer>();
}

rankListLayer::~rankListLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool rankListLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    engine::Node* const root = loadWindow("skyRove/rankNode.csb");
    if (root == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(root, "backBtn", [this](engine::ui::Widget*) { closeAndRemove(); });

    tableList = TestTableList::create();
    if (tableList != nullptr) {
        tableList->initView();
        tableList->setPosition(-270, -290);
        tableList->setScale(0.8f);
        addChild(tableList);
    }

    TestHttp::getInstance()->sendData(
        reqDomain + "get_rank_info?rid=" + gameId + "&type=1&start=0&limit=100", "rank", nullptr);
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](void* payload) {
            // The payload has to point to a std::string, as the cast checks nothing; a null one is
            // ignored.
            if (payload != nullptr) {
                initCell(*static_cast<const std::string*>(payload));
            }
        },
        "rank");
    return true;
}

void rankListLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    popupManager::onExit();
}

void rankListLayer::initCell(const std::string& reply) {
    TestJson* const json = TestJson::getInstance();
    // The parser is a shared instance, so the list and the place are both read right after the
    // reply is set.
    json->setGameJsonStr(reply);
    const std::vector<RankInfo> rows = json->getArrayByKey_5("rankList");
    const int place = json->getIntByKey("rank");

    if (rankItemNode* const own = rankItemNode::create()) {
        own->setPosition(-300, -400);
        own->setScale(0.85f);
        addChild(own, 100);
        RankInfo mine;
        mine.nick = nickNameArray[0];
        // The place comes from the reply but the other fields from this client's globals, so the
        // stars here can differ from those in the list.
        mine.num = place;
        mine.pic = avatarUrlArray[0];
        mine.score = starNumberArray[0];
        own->setData(mine);
    }

    if (tableList != nullptr) {
        tableList->setData(rows, static_cast<int>(rows.size()), true);
    }
}
