/*
 * Answers where a plane stands and which way it faces, from fixed tables per board. A lookup goes
 * from the mode to a boardTables entry and on to one table, where pick checks the index. For a
 * path index, squareForMode asks boardRoute which square is meant and returns its point with a
 * facing code; posInforForMode passes that code to chessDirectionForMode, which queues the turn on
 * the plane, and returns the point. Bad indices are logged and yield a default point. The tables
 * must agree in size and order with the shapes in boardRoute.
 */
#include "board/chessPos.h"

#include <array>

#include "board/board_route.h"
#include "board/chess.h"
#include "common/globals.h"
#include "engine/actions.h"
#include "engine/base/log.h"

namespace {

// Spots are grouped by colour, planesPerColour to a group: index 5 is 2 * 2 + 1, the second spot
// of colour 2, at (414, 1000).
constexpr std::array<engine::Vec2, 8> kFastStartPos = {{{416, 591},
                                                        {338, 591},
                                                        {52, 827},
                                                        {52, 769},
                                                        {340, 1000},
                                                        {414, 1000},
                                                        {700, 825},
                                                        {700, 767}}};

// Four spots per colour here, so index 6 is the third spot of colour 1, at (121, 557).
constexpr std::array<engine::Vec2, 16> kClassicStartPos = {{{718, 622},
                                                            {689, 600},
                                                            {662, 580},
                                                            {718, 580},
                                                            {69, 597},
                                                            {94, 575},
                                                            {121, 557},
                                                            {50, 568},
                                                            {28, 986},
                                                            {90, 986},
                                                            {57, 966},
                                                            {28, 947},
                                                            {718, 986},
                                                            {662, 986},
                                                            {689, 966},
                                                            {619, 1005}}};

constexpr std::array<engine::Vec2, 16> kLudoStartPos = {{{416, 649},
                                                         {447, 628},
                                                         {474, 600},
                                                         {420, 606},
                                                         {94, 751},
                                                         {90, 716},
                                                         {125, 734},
                                                         {159, 756},
                                                         {320, 986},
                                                         {257, 986},
                                                         {291, 966},
                                                         {324, 941},
                                                         {659, 869},
                                                         {632, 845},
                                                         {594, 821},
                                                         {663, 827}}};

// One point per colour, beside the ring and not one of its squares; a plane standing here still
// has step -1.
constexpr std::array<engine::Vec2, 4> kFastFristPos = {
    {{378, 649}, {128, 803}, {378, 953}, {626, 803}}};

constexpr std::array<engine::Vec2, 4> kClassicFristPos = {
    {{609, 560}, {43, 620}, {140, 1000}, {703, 939}}};

constexpr std::array<engine::Vec2, 4> kLudoFristPos = {
    {{534, 579}, {70, 682}, {204, 1008}, {686, 903}}};

// Points follow the direction of travel from the square where colour 0 enters, so colour c enters
// at index 5 * c. Reordering them would move planes on screen without changing the rules in
// boardRoute.
constexpr std::array<engine::Vec2, 20> kFastRing = {
    {{324, 689}, {260, 651}, {194, 691}, {130, 725}, {202, 761}, {198, 831}, {134, 867},
     {196, 903}, {260, 937}, {320, 901}, {434, 905}, {494, 935}, {560, 897}, {622, 863},
     {558, 833}, {560, 763}, {620, 727}, {554, 689}, {496, 653}, {436, 691}}};

// Colour c enters at index 13 * c: index 13 is (48, 710), just above colour 1's take-off point
// (43, 620).
constexpr std::array<engine::Vec2, 52> kClassicRing = {
    {{500, 578}, {455, 587}, {421, 610}, {396, 643}, {354, 643}, {327, 612},  {292, 590},
     {245, 576}, {203, 589}, {169, 610}, {136, 632}, {106, 654}, {73, 676},   {48, 710},
     {75, 737},  {107, 755}, {154, 775}, {156, 810}, {106, 821}, {73, 839},   {46, 875},
     {75, 906},  {107, 926}, {138, 946}, {171, 966}, {205, 987}, {247, 1004}, {290, 989},
     {323, 967}, {347, 938}, {394, 938}, {425, 962}, {457, 984}, {500, 1002}, {542, 987},
     {577, 966}, {606, 942}, {635, 926}, {669, 906}, {695, 879}, {673, 841},  {640, 821},
     {589, 810}, {593, 773}, {635, 755}, {669, 734}, {698, 708}, {673, 674},  {640, 654},
     {609, 632}, {580, 612}, {548, 590}}};

// Same 52 indices as the classic ring but other points, so a ring index means nothing without its
// mode.
constexpr std::array<engine::Vec2, 52> kLudoRing = {
    {{570, 600}, {529, 629},  {489, 657}, {451, 684}, {413, 711},  {337, 705}, {299, 682},
     {261, 657}, {222, 629},  {179, 599}, {139, 570}, {94, 600},   {56, 628},  {99, 658},
     {139, 686}, {177, 713},  {217, 740}, {255, 767}, {255, 818},  {213, 847}, {170, 876},
     {132, 903}, {94, 927},   {59, 954},  {96, 983},  {141, 1010}, {175, 988}, {215, 959},
     {255, 932}, {299, 905},  {335, 875}, {413, 875}, {453, 903},  {494, 932}, {529, 963},
     {569, 986}, {610, 1010}, {654, 983}, {688, 954}, {650, 930},  {615, 901}, {578, 872},
     {538, 845}, {491, 818},  {493, 767}, {532, 740}, {569, 713},  {607, 686}, {650, 658},
     {690, 628}, {654, 599},  {610, 577}}};

// Each colour's three squares run from the ring towards the centre, so the last entry of a group
// is the square of the end step.
constexpr std::array<engine::Vec2, 12> kFastHome = {{{500, 729},
                                                     {438, 773},
                                                     {386, 799},
                                                     {258, 735},
                                                     {304, 765},
                                                     {356, 799},
                                                     {252, 873},
                                                     {308, 843},
                                                     {354, 823},
                                                     {504, 871},
                                                     {440, 841},
                                                     {386, 819}}};

// Six squares per colour: path 52 of colour 1 is 52 - 50 + 6 * 1 = 8, at (249, 707).
constexpr std::array<engine::Vec2, 24> kClassicHome = {
    {{553, 667}, {524, 687}, {493, 709}, {463, 729}, {434, 749}, {399, 769},
     {185, 666}, {218, 689}, {249, 707}, {277, 725}, {310, 749}, {347, 773},
     {191, 908}, {220, 889}, {251, 870}, {278, 852}, {310, 829}, {347, 807},
     {550, 908}, {524, 889}, {493, 870}, {463, 852}, {434, 829}, {399, 805}}};

constexpr std::array<engine::Vec2, 24> kLudoHome = {
    {{612, 626}, {572, 655}, {534, 684}, {493, 713}, {454, 738}, {411, 767},
     {137, 626}, {179, 655}, {215, 686}, {255, 711}, {293, 736}, {338, 765},
     {137, 954}, {174, 927}, {213, 900}, {253, 872}, {293, 843}, {342, 818},
     {612, 956}, {572, 928}, {534, 900}, {494, 870}, {454, 845}, {411, 818}}};

// An inclusive range of ring indices that share one facing; a single square has first equal to
// last.
struct facingRun {
    int first;
    int last;
    int facing;
};

// Runs are sorted by facing, not by index. Together they cover ring indices 0 to 19 once each, so
// their order does not affect the result; a gap would leave a plane unturned on that square.
constexpr facingRun kFastFacing[] = {
    {1, 2, 0}, {5, 5, 0},   {18, 19, 0}, {3, 4, 1}, {6, 7, 1},   {10, 10, 1},
    {8, 9, 2}, {11, 12, 2}, {15, 15, 2}, {0, 0, 3}, {13, 14, 3}, {16, 17, 3},
};

constexpr facingRun kClassicFacing[] = {
    {0, 3, 0},   {7, 12, 0},  {16, 19, 0}, {13, 15, 1}, {20, 25, 1}, {30, 32, 1},
    {26, 29, 2}, {33, 38, 2}, {43, 45, 2}, {4, 6, 3},   {39, 42, 3}, {46, 51, 3},
};

// Square 51 has the same facing as 0 to 4 but needs its own run, because a run cannot wrap past
// the end of the ring.
constexpr facingRun kLudoFacing[] = {
    {0, 4, 0},   {10, 11, 0}, {18, 22, 0}, {51, 51, 0}, {12, 17, 1}, {23, 24, 1}, {31, 35, 1},
    {25, 30, 2}, {36, 37, 2}, {44, 48, 2}, {5, 9, 3},   {38, 43, 3}, {49, 50, 3},
};

// Lies above the highest ring index, 51, so the home codes 100 to 103 cannot be taken for ring
// squares.
constexpr int kHomeFacingCode = 100;

// Points at a table without owning it. The array must outlive it, which the constants above do as
// namespace-scope objects.
struct pointTable {
    const engine::Vec2* points;
    int size;

