#include "devserver/ladder.h"

#include <cstdint>
#include <iterator>

namespace devserver {

namespace {

const char* const kFirst[] = {"云端", "蓝天", "追风", "星河", "疾风", "晨曦", "飞鹰", "白鸽",
                              "银翼", "流云", "北斗", "海燕", "彩虹", "雷霆", "青空", "落霞"};
const char* const kSecond[] = {"机长",   "小飞侠", "领航员", "旅人",   "少年",   "骑士",  "大王",
                               "飞行员", "猎手",   "过客",   "老司机", "掌舵人", "小棋手"};

uint32_t mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

}  // namespace

std::vector<LadderPlayer> ladderPlayers(int count) {
    constexpr int kNames = int(std::size(kFirst) * std::size(kSecond));
    std::vector<LadderPlayer> out;
    int stars = 268;
    for (int i = 0; i < count; ++i) {
        const uint32_t h = mix(uint32_t(i) + 1);
        LadderPlayer p;
        p.uid = std::to_string(90000001 + i);
        // Every pair of name parts once (37 shares no factor with their count), then the
        // pairs again with a number.
        const int pick = int(uint32_t(i) * 37u % uint32_t(kNames));
        p.nick = std::string(kFirst[pick % std::size(kFirst)]) + kSecond[pick / std::size(kFirst)];
        if (i >= kNames)
            p.nick += std::to_string(i / kNames + 1);
        // A few stars fewer each place, now and then a tie, never below 1.
        if (i > 0)
            stars -= int(h % 4);
        p.stars = stars < 1 ? 1 : stars;
        out.push_back(p);
    }
    return out;
}

}  // namespace devserver
