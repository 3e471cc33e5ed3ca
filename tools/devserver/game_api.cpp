#include "game_api.h"

#include "crypto.h"
#include "goods_json.h"
#include "key_rule.h"
#include "png.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>

namespace devserver {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void writeOffer(Writer& w, const Offer& o) {
    w.StartObject();
    w.Key("b");
    w.Int(o.b);
    w.Key("dis");
    w.Int(o.dis);
    w.Key("id");
    w.String(o.id.c_str());
    w.Key("is");
    w.StartArray();
    for (const Goods& g : o.is)
        writeGoodsJson(w, g);
    w.EndArray();
    w.Key("ix");
    w.Int(o.ix);
    w.Key("p");
    w.Int(o.p);
    w.Key("qb");
    w.Int(o.qb);
    w.Key("type");
    w.Int(o.type);
    w.Key("ver");
    w.Int(o.ver);
    w.EndObject();
}

ApiReply ok(const rapidjson::StringBuffer& buffer) {
    ApiReply r;
    r.body = buffer.GetString();
    r.code = kCodeOk;
    return r;
}

bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

uint32_t hashText(const std::string& text) {
    uint32_t h = 2166136261u;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

bool owned(const User& user, const Goods& g) {
    const auto it = user.goods.find(g.id);
    return it != user.goods.end() && it->second.type > 1 && it->second.expire == 0;
}

}  // namespace

GameApi::GameApi(UserStore& store, Faults& faults, const Log& log)
    : store_(store), faults_(faults), log_(log) {}

std::string GameApi::avatarUrl(const std::string& baseUrl, const std::string& uid) {
    return baseUrl + "/img/ah/" + std::to_string(hashText(uid) % 300) + ".png";
}

ApiReply GameApi::fail(int code, const std::string& why, unsigned status) {
    log_("api refused (code %d): %s", code, clip(why).c_str());
    ApiReply r;
    r.status = status;
    r.code = code;
    r.body = "{\"code\":" + std::to_string(code) + "}";
    return r;
}

void GameApi::saveStore() {
    if (!store_.save())
        log_("state file could not be written");
}

ApiReply GameApi::handle(const std::string& target, const std::string& baseUrl) {
    const Query q = parseTarget(target);
    if (q.path.rfind("/img/ah/", 0) == 0)
        return avatar(q.path);
    if (q.path.rfind("/wapi/", 0) != 0)
        return fail(kCodeUnknownPath, "no such path " + q.path, 404);

    if (faults_.apiFail.load() != 0) {
        return fail(faults_.apiFailCode.load(), "api_fail switch is on");
    }
    const std::string endpoint = q.path.substr(6);
    if (endpoint == "config")
        return config(q, baseUrl);

    static const char* const kKnown[] = {"get_bean_shop", "bean_shop_exchange", "get_rank_info",
                                         "get_bean_task", "task_bean_award",    "urp_ctl_data_cr"};
    if (std::find(std::begin(kKnown), std::end(kKnown), endpoint) == std::end(kKnown)) {
        return fail(kCodeUnknownPath, "no such endpoint " + q.path, 404);
    }
    const std::string uid = q.get("uid");
    if (uid.empty())
        return fail(kCodeBadParameter, endpoint + " without uid");
    User* user = store_.find(uid);
    if (user == nullptr)
        return fail(kCodeUnknownUser, "unknown user " + uid);

    if (endpoint == "get_bean_shop")
        return shop(*user, q);
    if (endpoint == "bean_shop_exchange")
        return exchange(*user, q);
    if (endpoint == "get_rank_info")
        return rank(*user, q, baseUrl);
    if (endpoint == "get_bean_task")
        return tasks(*user, q);
    if (endpoint == "task_bean_award")
        return taskAward(*user, q);
    return goodsChange(*user, q);
}

ApiReply GameApi::config(const Query& q, const std::string& baseUrl) {
    std::string uid = q.get("uid");
    if (uid.empty())
        uid = store_.newUid();
    User& user = store_.create(uid);

    // Each login rotates the key; the one before stays good for requests still on their way.
    KeyMaterial fresh;
    fresh.ck = randomText(12, kLetters) + randomText(6, "0123456789");
    fresh.ci = randomText(16, kLetters);
    const std::string ctDigits = randomText(5, "0123456789");
    fresh.ct = 2 + std::stoll(ctDigits) % 99998;
    fresh.key = requestKey(fresh.ck, fresh.ct);
    user.keys[1] = user.keys[0];
    user.keys[0] = fresh;

    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("code");
    w.Int(kCodeOk);
    w.Key("ck");
    w.String(fresh.ck.c_str());
    w.Key("ci");
    w.String(fresh.ci.c_str());
    w.Key("ct");
    w.Int64(fresh.ct);
    w.Key("cd");
    w.Int(store_.signInCode(user));
    w.Key("is");
    w.StartArray();
    for (const auto& [id, g] : user.goods)
        writeGoodsJson(w, g);
    w.EndArray();
    w.Key("bn");
    w.Int(user.diamonds);
    w.Key("star");
    w.Int(user.stars);
    w.Key("uid");
    w.String(user.uid.c_str());
    w.Key("hd");
    w.Int(store_.claimableTasks(user));
    w.Key("pic");
    w.String(user.pic.empty() ? avatarUrl(baseUrl, user.uid).c_str() : user.pic.c_str());
    w.EndObject();
    saveStore();
    log_("login of %s (ch=%s ver=%s)", user.uid.c_str(), clip(q.get("ch"), 20).c_str(),
         clip(q.get("ver"), 20).c_str());
    return ok(buffer);
}

ApiReply GameApi::shop(User&, const Query& q) {
    const auto type = q.getInt("type");
    if (!type || *type < 31 || *type > 34)
        return fail(kCodeBadParameter, "shop type not 31 to 34");
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("code");
    w.Int(kCodeOk);
    w.Key("shopList");
    w.StartArray();
    for (const Offer& o : shopTab(int(*type)))
        writeOffer(w, o);
    w.EndArray();
    w.EndObject();
    return ok(buffer);
}

ApiReply GameApi::exchange(User& user, const Query& q) {
    const Offer* offer = findOffer(q.get("id"));
    if (offer == nullptr)
        return fail(kCodeBadParameter, "no offer \"" + q.get("id") + "\"");
    if (std::all_of(offer->is.begin(), offer->is.end(),
                    [&](const Goods& g) { return owned(user, g); })) {
        return fail(kCodeRefused, user.uid + " already owns offer " + offer->id);
    }
    if (user.diamonds < offer->b) {
        return fail(kCodeRefused, user.uid + " has " + std::to_string(user.diamonds) +
                                      " diamonds, offer " + offer->id + " costs " +
                                      std::to_string(offer->b));
    }
    User changed = user;
    changed.diamonds -= offer->b;
    for (const Goods& g : offer->is) {
        std::string why;
        if (!store_.applyGoods(changed, g.id, g.num, g.day, why))
            return fail(kCodeRefused, why);
    }
    user = changed;
    saveStore();
    log_("%s bought %s for %d", user.uid.c_str(), offer->id.c_str(), offer->b);
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("code");
    w.Int(kCodeOk);
    w.Key("bn");
    w.Int(user.diamonds);
    w.EndObject();
    return ok(buffer);
}

ApiReply GameApi::rank(User& user, const Query& q, const std::string& baseUrl) {
    const auto start = q.has("start") ? q.getInt("start") : std::optional<long long>(0);
    const auto limit = q.has("limit") ? q.getInt("limit") : std::optional<long long>(100);
    if (!start || !limit || *start < 0 || *limit < 0) {
        return fail(kCodeBadParameter, "bad start or limit");
    }
    const auto ranked = store_.ranked();
    int own = -1;
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i]->uid == user.uid)
            own = int(i) + 1;
    }
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("code");
    w.Int(kCodeOk);
    w.Key("rankList");
    w.StartArray();
    const size_t end = size_t(
        std::min<long long>(*start + std::min<long long>(*limit, 100), (long long)ranked.size()));
    for (size_t i = size_t(std::min<long long>(*start, (long long)ranked.size())); i < end; ++i) {
        const User& u = *ranked[i];
        w.StartObject();
        w.Key("awardType");
        w.Int(0);
        w.Key("is");
        w.StartArray();
        w.EndArray();
        w.Key("nick");
        w.String(u.nick.c_str());
        w.Key("num");
        w.Int(int(i) + 1);
        w.Key("pic");
        w.String(u.pic.empty() ? avatarUrl(baseUrl, u.uid).c_str() : u.pic.c_str());
        w.Key("score");
        w.Int(u.stars);
        w.Key("uid");
        w.String(u.uid.c_str());
        w.Key("param");
        w.String("");
        w.EndObject();
    }
    w.EndArray();
    w.Key("rank");
    w.Int(own);
    w.EndObject();
    return ok(buffer);
}

