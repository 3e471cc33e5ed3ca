#pragma once

#include <string>

#include "common/popupManager.h"

namespace engine::ui {
class TextAtlas;
}

// The match records window: the matches the board kept ("record_rank", "win_mode",
// "lose_mode", "record_mode" + slot), a rewarded video for one more slot, and the ranked start.
class recordLayer : public popupManager {
public:
    static constexpr int kVideoPurpose = 25;
    static constexpr int kDefaultSlots = 5;
    static constexpr float kFirstRowY = 490;
    static constexpr float kRowStep = 65;

    static recordLayer* create();
    ~recordLayer() override;
    bool init() override;

    // "videoOk" of this window's purpose: one more slot.
    void on_adOk();

    // The rule-set name of a stored "record_mode"; "" for a value no rule set has.
    static std::string modeName(int mode);

    engine::ui::TextAtlas* recordNumber = nullptr;

private:
    void showRecords(engine::Node* root, int count);
    void showCount(int count);
};