    // Not explicit, so that an array can stand directly in the boardTables initialisers below; the
    // size comes from the array's type.
    template <std::size_t N>
    constexpr pointTable(const std::array<engine::Vec2, N>& table)
        : points(table.data()), size(static_cast<int>(N)) {}
};

struct facingTable {
    const facingRun* runs;
    int size;

    template <std::size_t N>
    constexpr facingTable(const facingRun (&table)[N]) : runs(table), size(static_cast<int>(N)) {}
};

// Every table of one board.
struct boardTables {
    // The four point tables share one type, so swapped initialisers would still compile; the three
    // constants below must keep this order.
    pointTable hangar;
    pointTable takeOff;
    pointTable ring;
    pointTable home;  // the home columns of the four colours, one after the other
    facingTable facing;
};

constexpr boardTables kFastTables{kFastStartPos, kFastFristPos, kFastRing, kFastHome, kFastFacing};
constexpr boardTables kClassicTables{kClassicStartPos, kClassicFristPos, kClassicRing, kClassicHome,
                                     kClassicFacing};
constexpr boardTables kLudoTables{kLudoStartPos, kLudoFristPos, kLudoRing, kLudoHome, kLudoFacing};

// Knows the same three modes as boardRoute::shapeOf. Callers that test only the shape or
// isValidMode rely on that when they use the result without a null check, so a new board has to go
// into both.
const boardTables* tablesOf(int mode) {
    switch (mode) {
        case boardRoute::kFastMode:
            return &kFastTables;
        case boardRoute::kClassicMode:
            return &kClassicTables;
        case boardRoute::kLudoMode:
            return &kLudoTables;
    }
    engine::log("chessPos: unknown board %d", mode);
    return nullptr;
}

// Created by the first getInstance call and freed by resetForTests; pointers taken before that
// reset dangle afterwards.
chessPos* instance = nullptr;

// The last bounds check before the raw pointer is read. The text in what only names the table in
// the log.
engine::Vec2 pick(const pointTable& table, int index, const char* what) {
    if (index < 0 || index >= table.size) {
        engine::log("chessPos: %s index %d out of range", what, index);
        return {};
    }
    return table.points[index];
}

// Takes the first run that holds the code: fast code 10 passes five runs and matches {10, 10},
// facing 1.
int facingIn(const facingTable& table, int code) {
    for (int i = 0; i < table.size; ++i) {
        const facingRun& run = table.runs[i];
        if (code >= run.first && code <= run.last) {
            return run.facing;
        }
    }
    return -1;
}

}  // namespace

