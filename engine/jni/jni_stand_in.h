#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

// An in-process JNIEnv for the desktop: FindClass, GetStaticMethodID and the static void calls
// reach handlers that the desktop host registers by class, method and signature, and strings
// live here as UTF-16 like Java's. Only what static calls and string passing need is served;
// every other slot of the function table is empty. Engine thread only.
class JniStandIn {
public:
    // Arguments as JNI passes them; a String argument is a jstring in `l`.
    using StaticHandler = std::function<void(JNIEnv* env, const std::vector<jvalue>& args)>;

    static JniStandIn& getInstance();

    JNIEnv* getEnv() { return &env_; }

    // Replaces an earlier handler of the same class, method and signature. A class is found
    // while it has at least one handler.
    void registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, StaticHandler handler);
    void unregisterStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature);
    // Drops every handler and every string (test reset). Method ids stay valid: a call through
    // one without a handler is logged and does nothing.
    void reset();

    // Strings that were made and not yet deleted (tests check for leaks of local references).
    size_t liveStringCount() const { return strings_.size(); }

private:
    friend struct JniStandInCalls;

    struct Method {
        std::string className;
        std::string name;
        std::string signature;
        StaticHandler handler;
    };
    struct JavaString {
        std::u16string units;
        std::string modifiedUtf8;  // filled on the first GetStringUTFChars
    };

    JniStandIn();

    JNINativeInterface_ functions_{};
    JNIEnv env_{};
    // Keys are (class, method, signature); a jmethodID is the address of its Method, which is
    // never freed.
    std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<Method>> methods_;
    // A jclass is the address of its interned name.
    std::map<std::string, std::unique_ptr<std::string>> classes_;
    std::map<const void*, std::unique_ptr<JavaString>> strings_;
    bool exceptionPending_ = false;
};

}  // namespace engine
