#pragma once

#include <string>
#include <vector>

namespace devserver {

struct Goods {
    int day = 0;
    long long expire = 0;  // ms since the epoch; 0 = untimed
    std::string id;
    int num = 0;
    int type = 0;
};

struct Offer {
    int b = 0;  // price in diamonds
    int dis = 0;
    std::string id;
    std::vector<Goods> is;
    int ix = 0;
    int p = 0;  // rewarded videos that unlock it
    int qb = 0;
    int type = 0;  // shop tab 31 to 34
    int ver = 1;
};

// Logins: done by logging in, so a player always has something to claim on the first day.
enum class TaskCounter { Matches, Wins, Logins };

struct TaskDef {
    std::string id;
    std::string name;
    int list = 1;  // 1 daily, 2 achievement
    int target = 1;
    int award = 0;
    TaskCounter counter = TaskCounter::Matches;
};

// Kind of a goods id by its first letter: 1 props and items, 2 skins, 3 heads, 4 emotion
// packs, 5 "z", 6 "q"; 0 for anything else.
int goodsType(const std::string& id);

// The offers of one shop tab (31 props, 32 skins, 33 heads, 34 emotions); empty otherwise.
const std::vector<Offer>& shopTab(int type);
const Offer* findOffer(const std::string& id);

const std::vector<TaskDef>& taskDefs();

}  // namespace devserver
