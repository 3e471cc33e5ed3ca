/*
 * Pairs players for a match and passes frames between the two at a table. onFrame is the centre:
 * it checks a frame, ties the connection to a uid through bind, runs sweep and then acts on the
 * code. Game state hangs on the uid, not the connection: queue_ holds the waiting, tables_ and
 * tableByUid_ the seated pairs, held_ the relays for an absent member, and newestOfUid_ the
 * connection a uid is reached on. No lock guards these containers, so calls into the class must
 * not overlap.
 */
#include "devserver/match_server.h"

#include "devserver/json_writer.h"
#include "devserver/text_check.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace devserver {

namespace {

// Only differences between two readings mean anything; the steady clock keeps waits and idle times
// right when the wall clock is set.
long long steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string str(const rapidjson::Value& doc, const char* name) {
    const auto it = doc.FindMember(name);
    return it != doc.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

// Leaves out untouched on failure, so a caller that ignores the result keeps the default it put
// there.
bool intOf(const rapidjson::Value& doc, const char* name, int& out) {
    const auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsInt())
        return false;
    out = it->value.GetInt();
    return true;
}

std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    value.Accept(w);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string warning(int type) {
    return JsonWriter().object().field("code", 209).field("type", type).endObject().text();
}

unsigned long long id(ConnId conn) {
    return (unsigned long long)conn;
}

// A uid or nick for a log line.
std::string name(const std::string& text) {
    return clip(text, 64);
}

}  // namespace

// An empty clock falls back to steadyMs, and store may be null, in which case nicks, pictures and
// results are not kept.
MatchServer::MatchServer(MatchTransport& transport, Faults& faults, UserStore* store,
                         const Log& log, Clock clock, MatchSettings settings)
    : transport_(transport),
      faults_(faults),
      store_(store),
      log_(log),
      clock_(clock ? std::move(clock) : Clock(steadyMs)),
      settings_(settings) {}

void MatchServer::onOpen(ConnId conn) {
    // Creates the entry with an empty uid; the first acceptable uid in a frame fills it in.
    conns_[conn];
    log_("ws %llu open", id(conn));
}

// Runs a second time for a connection that dropAfterPong has already taken out; that call finds
// only the mark in closing_, clears it and returns.
void MatchServer::onClose(ConnId conn) {
    // Queue places and tables stay: the client comes back on a new connection with the same uid.
    if (closing_.erase(conn) != 0 && conns_.count(conn) == 0)
        return;
    const auto it = conns_.find(conn);
    if (it == conns_.end())
        return;
    const std::string uid = it->second.uid;
    conns_.erase(it);
    // Closing an older connection of a uid changes nothing here, since frames already go to the
    // newest one.
    const auto newest = newestOfUid_.find(uid);
    if (newest != newestOfUid_.end() && newest->second == conn) {
        // The uid's next newest connection, if it has another.
        const Conn* best = nullptr;
        // With connections of one uid bound as 3, 5 and 8, closing 8 makes 5 the newest.
        for (const auto& [cid, c] : conns_) {
            if (c.uid == uid && (best == nullptr || c.bound > best->bound)) {
                best = &c;
                newest->second = cid;
            }
        }
        // The last connection is gone, so the table's idle time counts from this moment.
        if (best == nullptr) {
            newestOfUid_.erase(newest);
            if (Table* t = tableOf(uid))
                t->lastConnected = clock_();
        }
    }
    log_("ws %llu closed", id(conn));
}

bool MatchServer::connected(const std::string& uid) const {
    return newestOfUid_.count(uid) != 0;
}

void MatchServer::sendOn(ConnId conn, const std::string& text) {
    if (settings_.logFrames)
        log_("ws %llu > %s", id(conn), clip(text).c_str());
    transport_.send(conn, text);
}

// For frames that are worth nothing later: without a connection the text is dropped, whereas
// relayTo keeps it.
void MatchServer::sendTo(const std::string& uid, const std::string& text) {
    const auto it = newestOfUid_.find(uid);
    if (it == newestOfUid_.end()) {
        log_("ws: %s has no connection; dropped %s", name(uid).c_str(), clip(text, 120).c_str());
        return;
    }
    sendOn(it->second, text);
}

