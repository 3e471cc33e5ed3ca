#pragma once

#include "devserver/server.h"

#include <string>
#include <vector>

namespace devserver {

// skyrove-devserver --port N [--tls CERT KEY] [--state FILE] [--match-wait MS]
//                   [--table-idle MS] [--log-frames] [--fault NAME=VALUE]...
// false with a message when the arguments do not parse.
bool parseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

extern const char* const kUsage;

}  // namespace devserver
