/*
 * Prepares a reply for logging by parsing it and writing it out again with the secret strings
 * masked. The reader sends its events to Redactor, which forwards them to the writer and remembers
 * between a key and its value whether that value is secret. When the parse fails, the writer's
 * partial output is dropped and a plain text search does the masking instead.
 */
#include "common/reply_log_text.h"

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <string>

namespace {

// Copies every event to the writer, masking the string value of a secret top-level member.
class Redactor {
public:
    explicit Redactor(rapidjson::Writer<rapidjson::StringBuffer>& writer) : out(writer) {}

    bool Null() { return value(out.Null()); }
    bool Bool(bool b) { return value(out.Bool(b)); }
    bool Int(int i) { return value(out.Int(i)); }
    bool Uint(unsigned u) { return value(out.Uint(u)); }
    bool Int64(int64_t i) { return value(out.Int64(i)); }
    bool Uint64(uint64_t u) { return value(out.Uint64(u)); }
    bool Double(double d) { return value(out.Double(d)); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return value(out.RawNumber(text, length, copy));
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        if (secretNext) {
            return value(out.String("***"));
        }
        return value(out.String(text, length, copy));
    }
    bool StartObject() {
        secretNext = false;
        ++depth;
        return out.StartObject();
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        // Arrays have no keys, so a key at depth 1 belongs to the outermost object. The length
        // test comes first because memcmp reads two bytes.
        secretNext = depth == 1 && length == 2 &&
                     (std::memcmp(text, "ck", 2) == 0 || std::memcmp(text, "ci", 2) == 0);
        return out.Key(text, length, copy);
    }
    bool EndObject(rapidjson::SizeType count) {
        --depth;
        return out.EndObject(count);
    }
    bool StartArray() {
        // The mark covers a direct string value only and does not carry over to the first element
        // of an array.
        secretNext = false;
        ++depth;
        return out.StartArray();
    }
    bool EndArray(rapidjson::SizeType count) {
        --depth;
        return out.EndArray(count);
    }

private:
    // Clears the mark once a scalar value has been written and passes on the writer's result; a
    // false would end the parse with an error.
    bool value(bool ok) {
        secretNext = false;
        return ok;
    }

    rapidjson::Writer<rapidjson::StringBuffer>& out;
    int depth = 0;
    bool secretNext = false;
};

// A text that does not parse may still carry key material (a cut-off reply): mask the string
// after every "ck" or "ci" member name, up to its closing quote or the end of the text.
std::string maskByText(std::string text) {
    for (const char* name : {"\"ck\"", "\"ci\""}) {
        size_t at = 0;
        while ((at = text.find(name, at)) != std::string::npos) {
            // For "ck":"abc" found at 0, i goes from 4 (the colon) to 5 (the opening quote), end
            // is 9, and characters 6 to 8 are replaced.
            size_t i = at + 4;
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
                ++i;
            }
            // Without a colon the match is a value, not a member name; the search goes on behind
            // it.
            if (i >= text.size() || text[i] != ':') {
                at += 4;
                continue;
            }
            ++i;
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
                ++i;
            }
            if (i >= text.size() || text[i] != '"') {
                at = i;
                continue;
            }
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"') {
                // An escape takes the next character with it, so an escaped quote does not end the
                // value. A backslash at the very end steps past the text, hence the limit on stop.
                end += text[end] == '\\' ? 2 : 1;
            }
            const size_t stop = end < text.size() ? end : text.size();
            text.replace(i + 1, stop - (i + 1), "***");
            // Three stars and the closing quote follow the opening quote at i. In a cut-off text
            // this position can lie past the end, where find() returns npos and the loop ends.
            at = i + 5;
        }
    }
    return text;
}

}  // namespace

std::string replyTextForLog(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    Redactor redactor(writer);
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    // Iterative, so a deeply nested reply cannot exhaust the stack.
    if (reader.Parse<rapidjson::kParseIterativeFlag>(stream, redactor).IsError()) {
        // Going through c_str() cuts the text at its first NUL, which is also where the parser's
        // stream ended.
        return maskByText(std::string(text.c_str()));
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}
