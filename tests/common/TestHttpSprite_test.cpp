/*
 * Checks how TestHttpSprite downloads a picture, saves it, shows it scaled and stays alive while
 * its request runs. The tests put sprites into a running scene, script replies on a loopback
 * server and pump frames until the result appears, since replies arrive asynchronously. Good
 * downloads are awaited through the sprite's texture, failed ones through log lines. Downloads
 * named headIcon share one file and one texture cache key, so several tests check that one head's
 * picture does not turn up in another.
 */
#include "common/TestHttpSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "common/TestCircleHead.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/net/http_client.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "tests/common/loopback_http_server.h"
#include "tests/support/scene_fixture.h"

namespace {

using loopbacktest::LoopbackHttpServer;
using loopbacktest::pngOfSize;

// Tells the test when it is freed.
class ProbeSprite : public TestHttpSprite {
public:
    ~ProbeSprite() override {
        // The pointer stays null unless a test sets it.
        if (freed != nullptr) {
            *freed = true;
        }
    }
    bool* freed = nullptr;
};

class TestHttpSpriteTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::HttpClient::getInstance()->setTimeoutForConnect(5);
        engine::HttpClient::getInstance()->setTimeoutForRead(5);
    }
    void TearDown() override {
        // Stopping the client makes pending requests let go of their sprites, and this happens
        // while the scene fixture is still up.
        engine::HttpClient::getInstance()->stopAllForTests();
        SceneTest::TearDown();
    }

    // A head on the running scene, as the screens make them.
    TestHttpSprite* head(float radius = 40) {
        // The scene owns the sprite through its circle head, so the returned pointer is good only
        // while that scene stands.
        TestHttpSprite* const sprite = TestHttpSprite::create();
        scene->addChild(TestCircleHead::create(radius, sprite));
        return sprite;
    }

    std::string headIconPath() const {
        return engine::FileUtils::getInstance()->getWritablePath() + "headIcon";
    }
    engine::Texture* cachedHeadIcon() const {
        return director()->getTextureCache()->getTextureForKey(headIconPath());
    }
    std::string fileText() const {
        return engine::FileUtils::getInstance()->getStringFromFile(headIconPath());
    }
    // Until the n-th download reply has been handled.
    bool waitForReplies(int n) {
        // n counts from the start of the test and not from the last call, so a test with several
        // failures passes 1, 2, 3 in turn.
        return pumpUntil([this, n] { return repliesHandled() >= n; }, 10);
    }
    // Counts only log lines with one of four failure texts, each line once. A download that
    // succeeds is not meant to add to n, so tests wait for it through getTexture().
    int repliesHandled() const {
        int count = 0;
        for (const std::string& line : logLines()) {
            if (line.find("download failed") != std::string::npos ||
                line.find("gave no picture") != std::string::npos ||
                line.find("no picture " + headIconPath()) != std::string::npos ||
                line.find("cannot be saved") != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    // Width and height are the picture's pixels, size the side it is shown at. Each axis has its
    // own scale, so a picture that is not square is stretched into one: 20 x 40 at 120 gives
    // scales 6 and 3. The ASSERT leaves only this helper, and the calling test goes on.
    void expectPicture(const TestHttpSprite* sprite, float width, float height, float size) {
        ASSERT_NE(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getTexture()->getPixelSize(), engine::Size(width, height));
        EXPECT_FLOAT_EQ(sprite->getScaleX(), size / width);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), size / height);
    }

    // Each test has its own fixture and so its own server, whose request count starts at 0. As a
    // member it outlives TearDown, where the client is stopped.
    LoopbackHttpServer server;
};

