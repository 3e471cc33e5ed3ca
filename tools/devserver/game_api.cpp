/*
 * Answers the game's HTTP requests. handle picks the path, applies the api_fail switch, checks uid
 * and endpoint, then passes the stored user to one method. Methods that change a player edit a
 * copy and give it to commit, and report success only once it is saved. Login through config comes
 * first, as it creates the keys with which goodsChange decrypts. Refusals go through fail, which
 * logs the reason and sends the client just the code.
 */
#include "devserver/game_api.h"

#include "devserver/crypto.h"
#include "devserver/json_writer.h"
#include "devserver/key_rule.h"
#include "devserver/png.h"
#include "devserver/text_check.h"

#include <algorithm>
#include <cstdint>

namespace devserver {

namespace {

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void writeOffer(JsonWriter& w, const Offer& o) {
    w.object().field("b", o.b).field("dis", o.dis).field("id", o.id).array("is");
    for (const Goods& g : o.is)
        w.goods(g);
    w.endArray()
        .field("ix", o.ix)
        .field("p", o.p)
        .field("qb", o.qb)
        .field("type", o.type)
        .field("ver", o.ver)
        .endObject();
}

ApiReply ok(const std::string& body) {
    ApiReply r;
    r.body = body;
    r.code = kCodeOk;
    return r;
}

// Bytes from 0x80 up fail whether char is signed or not: they are either negative or above 0x7e.
// goodsChange uses this to tell real text from the output of a wrong key.
bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// 32-bit FNV-1a. Unsigned overflow wraps by definition, so a uid gives the same number on every
// run and keeps its picture.
uint32_t hashText(const std::string& text) {
    uint32_t h = 2166136261u;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Means owned for good. Props are type 1 and do not count, so they can be bought again and again;
// a skin with an expiry does not count either, so its owner can still buy more days or the
// permanent one.
bool owned(const User& user, const Goods& g) {
    const auto it = user.goods.find(g.id);
    return it != user.goods.end() && it->second.type > 1 && it->second.expire == 0;
}

}  // namespace

// The parameter hides the function of the same name, hence the devserver:: in front of the call.
GameApi::GameApi(UserStore& store, Faults& faults, const Log& log, int ladderPlayers)
    : store_(store), faults_(faults), log_(log), ladder_(devserver::ladderPlayers(ladderPlayers)) {}

std::string GameApi::avatarUrl(const std::string& baseUrl, const std::string& uid) {
    // The remainder is 0 to 299, the range avatar() serves. Both limits have to change together.
    return baseUrl + "/img/ah/" + std::to_string(hashText(uid) % 300) + ".png";
}

ApiReply GameApi::fail(int code, const std::string& why, unsigned status) {
    log_("api refused (code %d): %s", code, clip(why).c_str());
    ApiReply r;
    r.status = status;
    r.code = code;
    r.body = codeOnly(code);
    return r;
}

ApiReply GameApi::commit(const User& changed, const std::string& what) {
    // Memory takes the change only once it is on disk, so a failure leaves both as they were.
    if (store_.commit(changed))
        return ApiReply{};
    return fail(kCodeNotSaved, what + " of " + changed.uid + " could not be saved", 500);
}

ApiReply GameApi::handle(const std::string& target, const std::string& baseUrl) {
    const Query q = parseTarget(target);
    // rfind with position 0 is a prefix test: it matches at the start or not at all.
    if (q.path.rfind("/img/ah/", 0) == 0)
        return avatar(q.path);
    if (q.path.rfind("/wapi/", 0) != 0)
        return fail(kCodeUnknownPath, "no such path " + q.path, 404);

    // Placed after the avatar and path tests, so pictures still load while the switch is on, and
    // before the uid and endpoint checks, so even a malformed API request gets the chosen code.
    if (faults_.apiFail.load() != 0) {
        return fail(faults_.apiFailCode.load(), "api_fail switch is on");
    }
    // 6 is the length of "/wapi/", so "/wapi/config" leaves "config".
    const std::string endpoint = q.path.substr(6);
    const std::string uid = q.get("uid");
    // A uid cut at a NUL or broken UTF-8 would name, or overwrite, another user's record.
    if (!uid.empty() && !validUid(uid))
        return fail(kCodeBadParameter, "uid not acceptable: " + uid, 400);
    // Login has to come before the checks below: it is the one endpoint that works without a uid
    // or with one the store does not know yet.
    if (endpoint == "config")
        return config(q, baseUrl);

    // Must agree with the dispatch below. Its last line takes whatever is left, so a name added
    // here without its own test would end up in goodsChange.
    static const char* const kKnown[] = {"get_bean_shop", "bean_shop_exchange", "get_rank_info",
                                         "get_bean_task", "task_bean_award",    "urp_ctl_data_cr"};
    if (std::find(std::begin(kKnown), std::end(kKnown), endpoint) == std::end(kKnown)) {
        return fail(kCodeUnknownPath, "no such endpoint " + q.path, 404);
    }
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
    const User* known = store_.find(uid);
    // A copy, or a new record for an unknown uid. Changes to it count only once commit has taken
    // them.
    User user = known != nullptr ? *known : store_.fresh(uid);

    // Each login rotates the key; the one before stays good for requests still on their way.
    KeyMaterial fresh;
    // ck is 12 letters or digits followed by 6 digits. ci is 16 characters, one AES block, because
    // goodsChange uses it as the iv.
    fresh.ck = randomText(12, kLetters) + randomText(6, "0123456789");
    fresh.ci = randomText(16, kLetters);
    const std::string ctDigits = randomText(5, "0123456789");
    // Gives 2 to 99999: "00000" becomes 2, "99997" becomes 99999, and "99999" wraps round to 3.
    // The text is five digits, so stoll cannot throw.
    fresh.ct = 2 + std::stoll(ctDigits) % 99998;
    fresh.key = requestKey(fresh.ck, fresh.ct);
    // The current key must move to slot 1 before slot 0 is overwritten; the other way round both
    // slots would hold the new key. A key is dropped at the second login after its own.
    user.keys[1] = user.keys[0];
    user.keys[0] = fresh;

    JsonWriter w;
    w.object()
        .field("code", int(kCodeOk))
        .field("ck", fresh.ck)
        .field("ci", fresh.ci)
        .field("ct", fresh.ct)
        .field("cd", store_.signInCode(user))
        .array("is");
    for (const auto& [id, g] : user.goods)
        w.goods(g);
    w.endArray()
        .field("bn", user.diamonds)
        .field("star", user.stars)
        .field("uid", user.uid)
        .field("hd", store_.claimableTasks(user))
        .field("pic", user.pic.empty() ? avatarUrl(baseUrl, user.uid) : user.pic)
        .endObject();
    // The reply is already written but goes out only if this succeeds, so a client is not handed
    // keys that the store failed to keep.
    const ApiReply saved = commit(user, "login");
    if (saved.code != 0)
        return saved;
    log_("login of %s (ch=%s ver=%s)", clip(user.uid, 64).c_str(), clip(q.get("ch"), 20).c_str(),
         clip(q.get("ver"), 20).c_str());
    return ok(w.text());
}

ApiReply GameApi::shop(User&, const Query& q) {
    const auto type = q.getInt("type");
    // Checked as a wide integer, before the cast to int below could cut a huge number down to a
    // valid tab.
    if (!type || *type < 31 || *type > 34)
        return fail(kCodeBadParameter, "shop type not 31 to 34");
    JsonWriter w;
    w.object().field("code", int(kCodeOk)).array("shopList");
    for (const Offer& o : shopTab(int(*type)))
        writeOffer(w, o);
    w.endArray().endObject();
    return ok(w.text());
}

ApiReply GameApi::exchange(User& user, const Query& q) {
    const Offer* offer = findOffer(q.get("id"));
    if (offer == nullptr)
        return fail(kCodeBadParameter, "no offer \"" + q.get("id") + "\"");
    // Refuses only when each of the goods is owned for good. all_of is true for an empty list, so
    // an offer without goods would be refused too; those in the catalog carry one each.
    if (std::all_of(offer->is.begin(), offer->is.end(),
                    [&](const Goods& g) { return owned(user, g); })) {
        return fail(kCodeRefused, user.uid + " already owns offer " + offer->id);
    }
    if (user.diamonds < offer->b) {
        return fail(kCodeRefused, user.uid + " has " + std::to_string(user.diamonds) +
                                      " diamonds, offer " + offer->id + " costs " +
                                      std::to_string(offer->b));
    }
    // Price and goods are applied to the copy. If applyGoods refuses, the copy is dropped and the
    // stored balance has not moved.
    User changed = user;
    changed.diamonds -= offer->b;
    for (const Goods& g : offer->is) {
        std::string why;
        if (!store_.applyGoods(changed, g.id, g.num, g.day, why))
            return fail(kCodeRefused, why);
    }
    const ApiReply saved = commit(changed, "purchase");
    if (saved.code != 0)
        return saved;
    // The balance in the reply is read back from the store. The pointer is used without a test
    // because commit has just saved this uid.
    const User& now = *store_.find(changed.uid);
    log_("%s bought %s for %d", clip(now.uid, 64).c_str(), offer->id.c_str(), offer->b);
    return ok(JsonWriter()
                  .object()
                  .field("code", int(kCodeOk))
                  .field("bn", now.diamonds)
                  .endObject()
                  .text());
}

ApiReply GameApi::rank(User& user, const Query& q, const std::string& baseUrl) {
    // A missing start or limit takes its default, 0 or 100, while one that is present but not a
    // number stays empty and is refused below.
    const auto start = q.has("start") ? q.getInt("start") : std::optional<long long>(0);
    const auto limit = q.has("limit") ? q.getInt("limit") : std::optional<long long>(100);
    if (!start || !limit || *start < 0 || *limit < 0) {
        return fail(kCodeBadParameter, "bad start or limit");
    }
    // Points into the store and the ladder instead of copying strings, so rows must not outlive
    // this call or a change to the store.
    struct Row {
        const std::string* uid;
        const std::string* nick;
        const std::string* pic;
        int stars;
    };
    // Players with stars are ranked, the regulars among them; a player without is not.
    std::vector<Row> rows;
    for (const User* u : store_.ranked()) {
        if (u->stars > 0)
            rows.push_back({&u->uid, &u->nick, &u->pic, u->stars});
    }
    // Static, so that the rows can point at it.
    static const std::string kNoPicture;
    for (const LadderPlayer& p : ladder_) {
        // A regular whose uid is also a stored player is left out, so the uid is not listed twice.
        if (store_.find(p.uid) == nullptr)
            rows.push_back({&p.uid, &p.nick, &kNoPicture, p.stars});
    }
    // Equal stars are ordered by uid, so pages fetched one after another agree. With a and b at 5
    // stars and c at 9, the order is c, a, b.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.stars != b.stars ? a.stars > b.stars : *a.uid < *b.uid;
    });
    // Counted from 1 over the whole list, not the page asked for; it stays -1 for a player without
    // stars.
    int own = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (*rows[i].uid == user.uid)
            own = int(i) + 1;
    }
    // Clamped before any sum, so a start near the largest number gives an empty page.
    const size_t first = size_t(std::min<long long>(*start, (long long)rows.size()));
    // A page holds at most 100 rows and ends with the list: with 250 rows, start 200 and limit
    // 500, first is 200 and count is 50.
    const size_t count = size_t(
        std::min<long long>(std::min<long long>(*limit, 100), (long long)(rows.size() - first)));
    JsonWriter w;
    w.object().field("code", int(kCodeOk)).array("rankList");
    for (size_t i = first; i < first + count; ++i) {
        const Row& r = rows[i];
        w.object()
            .field("awardType", 0)
            .array("is")
            .endArray()
            .field("nick", *r.nick)
            .field("num", int(i) + 1)
            .field("pic", r.pic->empty() ? avatarUrl(baseUrl, *r.uid) : *r.pic)
            .field("score", r.stars)
            .field("uid", *r.uid)
            .field("param", std::string())
            .endObject();
    }
    w.endArray().field("rank", own).endObject();
    return ok(w.text());
}

