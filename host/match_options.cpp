/*
 * Reads the command line from left to right into a MatchOptions and stops at the first argument it
 * cannot take, leaving a message in `error`. Values stored earlier in the pass stay stored after a
 * failure, so the options are of use only when the parse returns true. Rules that tie two options
 * together are checked after the loop, which makes the order of the arguments irrelevant to them.
 * A server's base URL is also split here into the three addresses the game is pointed at.
 */
#include "host/match_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// Takes a whole decimal number and nothing after it. Empty text is refused up front because
// strtoll would convert nothing, leave `end` on the terminator and so pass as 0. `value` is
// written even when the conversion is then refused.
bool parseInteger(const char* text, long long& value) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    value = std::strtoll(text, &end, 10);
    // For "4x" `end` stops at the x and the text is refused; for "4" it stands on the terminator.
    return errno == 0 && end != nullptr && *end == '\0';
}

// Works as parseInteger does, for fractions, and also serves for the plain factor of --speed. The
// last test refuses 0, negative numbers and NaN, which compares false with everything. A refused
// number has still been written to `value`, which the callers pass as the option itself.
bool parseSeconds(const char* text, double& value) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return errno == 0 && end != nullptr && *end == '\0' && value > 0;
}

// What a login may report as its uid: what the devserver takes, without blanks.
bool acceptableUid(const std::string& uid) {
    // The limit counts bytes, not characters: a uid of two-byte UTF-8 letters may have 32 of them.
    if (uid.empty() || uid.size() > 64) {
        return false;
    }
    for (const char c : uid) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters below; the cast lets UTF-8 through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool serverUrlsOf(const std::string& base, std::string& reqDomain, std::string& webSocketUrl,
                  std::string& aiHeadPath) {
    std::string scheme;
    std::string rest;
    for (const char* const known : {"http://", "https://"}) {
        // A base shorter than the prefix just compares unequal. At most one prefix can match, as
        // they differ in the fifth character, and the match is case-sensitive.
        if (base.compare(0, std::strlen(known), known) == 0) {
            scheme = known;
            rest = base.substr(scheme.size());
        }
    }
    // The paths added below bring their own slash, so trailing ones would be doubled.
    while (!rest.empty() && rest.back() == '/') {
        rest.pop_back();
    }
    const std::string host = rest.substr(0, rest.find('/'));
    // A leading colon means a port without a host name. Blanks cannot stand in a URL, and after a
    // ? or # the added path would become part of the query or fragment.
    if (scheme.empty() || host.empty() || host[0] == ':' ||
        rest.find_first_of(" ?#\t\r\n") != std::string::npos) {
        return false;
    }
    reqDomain = scheme + rest + "/wapi/";
    aiHeadPath = scheme + rest + "/img/ah/";
    webSocketUrl = (scheme == "https://" ? "wss://" : "ws://") + rest + "/qevsocket";
    return true;
}

// The defaults in brackets are typed by hand and have to follow the initialisers in MatchOptions:
// 14400 is its 4 * 3600.
const char* matchUsage() {
    return "usage: skyrove [--mode classic|fast|ludo] [--players 2|4] [--hard 0|1|2]\n"
           "               [--seed N] [--real | --speed K] [--trace FILE] [--limit SECONDS]\n"
           "               [--matches N] [--quiet] [--verbose] [--server URL] [--uid U]\n"
           "               [--start-at T] [--chores] [--until-board] [--trial skip|watch]\n"
           "               [--props] [--social] [--rematch ask|accept|refuse]\n"
           "Logs in from the lobby, then plays matches, this player's seat by autoplay: each\n"
           "set up on the setup panel, through matchmaking, ending in the results panel and\n"
           "back in the lobby.\n"
           "  --mode      rule set (classic)\n"
           "  --players   2 or 4 seats; two seats only in classic (4)\n"
           "  --hard      take-off difficulty: 0 = 2, 4, 6; 1 = 5, 6; 2 = 6 (0)\n"
           "  --seed      start of the virtual clock, seconds since the epoch (now)\n"
           "  --real      real time instead of the virtual clock\n"
           "  --speed     virtual clock at K times wall time, for real sockets to keep up\n"
           "  --trace     write every event as a JSON line to FILE\n"
           "  --limit     engine seconds before an unfinished match fails (14400)\n"
           "  --matches   matches to play in a row from the lobby (1)\n"
           "  --quiet     print only the result\n"
           "  --verbose   show the engine log on stderr\n"
           "  --server    base URL of a running devserver (http://127.0.0.1:8080)\n"
           "  --uid       the uid the host's login reports\n"
           "  --start-at  wall-clock ms since the epoch: matchmaking starts no earlier\n"
           "  --chores    first claim the day's sign-in (doubled by the video) and the tasks\n"
           "  --until-board  end the run when the board appears\n"
           "  --trial     the skin trial offered at the start: skip, or watch its video (skip)\n"
           "  --props     use props on some turns, and answer gift offers\n"
           "  --social    also chat, show emotions and throw items now and then\n"
           "  --rematch   after a two-player online match but the last: ask for a rematch,\n"
           "              accept the other's request, or refuse it\n";
}

// Returns true at once on -h, without reading later arguments or running the checks after the
// loop, so the caller has to look at `help` before using the options. A bad argument ahead of -h
// still fails.
bool parseMatchOptions(int argc, const char* const* argv, MatchOptions& options, std::string& error,
                       bool& help) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Has to succeed before a branch uses `value`, which is null after the last argument.
        // Stepping `i` here makes the loop go on behind the value. Whatever follows counts as the
        // value, even text that starts with dashes.
        const auto needValue = [&]() {
            if (value == nullptr) {
                error = arg + " needs a value";
                return false;
            }
            ++i;
            return true;
        };
        long long number = 0;
        if (arg == "-h" || arg == "--help") {
            help = true;
            return true;
        } else if (arg == "--mode") {
            if (!needValue()) {
                return false;
            }
            const std::string mode = value;
            if (mode == "fast") {
                options.flyMode = 0;
            } else if (mode == "classic") {
                options.flyMode = 1;
            } else if (mode == "ludo") {
                options.flyMode = 2;
            } else {
                error = "unknown mode \"" + mode + "\" (classic, fast or ludo)";
                return false;
            }
        } else if (arg == "--players") {
            if (!needValue()) {
                return false;
            }
            // The range is checked on the long long, so the cast to int below cannot cut anything
            // off.
            if (!parseInteger(value, number) || (number != 2 && number != 4)) {
                error = "--players takes 2 or 4";
                return false;
            }
            options.flyPeople = static_cast<int>(number);
        } else if (arg == "--hard") {
            if (!needValue()) {
                return false;
            }
            if (!parseInteger(value, number) || number < 0 || number > 2) {
                error = "--hard takes 0, 1 or 2";
                return false;
            }
            options.flyhard = static_cast<int>(number);
        } else if (arg == "--seed") {
            if (!needValue()) {
                return false;
            }
            if (!parseInteger(value, number) || number < 0) {
                error = "--seed takes a whole number of seconds, 0 or more";
                return false;
            }
            options.seed = number;
            // Kept apart from the number because 0 is itself a valid seed.
            options.seedGiven = true;
        } else if (arg == "--real") {
            options.realTime = true;
        } else if (arg == "--speed") {
            if (!needValue()) {
                return false;
            }
            if (!parseSeconds(value, options.speed)) {
                error = "--speed takes a factor above 0";
                return false;
            }
        } else if (arg == "--trace") {
            if (!needValue()) {
                return false;
            }
            options.tracePath = value;
        } else if (arg == "--limit") {
            if (!needValue()) {
                return false;
            }
            if (!parseSeconds(value, options.limitSeconds)) {
                error = "--limit takes a number of seconds above 0";
                return false;
            }
        } else if (arg == "--matches") {
            if (!needValue()) {
                return false;
            }
            if (!parseInteger(value, number) || number < 1 || number > 10000) {
                error = "--matches takes a number from 1 to 10000";
                return false;
            }
            options.matches = static_cast<int>(number);
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--server") {
            if (!needValue()) {
                return false;
            }
            // Text goes in as the base, and the three option fields are filled together or not at
            // all.
            if (!serverUrlsOf(value, options.reqDomain, options.webSocketUrl, options.aiHeadPath)) {
                error =
                    "--server takes the base URL of a devserver, such as "
                    "http://127.0.0.1:8080";
                return false;
            }
            options.serverGiven = true;
        } else if (arg == "--uid") {
            if (!needValue()) {
                return false;
            }
            if (!acceptableUid(value)) {
                error = "--uid takes 1 to 64 bytes without blanks or control characters";
                return false;
            }
            options.uid = value;
        } else if (arg == "--start-at") {
            if (!needValue()) {
                return false;
            }
            // Negative times are refused, since -1 in startAtMs stands for no wait.
            if (!parseInteger(value, number) || number < 0) {
                error = "--start-at takes wall-clock milliseconds since the epoch";
                return false;
            }
            options.startAtMs = number;
        } else if (arg == "--chores") {
            options.chores = true;
        } else if (arg == "--until-board") {
            options.untilBoard = true;
        } else if (arg == "--social") {
            options.social = true;
        } else if (arg == "--trial") {
            if (!needValue()) {
                return false;
            }
            const std::string trial = value;
            if (trial != "skip" && trial != "watch") {
                error = "--trial takes skip or watch";
                return false;
            }
            options.watchTrial = trial == "watch";
        } else if (arg == "--props") {
            options.props = true;
        } else if (arg == "--rematch") {
            if (!needValue()) {
                return false;
            }
            const std::string answer = value;
            if (answer == "ask") {
                options.rematch = MatchOptions::Rematch::Ask;
            } else if (answer == "accept") {
                options.rematch = MatchOptions::Rematch::Accept;
            } else if (answer == "refuse") {
                options.rematch = MatchOptions::Rematch::Refuse;
            } else {
                error = "--rematch takes ask, accept or refuse";
                return false;
            }
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    // A speed of 0 means that --speed was not given, as parseSeconds refuses 0. Testing here
    // catches the pair in either order; likewise "--players 2 --mode fast" fails below whichever
    // comes first.
    if (options.realTime && options.speed > 0) {
        error = "--real and --speed exclude each other";
        return false;
    }
    // The setup panel offers two seats only in the classic panel.
    if (options.flyPeople == 2 && options.flyMode != 1) {
        error = "two players are offered only in classic";
        return false;
    }
    return true;
}

}  // namespace host