ApiReply GameApi::tasks(User& user, const Query& q) {
    const auto type = q.getInt("type");
    if (!type || (*type != 1 && *type != 2))
        return fail(kCodeBadParameter, "task type not 1 or 2");
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("code");
    w.Int(kCodeOk);
    w.Key("taskList");
    w.StartArray();
    int index = 0;
    for (const TaskDef& t : taskDefs()) {
        if (t.list != *type)
            continue;
        w.StartObject();
        w.Key("a");
        w.Int(t.award);
        w.Key("c");
        w.Int(store_.taskProgress(user, t));
        w.Key("f");
        w.Int(0);
        w.Key("g");
        w.Int(0);
        w.Key("i");
        w.Int(index++);
        w.Key("id");
        w.String(t.id.c_str());
        w.Key("s");
        w.Int(store_.taskState(user, t));
        w.Key("t");
        w.Int(t.target);
        w.Key("tn");
        w.String(t.name.c_str());
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return ok(buffer);
}

ApiReply GameApi::taskAward(User& user, const Query& q) {
    std::string why;
    if (!q.has("id"))
        return fail(kCodeBadParameter, "task claim without id");
    if (!store_.claimTask(user, q.get("id"), why))
        return fail(kCodeRefused, why);
    saveStore();
    log_("%s claimed task %s (row %s)", user.uid.c_str(), q.get("id").c_str(),
         clip(q.get("type"), 20).c_str());
    ApiReply r;
    r.body = "{\"code\":1}";
    r.code = kCodeOk;
    return r;
}

ApiReply GameApi::goodsChange(User& user, const Query& q) {
    if (!q.has("x"))
        return fail(kCodeBadParameter, "goods change without x");
    const auto cipher = base64Decode(q.get("x"));
    if (!cipher)
        return fail(kCodeUndecryptable, "x is not base64");
    std::optional<std::string> plain;
    for (const KeyMaterial& keys : user.keys) {
        if (keys.key.size() != 16 || keys.ci.size() < 16)
            continue;
        plain = aesCbcDecrypt(*cipher, keys.key, keys.ci.substr(0, 16));
        if (plain && printable(*plain))
            break;
        plain.reset();
    }
    if (!plain)
        return fail(kCodeUndecryptable, "x does not decrypt with " + user.uid + "'s keys");

    const Query change = parseQueryText(*plain);
    const auto ctype = change.getInt("ctype");
    const auto num = change.getInt("num");
    const auto day = change.has("day") ? change.getInt("day") : std::optional<long long>(0);
    const auto kd = change.has("kd") ? change.getInt("kd") : std::optional<long long>(0);
    const std::string key = change.get("key");
    if (!ctype || !num || !day || !kd || key.empty() || *num < INT32_MIN || *num > INT32_MAX ||
        *day < 0 || *day > 36500 || *kd < 0 || *kd > 7) {
        return fail(kCodeBadParameter, "goods change not understood: " + *plain);
    }
    log_("goods change of %s: i=%s ctype=%lld key=%s num=%lld day=%lld f=%s", user.uid.c_str(),
         clip(change.get("i"), 20).c_str(), *ctype, clip(key, 20).c_str(), *num, *day,
         clip(change.get("f"), 20).c_str());

    User changed = user;
    std::string why;
    if ((*ctype == 91 || *ctype == 92) && !store_.signDay(changed, int(*kd), why)) {
        return fail(kCodeRefused, why);
    }
    if (!store_.applyGoods(changed, key, int(*num), int(*day), why))
        return fail(kCodeRefused, why);
    user = changed;
    saveStore();
    ApiReply r;
    r.body = "{\"code\":1}";
    r.code = kCodeOk;
    return r;
}

ApiReply GameApi::avatar(const std::string& path) {
    const std::string name = path.substr(8);
    const size_t dot = name.find(".png");
    const auto n = dot == std::string::npos || dot + 4 != name.size()
                       ? std::nullopt
                       : parseInteger(name.substr(0, dot));
    if (!n || *n < 0 || *n > 299 || name[0] == '-') {
        return fail(kCodeUnknownPath, "no such avatar " + path, 404);
    }
    ApiReply r;
    r.contentType = "image/png";
    r.body = avatarPng(uint32_t(*n));
    r.code = kCodeOk;
    return r;
}

}  // namespace devserver