ApiReply GameApi::tasks(User& user, const Query& q) {
    const auto type = q.getInt("type");
    if (!type || (*type != 1 && *type != 2))
        return fail(kCodeBadParameter, "task type not 1 or 2");
    JsonWriter w;
    w.object().field("code", int(kCodeOk)).array("taskList");
    // Numbers the rows within the list asked for, not within taskDefs: a1 is the fifth definition
    // but row 0 of list 2.
    int index = 0;
    for (const TaskDef& t : taskDefs()) {
        if (t.list != *type)
            continue;
        w.object()
            .field("a", t.award)
            .field("c", store_.taskProgress(user, t))
            .field("f", 0)
            .field("g", 0)
            .field("i", index++)
            .field("id", t.id)
            .field("s", store_.taskState(user, t))
            .field("t", t.target)
            .field("tn", t.name)
            .endObject();
    }
    w.endArray().endObject();
    return ok(w.text());
}

ApiReply GameApi::taskAward(User& user, const Query& q) {
    std::string why;
    if (!q.has("id"))
        return fail(kCodeBadParameter, "task claim without id");
    User changed = user;
    // Works on the copy, so a refused or unsaved claim leaves the stored player unchanged. The
    // type parameter is used for the log line alone.
    if (!store_.claimTask(changed, q.get("id"), why))
        return fail(kCodeRefused, why);
    const ApiReply saved = commit(changed, "task award");
    if (saved.code != 0)
        return saved;
    log_("%s claimed task %s (row %s)", clip(changed.uid, 64).c_str(),
         clip(q.get("id"), 20).c_str(), clip(q.get("type"), 20).c_str());
    return ok(codeOnly(kCodeOk));
}

