/*
 * Looks up the display texts of a goods id in a fixed table, scanned from the top for each call.
 */
#include "common/goods_catalogue.h"

namespace {

// Points at string literals, which live as long as the program, so nothing is owned or freed.
struct Entry {
    const char* id;
    const char* name;
    const char* description;
};

// Ids must stay unique: the scan stops at the first match and a second entry would never be
// reached.
const Entry kCatalogue[] = {
    {"bn", "钻石", "钻石"},
    {"s0", "多摇一次", "本回合内多掷一次骰子；每2回合使用一次"},
    {"s1", "立即起飞", "立即起飞机场内未起飞的棋子；每回合使用一次"},
    {"s2", "无敌状态", "棋子保持无敌状态直到下回合；每2回合使用一次"},
    {"s3", "设置路障", "在棋盘放置障碍阻挡接触的第一架飞机；每3回合使用一次"},
    {"s4", "保星卡", "排位对局失败时可抵扣一颗星"},
    {"t0", "默认头像", "默认头像"},
    {"t1", "月宫浮云", "月宫里的一朵小可爱"},
    {"t2", "小小海泉", "听，海哭的声音"},
    {"t3", "少女阿狸", "我希望漫天星光，只有你在"},
    {"t4", "猪猪宝贝", "宠爱你从来不会累"},
    {"t5", "春桃满园", "是一片烂漫的粉红"},
    {"t6", "金枕之梦", "昨夜，我做了一个曼妙的梦"},
    {"b1", "兔肥肥", "现实的世界就是这么残忍，越吃越胖，胖到裂开"},
    {"b2", "大黄", "是萌萌和小贱集于一身的大黄，可爱是我的最大优点"},
    {"b3", "小包子", "专属精致萌宠，家里有矿的请这边领养"},
    {"p0", "经典棋子", "默认拥有"},
    {"p1", "精灵公主", "绝美的公主小精灵，甜甜惹人爱"},
    {"p2", "呆萌小哥", "呆呆的可爱小哥哥，萌化你的心"},
    {"p3", "金刚战士", "来自未来的金刚战士，雷霆出击，所向披靡"},
    {"p4", "毛绒小羊", "软软的毛绒小羊，你不来一只吗"},
    {"p5", "企鹅嘟嘟", "圆嘟嘟的可爱企鹅，憨态可掬，快来领养吧"},
};

}  // namespace

PropConstInfo getPropInfoById(const std::string& id) {
    PropConstInfo info;
    // Set before the search, so an id without an entry still comes back in the result.
    info.propId = id;
    for (const Entry& entry : kCatalogue) {
        if (id == entry.id) {
            info.propName = entry.name;
            info.propDescription = entry.description;
            break;
        }
    }
    return info;
}
