/*
 * Writes one goods entry as a JSON object; opening and closing whatever surrounds it is left to
 * the caller.
 */
#include "goods_json.h"

namespace devserver {

void writeGoodsJson(rapidjson::Writer<rapidjson::StringBuffer>& w, const Goods& g) {
    w.StartObject();
    w.Key("day");
    w.Int(g.day);
    w.Key("expire");
    w.Int64(g.expire);
    w.Key("id");
    w.String(g.id.c_str());
    w.Key("num");
    w.Int(g.num);
    w.Key("type");
    w.Int(g.type);
    w.EndObject();
}

}  // namespace devserver