// x is base64 around AES-CBC around a query string. The layers are undone in that order, the
// fields are checked, and only then is a copy of the user changed and saved.
ApiReply GameApi::goodsChange(User& user, const Query& q) {
    if (!q.has("x"))
        return fail(kCodeBadParameter, "goods change without x");
    const auto cipher = base64Decode(q.get("x"));
    if (!cipher)
        return fail(kCodeUndecryptable, "x is not base64");
    std::optional<std::string> plain;
    // Tries the newest key first, then the one before, which a request encrypted just ahead of
    // another login still uses.
    for (const KeyMaterial& keys : user.keys) {
        // A slot stays empty until enough logins have filled it, and substr needs the 16
        // characters of ci.
        if (keys.key.size() != 16 || keys.ci.size() < 16)
            continue;
        plain = aesCbcDecrypt(*cipher, keys.key, keys.ci.substr(0, 16));
        if (plain && printable(*plain))
            break;
        // Clears text that decrypted but was not printable; otherwise garbage from the last key
        // would pass the test after the loop.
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
    // The limits make the casts to int below lossless. num may be negative, day runs from 0 to
    // 36500 and kd from 0 to 7. Any missing or unreadable number among them ends here too, except
    // that day and kd may be absent and then count as 0.
    if (!ctype || !num || !day || !kd || !validUid(key) || *num < INT32_MIN || *num > INT32_MAX ||
        *day < 0 || *day > 36500 || *kd < 0 || *kd > 7) {
        return fail(kCodeBadParameter, "goods change not understood: " + *plain);
    }
    log_("goods change of %s: i=%s ctype=%lld key=%s num=%lld day=%lld f=%s",
         clip(user.uid, 64).c_str(), clip(change.get("i"), 20).c_str(), *ctype,
         clip(key, 20).c_str(), *num, *day, clip(change.get("f"), 20).c_str());

    User changed = user;
    std::string why;
    // For ctype 91 and 92 the sign-in is marked on the same copy that receives the goods, and one
    // commit saves both. A refused day therefore brings no goods, and refused goods leave the day
    // unmarked.
    if ((*ctype == 91 || *ctype == 92) && !store_.signDay(changed, int(*kd), why)) {
        return fail(kCodeRefused, why);
    }
    if (!store_.applyGoods(changed, key, int(*num), int(*day), why))
        return fail(kCodeRefused, why);
    const ApiReply saved = commit(changed, "goods change");
    if (saved.code != 0)
        return saved;
    return ok(codeOnly(kCodeOk));
}

ApiReply GameApi::avatar(const std::string& path) {
    // 8 is the length of "/img/ah/". For "/img/ah/17.png" the name is "17.png", dot is 2, and 2 +
    // 4 equals its size, so "17" is parsed.
    const std::string name = path.substr(8);
    // Finds the first ".png", so a name such as "1.png.png" fails the length test and is refused.
    const size_t dot = name.find(".png");
    const auto n = dot == std::string::npos || dot + 4 != name.size()
                       ? std::nullopt
                       : parseInteger(name.substr(0, dot));
    // The test for "-" keeps out "-0", whose value lies within the range. An empty name has no
    // number, so name[0] is not reached.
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
