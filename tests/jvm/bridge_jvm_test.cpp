// The host bridge against a real JVM: the JVM loads the game library the way the phone does,
// the Java stand-ins of the host answer the game's static calls and call its natives.
#include <dlfcn.h>
#include <jni.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Probe = const char* (*)(const char*);

class BridgeJvmTest : public ::testing::Test {
protected:
    // One JVM for the whole program: a process cannot start a second one, so the tests share it
    // and each starts from a reset of the Java stand-ins and of the game.
    static void SetUpTestSuite() {
        if (vm_ != nullptr) {
            return;
        }
        std::string classPath = "-Djava.class.path=" SKYROVE_JAVA_CLASSES;
        std::string libraryPath = "-Djava.library.path=" SKYROVE_GAME_LIBRARY_DIR;
        // The JVM checks every JNI call the game makes.
        std::string checks = "-Xcheck:jni";
        JavaVMOption options[3];
        options[0].optionString = classPath.data();
        options[1].optionString = libraryPath.data();
        options[2].optionString = checks.data();
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env_), &args) != JNI_OK) {
            vm_ = nullptr;
            env_ = nullptr;
            return;
        }
        // The JVM handles its own signals under the sanitizers.
        callStatic("com/vornelt/HostRecord", "survivesNullCheck");
        callStatic("com/vornelt/AppHandler", "start");
        void* library = dlopen(SKYROVE_GAME_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        if (library != nullptr) {
            probe_ = reinterpret_cast<Probe>(dlsym(library, "skyrove_probe"));
            dlclose(library);
        }
    }

    void SetUp() override {
        ASSERT_NE(env_, nullptr) << "no JVM";
        ASSERT_NE(probe_, nullptr) << "the JVM did not load " SKYROVE_GAME_LIBRARY;
        callStatic("com/vornelt/HostRecord", "clear");
        callStatic("com/vornelt/AppHandler", "reset");
        probe("capture");
    }

    static std::string probe(const std::string& command) { return probe_(command.c_str()); }

    static void callStatic(const char* className, const char* method) {
        jclass cls = env_->FindClass(className);
        ASSERT_NE(cls, nullptr) << className;
        jmethodID id = env_->GetStaticMethodID(cls, method, "()V");
        ASSERT_NE(id, nullptr) << method;
        env_->CallStaticVoidMethod(cls, id);
        ASSERT_FALSE(env_->ExceptionCheck()) << className << "." << method;
        env_->DeleteLocalRef(cls);
    }

    void setStaticString(const char* field, const char* utf8OrNull) {
        jclass cls = env_->FindClass("com/vornelt/AppHandler");
        jfieldID id = env_->GetStaticFieldID(cls, field, "Ljava/lang/String;");
        jstring value = utf8OrNull != nullptr ? env_->NewStringUTF(utf8OrNull) : nullptr;
        env_->SetStaticObjectField(cls, id, value);
        if (value != nullptr) {
            env_->DeleteLocalRef(value);
        }
        env_->DeleteLocalRef(cls);
    }

    // What the Java side of the host has seen.
    std::string hostCalls() {
        jclass cls = env_->FindClass("com/vornelt/HostRecord");
        jmethodID id = env_->GetStaticMethodID(cls, "joined", "()Ljava/lang/String;");
        jstring text = static_cast<jstring>(env_->CallStaticObjectMethod(cls, id));
        const char* chars = env_->GetStringUTFChars(text, nullptr);
        std::string out = chars;
        env_->ReleaseStringUTFChars(text, chars);
        env_->DeleteLocalRef(text);
        env_->DeleteLocalRef(cls);
        return out;
    }

    bool logHas(const std::string& line) {
        return ("\n" + probe("log") + "\n").find("\n" + line + "\n") != std::string::npos;
    }

    static inline JavaVM* vm_ = nullptr;
    static inline JNIEnv* env_ = nullptr;
    static inline Probe probe_ = nullptr;
};

TEST_F(BridgeJvmTest, LoginRoundTripStoresSlotZeroAsUtf8AndPostsTheCallBack) {
    probe("observe xLoginCallBack");
    probe("xLogin");
    EXPECT_EQ(hostCalls(), "apkLogin");
    EXPECT_EQ(probe("uid"), "5550123");
    // Four-byte UTF-8 for the emoji, not two three-byte surrogates.
    EXPECT_EQ(probe("nick"), "飞行员\xF0\x9F\x9A\x80");
    EXPECT_EQ(probe("avatar"), "http://127.0.0.1/head/7.png");
    EXPECT_EQ(probe("platform"), "3");
    EXPECT_EQ(probe("posted"), "xLoginCallBack");
    const std::string log = probe("log");
    EXPECT_NE(log.find("xLogin\nxLogin back\nplat\n###UserID = 5550123"), std::string::npos) << log;

    // A null Java string is read as "".
    setStaticString("loginNick", nullptr);
    setStaticString("loginAvatar", nullptr);
    probe("xLogin");
    EXPECT_EQ(probe("nick"), "");
    EXPECT_EQ(probe("avatar"), "");
    EXPECT_EQ(probe("posted"), "xLoginCallBack,xLoginCallBack");
}

TEST_F(BridgeJvmTest, WatchedVideoPostsTheNameHeldInXAdBackName) {
    probe("observe videoOk");
    probe("observe videoOkcard_4");
    probe("xGetRedioAd videoOkcard_4");
    EXPECT_EQ(probe("adName"), "videoOkcard_4");
    probe("xGetRedioAd videoOk");
    EXPECT_EQ(hostCalls(), "showVideoStatic,showVideoStatic");
    EXPECT_EQ(probe("posted"), "videoOkcard_4,videoOk");
    EXPECT_TRUE(logHas("++++ onVideoOk"));
}

TEST_F(BridgeJvmTest, StaticCallsReachJavaWithTheirArguments) {
    probe("xPressBack");
    probe("showPrivacy 3");
    probe("xGetBanner");
    probe("xCloseBanner");
    probe("xGetInsert");
    EXPECT_EQ(hostCalls(),
              "onPressBack,showPrivacy 3,showBannerStatic,closeBannerStatic,closeBannerStatic,"
              "showInsertStatic");
    EXPECT_TRUE(logHas("xGetInsert"));

    // The host's exit request ends the engine.
    EXPECT_EQ(probe("ended"), "no");
    callStatic("com/vornelt/util/JNIHelper", "exitGame");
    EXPECT_EQ(probe("ended"), "yes");
}

TEST_F(BridgeJvmTest, MissingMethodIsLoggedAndLeavesNoJavaException) {
    probe("call_java com/vornelt/AppHandler noSuchMethod");
    probe("call_java com/vornelt/NoSuchClass apkLogin");
    EXPECT_TRUE(logHas("call_java can not call function:noSuchMethod"));
    EXPECT_TRUE(logHas("call_java can not call function:apkLogin"));
    EXPECT_FALSE(env_->ExceptionCheck());
    // The bridge still works afterwards.
    probe("xPressBack");
    EXPECT_EQ(hostCalls(), "onPressBack");
}

}  // namespace
