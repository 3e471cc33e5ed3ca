#include "common/globals.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/settings.h"

namespace {

void expectDefaults(const Settings& settings) {
    EXPECT_EQ(reqDomain, settings.reqDomain);
    EXPECT_EQ(gameId, "234");
    EXPECT_EQ(channel, "1");
    EXPECT_EQ(ver, "50");
    EXPECT_EQ(uidArray[0], settings.defaultUserId);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            EXPECT_EQ(uidArray[i], "");
        }
        EXPECT_EQ(nickNameArray[i], "未设置昵称");
        EXPECT_EQ(avatarUrlArray[i], "1");
        EXPECT_EQ(starNumberArray[i], 0);
    }
    EXPECT_EQ(propIdArray[0], "s0");
    EXPECT_EQ(propIdArray[5], "t1");
    EXPECT_EQ(propIdArray[11], "b1");
    EXPECT_EQ(propIdArray[14], "p0");
    EXPECT_EQ(propIdArray[19], "p5");
    EXPECT_TRUE(propMap.empty());
    EXPECT_EQ(propArray[14], 0);
    EXPECT_TRUE(ckData.dayStates.empty());
    EXPECT_EQ(skyRoveNumber, 4);
    EXPECT_EQ(modeType, "ag");
    EXPECT_EQ(startModeType, "aagg");
    EXPECT_EQ(computer, 1);
    EXPECT_FALSE(isGameAgain);
    EXPECT_EQ(common_my_bout, -1);
    EXPECT_EQ(common_other_bout, -1);
    EXPECT_EQ(offsetWinSizeY, 0.0f);
    EXPECT_EQ(isMusic_on, 1);
    EXPECT_TRUE(nameLibrary.empty());
    EXPECT_EQ(xAdBackName, "videoOk");
    EXPECT_EQ(xAdBackType, 0);
    EXPECT_EQ(encryptionKey, "");
    EXPECT_EQ(lastHttpSendTime, 0);
}

// Static initialisation knows only the built-in settings; a launch or the test reset then applies
// the config file and the environment. Other tests of this program change the globals, so the
// start-up values are checked in a fresh run of the program that runs this test alone.
TEST(Globals, HoldTheirDefaultsAtStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            expectDefaults(builtInSettings());
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Globals, ResetForTestsBringsTheDefaultsBack) {
    reqDomain = "http://127.0.0.1/wapi/";
    uidArray = {"9", "8", "7", "6"};
    nickNameArray[2] = "x";
    avatarUrlArray[0] = "http://a/b.png";
    starNumberArray[3] = 50;
    propArray[3] = 2;
    propMap["s0"].num = 3;
    ckData.dayStates = {3, 3, 2, 0, 0, 0, 0};
    skyRoveNumber = 2;
    modeType = "aadd";
    computer = 0;
    isGameAgain = true;
    common_my_bout = 2;
    offsetWinSizeY = 67.5f;
    isMusic_on = 0;
    nameLibrary.push_back("name");
    xAdBackName = "videoOkcard3";
    xAdBackType = 33;
    encryptionKey = "0123456789abcdef";
    lastHttpSendTime = 1000;

    resetGlobalsForTests();
    expectDefaults(loadSettings());
}

}  // namespace
