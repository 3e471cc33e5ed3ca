/*
 * Describes the emotion-pack card to goodsNode, which does all the work.
 */
#include "popups/goodsNode_emotion.h"

#include "common/globals.h"

namespace {

// Cards keep a reference to this table, so it must outlive them. One offer per line: row 2 lies at
// 780 - 660 = 120.
const goodsNodeKind kKind = {"skyRove/goodsNodePrefab_emotion.csb",
                             "emotion_",
                             500,
                             375,
                             780,
                             false,
                             -1,
                             emotionArray.data(),
                             emotionArray.size(),
                             "购买表情包成功"};

}  // namespace

goodsNode_emotion* goodsNode_emotion::create() {
    return engine::createWithInit<goodsNode_emotion>();
}

goodsNode_emotion::goodsNode_emotion() : goodsNode(kKind) {}
