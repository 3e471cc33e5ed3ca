// Built into the test's copy of the game library: lets the JVM test read the game's state and
// make the game call the host, through one exported function, so the test binary itself holds
// no copy of the game.
#include <jni.h>

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/host_calls.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"

namespace {

std::mutex linesMutex;
std::vector<std::string> lines;
std::vector<std::string> posted;

std::string joined(const std::vector<std::string>& items, char separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        out += (i > 0 ? std::string(1, separator) : std::string()) + items[i];
    }
    return out;
}

std::string run(const std::string& command) {
    std::istringstream in(command);
    std::string verb;
    std::string arg;
    in >> verb;
    std::getline(in >> std::ws, arg);
    if (verb == "capture") {
        // A fresh start for the next test: the process and the JVM are shared by all of them.
        engine::Director::resetForTests();
        resetGlobalsForTests();
        posted.clear();
        {
            std::lock_guard<std::mutex> lock(linesMutex);
            lines.clear();
        }
        engine::setLogSink([](const std::string& line) {
            std::lock_guard<std::mutex> lock(linesMutex);
            lines.push_back(line);
        });
    } else if (verb == "log") {
        std::lock_guard<std::mutex> lock(linesMutex);
        return joined(lines, '\n');
    } else if (verb == "observe") {
        engine::NotificationCenter::getInstance()->addObserver(
            &posted, [arg](void*) { posted.push_back(arg); }, arg);
    } else if (verb == "posted") {
        return joined(posted, ',');
    } else if (verb == "uid") {
        return uidArray[0];
    } else if (verb == "nick") {
        return nickNameArray[0];
    } else if (verb == "avatar") {
        return avatarUrlArray[0];
    } else if (verb == "platform") {
        return std::to_string(platFormType);
    } else if (verb == "adName") {
        return xAdBackName;
    } else if (verb == "ended") {
        return engine::Director::getInstance()->hasEnded() ? "yes" : "no";
    } else if (verb == "xLogin") {
        xLogin();
    } else if (verb == "xPressBack") {
        xPressBack();
    } else if (verb == "showPrivacy") {
        showPrivacy(std::stoi(arg));
    } else if (verb == "xGetBanner") {
        xGetBanner();
    } else if (verb == "xCloseBanner") {
        xCloseBanner();
    } else if (verb == "xGetInsert") {
        xGetInsert(0);
    } else if (verb == "xGetRedioAd") {
        xGetRedioAd(arg);
    } else if (verb == "call_java") {
        const size_t blank = arg.find(' ');
        call_java(arg.substr(0, blank), blank == std::string::npos ? "" : arg.substr(blank + 1));
    } else {
        return "unknown command: " + command;
    }
    return std::string();
}

}  // namespace

// The answer stays valid until the next call.
extern "C" JNIEXPORT const char* skyrove_probe(const char* command) {
    static std::string answer;
    answer = run(command != nullptr ? command : "");
    return answer.c_str();
}