chessPos* chessPos::getInstance() {
    if (instance == nullptr) {
        instance = new chessPos();
    }
    return instance;
}

void chessPos::resetForTests() {
    delete instance;
    instance = nullptr;
}

engine::Vec2 chessPos::startPos(int index) const {
    // flyMode is read on each call, so the same index can give another point once the running
    // match uses another board.
    return startPosForMode(flyMode, index);
}

engine::Vec2 chessPos::fristPos(int colour) const {
    return fristPosForMode(flyMode, colour);
}

engine::Vec2 chessPos::chessboardPos(int ringIndex) const {
    return chessboardPosForMode(flyMode, ringIndex);
}

engine::Vec2 chessPos::startPosForMode(int mode, int index) const {
    const boardTables* const tables = tablesOf(mode);
    return tables != nullptr ? pick(tables->hangar, index, "hangar") : engine::Vec2();
}

engine::Vec2 chessPos::fristPosForMode(int mode, int colour) const {
    const boardTables* const tables = tablesOf(mode);
    return tables != nullptr ? pick(tables->takeOff, colour, "take-off") : engine::Vec2();
}

engine::Vec2 chessPos::chessboardPosForMode(int mode, int ringIndex) const {
    const boardTables* const tables = tablesOf(mode);
    return tables != nullptr ? pick(tables->ring, ringIndex, "ring") : engine::Vec2();
}

engine::Vec2 chessPos::endPosForMode(int mode, int pathIndex, int colour) const {
    const boardRoute::routeShape* shape = boardRoute::shapeOf(mode);
    if (shape == nullptr) {
        engine::log("chessPos: unknown board %d", mode);
        return {};
    }
    const int inColumn = pathIndex - shape->firstHomePath;
    // Both ranges are checked here because pick sees only the flat index: on the fast board
    // inColumn 3 of colour 0 would pass as colour 1's first square.
    if (inColumn < 0 || inColumn >= shape->homeSquares || colour < 0 ||
        colour >= boardRoute::kColours) {
        engine::log("chessPos: no home square for path %d of colour %d", pathIndex, colour);
        return {};
    }
    return pick(tablesOf(mode)->home, inColumn + shape->homeSquares * colour, "home");
}

