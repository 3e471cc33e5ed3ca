/*
 * Builds JSON text call by call in a buffer the object owns. Callers keep the order valid
 * themselves: an object is opened before its members and closed after them, and a key comes before
 * its value.
 */
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

// rapidjson's compact writer into a string, with std::string keys and values.
class JsonTextWriter {
public:
    JsonTextWriter() : writer_(buffer_) {}

    void startObject() { writer_.StartObject(); }
    void endObject() { writer_.EndObject(); }
    void key(const char* name) { writer_.Key(name); }
    void string(const std::string& text) {
        // The explicit length keeps text with a zero byte whole.
        writer_.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    void integer(int value) { writer_.Int(value); }
    void boolean(bool value) { writer_.Bool(value); }

    void member(const char* name, const std::string& text) {
        key(name);
        string(text);
    }
    void member(const char* name, int value) {
        key(name);
        integer(value);
    }

    std::string text() const { return std::string(buffer_.GetString(), buffer_.GetSize()); }

private:
    // Must stay declared before writer_, which is constructed with a reference to it.
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};
