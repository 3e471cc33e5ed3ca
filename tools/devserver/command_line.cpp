/*
 * Turns the argument list into Options, reading left to right and stopping at the first argument
 * it cannot take, with a message in error. Values are written as they are met, so after a false
 * return options may be partly filled. The list must not start with the program name, which would
 * be refused as an unknown argument.
 */
#include "devserver/command_line.h"

#include "devserver/query.h"

namespace devserver {

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to its source file.
const char* const kUsage =
    "usage: skyrove-devserver --port N [--tls CERT KEY] [--state FILE] [--match-wait MS]\n"
    "                         [--table-idle MS] [--ladder N] [--log-frames]\n"
    "                         [--fault NAME=VALUE]...\n"
    "  --port 0 picks a free port; the line \"listening on 127.0.0.1:PORT\" tells which.\n"
    "  --state FILE: the SQLite database of the players (a JSON state file is imported).\n"
    "  --ladder N (default 150): regulars listed in the rank list beside the real players.\n"
    "  --log-frames: a log line per match-server frame in and out.\n"
    "  fault switches: withhold_pong reply_delay_ms drop_frames refuse_connections match_207\n"
    "                  warn_209 api_fail api_fail_code api_delay_ms (see GET /control)\n";

bool parseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error) {
    bool havePort = false;
    // A scratch set of switches, asked only whether it would take a pair; no switch is set while
    // parsing.
    Faults check;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the switch itself, so it still names the switch after ++i has moved on to the
        // value.
        const std::string& a = args[i];
        // Tests that n more arguments follow: with three arguments and --tls at index 1, 1 + 2 is
        // not below 3 and the answer is "--tls needs 2 values". What follows is not looked at, so
        // a switch name there is taken as the value.
        const auto need = [&](size_t n) {
            if (i + n < args.size())
                return true;
            error = a + " needs " + std::to_string(n) + " value" + (n > 1 ? "s" : "");
            return false;
        };
        if (a == "--port") {
            if (!need(1))
                return false;
            const auto port = parseInteger(args[++i]);
            // The range is tested before the cast to 16 bits, where 65536 would wrap to 0.
            if (!port || *port < 0 || *port > 65535) {
                error = "--port takes 0 to 65535";
                return false;
            }
            options.port = uint16_t(*port);
            havePort = true;
        } else if (a == "--tls") {
            if (!need(2))
                return false;
            options.tlsCert = args[++i];
            options.tlsKey = args[++i];
        } else if (a == "--state") {
            if (!need(1))
                return false;
            options.stateFile = args[++i];
        } else if (a == "--match-wait" || a == "--table-idle") {
            if (!need(1))
                return false;
            const auto ms = parseInteger(args[++i]);
            if (!ms || *ms < 0) {
                error = a + " takes milliseconds";
                return false;
            }
            (a == "--match-wait" ? options.matchWaitMs : options.tableIdleMs) = *ms;
        } else if (a == "--ladder") {
            if (!need(1))
                return false;
            const auto n = parseInteger(args[++i]);
            if (!n || *n < 0 || *n > 100000) {
                error = "--ladder takes 0 to 100000";
                return false;
            }
            options.ladderPlayers = int(*n);
        } else if (a == "--log-frames") {
            options.logFrames = true;
        } else if (a == "--fault") {
            if (!need(1))
                return false;
            const std::string& pair = args[++i];
            const size_t eq = pair.find('=');
            if (eq == std::string::npos ||
                !check.accepts(pair.substr(0, eq), pair.substr(eq + 1))) {
                error = "--fault " + pair + " not understood";
                return false;
            }
            // Pairs are joined into the "name=value&name=value" text that Faults::apply reads.
            options.faults += (options.faults.empty() ? "" : "&") + pair;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    // A flag is needed because 0 is a valid port.
    if (!havePort) {
        error = "--port is required";
        return false;
    }
    return true;
}

}  // namespace devserver
