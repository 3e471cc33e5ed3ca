/*
 * Turns what the board shows into match events by comparing each sample with what the last one
 * left behind. Nodes carry no seat number, so the seat is worked out from a node's position
 * through the board's own seat tables. Bubbles are reported when they appear or change, a thrown
 * item once, when it reaches a seat other than the one it started from. All events leave through
 * `emit`, which drops them when there is no sink.
 */
#include "host/social_watch.h"

#include <utility>

#include "board/gameScene.h"
#include "board/seat_tables.h"
#include "engine/sprite.h"
#include "engine/ui/image_view.h"

namespace host {
namespace {

// Gives the first seat whose table point equals `point`, or -1. An item between two seats matches
// none, and `watchFlights` relies on that to tell flying from arrived.
int seatAt(const seatTable& table, const engine::Vec2& point) {
    for (size_t s = 0; s < table.size(); ++s) {
        if (table[s] == point) {
            return static_cast<int>(s);
        }
    }
    return -1;
}

// "skyRove/resources/b0/6.png" -> "b0/6"; "skyRove/game/interact/egg.png" -> "egg".
std::string shortName(const std::string& picture, int parts) {
    std::string name = picture;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    size_t from = name.size();
    // Each round steps back over one more slash. For "skyRove/resources/b0/6" and 2 parts, `from`
    // goes 22, 20, 17, and the text after 17 is "b0/6". With fewer slashes than parts, `from` ends
    // as npos and the whole name is kept.
    for (int i = 0; i < parts && from != std::string::npos && from > 0; ++i) {
        from = name.rfind('/', from - 1);
    }
    return from == std::string::npos ? name : name.substr(from + 1);
}

}  // namespace

SocialWatch::SocialWatch(MatchWatch::EventSink events) : events_(std::move(events)) {}

void SocialWatch::emit(MatchEvent::Kind kind, double time, int seat, const std::string& what,
                       int target) {
    if (!events_) {
        return;
    }
    MatchEvent event;
    event.kind = kind;
    event.time = time;
    event.seat = seat;
    event.what = what;
    event.target = target;
    events_(event);
}

void SocialWatch::sample(const gameScene& board, double time) {
    watchPhrase(board, time);
    watchEmotion(board, time);
    watchFlights(board, time);
}

void SocialWatch::watchPhrase(const gameScene& board, double time) {
    const engine::Node* const bubble = board.logNode;
    const bool shown = bubble != nullptr && bubble->isVisible();
    // Hiding clears only the flag, which is enough for the same phrase from the same seat to count
    // as new next time. A bubble that hides and returns unchanged between two samples is seen as
    // one.
    if (!shown) {
        phraseShown_ = false;
        return;
    }
    int phrase = -1;
    // Should several lines be visible, the highest number wins; with none visible the phrase is -1
    // and is still reported.
    for (int k = 0; k < 4; ++k) {
        const engine::Node* const line = bubble->getChildByName("log_" + std::to_string(k));
        if (line != nullptr && line->isVisible()) {
            phrase = k;
        }
    }
    const int seat = seatAt(chatBubbleTable, bubble->getPosition());
    // A bubble that stays up for many frames gives one event, but a switch of seat or phrase
    // without hiding in between gives another.
    if (!phraseShown_ || seat != phraseSeat_ || phrase != phrase_) {
        emit(MatchEvent::Kind::Phrase, time, seat, std::to_string(phrase), -1);
    }
    phraseShown_ = true;
    phraseSeat_ = seat;
    phrase_ = phrase;
}

void SocialWatch::watchEmotion(const gameScene& board, double time) {
    const engine::Node* const bubble = board.emontionLog;
    const bool shown = bubble != nullptr && bubble->isVisible();
    if (!shown) {
        emotionShown_ = false;
        return;
    }
    const auto* const picture = dynamic_cast<const engine::Sprite*>(bubble->getChildByName("b"));
    // Two parts keep the folder in the name, so picture 6 of one folder is not mistaken for
    // picture 6 of another.
    const std::string emotion = picture != nullptr ? shortName(picture->getTextureName(), 2) : "";
    const int seat = seatAt(emotionPointTable, bubble->getPosition());
    if (!emotionShown_ || seat != emotionSeat_ || emotion != emotion_) {
        emit(MatchEvent::Kind::Emotion, time, seat, emotion, -1);
    }
    emotionShown_ = true;
    emotionSeat_ = seat;
    emotion_ = emotion;
}

void SocialWatch::watchFlights(const gameScene& board, double time) {
    // The list is built anew from the children present now, so an item that left the board drops
    // out and its old pointer is never followed.
    std::vector<flight> now;
    if (board.rootNode != nullptr) {
        for (const engine::Node* const child : board.rootNode->getChildren()) {
            const auto* const item = dynamic_cast<const engine::Sprite*>(child);
            if (item == nullptr || item->getName() != "interactItem") {
                continue;
            }
            flight f;
            f.item = item;
            // Items seen before keep what was seen of them; only their addresses are compared.
            bool known = false;
            for (const flight& seen : flights_) {
                if (seen.item == item) {
                    f = seen;
                    known = true;
                }
            }
            if (!known) {
                // Start seat and picture are fixed at first sight, since the position changes in
                // flight. An item first seen already between seats keeps -1 as its thrower.
                f.from = seatAt(itemPointTable, item->getPosition());
                f.picture = shortName(item->getTextureName(), 1);
            }
            const int at = seatAt(itemPointTable, item->getPosition());
            // `told` keeps an item that lingers at its target from being reported every frame.
            // Seen at seat 0, then between seats (-1), then at seat 2, it gives one Throw with
            // seat 0 and target 2.
            if (!f.told && at >= 0 && at != f.from) {
                // It has arrived: who threw what at whom.
                f.told = true;
                emit(MatchEvent::Kind::Throw, time, f.from, f.picture, at);
            }
            now.push_back(f);
        }
    }
    flights_ = std::move(now);
}

}  // namespace host
