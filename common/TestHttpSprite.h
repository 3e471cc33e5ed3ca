#pragma once

#include <string>

#include "engine/sprite.h"

namespace engine {
class HttpResponse;
}

// A picture fetched over HTTP into the writable folder and scaled to a square.
class TestHttpSprite : public engine::Sprite {
public:
    static TestHttpSprite* create();
    ~TestHttpSprite() override;

    void onEnter() override;
    void onExit() override;

    // Shows the picture at url, saved under fileName in the writable folder and scaled to a
    // size x size square (0 keeps its own size). A url shorter than 5 characters means no
    // picture: the default avatar shows. The request keeps this sprite alive until its reply.
    void downloadImage(const std::string& fileName, const std::string& url, float size);

    const std::string& getLocalPath() const { return localPath; }
    float getTargetSize() const { return targetSize; }

    TestHttpSprite() = default;

private:
    void onDownloaded(const engine::HttpResponse& response);
    void showLocalPicture();

    std::string localPath;
    float targetSize = 0;
};