void MatchServer::relayTo(const std::string& uid, const std::string& text) {
    if (connected(uid)) {
        sendOn(newestOfUid_[uid], text);
        return;
    }
    // A member between two connections gets it on its next one, as a reconnect needs.
    Held& held = held_[uid];
    // Either limit is enough to drop the new frame; those already waiting stay, in their order.
    // With maxHeldFrames at 2, the third relay is lost.
    if (held.frames.size() >= settings_.maxHeldFrames ||
        held.bytes + text.size() > settings_.maxHeldBytes) {
        log_("ws: %s has no connection and %zu relays waiting; dropped %s", name(uid).c_str(),
             held.frames.size(), clip(text, 120).c_str());
        return;
    }
    held.bytes += text.size();
    held.frames.push_back(text);
}

void MatchServer::bind(ConnId conn, Conn& c, const std::string& uid) {
    c.uid = uid;
    // The growing count orders the connections of a uid by the time they were bound, which onClose
    // uses to find the next newest.
    c.bound = ++bindCount_;
    newestOfUid_[uid] = conn;
    const auto held = held_.find(uid);
    if (held == held_.end())
        return;
    // Taken out of held_ before sending, so a later bind cannot send the same relays again. They
    // go out in arrival order, ahead of any answer to the frame that caused the bind.
    const std::vector<std::string> texts = std::move(held->second.frames);
    held_.erase(held);
    log_("ws %llu: %zu relays held for %s go out", id(conn), texts.size(), name(uid).c_str());
    for (const std::string& text : texts)
        sendOn(conn, text);
}

// Fires once: the exchange clears the switch only if it still holds the value read, so a target
// set meanwhile is not lost. 0 means off, and the uid must match the number's decimal text
// exactly.
bool MatchServer::takeDropAfterPong(const std::string& uid) {
    int target = faults_.dropAfterPong.load();
    return target != 0 && uid == std::to_string(target) &&
           faults_.dropAfterPong.compare_exchange_strong(target, 0);
}

void MatchServer::dropAfterPong(ConnId conn, const std::string& uid) {
    // Nothing goes out on it after the pong: relays for the uid wait for its next connection.
    log_("ws %llu of %s dropped after its pong", id(conn), name(uid).c_str());
    // onClose has to come before the mark is set, because it erases the mark. Set the other way
    // round, later frames on this connection would pass the check in onFrame and create its entry
    // anew.
    onClose(conn);
    closing_.insert(conn);
    transport_.closeAfterSent(conn);
}

void MatchServer::warnAll(int type) {
    const std::string text = warning(type);
    for (const auto& [cid, c] : conns_)
        sendOn(cid, text);
}

void MatchServer::dropAll() {
    // The ids are copied first, so that the loop does not walk conns_ while a close may be erasing
    // from it.
    std::vector<ConnId> ids;
    for (const auto& [cid, c] : conns_)
        ids.push_back(cid);
    for (const ConnId cid : ids) {
        log_("ws %llu dropped", id(cid));
        transport_.close(cid);
    }
}

void MatchServer::refuse(ConnId conn, const char* why) {
    log_("ws %llu: frame refused: %s", id(conn), why);
}

MatchServer::Table* MatchServer::tableOf(const std::string& uid) {
    const auto it = tableByUid_.find(uid);
    if (it == tableByUid_.end())
        return nullptr;
    const auto t = tables_.find(it->second);
    return t == tables_.end() ? nullptr : &t->second;
}

// Points into the table, so the result is valid only until the table is dissolved; null when the
// uid has none.
const std::string* MatchServer::otherMember(const std::string& uid) {
    const Table* t = tableOf(uid);
    if (t == nullptr)
        return nullptr;
    return t->host.uid == uid ? &t->guest.uid : &t->host.uid;
}

