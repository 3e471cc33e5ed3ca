#include "match_server.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace devserver {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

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

bool intOf(const rapidjson::Value& doc, const char* name, int& out) {
    const auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsInt())
        return false;
    out = it->value.GetInt();
    return true;
}

std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    value.Accept(w);
    return buffer.GetString();
}

std::string codeOnly(int code) {
    return "{\"code\":" + std::to_string(code) + "}";
}

}  // namespace

MatchServer::MatchServer(MatchTransport& transport, Faults& faults, UserStore* store,
                         const Log& log, Clock clock, long long waitWindowMs)
    : transport_(transport),
      faults_(faults),
      store_(store),
      log_(log),
      clock_(clock ? std::move(clock) : Clock(steadyMs)),
      waitWindowMs_(waitWindowMs) {}

void MatchServer::onOpen(ConnId conn) {
    conns_[conn];
    log_("ws %llu open", (unsigned long long)conn);
}

void MatchServer::onClose(ConnId conn) {
    // Queue places and tables stay: the client comes back on a new connection with the same uid.
    conns_.erase(conn);
    log_("ws %llu closed", (unsigned long long)conn);
}

void MatchServer::sendOn(ConnId conn, const std::string& text) {
    log_("ws %llu > %s", (unsigned long long)conn, clip(text).c_str());
    transport_.send(conn, text);
}

void MatchServer::sendTo(const std::string& uid, const std::string& text) {
    const Conn* best = nullptr;
    ConnId bestId = 0;
    for (const auto& [id, c] : conns_) {
        if (c.uid == uid && (best == nullptr || c.bound > best->bound)) {
            best = &c;
            bestId = id;
        }
    }
    if (best == nullptr) {
        log_("ws: %s has no connection; dropped %s", uid.c_str(), clip(text, 120).c_str());
        return;
    }
    sendOn(bestId, text);
}

void MatchServer::warnAll(int type) {
    const std::string text = "{\"code\":209,\"type\":" + std::to_string(type) + "}";
    for (const auto& [id, c] : conns_)
        sendOn(id, text);
}

void MatchServer::dropAll() {
    std::vector<ConnId> ids;
    for (const auto& [id, c] : conns_)
        ids.push_back(id);
    for (const ConnId id : ids) {
        log_("ws %llu dropped", (unsigned long long)id);
        transport_.close(id);
    }
}

MatchServer::Table* MatchServer::tableOf(const std::string& uid) {
    const auto it = tableByUid_.find(uid);
    if (it == tableByUid_.end())
        return nullptr;
    const auto t = tables_.find(it->second);
    return t == tables_.end() ? nullptr : &t->second;
}

const std::string* MatchServer::otherMember(const std::string& uid) {
    const Table* t = tableOf(uid);
    if (t == nullptr)
        return nullptr;
    return t->host.uid == uid ? &t->guest.uid : &t->host.uid;
}

void MatchServer::expireQueue() {
    const long long now = clock_();
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&](const Player& p) {
                                    if (now - p.since <= waitWindowMs_)
                                        return false;
                                    log_("match wait of %s (gf %s) is over", p.uid.c_str(),
                                         clip(p.gf, 40).c_str());
                                    return true;
                                }),
                 queue_.end());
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
    log_("table %d of %s and %s dissolved (%s by %s)", t->id, t->host.uid.c_str(),
         t->guest.uid.c_str(), why, uid.c_str());
    const int id = t->id;
    tableByUid_.erase(t->host.uid);
    tableByUid_.erase(t->guest.uid);
    tables_.erase(id);
}

void MatchServer::seat(const Player& host, const Player& guest) {
    dissolve(host.uid, "new table");
    dissolve(guest.uid, "new table");
    Table t;
    t.id = nextTable_;
    nextTable_ = nextTable_ == INT_MAX ? 1 : nextTable_ + 1;
    while (tables_.count(nextTable_) != 0)
        nextTable_ = nextTable_ == INT_MAX ? 1 : nextTable_ + 1;
    t.host = host;
    t.guest = guest;
    tables_[t.id] = t;
    tableByUid_[host.uid] = t.id;
    tableByUid_[guest.uid] = t.id;
    log_("table %d: %s (first) and %s", t.id, host.uid.c_str(), guest.uid.c_str());
    announce(t);
}

void MatchServer::announce(const Table& t) {
    for (int first = 0; first < 2; ++first) {
        const Player& me = first == 0 ? t.host : t.guest;
        const Player& peer = first == 0 ? t.guest : t.host;
        rapidjson::StringBuffer buffer;
        Writer w(buffer);
        w.StartObject();
        w.Key("code");
        w.Int(202);
        w.Key("matchCode");
        w.Int(2);
        w.Key("tableId");
        w.Int(t.id);
        w.Key("isFirst");
        w.Int(first);
        w.Key("muid");
        w.String(peer.uid.c_str(), rapidjson::SizeType(peer.uid.size()));
        w.Key("mnick");
        w.String(peer.nick.c_str(), rapidjson::SizeType(peer.nick.size()));
        w.Key("mpic");
        w.String(peer.pic.c_str(), rapidjson::SizeType(peer.pic.size()));
        w.Key("mvip");
        w.String(std::to_string(peer.vip).c_str());
        w.Key("mp");
        w.String(t.host.mp.c_str(), rapidjson::SizeType(t.host.mp.size()));
        w.EndObject();
        sendTo(me.uid, buffer.GetString());
    }
    const int warn = faults_.warn209.load();
    if (warn != 0) {
        const std::string text = "{\"code\":209,\"type\":" + std::to_string(warn) + "}";
        sendTo(t.host.uid, text);
        sendTo(t.guest.uid, text);
    }
}

