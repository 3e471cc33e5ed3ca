/*
 * Turns the JSON state text into User records, and a user's goods, progress and claimed tasks into
 * JSON texts. parseJsonState reads the plain members itself and hands the three collections to
 * readGoods, readProgress and readClaimed. Reading is lenient: a missing or mistyped member
 * becomes a default and an unusable element is skipped, while a wrong outer shape fails the whole
 * parse.
 */
#include "devserver/json_state.h"

#include "devserver/json_writer.h"
#include "devserver/text_check.h"

#include <algorithm>

namespace devserver {

namespace {

// A number outside the int range, such as 3000000000, fails IsInt and reads as 0. v must be an
// object, since FindMember asserts it.
int intMember(const rapidjson::Value& v, const char* name) {
    const auto it = v.FindMember(name);
    return it != v.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

long long int64Member(const rapidjson::Value& v, const char* name, long long fallback = 0) {
    const auto it = v.FindMember(name);
    return it != v.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : fallback;
}

std::string strMember(const rapidjson::Value& v, const char* name) {
    const auto it = v.FindMember(name);
    return it != v.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

// The static null outlives the call, so the returned reference stays valid, and a reader given it
// stops at its own type check.
const rapidjson::Value& member(const rapidjson::Value& v, const char* name) {
    static const rapidjson::Value none;
    const auto it = v.FindMember(name);
    return it == v.MemberEnd() ? none : it->value;
}

}  // namespace

bool parseJsonState(const std::string& text, std::map<std::string, User>& users,
                    long long& nextUid) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("users") ||
        !doc["users"].IsArray()) {
        return false;
    }
    // Cleared only once the outer shape has passed, so a false return leaves users and nextUid as
    // they were.
    users.clear();
    // Never below 10000001: a stored 5 or a missing member both give 10000001.
    nextUid = std::max<long long>(10000001, int64Member(doc, "nextUid", 10000001));
    for (const auto& u : doc["users"].GetArray()) {
        // A uid the server would refuse today (cut at a NUL, broken UTF-8) is not taken over.
        if (!u.IsObject() || !validUid(strMember(u, "uid")))
            continue;
        User user;
        user.uid = strMember(u, "uid");
        user.nick = strMember(u, "nick");
        user.pic = strMember(u, "pic");
        user.diamonds = intMember(u, "bn");
        user.stars = intMember(u, "star");
        user.weekStart = int64Member(u, "weekStart", -1);
        // Keeps the seven low bits, so a stored 255 becomes 127.
        user.signedMask = intMember(u, "signed") & 0x7f;
        user.taskDay = int64Member(u, "taskDay", -1);
        readGoods(member(u, "goods"), user);
        readProgress(member(u, "progress"), user);
        readClaimed(member(u, "claimed"), user);
        // When a uid is listed twice, the later entry replaces the earlier one.
        users[user.uid] = user;
    }
    return true;
}

// Adds to the goods the user already holds; an entry with a known id overwrites that one.
void readGoods(const rapidjson::Value& list, User& user) {
    if (!list.IsArray())
        return;
    for (const auto& g : list.GetArray()) {
        if (!g.IsObject() || strMember(g, "id").empty())
            continue;
        const Goods goods{intMember(g, "day"), int64Member(g, "expire"), strMember(g, "id"),
                          intMember(g, "num"), intMember(g, "type")};
        user.goods[goods.id] = goods;
    }
}

void readProgress(const rapidjson::Value& object, User& user) {
    if (!object.IsObject())
        return;
    for (const auto& p : object.GetObject()) {
        if (p.value.IsInt())
            user.progress[std::string(p.name.GetString(), p.name.GetStringLength())] =
                p.value.GetInt();
    }
}

void readClaimed(const rapidjson::Value& list, User& user) {
    if (!list.IsArray())
        return;
    for (const auto& c : list.GetArray()) {
        if (c.IsString())
            user.claimed.insert(std::string(c.GetString(), c.GetStringLength()));
    }
}

std::string goodsColumn(const User& user) {
    JsonWriter w;
    w.array();
    for (const auto& [id, g] : user.goods)
        w.goods(g);
    return w.endArray().text();
}

std::string progressColumn(const User& user) {
    JsonWriter w;
    w.object();
    for (const auto& [id, n] : user.progress)
        w.field(id.c_str(), n);
    return w.endObject().text();
}

std::string claimedColumn(const User& user) {
    JsonWriter w;
    w.array();
    for (const auto& id : user.claimed)
        w.value(id);
    return w.endArray().text();
}

}  // namespace devserver