void MatchServer::sweep() {
    expireQueue();
    reclaimTables();
}

void MatchServer::expireQueue() {
    const long long now = clock_();
    // A wait exactly as long as the window still counts: with a window of 60000, a player queued
    // at 1000 is removed from 61001 on.
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&](const Player& p) {
                                    if (now - p.since <= settings_.waitWindowMs)
                                        return false;
                                    log_("match wait of %s (gf %s) is over", name(p.uid).c_str(),
                                         clip(p.gf, 40).c_str());
                                    return true;
                                }),
                 queue_.end());
}

void MatchServer::reclaimTables() {
    const long long now = clock_();
    // dissolve erases from tables_, which would break the loop below, so the hosts of idle tables
    // are gathered first. The host's uid is enough to find the table again.
    std::vector<std::string> idle;
    for (auto& [tid, t] : tables_) {
        // One connected member keeps the table alive for both.
        if (connected(t.host.uid) || connected(t.guest.uid)) {
            t.lastConnected = now;
        } else if (now - t.lastConnected > settings_.tableIdleMs) {
            idle.push_back(t.host.uid);
        }
    }
    for (const std::string& uid : idle)
        dissolve(uid, "no connection");
}

void MatchServer::leaveQueue(const std::string& uid) {
    queue_.erase(
        std::remove_if(queue_.begin(), queue_.end(), [&](const Player& p) { return p.uid == uid; }),
        queue_.end());
}

void MatchServer::dissolve(const std::string& uid, const char* why) {
    const Table* t = tableOf(uid);
    if (t == nullptr)
        return;
    log_("table %d of %s and %s dissolved (%s by %s)", t->id, name(t->host.uid).c_str(),
         name(t->guest.uid).c_str(), why, name(uid).c_str());
    const int tid = t->id;
    // Relays still waiting belong to this table; left in place, they would reach a member after it
    // had moved to another one.
    held_.erase(t->host.uid);
    held_.erase(t->guest.uid);
    tableByUid_.erase(t->host.uid);
    tableByUid_.erase(t->guest.uid);
    tables_.erase(tid);
}

// Ends with both players at the new table only: any older table of either is dissolved first,
// which also frees its other member. The arguments must not refer into a table, as that table may
// be erased here.
void MatchServer::seat(const Player& host, const Player& guest) {
    dissolve(host.uid, "new table");
    dissolve(guest.uid, "new table");
    Table t;
    t.id = nextTable_;
    // Ids stay positive, going from INT_MAX back to 1, and the loop skips those still in use. If 7
    // is given out while 8 is taken, the next id is 9.
    nextTable_ = nextTable_ == INT_MAX ? 1 : nextTable_ + 1;
    while (tables_.count(nextTable_) != 0)
        nextTable_ = nextTable_ == INT_MAX ? 1 : nextTable_ + 1;
    t.host = host;
    t.guest = guest;
    t.lastConnected = clock_();
    tables_[t.id] = t;
    tableByUid_[host.uid] = t.id;
    tableByUid_[guest.uid] = t.id;
    log_("table %d: %s (first) and %s", t.id, name(host.uid).c_str(), name(guest.uid).c_str());
    announce(t);
}

// Tells each player about the other. The host gets isFirst 0 and the guest 1, and both frames
// carry the host's mp, so the two clients start from the same value.
void MatchServer::announce(const Table& t) {
    for (int first = 0; first < 2; ++first) {
        const Player& me = first == 0 ? t.host : t.guest;
        const Player& peer = first == 0 ? t.guest : t.host;
        sendTo(me.uid, JsonWriter()
                           .object()
                           .field("code", 202)
                           .field("matchCode", 2)
                           .field("tableId", t.id)
                           .field("isFirst", first)
                           .field("muid", peer.uid)
                           .field("mnick", peer.nick)
                           .field("mpic", peer.pic)
                           .field("mvip", std::to_string(peer.vip))
                           .field("mp", t.host.mp)
                           .endObject()
                           .text());
    }
    // Read once, so both players get the same warning even if the switch changes in between.
    const int warn = faults_.warn209.load();
    if (warn != 0) {
        sendTo(t.host.uid, warning(warn));
        sendTo(t.guest.uid, warning(warn));
    }
}

