#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

// The outcome of one request, handed to its callback on the engine thread.
class HttpResponse {
public:
    ~HttpResponse() { request_->release(); }
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    HttpRequest* getHttpRequest() const { return request_; }
    // True when the transfer completed and the status is 2xx.
    bool isSucceed() const { return succeed_; }
    // 0 when no status line arrived.
    long getResponseCode() const { return responseCode_; }
    const std::vector<char>& getResponseData() const { return data_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    friend class HttpClient;
    // Takes over the client's reference to the request.
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* const request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace engine
