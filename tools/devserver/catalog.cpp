/*
 * Holds the shop offers and the tasks as fixed tables and looks them up. shopTab builds the four
 * tabs once, on its first call, and hands out references into them; findOffer searches those same
 * tabs, so its pointers stay valid until the program ends. goodsType settles both the kind of the
 * goods and how makeOffer names the offer.
 */
#include "devserver/catalog.h"

namespace devserver {

namespace {

Offer makeOffer(int tab, int index, int price, int videos, const std::string& goodsId, int num,
                int day) {
    Offer o;
    o.b = price;
    // An offer of goods for ever carries the goods id: the client asks its inventory by the
    // offer id whether the goods are owned already. The others are named by tab and row.
    const bool forEver = day == 0 && goodsType(goodsId) > 1;
    // Skin p1 for 7 days in row 0 of tab 32 gets the id "32_0", while row 2, p1 for ever, gets
    // "p1". Props are type 1 and keep tab and row even with day 0: s0 is sold in three sizes,
    // which need three ids.
    o.id = forEver ? goodsId : std::to_string(tab) + "_" + std::to_string(index);
    o.ix = index;
    o.p = videos;
    o.type = tab;
    Goods g;
    g.id = goodsId;
    g.num = num;
    g.day = day;
    g.type = goodsType(goodsId);
    o.is.push_back(g);
    return o;
}

std::vector<Offer> buildTab(int tab) {
    std::vector<Offer> offers;
    // Counts on across the whole tab, so s1 starts at "31_3". A row put in the middle shifts the
    // ids after it.
    int index = 0;
    if (tab == 31) {
        // Lines of three options: 1, 5 and 10 of each board prop, the last one cheaper.
        for (const char* id : {"s0", "s1", "s2", "s3", "s4"}) {
            offers.push_back(makeOffer(tab, index++, 10, 1, id, 1, 0));
            offers.push_back(makeOffer(tab, index++, 45, 3, id, 5, 0));
            offers.push_back(makeOffer(tab, index++, 80, 5, id, 10, 0));
        }
    } else if (tab == 32) {
        // Lines of three options: 7 days, 30 days, for ever.
        for (const char* id : {"p1", "p2", "p3", "p4", "p5"}) {
            offers.push_back(makeOffer(tab, index++, 60, 0, id, 1, 7));
            offers.push_back(makeOffer(tab, index++, 180, 0, id, 1, 30));
            offers.push_back(makeOffer(tab, index++, 480, 0, id, 1, 0));
        }
    } else if (tab == 33) {
        for (const char* id : {"t1", "t2", "t3", "t4", "t5", "t6"}) {
            offers.push_back(makeOffer(tab, index++, 120, 4, id, 1, 0));
        }
    } else if (tab == 34) {
        for (const char* id : {"b1", "b2", "b3"}) {
            offers.push_back(makeOffer(tab, index++, 200, 6, id, 1, 0));
        }
    }
    return offers;
}

}  // namespace

int goodsType(const std::string& id) {
    if (id.empty())
        return 0;
    switch (id[0]) {
        case 's':
        case 'a':
            return 1;
        case 'p':
            return 2;
        case 't':
            return 3;
        case 'b':
            // Only the exact id "bn" is left out; b1 still gives 4.
            return id == "bn" ? 0 : 4;
        case 'z':
            return 5;
        case 'q':
            return 6;
        default:
            return 0;
    }
}

const std::vector<Offer>& shopTab(int type) {
    static const std::vector<Offer> tabs[4] = {buildTab(31), buildTab(32), buildTab(33),
                                               buildTab(34)};
    static const std::vector<Offer> none;
    // Tested before the subtraction below serves as an index. The order of the tabs array has to
    // follow the tab numbers.
    if (type < 31 || type > 34)
        return none;
    return tabs[type - 31];
}

const Offer* findOffer(const std::string& id) {
    for (int tab = 31; tab <= 34; ++tab) {
        for (const Offer& o : shopTab(tab)) {
            if (o.id == id)
                return &o;
        }
    }
    return nullptr;
}

const std::vector<TaskDef>& taskDefs() {
    // Tasks may share a counter: d1 and d2 both count matches, with targets of 1 and 3.
    static const std::vector<TaskDef> defs = {
        {"d1", "完成1局对战", 1, 1, 10, TaskCounter::Matches},
        {"d2", "完成3局对战", 1, 3, 20, TaskCounter::Matches},
        {"d3", "获胜1局", 1, 1, 30, TaskCounter::Wins},
        {"d4", "每日登录", 1, 1, 10, TaskCounter::Logins},
        {"a1", "累计获胜10局", 2, 10, 100, TaskCounter::Wins},
        {"a2", "累计完成50局对战", 2, 50, 200, TaskCounter::Matches},
        {"a3", "首次登录", 2, 1, 50, TaskCounter::Logins},
    };
    return defs;
}

}  // namespace devserver