TEST_F(TestHttpSpriteTest, UrlShorterThanFiveCharactersShowsTheDefaultAvatar) {
    for (const std::string url : {"", "1", "abcd"}) {
        SCOPED_TRACE(url);
        TestHttpSprite* const sprite = head();
        sprite->downloadImage("headIcon", url, 100);
        EXPECT_EQ(sprite->getLocalPath(), "common/p0.png");
        EXPECT_EQ(sprite->getTextureName(), "common/p0.png");
        EXPECT_FLOAT_EQ(sprite->getTargetSize(), 100);
        // The default avatar is 120 x 120 pixels, so a target of 100 gives a scale of about 0.83.
        expectPicture(sprite, 120, 120, 100);
    }
    EXPECT_TRUE(logContains("download file = abcd"));
    EXPECT_EQ(server.requestCount(), 0);

    // Five characters are a URL: it is fetched (and fails here, leaving the head empty).
    TestHttpSprite* const sprite = head();
    sprite->downloadImage("headIcon", "abcde", 100);
    // The local path already names the download target before a reply has come.
    EXPECT_EQ(sprite->getLocalPath(), headIconPath());
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_TRUE(logContains("download failed"));
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

TEST_F(TestHttpSpriteTest, SizeZeroKeepsThePicturesOwnSize) {
    TestHttpSprite* const sprite = head();
    // Size 0 must not go through size / width, which would give scale 0 and hide the picture.
    sprite->downloadImage("headIcon", "1", 0);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1);
}

TEST_F(TestHttpSpriteTest, SuccessReplacesThePictureAndTheCachedTexture) {
    server.setReply("/a.png", {200, pngOfSize(10, 10)});
    server.setReply("/b.png", {200, pngOfSize(20, 40)});

    TestHttpSprite* const first = head();
    first->downloadImage("headIcon", server.url("/a.png"), 100);
    ASSERT_TRUE(pumpUntil([&] { return first->getTexture() != nullptr; }, 10));
    expectPicture(first, 10, 10, 100);
    EXPECT_EQ(fileText(), pngOfSize(10, 10));
    engine::Texture* const oldTexture = cachedHeadIcon();
    ASSERT_NE(oldTexture, nullptr);
    // The head shows the very texture object in the cache, which makes the later check that it
    // keeps its picture meaningful.
    EXPECT_EQ(first->getTexture(), oldTexture);

    // The next picture goes into the same file; the cache now holds the new one, and the head
    // already shown keeps its own.
    TestHttpSprite* const second = head(50);
    second->downloadImage("headIcon", server.url("/b.png"), 120);
    ASSERT_TRUE(pumpUntil([&] { return second->getTexture() != nullptr; }, 10));
    expectPicture(second, 20, 40, 120);
    EXPECT_EQ(fileText(), pngOfSize(20, 40));
    ASSERT_NE(cachedHeadIcon(), nullptr);
    EXPECT_EQ(cachedHeadIcon()->getPixelSize(), engine::Size(20, 40));
    expectPicture(first, 10, 10, 100);

    // A head downloading again swaps its own picture.
    first->downloadImage("headIcon", server.url("/b.png"), 100);
    // The head already has a texture, so waiting for a non-null one would end at once; the new
    // size marks the swap.
    ASSERT_TRUE(
        pumpUntil([&] { return first->getTexture()->getPixelSize() == engine::Size(20, 40); }, 10));
    expectPicture(first, 20, 40, 100);
}

TEST_F(TestHttpSpriteTest, FailedRepliesKeepWhatWasShown) {
    server.setReply("/a.png", {200, pngOfSize(10, 10)});
    // The body is a valid picture, so this row shows that the status decides and not the content.
    server.setReply("/gone.png", {404, pngOfSize(30, 30)});
    server.setReply("/broken.png", {500, ""});

    TestHttpSprite* const sprite = head();
    sprite->downloadImage("headIcon", server.url("/a.png"), 100);
    ASSERT_TRUE(pumpUntil([&] { return sprite->getTexture() != nullptr; }, 10));
    engine::Texture* const shown = sprite->getTexture();

    int failures = 0;
    for (const std::string& url : {server.url("/gone.png"), server.url("/broken.png"),
                                   std::string("http://127.0.0.1:1/refused.png")}) {
        SCOPED_TRACE(url);
        sprite->downloadImage("headIcon", url, 100);
        // The counter grows with each round, so an earlier failure cannot satisfy the wait for
        // this one.
        ASSERT_TRUE(waitForReplies(++failures));
        // Comparing pointers also rules out a reload of an equal picture.
        EXPECT_EQ(sprite->getTexture(), shown);
        expectPicture(sprite, 10, 10, 100);
        EXPECT_EQ(fileText(), pngOfSize(10, 10));
    }
}