void MatchServer::onFrame(ConnId conn, const std::string& text) {
    if (settings_.logFrames)
        log_("ws %llu < %s", id(conn), clip(text).c_str());
    // Must come before conns_[conn], which would create an entry for a connection that has already
    // been taken out.
    if (closing_.count(conn) != 0)
        return;
    Conn& c = conns_[conn];

    int drops = faults_.dropFrames.load();
    // Counts down by one without going below 0, even when the switch is set at the same time: a
    // failed exchange reloads drops and tries again. A value of 2 closes the connection on each of
    // the next two frames, before they are parsed.
    while (drops > 0 && !faults_.dropFrames.compare_exchange_weak(drops, drops - 1)) {
    }
    if (drops > 0) {
        log_("ws %llu dropped by drop_frames", id(conn));
        transport_.close(conn);
        return;
    }

    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    if (doc.HasParseError() && doc.GetParseError() == rapidjson::kParseErrorStringInvalidEncoding) {
        refuse(conn, "not valid UTF-8");
        return;
    }
    int code = 0;
    if (doc.HasParseError() || !doc.IsObject() || !intOf(doc, "code", code)) {
        log_("ws %llu: not a JSON object with an integer code; ignored", id(conn));
        return;
    }
    // The peer's client closes its connection on what is not UTF-8, and the store keeps it.
    if (!validStrings(doc)) {
        refuse(conn, "a string is not valid UTF-8 (a lone surrogate?)");
        return;
    }

    // A connection speaks for the first uid it names; a frame naming another is not trusted.
    std::string uid = str(doc, "uid");
    if (!uid.empty() && !validUid(uid)) {
        log_("ws %llu: frame refused: uid %s not acceptable", id(conn), name(uid).c_str());
        return;
    }
    // Binding comes ahead of sweep, so a member returning after a long gap counts as connected and
    // reclaimTables refreshes its table instead of dissolving it.
    if (c.uid.empty() && !uid.empty()) {
        bind(conn, c, uid);
    } else if (!uid.empty() && uid != c.uid) {
        log_("ws %llu: uid %s on the connection of %s; ignored", id(conn), name(uid).c_str(),
             name(c.uid).c_str());
        return;
    }
    uid = c.uid;
    // Only a ping may come before the connection has a uid; the other codes act on the queue, a
    // table or the store, which need one.
    if (uid.empty() && code != 101) {
        log_("ws %llu: code %d without uid; ignored", id(conn), code);
        return;
    }

    sweep();
    switch (code) {
        case 101:
            if (faults_.withholdPong.load() != 0) {
                log_("ws %llu: pong withheld", id(conn));
            } else {
                // Decided before the pong goes out: a switch set once the pong is read applies
                // to the next one.
                const bool drop = takeDropAfterPong(uid);
                sendOn(conn, codeOnly(201));
                if (drop)
                    dropAfterPong(conn, uid);
            }
            return;
        case 102: {
            // Answered before anything is touched, so an earlier queue place or table stays as it
            // was.
            if (faults_.match207.load() != 0) {
                sendOn(conn, codeOnly(207));
                return;
            }
            Player me;
            me.uid = uid;
            me.gf = str(doc, "gf");
            me.nick = str(doc, "nick");
            me.pic = str(doc, "pic");
            intOf(doc, "vip", me.vip);
            const auto mp = doc.FindMember("mp");
            // A missing mp becomes an empty object, a string is taken as it stands, and any other
            // value is written out as compact JSON text.
            me.mp = mp == doc.MemberEnd()  ? "{}"
                    : mp->value.IsString() ? str(doc, "mp")
                                           : compact(mp->value);
            // Refused before the store, queue and tables change, so the sender keeps its earlier
            // table or place.
            if (me.mp.size() > settings_.maxMpBytes) {
                log_("ws %llu: frame refused: mp of %zu bytes (at most %zu)", id(conn),
                     me.mp.size(), settings_.maxMpBytes);
                return;
            }
            me.since = clock_();
            if (store_ != nullptr) {
                // An empty nick or a picture text under 5 bytes keeps the stored one, and nothing
                // is written when both are unchanged. A failed save is only logged; the match goes
                // on.
                if (const User* u = store_->find(uid)) {
                    User changed = *u;
                    if (!me.nick.empty())
                        changed.nick = me.nick;
                    if (me.pic.size() >= 5)
                        changed.pic = me.pic;
                    if ((changed.nick != u->nick || changed.pic != u->pic) &&
                        !store_->commit(changed)) {
                        log_("nick and picture of %s could not be saved", name(uid).c_str());
                    }
                }
            }
            // Sent before the search, so the sender sees matchCode 1 ahead of the matchCode 2 that
            // seat may send at once.
            sendOn(conn, JsonWriter()
                             .object()
                             .field("code", 202)
                             .field("matchCode", 1)
                             .field("uid", uid)
                             .endObject()
                             .text());

            // The sender's old table and queue entry go first; otherwise the search below could
            // pair it with its own earlier request.
            dissolve(uid, "new match request");
            leaveQueue(uid);
            // New players join at the back, so the first hit is the one that has waited longest.
            // It becomes the host and the sender the guest.
            const auto peer = std::find_if(queue_.begin(), queue_.end(),
                                           [&](const Player& p) { return p.gf == me.gf; });
            if (peer == queue_.end()) {
                queue_.push_back(me);
                log_("%s waits for gf %s", name(uid).c_str(), clip(me.gf, 40).c_str());
                return;
            }
            // Copied because the erase on the next line invalidates peer.
            const Player host = *peer;
            queue_.erase(peer);
            seat(host, me);
            return;
        }
        case 106:
            leaveQueue(uid);
            dissolve(uid, "cancel");
            return;
        case 107: {
            int value = 0;
            int type = 0;
            intOf(doc, "type", type);
            // A missing type stays 0, but without a usable value the frame is ignored and no
            // result is recorded.
            if (!intOf(doc, "value", value) || value < 0) {
                log_("ws %llu: game over of %s without a star count of 0 or more; ignored",
                     id(conn), name(uid).c_str());
                return;
            }
            const User* u = store_ != nullptr ? store_->find(uid) : nullptr;
            if (u == nullptr) {
                log_("game over of unknown user %s; ignored", name(uid).c_str());
                return;
            }
            User changed = *u;
            // value is the new total, not a gain: a user with 12 stars who reports 13 ends with
            // 13.
            changed.stars = value;
            store_->recordResult(changed, type);
            if (!store_->commit(changed)) {
                log_("result of %s could not be saved; not counted", name(uid).c_str());
                return;
            }
            log_("%s: result %d, stars now %d", name(uid).c_str(), type, value);
            return;
        }
        case 108:
            leaveQueue(uid);
            dissolve(uid, "leave");
            return;
        case 109: {
            const Table* t = tableOf(uid);
            if (t == nullptr) {
                log_("play again of %s without a table; ignored", name(uid).c_str());
                return;
            }
            // Copied because seat dissolves the table t points into. Both keep their roles, and
            // the new table gets a new id.
            const Player host = t->host;
            const Player guest = t->guest;
            seat(host, guest);
            return;
        }
        case 103:
        case 110: {
            // Routed by the sender's own table: its "tid" is the client's last word on it, which
            // a re-seat or a resend can leave behind.
            if (tableOf(uid) == nullptr) {
                log_("code %d of %s, who has no table; dropped", code, name(uid).c_str());
                return;
            }
            // The text goes on exactly as received, not written anew from doc. otherMember cannot
            // be null here, as the sender's table was just found.
            relayTo(*otherMember(uid), text);
            return;
        }
        default:
            log_("ws %llu: code %d not handled", id(conn), code);
            return;
    }
}

}  // namespace devserver
