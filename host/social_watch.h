#pragma once

#include <string>
#include <vector>

#include "host/match_watch.h"

namespace engine {
class Node;
}

namespace host {

// Follows what the seats show beside the game, by looking at the board after every frame: the
// chat bubble, the emotion bubble and the items in flight. It never changes the board.
class SocialWatch {
public:
    explicit SocialWatch(MatchWatch::EventSink events);

    void sample(const gameScene& board, double time);

private:
    struct flight {
        const engine::Node* item = nullptr;
        int from = -1;
        std::string picture;
        bool told = false;
    };

    void watchPhrase(const gameScene& board, double time);
    void watchEmotion(const gameScene& board, double time);
    void watchFlights(const gameScene& board, double time);
    void emit(MatchEvent::Kind kind, double time, int seat, const std::string& what, int target);

    MatchWatch::EventSink events_;
    bool phraseShown_ = false;
    int phraseSeat_ = -1;
    int phrase_ = -1;
    bool emotionShown_ = false;
    int emotionSeat_ = -1;
    std::string emotion_;
    std::vector<flight> flights_;
};

}  // namespace host
