#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board/chess.h"
#include "board/matchState.h"
#include "board/overData.h"
#include "board/social_draws.h"
#include "common/GameInfor.h"
#include "common/GameUseProp.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_vector.h"
#include "engine/layer.h"

namespace engine {
class Action;
class Scene;
class Sprite;
struct Touch;
namespace ui {
class Button;
class ImageView;
class Layout;
class LoadingBar;
class TextAtlas;
}  // namespace ui
}  // namespace engine

// The board: one match is played on this layer. Its operations live in one source file per
// concern (set-up, UI, geometry, seats and heads, messages); what a match start resets is
// matchState.
class gameScene : public engine::Layer, public matchState {
public:
    static constexpr float kTurnSeconds = 30;
    static constexpr float kUpdateInterval = 0.05f;

    // The only way into the board: a scene holding one new board layer (empty when the board
    // cannot be set up).
    static engine::Scene* createScene();
    static gameScene* create();
    ~gameScene() override;

    // Set-up: observers, scene file, then the start against the computer or the handshake.
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // Match start, per-match reset, scene-file wiring.
    void gameStart();
    void initData();
    void initUI();

    // Spinner, your-turn banner, dialogs.
    void showWaiting();
    void showPlzAction(int unused);
    void showWinTipNode();
    void showEscNode();

    // Toasts of 1.5 s: showToast only on the turns of this player or the online opponent,
    // showAllToast until the match is over.
    void showToast(const std::string& text);
    void showAllToast(const std::string& text);
    // "skyRove/" + name + ".mp3" once, silent after game over; "music/moveOne" cuts the others.
    void playEffect(const std::string& name);

    // Turn-timer display.
    void refreshOffLine();
    void updateNewLoading();
    void showThrow();

    // Key of the tutorial flag of a rule set.
    static std::string tutorialKey(int mode);

    // Geometry of the running match (mode from flyMode).
    engine::Vec2 getFlyInforPosByMode(float delay, int pathIndex, int colour, chess* plane);
    int getWorldPosByRoleAndNowStep(int colour, int step) const;
    int refreshWorldPos(chess* plane) const;
    int getNowStepByRoleAndWorldPos(int colour, int ringIndex) const;
    bool isUnPutBack(int worldPos) const;

    // Seats, planes and heads.
    void initChess();
    void createSkyRoveByValue(int index, int planesPerSeat, bool withSideSeats);
    void touchEventListener();
    void changeChessSkin();
    void refreshHead();
    void finishFunc(int seat);
    void offLineFunc(int seat);

    // Game messages to the peer: sent only in an online match.
    void sendGameMessage(const std::string& action, const GameInfor& info);
    // Registers every observer of the board.
    void onGameMessage();

    // ---- Online sync ----
    // Start handshake: every "G1" is answered; the first "G1R" starts the match.
    void getG1();
    void getG1R();
    // The handshake clock, every 1 s until the peer answers: a toast at the 7th tick, the lobby
    // at the 8th.
    void updataEscTime(float dt);
    // The online step 0.1 s after gameStart: the host draws the seats, both send their skin.
    void exchangeSeatsAndSkins();
    // The seats and the first turn, 1 s after gameStart (a four-player guest without a valid
    // pair of seats waits for the host's "bountCout").
    void seatStep();
    void getBoutInfor(const GameInfor& message);
    void getOtherSkin(const GameInfor& message);
    void on_changeSkin();
    // Replays of the peer's turn.
    void getDiceRoFinishInfor(const GameInfor& message);
    void getMoveFinishInfor(const GameInfor& message);
    void getNextPlayerInfor(const GameInfor& message);
    void getAgainTipInfor();
    // Rematch: the peer's request, and the answer to this player's own.
    void getPlayerAgainInfor();
    void getAccpetInfor(const GameInfor& message);
    // Waiting for their own concerns (least bodies): chat and items.
    void getSayDialogInfor(const GameInfor& message);
    void getEmontionInfor(const GameInfor& message);
    void getInteractInfor(const GameInfor& message);
    // The peer's props and removals; goods changes and videos.
    void getRemoveWudiPropInfor(const GameInfor& message);
    void getRemoveRoadPropInfor(const GameInfor& message);
    void getUseAgainPropInfor(const GameUseProp& prop);
    void getUseWudiPropInfor(const GameUseProp& prop);
    void getUseFlyPropInfor(const GameUseProp& prop);
    void getUseRoadPropInfor(const GameUseProp& prop);
    void on_changeProp(void* payload);
    void on_adOk();

