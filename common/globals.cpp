/*
 * Holds the storage of the game's shared globals and gives them their start-up values through one
 * function. A static object at the end runs that function while the program loads; the test reset
 * runs it again and then lays the loaded settings on top. A new global therefore needs both a
 * definition here and a line in assignDefaults, or a reset would leave it with the value of the
 * test before.
 */
#include "common/globals.h"

#include "common/settings.h"

std::string reqDomain;
std::string webSocketUrl;
std::string aiHeadPath;
std::string gameId;
std::string channel;
std::string ver;

std::array<std::string, 4> uidArray;
std::array<std::string, 4> nickNameArray;
std::array<std::string, 4> avatarUrlArray;
std::array<int, 4> starNumberArray;
int platFormType;

std::map<std::string, PropInfo> propMap;
int coinNumber;
int selectSkin;
int selectHead;
int otherSkin;
int otherHead;
std::array<std::string, 20> propIdArray;
std::array<int, 15> propArray;
std::array<int, 8> headArray;
std::array<int, 8> emotionArray;
int freeBnCount;
int completeTaskNumber;
checkinData ckData;
int free_egg;
int useTempCount;
int tempSkin;
int ts;

int flyMode;
int flyPeople;
// Has no initialiser, so static storage makes it 0 until assignDefaults runs and sets it to 4.
int skyRoveNumber;
int flyhard;
std::string modeType;
std::string startModeType;
int computer;
int fristValue;
bool isGameAgain;
int common_my_bout;
int common_other_bout;
int short_num1;
int short_num2;
int endRand;

float offsetWinSizeY;
int loading;
bool inGameScene;
int isMusic_on;
std::vector<std::string> nameLibrary;
std::string xAdBackName;
int xAdBackType;

std::string encryptionKey;
std::string encryptionIv;
std::deque<EncryptHttpMsg> httpMsgCacheDeque;
bool isWaitEncryptMsg;
int64_t lastHttpSendTime;
int encryptCount;

namespace {

// The one list of defaults, for static initialisation and for the test reset alike.
void assignDefaults() {
    // Comes first, so a line below wins wherever both set the same global.
    applySettings(builtInSettings());
    gameId = "234";
    channel = "1";
    ver = "50";

    // Slot 0 is not assigned directly here, unlike in the name, picture and star arrays, which are
    // filled across all four slots.
    uidArray[1] = uidArray[2] = uidArray[3] = "";
    nickNameArray.fill("未设置昵称");
    avatarUrlArray.fill("1");
    starNumberArray.fill(0);
    platFormType = 0;

    propMap.clear();
    coinNumber = 0;
    selectSkin = 0;
    selectHead = 0;
    otherSkin = 0;
    otherHead = 0;
    // Indexes: s0 to s4 at 0 to 4, t1 to t6 at 5 to 10, b1 to b3 at 11 to 13, p0 to p5 at 14 to
    // 19; t0 is not in the list.
    propIdArray = {"s0", "s1", "s2", "s3", "s4", "t1", "t2", "t3", "t4", "t5",
                   "t6", "b1", "b2", "b3", "p0", "p1", "p2", "p3", "p4", "p5"};
    propArray.fill(0);
    headArray.fill(0);
    emotionArray.fill(0);
    freeBnCount = 0;
    completeTaskNumber = 0;
    ckData = checkinData();
    free_egg = 0;
    useTempCount = 0;
    tempSkin = 0;
    ts = 0;

    flyMode = 0;
    flyPeople = 0;
    skyRoveNumber = 4;
    flyhard = 0;
    modeType = "ag";
    startModeType = "aagg";
    computer = 1;
    fristValue = 0;
    isGameAgain = false;
    common_my_bout = -1;
    common_other_bout = -1;
    short_num1 = 0;
    short_num2 = 0;
    endRand = 0;

    offsetWinSizeY = 0.0f;
    loading = 0;
    inGameScene = false;
    isMusic_on = 1;
    nameLibrary.clear();
    xAdBackName = "videoOk";
    xAdBackType = 0;

    encryptionKey.clear();
    encryptionIv.clear();
    httpMsgCacheDeque.clear();
    isWaitEncryptMsg = false;
    lastHttpSendTime = 0;
    encryptCount = 0;
}

// Constructed after every definition above (same file, so in order), before main and the engine.
struct DefaultsAtStart {
    // The order of initialisation across source files is not fixed, so nothing called from here
    // may need another file's dynamically initialised objects.
    DefaultsAtStart() { assignDefaults(); }
} defaultsAtStart;

}  // namespace

void resetGlobalsForTests() {
    // Has to precede the loaded settings; the other way round the built-in ones would overwrite
    // them.
    assignDefaults();
    // As a launch does: the config file and the environment may point the servers elsewhere,
    // which is how the test programs keep every request on this machine.
    applySettings(loadSettings());
}
