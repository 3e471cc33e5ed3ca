/*
 * Answers typed lookups on the stored reply text. Each getter goes through readMember, which
 * parses the text, finds one top-level member and passes it to a converter; the list getters
 * combine listOf with one converter per record type. Missing members and wrong types are never
 * reported to the caller: they come back as 0, an empty string or an empty list. A caller
 * therefore cannot tell an absent number from a real 0.
 */
#include "common/TestJson.h"

#include <rapidjson/document.h>

#include <cstdint>

#include "common/json_depth.h"
#include "engine/base/log.h"

namespace {

using rapidjson::Value;

// Parses the text (it ends at its first NUL byte) and hands the named top-level member to
// `read`; any failure on the way gives `empty`.
template <typename Result, typename Read>
Result readMember(const std::string& text, const std::string& key, Result empty, Read read) {
    if (text.empty()) {
        return empty;
    }
    rapidjson::Document doc;
    parseWithoutDeepRecursion(doc, text.c_str());
    if (doc.HasParseError()) {
        engine::log("json parse error : %d", static_cast<int>(doc.GetParseError()));
        return empty;
    }
    engine::log("parse success");
    if (!doc.IsObject()) {
        return empty;
    }
    // The name refers to key's characters without copying them and is compared by length, so key
    // must stay unchanged during the lookup.
    const Value name(rapidjson::StringRef(key.data(), key.size()));
    const auto it = doc.FindMember(name);
    if (it == doc.MemberEnd()) {
        return empty;
    }
    return read(it->value);
}

// RapidJSON requires an object for FindMember, hence the check first. The returned pointer points
// into the document and is valid only as long as that is.
const Value* field(const Value& object, const char* name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Accepts only JSON integers that fit an int: 7 gives 7, while "7", 7.5 and 3000000000 all give 0.
int intOf(const Value* v) {
    return v && v->IsInt() ? v->GetInt() : 0;
}

// The wider check lets "expire" hold values that intOf would turn into 0, such as 3000000000.
std::int64_t int64Of(const Value* v) {
    return v && v->IsInt64() ? v->GetInt64() : 0;
}

std::string stringOf(const Value* v) {
    // The explicit length keeps any NUL characters that were escaped inside the JSON string.
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

int intField(const Value& o, const char* name) {
    return intOf(field(o, name));
}

std::string stringField(const Value& o, const char* name) {
    return stringOf(field(o, name));
}

// The list has as many entries as the array, in the same order. An element that is not an object
// still gives a record, with its fields at 0 or empty, so positions keep matching the reply.
template <typename Record, typename ReadOne>
std::vector<Record> listOf(const Value* v, ReadOne readOne) {
    std::vector<Record> list;
    if (!v || !v->IsArray()) {
        return list;
    }
    list.reserve(v->Size());
    for (const Value& element : v->GetArray()) {
        list.push_back(readOne(element));
    }
    return list;
}

PropInfo propOf(const Value& o) {
    PropInfo p;
    p.day = intField(o, "day");
    p.expire = int64Of(field(o, "expire"));
    p.id = stringField(o, "id");
    p.num = intField(o, "num");
    p.type = intField(o, "type");
    return p;
}

std::vector<PropInfo> propsOf(const Value* v) {
    return listOf<PropInfo>(v, propOf);
}

TaskData taskOf(const Value& o) {
    TaskData t;
    t.a = intField(o, "a");
    t.c = intField(o, "c");
    t.f = intField(o, "f");
    t.g = intField(o, "g");
    t.i = intField(o, "i");
    t.id = stringField(o, "id");
    t.s = intField(o, "s");
    t.t = intField(o, "t");
    t.tn = stringField(o, "tn");
    return t;
}

GoodsInfo goodsOf(const Value& o) {
    GoodsInfo g;
    g.b = intField(o, "b");
    g.dis = intField(o, "dis");
    g.id = stringField(o, "id");
    // A nested list: each goods entry carries its own array of props, which is empty when "is" is
    // absent or not an array.
    g.is = propsOf(field(o, "is"));
    g.ix = intField(o, "ix");
    g.p = intField(o, "p");
    g.qb = intField(o, "qb");
    g.type = intField(o, "type");
    g.ver = intField(o, "ver");
    return g;
}

RankInfo rankOf(const Value& o) {
    RankInfo r;
    r.awardType = intField(o, "awardType");
    r.is = propsOf(field(o, "is"));
    r.nick = stringField(o, "nick");
    r.num = intField(o, "num");
    r.pic = stringField(o, "pic");
    r.score = intField(o, "score");
    r.uid = stringField(o, "uid");
    r.param = stringField(o, "param");
    return r;
}

TestJson* instance = nullptr;

}  // namespace

TestJson* TestJson::getInstance() {
    if (!instance) {
        instance = new TestJson();
    }
    return instance;
}

// Only the text is cleared; the instance itself stays, so pointers obtained earlier remain valid.
void TestJson::resetForTests() {
    getInstance()->jsonStr.clear();
}

void TestJson::setGameJsonStr(const std::string& text) {
    jsonStr = text;
}

std::string TestJson::getStrByKey(const std::string& key) const {
    return readMember(jsonStr, key, std::string(), [](const Value& v) { return stringOf(&v); });
}

int TestJson::getIntByKey(const std::string& key) const {
    return readMember(jsonStr, key, 0, [](const Value& v) { return intOf(&v); });
}

// A member that exists but is not an array gives the same empty list as a missing one.
std::vector<PropInfo> TestJson::getArrayByKey(const std::string& key) const {
    return readMember(jsonStr, key, std::vector<PropInfo>(),
                      [](const Value& v) { return propsOf(&v); });
}

std::vector<TaskData> TestJson::getArrayByKey_1(const std::string& key) const {
    return readMember(jsonStr, key, std::vector<TaskData>(),
                      [](const Value& v) { return listOf<TaskData>(&v, taskOf); });
}

std::vector<GoodsInfo> TestJson::getArrayByKey_2(const std::string& key) const {
    return readMember(jsonStr, key, std::vector<GoodsInfo>(),
                      [](const Value& v) { return listOf<GoodsInfo>(&v, goodsOf); });
}

std::vector<RankInfo> TestJson::getArrayByKey_5(const std::string& key) const {
    return readMember(jsonStr, key, std::vector<RankInfo>(),
                      [](const Value& v) { return listOf<RankInfo>(&v, rankOf); });
}
