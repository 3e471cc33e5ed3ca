/*
 * Builds JSON text in a buffer the object owns, through calls that return the writer itself so
 * that they chain. Nothing here adds a missing end call: the caller must close every object and
 * array it opens before taking text(), which copies the buffer.
 */
#include "devserver/json_writer.h"

#include "devserver/catalog.h"

namespace devserver {

// The writer keeps a pointer to buffer_, so buffer_ has to stay declared ahead of w_.
JsonWriter::JsonWriter() : w_(buffer_) {}

void JsonWriter::key(const char* key) {
    if (key != nullptr)
        w_.Key(key);
}

JsonWriter& JsonWriter::object(const char* key) {
    // The parameter hides the member function of the same name, hence this->; a null key writes
    // none, as array elements and the root need.
    this->key(key);
    w_.StartObject();
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    w_.EndObject();
    return *this;
}

JsonWriter& JsonWriter::array(const char* key) {
    this->key(key);
    w_.StartArray();
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    w_.EndArray();
    return *this;
}

JsonWriter& JsonWriter::field(const char* key, int value) {
    w_.Key(key);
    w_.Int(value);
    return *this;
}

JsonWriter& JsonWriter::field(const char* key, long long value) {
    w_.Key(key);
    w_.Int64(value);
    return *this;
}

JsonWriter& JsonWriter::field(const char* key, const std::string& value) {
    w_.Key(key);
    return this->value(value);
}

JsonWriter& JsonWriter::value(int value) {
    w_.Int(value);
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& value) {
    w_.String(value.data(), rapidjson::SizeType(value.size()));
    return *this;
}

JsonWriter& JsonWriter::goods(const Goods& g) {
    return object()
        .field("day", g.day)
        .field("expire", g.expire)
        .field("id", g.id)
        .field("num", g.num)
        .field("type", g.type)
        .endObject();
}

std::string JsonWriter::text() const {
    return std::string(buffer_.GetString(), buffer_.GetSize());
}

std::string codeOnly(int code) {
    return JsonWriter().object().field("code", code).endObject().text();
}

}  // namespace devserver
