#pragma once

#include <cstdint>
#include <string>

namespace host {

// What the runner plays: the match set-up the lobby would choose, and how the run goes.
struct MatchOptions {
    int flyMode = 1;    // 0 fast, 1 classic, 2 Ludo
    int flyPeople = 4;  // 2 (classic only) or 4
    int flyhard = 0;    // take-off difficulty 0 to 2
    // Start of the virtual clock in seconds since the epoch: the whole match follows from it.
    int64_t seed = 0;
    bool seedGiven = false;
    bool realTime = false;
    // Above 0: the virtual clock runs at this many times wall time (paced), and engine time is
    // never held; 0: as fast as the machine allows, held while the network works.
    double speed = 0;
    std::string tracePath;  // JSON lines of the match events; empty: none
    // Engine seconds after which an unfinished match counts as failed.
    double limitSeconds = 4 * 3600;
    int matches = 1;       // played in a row, each from the lobby
    bool quiet = false;    // only the result line
    bool verbose = false;  // the engine log on stderr
    // Engine seconds the lobby may take to log in before the run fails.
    double loginLimitSeconds = 60;
    // Servers to point the game at after its settings are read; empty: as configured.
    std::string reqDomain;
    std::string webSocketUrl;
    std::string aiHeadPath;
    // --server: the three above were taken from a running devserver's base URL.
    bool serverGiven = false;
    // The uid the host's login reports; empty: the host's own setting.
    std::string uid;
    // Wall-clock milliseconds since the epoch before which matchmaking does not start; -1: at once.
    int64_t startAtMs = -1;
    // After the login: the sign-in window's reward, doubled through the video, and every
    // completed task claimed.
    bool chores = false;
    // The run ends once the board appears.
    bool untilBoard = false;
    // The skin trial the setup panel offers: declined ("back"), or taken through its video
    // ("adUse"; "back" when no video is reported within a few seconds).
    bool watchTrial = false;
    // The driver uses props on some of its turns and answers gift offers.
    bool props = false;
    // Now and then also a phrase, an emotion or a thrown item, as a sociable player taps them;
    // the trace then tells what each seat shows.
    bool social = false;
    // After each two-player online match but the last: ask for a rematch on the results
    // panel, accept the other player's request, or refuse it (then back to the lobby).
    enum class Rematch { None, Ask, Accept, Refuse };
    Rematch rematch = Rematch::None;
};

// The game API, avatar and match-server addresses of a devserver at `base`
// ("http://127.0.0.1:8080"; https gives wss). False for anything but an http(s) URL with a host.
bool serverUrlsOf(const std::string& base, std::string& reqDomain, std::string& webSocketUrl,
                  std::string& aiHeadPath);

// Parses `skyrove` arguments. False with a message in `error` for anything it does not know;
// `help` is set for -h / --help.
bool parseMatchOptions(int argc, const char* const* argv, MatchOptions& options, std::string& error,
                       bool& help);

const char* matchUsage();

}  // namespace host
