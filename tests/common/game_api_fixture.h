#pragma once

// The engine fixture with the game API client's state fresh, a running scene for its toasts, the
// devserver in process, what was posted, and the request decryption done with OpenSSL.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/PropInfo.h"
#include "common/TestJson.h"
#include "common/globals.h"
#include "devserver/server.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

namespace gameapitest {

// One notification as an observer saw it.
struct Posted {
    std::string name;
    bool hasGoods = false;
    PropInfo goods;
    std::string text;
};

// Plain text of the "x" of an encrypted request URL, with the request key now in use; "" when it
// does not decrypt.
inline std::string decryptX(const std::string& url) {
    const size_t start = url.find("?x=");
    if (start == std::string::npos) {
        return "";
    }
    std::string x = url.substr(start + 3, url.find('&', start) - start - 3);
    for (size_t at; (at = x.find("%2B")) != std::string::npos;) {
        x.replace(at, 3, "+");
    }
    std::vector<unsigned char> cipher(x.size());
    const int decoded =
        EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(x.data()),
                        static_cast<int>(x.size()));
    if (decoded < 0 || encryptionKey.size() < 16 || encryptionIv.size() < 16) {
        return "";
    }
    int length = decoded;
    for (size_t i = x.size(); i > 0 && x[i - 1] == '='; --i) {
        --length;
    }
    std::vector<unsigned char> plain(length + 16);
    EVP_CIPHER_CTX* const ctx = EVP_CIPHER_CTX_new();
    int out1 = 0;
    int out2 = 0;
    const bool ok =
        EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(encryptionKey.data()),
                           reinterpret_cast<const unsigned char*>(encryptionIv.data())) == 1 &&
        EVP_DecryptUpdate(ctx, plain.data(), &out1, cipher.data(), length) == 1 &&
        EVP_DecryptFinal_ex(ctx, plain.data() + out1, &out2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? std::string(plain.begin(), plain.begin() + out1 + out2) : "";
}

class GameApiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        TestJson::resetForTests();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        EngineTest::TearDown();
        if (devserver_) {
            devserver_->stop();
        }
        resetGlobalsForTests();
    }

    // The devserver on a free port, with reqDomain pointing at it.
    void startDevserver() {
        devserver_ = std::make_unique<devserver::Server>();
        devserver::Options options;
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(serverLogMutex_);
            serverLog_.push_back(line);
        };
        const uint16_t port = devserver_->start(options);
        reqDomain = "http://127.0.0.1:" + std::to_string(port) + "/wapi/";
    }
    devserver::Server& devserver() { return *devserver_; }
    bool serverLogContains(const std::string& text) const {
        std::lock_guard<std::mutex> lock(serverLogMutex_);
        for (const std::string& line : serverLog_) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Records every post of these names from now on.
    void observe(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            engine::NotificationCenter::getInstance()->addObserver(
                this,
                [this, name](void* payload) {
                    Posted p;
                    p.name = name;
                    if (name.find("changeProp") != std::string::npos && payload != nullptr) {
                        p.hasGoods = true;
                        p.goods = *static_cast<const PropInfo*>(payload);
                    } else if (payload != nullptr) {
                        p.text = *static_cast<const std::string*>(payload);
                    }
                    posted.push_back(p);
                },
                name);
        }
    }

    // Replies handled so far (every reply that arrived writes one of these lines).
    int repliesHandled() const {
        int count = 0;
        for (const std::string& line : logLines()) {
            if (line.rfind("key update", 0) == 0 || line.rfind("key no update", 0) == 0 ||
                line.rfind("error msg is:", 0) == 0) {
                ++count;
            }
        }
        return count;
    }
    bool waitForReplies(int n) {
        return pumpUntil([this, n] { return repliesHandled() >= n; }, 15);
    }

    // The text of the toast now showing, "" when none is up.
    std::string toastText() const {
        engine::Node* const toast = scene->getChildByName("toastNode");
        if (toast == nullptr || toast->getOpacity() == 0) {
            return "";
        }
        auto* const label = dynamic_cast<engine::Label*>(toast->getChildByName("toastLabel"));
        return label != nullptr ? label->getString() : "";
    }
    void clearToast() { scene->removeChildByName("toastNode"); }

    engine::Scene* scene = nullptr;
    std::vector<Posted> posted;

private:
    std::unique_ptr<devserver::Server> devserver_;
    mutable std::mutex serverLogMutex_;
    std::vector<std::string> serverLog_;
};

}  // namespace gameapitest
