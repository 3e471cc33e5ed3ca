#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace devserver {

struct Goods;

// The one JSON writer of the devserver: replies, frames and stored columns, one call a member.
// Strings go out with their length, so a NUL inside one is written, never cut.
class JsonWriter {
public:
    JsonWriter();

    JsonWriter& object(const char* key = nullptr);
    JsonWriter& endObject();
    JsonWriter& array(const char* key = nullptr);
    JsonWriter& endArray();

    JsonWriter& field(const char* key, int value);
    JsonWriter& field(const char* key, long long value);
    JsonWriter& field(const char* key, const std::string& value);
    // Array elements.
    JsonWriter& value(int value);
    JsonWriter& value(const std::string& value);
    // One goods entry as the client reads it and the store keeps it: day, expire, id, num, type.
    JsonWriter& goods(const Goods& g);

    std::string text() const;

private:
    void key(const char* key);

    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> w_;
};

// {"code":N}, the reply or frame that says only its code.
std::string codeOnly(int code);

}  // namespace devserver
