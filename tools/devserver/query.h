#pragma once

#include <map>
#include <optional>
#include <string>

namespace devserver {

// A request target split into its path and its parameters. Values are percent-decoded; "+"
// stays "+" (the client escapes only "+" and sends base64's "/" and "=" raw). The first
// occurrence of a name wins.
struct Query {
    std::string path;
    std::map<std::string, std::string> params;

    bool has(const std::string& name) const { return params.count(name) != 0; }
    std::string get(const std::string& name) const;
    // A decimal integer parameter; nullopt when missing or not a whole number in range.
    std::optional<long long> getInt(const std::string& name) const;
};

Query parseTarget(const std::string& target);
Query parseQueryText(const std::string& text);
std::string percentDecode(const std::string& text);
std::optional<long long> parseInteger(const std::string& text);

}  // namespace devserver
