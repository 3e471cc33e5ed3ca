#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/director.h"

namespace engine_test {

// A fresh engine per test on the virtual clock, a 540 x 960 window with the design resolution
// 540 x 960 (fixed width), and the log captured.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }

    // One frame of `delta` seconds of virtual time.
    void frame(float delta = kFrame);
    // Frames of 1/60 s until `seconds` of virtual time have gone by.
    void advance(double seconds);
    // For waits on real sockets: runs frames until `done` holds or `realSecondsLimit` of real
    // time passes. Frames take zero virtual time unless `wallClockPace`, where virtual time
    // follows the real time gone by. Returns whether `done` held.
    bool pumpUntil(const std::function<bool()>& done, double realSecondsLimit,
                   bool wallClockPace = false);

    std::vector<std::string> logLines() const;
    bool logContains(const std::string& text) const;
    // Log lines that are exactly this text.
    int logCount(const std::string& line) const;
    void clearLog();

private:
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace engine_test

using engine_test::EngineTest;