chessPos::square chessPos::squareForMode(int mode, int pathIndex, int colour) const {
    const boardRoute::routeShape* shape = boardRoute::shapeOf(mode);
    if (shape == nullptr) {
        engine::log("chessPos: unknown board %d", mode);
        return {};
    }
    // Negative paths take this branch too, and ringIndexOfPath turns them into -1. Classic path 45
    // of colour 2 is 45 + 26 = 71, wrapped to 19: point (73, 839), facing code 19.
    if (pathIndex <= shape->lastRingPath) {
        const int ring = boardRoute::ringIndexOfPath(mode, colour, pathIndex);
        if (ring < 0) {
            engine::log("chessPos: path %d of colour %d is off the route", pathIndex, colour);
            return {};
        }
        return {chessboardPosForMode(mode, ring), ring};
    }
    // firstHomePath is lastRingPath + 1 on each board, so only the upper end needs a test. Testing
    // before endPosForMode keeps a failed lookup from carrying a home facing code.
    if (pathIndex >= shape->firstHomePath + shape->homeSquares || colour < 0 ||
        colour >= boardRoute::kColours) {
        engine::log("chessPos: path %d of colour %d is off the route", pathIndex, colour);
        return {};
    }
    return {endPosForMode(mode, pathIndex, colour), kHomeFacingCode + colour};
}

int chessPos::facingForMode(int mode, int code) const {
    // A home column has a single facing, numbered like its colour: colour 0's squares climb to the
    // upper left, colour 2's descend to the lower right.
    if (code >= kHomeFacingCode && code < kHomeFacingCode + boardRoute::kColours &&
        boardRoute::isValidMode(mode)) {
        return code - kHomeFacingCode;
    }
    // Tested before tablesOf, so the pointer used below is not null.
    if (!boardRoute::isValidMode(mode)) {
        return -1;
    }
    return facingIn(tablesOf(mode)->facing, code);
}

// The variants named after a board ignore flyMode; the jindian ones use kClassicMode.
engine::Vec2 chessPos::get_fast_endPos(int pathIndex, int colour) const {
    return endPosForMode(boardRoute::kFastMode, pathIndex, colour);
}

engine::Vec2 chessPos::get_jindian_endPos(int pathIndex, int colour) const {
    return endPosForMode(boardRoute::kClassicMode, pathIndex, colour);
}

engine::Vec2 chessPos::get_ludo_endPos(int pathIndex, int colour) const {
    return endPosForMode(boardRoute::kLudoMode, pathIndex, colour);
}

engine::Vec2 chessPos::posInforForMode(int mode, float delay, int pathIndex, int colour,
                                       chess* plane) {
    const square sq = squareForMode(mode, pathIndex, colour);
    // Off the route the code is -1, so no turn is queued and the default point is returned. With a
    // null plane the point is still looked up and returned.
    chessDirectionForMode(mode, sq.facingCode, plane, delay);
    return sq.pos;
}

void chessPos::chessDirectionForMode(int mode, int code, chess* plane, float delay) {
    // The facing is settled now, but changeImage picks the picture after the delay, with the bout
    // and skins of that moment. Nothing here cancels turns queued earlier.
    const int facing = facingForMode(mode, code);
    if (plane == nullptr || facing < 0) {
        return;
    }
    // The action lives on the plane, so the plane outlives the call.
    plane->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([plane, facing] { changeImage(plane, facing); })));
}

engine::Vec2 chessPos::get_fast_posInfor(float delay, int pathIndex, int colour, chess* plane) {
    return posInforForMode(boardRoute::kFastMode, delay, pathIndex, colour, plane);
}

engine::Vec2 chessPos::get_jindian_posInfor(float delay, int pathIndex, int colour, chess* plane) {
    return posInforForMode(boardRoute::kClassicMode, delay, pathIndex, colour, plane);
}

engine::Vec2 chessPos::get_ludo_posInfor(float delay, int pathIndex, int colour, chess* plane) {
    return posInforForMode(boardRoute::kLudoMode, delay, pathIndex, colour, plane);
}

void chessPos::fast_chessDirection(int code, chess* plane, float delay) {
    chessDirectionForMode(boardRoute::kFastMode, code, plane, delay);
}

void chessPos::jindian_chessDirection(int code, chess* plane, float delay) {
    chessDirectionForMode(boardRoute::kClassicMode, code, plane, delay);
}

void chessPos::ludo_chessDirection(int code, chess* plane, float delay) {
    chessDirectionForMode(boardRoute::kLudoMode, code, plane, delay);
}

void chessPos::changeImage(chess* plane, int facing) {
    // bout serves as the colour. The plane must not be null; chessDirectionForMode checks that
    // before it queues this call.
    plane->setRoleSpriteFrame(plane->bout, facing);
}
