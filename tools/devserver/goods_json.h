#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "catalog.h"

namespace devserver {

// One goods entry as the client reads it and the state file keeps it: day, expire, id, num, type.
void writeGoodsJson(rapidjson::Writer<rapidjson::StringBuffer>& w, const Goods& g);

}  // namespace devserver
