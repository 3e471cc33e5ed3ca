#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One HTTP request. The client holds a reference from send() until its callback has run on the
// engine thread.
class HttpRequest : public Ref {
public:
    // Autoreleased.
    static HttpRequest* create() {
        auto* request = new HttpRequest();
        request->autorelease();
        return request;
    }
    HttpRequest() = default;

    enum class Type { Get };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    // Passed through untouched; whoever sets it owns what it points to.
    void setUserData(void* userData) { userData_ = userData; }
    void* getUserData() const { return userData_; }

    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

private:
    Type type_ = Type::Get;
    std::string url_;
    std::string tag_;
    void* userData_ = nullptr;
    Callback callback_;
};

}  // namespace engine
