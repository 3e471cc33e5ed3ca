#include "devserver/query.h"

#include <cerrno>
#include <cstdlib>

namespace devserver {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void addParams(const std::string& text, std::map<std::string, std::string>& params) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        if (!part.empty()) {
            const size_t eq = part.find('=');
            const std::string name = percentDecode(part.substr(0, eq));
            const std::string value =
                eq == std::string::npos ? "" : percentDecode(part.substr(eq + 1));
            params.emplace(name, value);
        }
        start = end + 1;
    }
}

}  // namespace

std::string Query::get(const std::string& name) const {
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

std::optional<long long> Query::getInt(const std::string& name) const {
    const auto it = params.find(name);
    if (it == params.end())
        return std::nullopt;
    return parseInteger(it->second);
}

std::optional<long long> parseInteger(const std::string& text) {
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
    }
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        return std::nullopt;
    return v;
}

std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(char(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

Query parseTarget(const std::string& target) {
    const size_t q = target.find('?');
    Query query;
    query.path = target.substr(0, q);
    if (q != std::string::npos)
        addParams(target.substr(q + 1), query.params);
    return query;
}

Query parseQueryText(const std::string& text) {
    Query query;
    addParams(text, query.params);
    return query;
}

}  // namespace devserver
