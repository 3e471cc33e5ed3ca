/*
 * Downloads a picture to a local file and shows it as this sprite's texture. downloadImage records
 * the target path and size and sends the request; onDownloaded writes the body to that path, and
 * showLocalPicture loads and scales it. localPath and targetSize carry the request's settings over
 * to the reply, so they are set before anything is sent.
 */
#include "common/TestHttpSprite.h"

#include <memory>
#include <vector>

#include "common/file_helpers.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "engine/texture_cache.h"

namespace {

constexpr const char* kDefaultAvatar = "common/p0.png";

}  // namespace

TestHttpSprite* TestHttpSprite::create() {
    return engine::createWithInit<TestHttpSprite>();
}

TestHttpSprite::~TestHttpSprite() = default;

void TestHttpSprite::onEnter() {
    engine::Sprite::onEnter();
}

void TestHttpSprite::onExit() {
    engine::Sprite::onExit();
}

void TestHttpSprite::downloadImage(const std::string& fileName, const std::string& url,
                                   float size) {
    engine::log("download file = %s", url.c_str());
    targetSize = size;
    if (url.size() < 5) {
        localPath = kDefaultAvatar;
        showLocalPicture();
        return;
    }
    localPath = engine::FileUtils::getInstance()->getWritablePath() + fileName;

    // This retain is paired with the release in the deleter of held. The callback keeps a copy of
    // held, so the sprite outlives this function for as long as the callback exists.
    retain();
    // Released when the request goes, whether or not its reply is ever delivered.
    const std::shared_ptr<TestHttpSprite> held(this,
                                               [](TestHttpSprite* sprite) { sprite->release(); });
    engine::HttpRequest* const request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(url);
    request->setResponseCallback([held](engine::HttpClient*, engine::HttpResponse* response) {
        if (response != nullptr) {
            held->onDownloaded(*response);
        }
    });
    engine::HttpClient::getInstance()->send(request);
}

void TestHttpSprite::onDownloaded(const engine::HttpResponse& response) {
    if (!response.isSucceed()) {
        engine::log("download failed: %s", response.getErrorBuffer().c_str());
        return;
    }
    engine::TextureCache* const cache = engine::Director::getInstance()->getTextureCache();
    // Textures are cached by path, so an entry left from an earlier download would be shown in
    // place of the new file's picture.
    if (isFileExist(localPath) && cache->getTextureForKey(localPath) != nullptr) {
        cache->removeTextureForKey(localPath);
    }
    const std::vector<char>& body = response.getResponseData();
    if (body.empty()) {
        // The file may still hold someone else's picture.
        engine::log("download of %s gave no picture", localPath.c_str());
        return;
    }
    const std::vector<unsigned char> bytes(body.begin(), body.end());
    if (!engine::FileUtils::getInstance()->writeDataToFile(bytes, localPath)) {
        engine::log("download cannot be saved to %s", localPath.c_str());
        return;
    }
    showLocalPicture();
}

void TestHttpSprite::showLocalPicture() {
    // On failure the scale stays as it was, since there is no new content size to work from.
    if (!setTexture(localPath)) {
        return;
    }
    const engine::Size& content = getContentSize();
    // Each axis is scaled separately, so a picture that is not square is stretched: 200 x 100 with
    // target 50 gets scales 0.25 and 0.5. The size checks prevent division by zero.
    if (targetSize != 0 && content.width > 0 && content.height > 0) {
        setScale(targetSize / content.width, targetSize / content.height);
    }
}
