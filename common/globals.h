#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "common/EncryptHttpMsg.h"
#include "common/PropInfo.h"
#include "common/checkinData.h"

// The shared state: plain globals read and written on the engine thread by every part of the
// game. Slot 0 of the player arrays is this player, 1 the opponent, 2 and 3 the further players.

// Configuration.
extern std::string reqDomain;
extern std::string webSocketUrl;
extern std::string aiHeadPath;
extern std::string gameId;
extern std::string channel;
extern std::string ver;

// Players.
extern std::array<std::string, 4> uidArray;
extern std::array<std::string, 4> nickNameArray;
extern std::array<std::string, 4> avatarUrlArray;
extern std::array<int, 4> starNumberArray;
extern int platFormType;

// Goods and currency.
extern std::map<std::string, PropInfo> propMap;
extern int coinNumber;
extern int selectSkin;
extern int selectHead;
extern int otherSkin;
extern int otherHead;
extern std::array<std::string, 20> propIdArray;
extern std::array<int, 15> propArray;
extern std::array<int, 8> headArray;
extern std::array<int, 8> emotionArray;
extern int freeBnCount;
extern int completeTaskNumber;
extern checkinData ckData;
extern int free_egg;
extern int useTempCount;
extern int tempSkin;
extern int ts;

// Match set-up and match.
extern int flyMode;
extern int flyPeople;
extern int skyRoveNumber;
extern int flyhard;
extern std::string modeType;
extern std::string startModeType;
extern int computer;
extern int fristValue;
extern bool isGameAgain;
extern int common_my_bout;
extern int common_other_bout;
extern int short_num1;
extern int short_num2;
extern int endRand;

// Screens, sound and adverts.
extern float offsetWinSizeY;
extern int loading;
extern bool inGameScene;
extern int isMusic_on;
extern std::vector<std::string> nameLibrary;
extern std::string xAdBackName;
extern int xAdBackType;

// Request encryption and queue.
extern std::string encryptionKey;
extern std::string encryptionIv;
extern std::deque<EncryptHttpMsg> httpMsgCacheDeque;
extern bool isWaitEncryptMsg;
extern int64_t lastHttpSendTime;
extern int encryptCount;

// Puts every global back to the value it has at start-up (the built-in settings included).
void resetGlobalsForTests();