void MatchServer::onFrame(ConnId conn, const std::string& text) {
    log_("ws %llu < %s", (unsigned long long)conn, clip(text).c_str());
    Conn& c = conns_[conn];

    int drops = faults_.dropFrames.load();
    while (drops > 0 && !faults_.dropFrames.compare_exchange_weak(drops, drops - 1)) {
    }
    if (drops > 0) {
        log_("ws %llu dropped by drop_frames", (unsigned long long)conn);
        transport_.close(conn);
        return;
    }

    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    int code = 0;
    if (doc.HasParseError() || !doc.IsObject() || !intOf(doc, "code", code)) {
        log_("ws %llu: not a JSON object with an integer code; ignored", (unsigned long long)conn);
        return;
    }

    // A connection speaks for the first uid it names; a frame naming another is not trusted.
    std::string uid = str(doc, "uid");
    if (c.uid.empty() && !uid.empty()) {
        c.uid = uid;
        c.bound = ++bindCount_;
    } else if (!uid.empty() && uid != c.uid) {
        log_("ws %llu: uid %s on the connection of %s; ignored", (unsigned long long)conn,
             clip(uid, 40).c_str(), c.uid.c_str());
        return;
    }
    uid = c.uid;
    if (uid.empty() && code != 101) {
        log_("ws %llu: code %d without uid; ignored", (unsigned long long)conn, code);
        return;
    }

    expireQueue();
    switch (code) {
        case 101:
            if (faults_.withholdPong.load() != 0) {
                log_("ws %llu: pong withheld", (unsigned long long)conn);
            } else {
                sendOn(conn, codeOnly(201));
            }
            return;
        case 102: {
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
            me.mp = mp == doc.MemberEnd()  ? "{}"
                    : mp->value.IsString() ? str(doc, "mp")
                                           : compact(mp->value);
            me.since = clock_();
            if (store_ != nullptr) {
                if (User* u = store_->find(uid)) {
                    if (!me.nick.empty())
                        u->nick = me.nick;
                    if (me.pic.size() >= 5)
                        u->pic = me.pic;
                }
            }
            rapidjson::StringBuffer buffer;
            Writer w(buffer);
            w.StartObject();
            w.Key("code");
            w.Int(202);
            w.Key("matchCode");
            w.Int(1);
            w.Key("uid");
            w.String(uid.c_str(), rapidjson::SizeType(uid.size()));
            w.EndObject();
            sendOn(conn, buffer.GetString());

            dissolve(uid, "new match request");
            leaveQueue(uid);
            const auto peer = std::find_if(queue_.begin(), queue_.end(),
                                           [&](const Player& p) { return p.gf == me.gf; });
            if (peer == queue_.end()) {
                queue_.push_back(me);
                log_("%s waits for gf %s", uid.c_str(), clip(me.gf, 40).c_str());
                return;
            }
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
            if (!intOf(doc, "value", value) || value < 0) {
                log_("ws %llu: game over of %s without a star count of 0 or more; ignored",
                     (unsigned long long)conn, uid.c_str());
                return;
            }
            User* u = store_ != nullptr ? store_->find(uid) : nullptr;
            if (u == nullptr) {
                log_("game over of unknown user %s; ignored", uid.c_str());
                return;
            }
            u->stars = value;
            store_->recordResult(*u, type);
            if (!store_->save())
                log_("state file could not be written");
            log_("%s: result %d, stars now %d", uid.c_str(), type, value);
            return;
        }
        case 108:
            leaveQueue(uid);
            dissolve(uid, "leave");
            return;
        case 109: {
            const Table* t = tableOf(uid);
            if (t == nullptr) {
                log_("play again of %s without a table; ignored", uid.c_str());
                return;
            }
            const Player host = t->host;
            const Player guest = t->guest;
            seat(host, guest);
            return;
        }
        case 103:
        case 110: {
            const Table* t = tableOf(uid);
            int tid = 0;
            intOf(doc, "tid", tid);
            if (t == nullptr || t->id != tid) {
                log_("code %d of %s for table %d, not its table; dropped", code, uid.c_str(), tid);
                return;
            }
            sendTo(*otherMember(uid), text);
            return;
        }
        default:
            log_("ws %llu: code %d not handled", (unsigned long long)conn, code);
            return;
    }
}

}  // namespace devserver