    // ---- Dice and turn cycle ----
    // Seats and the first roll, 1 s after gameStart.
    void decisionPlayerBout();
    void startChess();
    // Turn display; planes of the seat on turn drawn above the others.
    void refreshBoutTip();
    void changeChessZIndex();
    // One roll: eight frames 0.1 s apart, settled 1 s after the start.
    void onDice();
    void diceAction(int frame, int replay);
    void diceRandFunc(int frame, int replay);
    int getRandNumFunc();
    static std::string toString(int value);
    // What the roll allows. isCanFly also grants the six's extra roll.
    void diceFinish();
    bool isCanFly(int value);
    // Planes of the seat on turn: all, out of the hangar (the take-off square counts as out), in
    // the hangar, unfinished.
    engine::RefVector<chess> getBoutPlayer() const;
    bool isCanMove() const;
    int getFlyCount() const;
    int getUnFlyCount() const;
    int getUnFinishCount() const;
    // The choice of plane: this player's pulsing planes, or the computer player.
    void moveOrFlyAction(bool fly, bool move);
    void arrScaleAction(bool fly, bool move);
    void playerStopAction();
    // This player's touch on a plane, after the touch was taken.
    void touchPlaneChosen(chess* plane);
    void onBtnEnsure();
    // After a driving move: another roll or the end of the turn.
    void playerActionFinish();
    void showOverCountBnt();
    void onBtnOverCout();
    void changeBout();
    void computerBout();
    // The seat on turn rolls after `seconds`.
    void rollAfter(float seconds);
    // Spends one extra throw of a prop: the same seat rolls again.
    void takeExtraThrow();
    // "moveFinish" for a plane of the seat on turn.
    void sendMoveFinish(const chess* plane);
    // The 30 s turn timer, run by the "update" schedule.
    void update(float dt) override;

    // ---- Moves and landing ----
    // Takes off or moves a plane by diceValue + 1; drive 1 when the move drives the turn.
    void touchMyPlayerAction(chess* plane, int drive);
    void planeFlyFunc(chess* plane, int drive);
    // A move of one step time to path index `to` of a colour, the facing applied after delay.
    engine::Action* bezierToAction(int from, float delay, int to, int colour, chess* plane);
    // The step where a walk stops, cut short by a roadblock (which then leaves).
    int getEndPos(int colour, int from, int to);
    // The landing of a plane of `colour` on a 1-based ring square.
    void isHaveOtherChess(int colour, int worldPos);
    void showWudiByNode(chess* plane);
    void countRecord(int kind);
    void playAgainByMode();
    void flyFinishGame(chess* plane, int slots);
    // When all planes of a seat are home: its badge, and the end of the match where it ends.
    void seatFinishCheck(int seat);
    // Stacks: the plane at `index` shares its step with another unfinished plane; at least two
    // unfinished planes stand on `step`.
    bool isRunSameAction(const engine::RefVector<chess>& list, int index) const;
    bool isComputerRunSameAction(const engine::RefVector<chess>& list, int step) const;
    // Badges of the seat on turn.
    void refreshSameUI();
    void refreshLudoUI();
    void showFlyCount();
    // The roadblock at a list index blinks and leaves, once.
    void removeRoad(int index);

    // ---- Computer player ----
    // Chooses and starts the computer seat's action after its roll; drive goes on to the move.
    void computerAction(bool fly, bool move, int drive);
    // Some unfinished plane of the seat on turn is still in the hangar.
    bool isComputerCanFly() const;
    // Some unfinished plane of another seat stands on that 1-based ring square.
    bool isAIRepulseOther(int worldPos) const;
    // A copy of a seat's plane list (empty for a seat outside 0 to 3).
    engine::RefVector<chess> getNeedArr(int seat) const;

    // ---- Chat, emotions and throwable items ----
    // Binds their buttons and seeds their draws; part of the scene-file wiring of a match start.
    void initSocialUI();
    // Quick chat: the picker, a phrase at a seat (one bubble for all seats).
    void touchDialog();
    void touchWhLog(int phrase);
    void logNodeFunc(int phrase, int seat);
    // Emotions: the panel, its packs, an emotion at a seat.
    void touchEmontionNode();
    void initEmontionNode();
    void initEnotion(int pack);
    void touchEmontion(const std::string& name, int emotion, int pack);
    void emontionFunc(const std::string& name, int emotion, int pack, int seat);
    // Throwable items: target, panel, throws, purchases, the throw's flight.
    void onBtnSelectHead(int seat);
    void onBtnShowInteract();
    void onBtnCloseInteract();
    void onBtnSelectInteract(int item);
    void onBtnSendInteract();
    void onBtnBuyInteract(int item);
    void refreshInteractNumber();
    void sendInfor(int item, int target, int thrower);
    // Tells the other side of a throw and plays it here.
    void relayThrow(int item, int target, int thrower);
    void useHudongProp(int item, int target, int thrower);
    void aiBeatFunc(int item, int answerer, int target);
    // Draws of what other seats show or throw by themselves.
    socialDraws socialDraw;

    // ---- Game over and records ----
    // Ends the match for this player: a forfeit when quit, else the seats home decide.
    void showGameOver(bool quit, float delay);
    void showWin(bool offline);
    void showFail();
    // Stores the record and hands the result over after the delay, once.
    void showOverByData(const overData& data, float delay);
    // The peer's "gameOver".
    void getGameOverInfor(const GameInfor& message);
    // Loads the kept records at the match start; overToRecord adds this match to them.
    void initRecord();
    void overToRecord(const overData& data);
    // The result as handed over to the results panel.
    overData matchResult;
    bool resultHandedOver = false;

