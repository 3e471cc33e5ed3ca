#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace engine {
class Node;
}

namespace host {

// What a sociable player taps now and then beside the game: a phrase of the quick chat, an
// emotion of the panel, or a head and an item to throw at it (a pack bought first when the item
// shows none). Its choices come from a generator of its own, never from the game's.
class SocialDriver {
public:
    explicit SocialDriver(uint32_t seed);

    // After a frame in which the autoplay driver had nothing to tap. Returns whether it tapped.
    bool step(engine::Node* boardLayer, double time);

    int getTaps() const { return taps_; }

    // Engine seconds between two sociable moments, at least and at most.
    static constexpr double kQuietMin = 8.0;
    static constexpr double kQuietMax = 25.0;

private:
    enum class plan { none, phrase, emotion, item, buy, close };

    bool tap(engine::Node* node);
    void rest(double time);
    int pick(int n);

    std::minstd_rand rng_;
    plan next_ = plan::none;
    double due_ = -1;
    int item_ = 0;
    int taps_ = 0;
};

}  // namespace host