TEST_F(TestHttpSpriteTest, EmptyOrUnreadableBodyNeverShowsTheFileOfAnEarlierDownload) {
    server.setReply("/other.png", {200, pngOfSize(10, 10)});
    // Status 200 with a useless body gets past the status check, unlike the replies in
    // FailedRepliesKeepWhatWasShown.
    server.setReply("/empty.png", {200, ""});
    server.setReply("/page.png", {200, "<html>not a picture</html>"});

    TestHttpSprite* const other = head();
    other->downloadImage("headIcon", server.url("/other.png"), 100);
    ASSERT_TRUE(pumpUntil([&] { return other->getTexture() != nullptr; }, 10));

    // This player's head must not take the other player's picture still in the file.
    TestHttpSprite* const mine = head();
    mine->downloadImage("headIcon", server.url("/empty.png"), 100);
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(mine->getTexture(), nullptr);
    EXPECT_TRUE(logContains("gave no picture"));

    mine->downloadImage("headIcon", server.url("/page.png"), 100);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(mine->getTexture(), nullptr);
    expectPicture(other, 10, 10, 100);

    // A file that cannot be written: the head that showed a picture keeps it.
    other->downloadImage("no-such-folder/headIcon", server.url("/other.png"), 100);
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_TRUE(logContains("cannot be saved"));
    expectPicture(other, 10, 10, 100);
}

TEST_F(TestHttpSpriteTest, HeadWhoseScreenIsGoneIsFreedAfterItsReply) {
    // The third member makes the server hold the reply until releaseHeld(), which leaves time to
    // remove the screen.
    server.setReply("/slow.png", {200, pngOfSize(10, 10), true});
    bool freed = false;
    ProbeSprite* const sprite = engine::createWithInit<ProbeSprite>();
    sprite->freed = &freed;
    scene->addChild(TestCircleHead::create(40, sprite));
    sprite->downloadImage("headIcon", server.url("/slow.png"), 100);
    // The scene may go only once the server has the request, so that the download is truly under
    // way.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 1; }, 10));

    director()->replaceScene(engine::Scene::create());
    frame();
    frame();
    EXPECT_FALSE(freed);  // the request still holds it

    server.releaseHeld();
    ASSERT_TRUE(pumpUntil([&] { return freed; }, 10));
    // The reply is still handled in full after the screen has gone: the picture reaches the file
    // before the head is let go.
    EXPECT_EQ(fileText(), pngOfSize(10, 10));
}

TEST_F(TestHttpSpriteTest, RequestDroppedWithoutReplyStillFreesTheHead) {
    server.setReply("/slow.png", {200, pngOfSize(10, 10), true});
    bool freed = false;
    ProbeSprite* const sprite = engine::createWithInit<ProbeSprite>();
    sprite->freed = &freed;
    scene->addChild(TestCircleHead::create(40, sprite));
    sprite->downloadImage("headIcon", server.url("/slow.png"), 100);
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount() == 1; }, 10));
    director()->replaceScene(engine::Scene::create());
    frame();
    // The reply is never released. The flag is checked without another frame, so the sprite must
    // be freed within this call.
    engine::HttpClient::getInstance()->stopAllForTests();
    EXPECT_TRUE(freed);
}

}  // namespace