    // ---- Props ----
    // The four panel buttons: cooldown, availability (else a video), payment, then the effect.
    void onBtnPropAgain();
    void onBtnPropFly();
    void onBtnPropWudi();
    void onBtnPropRoadblock();
    // Counts on the buttons; then the buttons live on this player's turn only.
    void rfreshPropNumer();
    void refreshPropBtn();
    // Owned plus free uses of a prop kind.
    int propCount(int kind) const;
    // Effects: the first hangar plane takes off; a shield for the one plane out or a chosen one;
    // the pillars of a roadblock.
    void flyFunc();
    void wudiFunc();
    void giveShieldByTouch(chess* plane);
    void roadBlockFunc();
    void showSetBtnNode(int square);
    void createRoad(int square);
    void createRoadByIndex(int square);
    void clearRoadLogo();
    // This seat's shields end at the refresh of its turn display.
    void removeInvincible();
    // The end of this player's turn ends the pending choices.
    void overCountForProp();
    // Gift offers: moves counted, the offer.
    void addStepCount();
    void showSendProp();

    // ---- Called by the turn cycle, waiting for their own concerns (least bodies) ----
    // Chat and emotions.
    void aiEmontion(int kind, int seat, float probability);
    // Throwable items.
    void closeInteract();
    void aiUseInteract(int target, int thrower, float probability);

    // The record of the board.
    engine::Node* rootNode = nullptr;
    engine::Size visibleSize;
    engine::Node* chessNode = nullptr;
    engine::Node* timerNode = nullptr;
    engine::ui::LoadingBar* timerBar = nullptr;
    engine::ui::TextAtlas* timeLabel = nullptr;
    float timeLeft = 0;
    std::array<int, 4> planeTagCounter{};
    std::array<engine::RefVector<chess>, 4> boutPlanes;
    engine::RefVector<chess> myPlanes;
    engine::RefVector<engine::Node> roadblocks;
    int selectedItem = 0;
    int captureCount = 0;
    int capturedCount = 0;
    std::vector<int> recordPlaces;
    std::vector<int> recordCaptures;
    std::vector<int> recordLosses;
    std::vector<int> recordModes;
    int giftKind = 0;
    int chosenTag = -1;
    chess* chosenPlane = nullptr;
    bool handshakeDone = false;
    engine::Node* streakNode = nullptr;
    engine::RefVector<chess> allPlanes;
    int escTicks = 0;
    // The four-player guest's seat step waits for a valid "bountCout".
    bool seatStepWaiting = false;
    engine::Node* emotionPackNode = nullptr;
    engine::RefVector<engine::Node> roadPillars;

    // Scene nodes.
    engine::ui::Layout* waitingNode = nullptr;
    engine::Sprite* qipan = nullptr;
    engine::Node* diceUnTouch1 = nullptr;
    engine::ui::Button* dice = nullptr;
    engine::ui::Button* diceBtn = nullptr;
    engine::Sprite* newPlayer = nullptr;
    engine::ui::ImageView* DialogNode = nullptr;
    engine::ui::ImageView* logNode = nullptr;
    engine::ui::ImageView* emotionNode = nullptr;
    engine::Sprite* emontionLog = nullptr;
    engine::Node* interactNode = nullptr;
    engine::Sprite* s1 = nullptr;
    engine::Sprite* s2 = nullptr;
    std::array<engine::ui::Button*, 4> headBtn{};
    engine::Sprite* propbg = nullptr;
    engine::Sprite* propDot = nullptr;
    std::array<engine::ui::Button*, 4> propButtons{};  // by prop kind
    engine::Node* sendPropNode = nullptr;
    engine::Node* escNode = nullptr;
    engine::Node* winTipNode = nullptr;
    engine::Node* plzTipNode = nullptr;
    engine::Node* headNode = nullptr;

private:
    // One use of a prop kind through the panel.
    void useProp(int kind);
    // A prop use to the match server, in every match.
    void sendPropUse(int kind, const GameUseProp& prop);
    // This player's touch on one of its planes.
    bool touchPlaneBegan(const engine::Touch& touch, chess* plane);
    // The head node "head" + seat, null for a seat outside 0 to 3.
    engine::Node* headOf(int seat) const;
    void addHeadBadge(int seat, const std::string& picture);
    // Computer player and game over.
    void computerTakeOff(chess* plane, int drive);
    void computerMove(chess* plane, const engine::RefVector<chess>& unfinished, int drive);
    void handOverResult(const overData& data);
    // Online: the opponent is home or gone, so it has nothing left to relay but its own moves.
    bool peerFinished() const;
    // The peer's turn messages wait while a replayed move is still on its way to its square:
    // after a reconnect they come in one burst, and a turn taken before the replayed move
    // lands would dodge its capture.
    void holdWhileLanding(std::function<void()> replay);
    void replayLanded();

    bool replaying = false;  // inside the replay of a peer's move
    int replaysLanding = 0;  // replayed moves whose landing is still to come
    std::deque<std::function<void()>> heldReplays;
};
