#include "engine/jni/jni_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/jni/jni_stand_in.h"

namespace {

class JniStandInTest : public ::testing::Test {
protected:
    void SetUp() override { engine::JniStandIn::getInstance().reset(); }
    void TearDown() override { engine::JniStandIn::getInstance().reset(); }
};

TEST_F(JniStandInTest, StaticCallsReachTheRegisteredHandlerWithTheirArguments) {
    std::vector<std::string> calls;
    engine::JniStandIn& standIn = engine::JniStandIn::getInstance();
    standIn.registerStaticMethod("com/example/Host", "ping", "()V",
                                 [&](JNIEnv*, const std::vector<jvalue>& args) {
                                     calls.push_back("ping/" + std::to_string(args.size()));
                                 });
    standIn.registerStaticMethod(
        "com/example/Host", "mixed", "(IJLjava/lang/String;[IDZ)V",
        [&](JNIEnv* env, const std::vector<jvalue>& args) {
            // The signature names six parameters: int, long, String, int array, double and
            // boolean. A failed assertion leaves only this handler, and the comparison of calls
            // then fails too.
            ASSERT_EQ(args.size(), 6u);
            calls.push_back(std::to_string(args[0].i) + " " + std::to_string(args[1].j) + " " +
                            engine::JniHelper::jstringToUtf8(env, (jstring)args[2].l) + " " +
                            (args[3].l == nullptr ? "null" : "array") + " " +
                            std::to_string(args[4].d) + " " + (args[5].z ? "true" : "false"));
        });

    engine::JniMethodInfo info;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, "com/example/Host", "ping", "()V"));
    EXPECT_EQ(info.env, engine::JniHelper::getEnv());
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // The lookup hands out a local class reference that the caller must delete; info is filled
    // afresh below.
    info.env->DeleteLocalRef(info.classID);

    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, "com/example/Host", "mixed",
                                                       "(IJLjava/lang/String;[IDZ)V"));
    jstring text = engine::JniHelper::newStringUtf8(info.env, "昵称😀");
    // The cast must come before the shift, since 1 << 40 does not fit an int; the result is
    // 1099511627776.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, 7, (jlong)1 << 40, text, nullptr,
                                   2.5, JNI_TRUE);
    // The array form carries no types, so each value must be stored in the union member that
    // matches its place in the signature.
    jvalue values[6];
    values[0].i = -1;
    values[1].j = 2;
    values[2].l = text;
    values[3].l = nullptr;
    values[4].d = 0.0;
    values[5].z = JNI_FALSE;
    info.env->CallStaticVoidMethodA(info.classID, info.methodID, values);
    // Both calls pass this string, so its reference may be dropped only now.
    info.env->DeleteLocalRef(text);

    EXPECT_EQ(calls, (std::vector<std::string>{"ping/0", "7 1099511627776 昵称😀 null 2.500000 true",
                                               "-1 2 昵称😀 null 0.000000 false"}));
    EXPECT_EQ(standIn.liveStringCount(), 0u);
}

TEST_F(JniStandInTest, MissingClassOrMethodFailsAndLeavesNoPendingException) {
    engine::JniStandIn::getInstance().registerStaticMethod(
        "com/example/Host", "ping", "()V", [](JNIEnv*, const std::vector<jvalue>&) {});
    engine::JniMethodInfo info;
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/example/None", "ping", "()V"));
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/example/Host", "pong", "()V"));
    // Class and name match here, but the signature is part of the key as well.
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/example/Host", "ping", "(I)V"));
    // JNI forbids most calls while an exception is pending, so a failed lookup has to clear the
    // one it caused.
    EXPECT_FALSE(engine::JniHelper::getEnv()->ExceptionCheck());

    engine::JniStandIn::getInstance().unregisterStaticMethod("com/example/Host", "ping", "()V");
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/example/Host", "ping", "()V"));
}

TEST_F(JniStandInTest, StringsReadAsProperUtf8AndNullAsEmpty) {
    JNIEnv* env = engine::JniHelper::getEnv();
    EXPECT_EQ(engine::JniHelper::jstringToUtf8(env, nullptr), "");

    // What a Java host hands over: UTF-16 with a surrogate pair.
    const jchar units[] = {0x98DE, 0x673A, 0xD83D, 0xDE80};
    jstring text = env->NewString(units, 4);
    EXPECT_EQ(engine::JniHelper::jstringToUtf8(env, text), "飞机🚀");
    // The length counts UTF-16 units: two characters of one unit each and a surrogate pair make 4.
    EXPECT_EQ(env->GetStringLength(text), 4);
    // JNI's own UTF functions still give Java's modified form.
    const char* modified = env->GetStringUTFChars(text, nullptr);
    // Each surrogate is encoded by itself in three bytes: D83D gives ED A0 BD and DE80 gives ED BA
    // 80.
    EXPECT_EQ(std::string(modified), "飞机\xED\xA0\xBD\xED\xBA\x80");
    // The characters belong to the JNI environment and must be given back before the string
    // reference is deleted.
    env->ReleaseStringUTFChars(text, modified);
    env->DeleteLocalRef(text);

    jstring empty = env->NewStringUTF("");
    EXPECT_EQ(engine::JniHelper::jstringToUtf8(env, empty), "");
    env->DeleteLocalRef(empty);
}

}  // namespace
