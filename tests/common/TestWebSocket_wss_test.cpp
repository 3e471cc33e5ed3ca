// The match-server client over wss checks the server against the shipped "cacert.pem".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/file_utils.h"
#include "tests/support/scene_fixture.h"
#include "tools/loopback/loopback_servers.h"

namespace {

// Returns an empty string if the file cannot be opened, so callers have to check the content.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class TestWebSocketWssTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        resetGlobalsForTests();
        TestWebSocket::resetForTests();
    }
    void TearDown() override {
        TestWebSocket::resetForTests();
        resetGlobalsForTests();
        SceneTest::TearDown();
        // Empty unless the test built its own bundle. The file goes first because rmdir removes
        // only empty directories.
        if (!bundleDir_.empty()) {
            std::remove((bundleDir_ + "/cacert.pem").c_str());
            rmdir(bundleDir_.c_str());
        }
    }

    // Connects the client to `url`; true when it opened, false when the connection failed.
    bool connect(const std::string& url) {
        webSocketUrl = url;
        // An error line left by an earlier attempt would end the wait below at once.
        clearLog();
        TestWebSocket* const ws = TestWebSocket::getInstance();
        ws->initSocket();
        // Ends on success, on a logged error or at the time limit; the last two both return false.
        // A client that is still connected would return true immediately, so reset it between
        // calls.
        pumpUntil([&] { return ws->connected || logContains("WebSocket error"); }, 5.0);
        return ws->connected;
    }

    // A resource folder, searched first, whose "cacert.pem" is the shipped one plus `extra`.
    void shipBundleWith(const std::string& extra) {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/skyrove-res-XXXXXX";
        bundleDir_ = mkdtemp(pattern);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the folder can be searched.
        std::ofstream(bundleDir_ + "/cacert.pem", std::ios::binary)
            << readFile(std::string(SKYROVE_RES_DIR) + "/cacert.pem") << extra;
        engine::FileUtils::getInstance()->addSearchPath(bundleDir_ + "/", true);
    }

private:
    std::string bundleDir_;
};

TEST_F(TestWebSocketWssTest, ServerIsCheckedAgainstTheShippedCaFile) {
    const std::string shipped = engine::FileUtils::getInstance()->fullPathForFilename("cacert.pem");
    EXPECT_EQ(shipped, std::string(SKYROVE_RES_DIR) + "/cacert.pem");
    EXPECT_NE(readFile(shipped).find("-----BEGIN CERTIFICATE-----"), std::string::npos);

    const nettest::TestCertificate certificate;
    ASSERT_TRUE(certificate.ok());
    // The certificate is declared before the server, so it is destroyed after it.
    nettest::WebSocketTestServer server(certificate.serverContext());
    const std::string url = server.url("wss", "/qevsocket");

    // A self-signed server is in no public CA store.
    EXPECT_FALSE(connect(url));
    // Rules out an unreadable CA file as the cause, so the refusal comes from the verification
    // itself.
    EXPECT_FALSE(logContains("can not read CA file"));
    EXPECT_TRUE(logContains("certificate verify failed"));

    TestWebSocket::resetForTests();
    // Server and address stay the same and only the CA file changes, so the success that follows
    // shows that this file decides.
    shipBundleWith(readFile(certificate.certFile()));
    EXPECT_TRUE(connect(url));
    EXPECT_FALSE(logContains("can not read CA file"));
}

}  // namespace
