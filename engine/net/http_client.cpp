#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/base/handover.h"
#include "engine/base/log.h"
#include "engine/net/http_response.h"

namespace engine {

struct HttpClient::Transfer {
    Job job;
    CURL* easy = nullptr;
    std::vector<char> body;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* body = static_cast<std::vector<char>*>(userData);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    // Made before any request so that its destructor (which joins the worker) runs before the
    // hand-over queue is destroyed at exit.
    HandOverQueue::instance();
    static HttpClient client;
    return &client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
    stopAllForTests();
    curl_global_cleanup();
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        return;
    }
    request->retain();
    ++inFlight_;
    std::lock_guard<std::mutex> lock(mutex_);
    incoming_.push_back(Job{request, connectTimeout_, readTimeout_, caFile_, generation_.load()});
    if (!worker_.joinable()) {
        startWorker();
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::startWorker() {
    multi_ = curl_multi_init();
    stopping_ = false;
    worker_ = std::thread([this] { run(); });
}

void HttpClient::stopAllForTests() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!worker_.joinable()) {
            return;
        }
        stopping_ = true;
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    worker_.join();
    ++generation_;
    inFlight_ = 0;
    std::vector<Job> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        curl_multi_cleanup(static_cast<CURLM*>(multi_));
        multi_ = nullptr;
        worker_ = std::thread();
        dropped.swap(dropped_);
        dropped.insert(dropped.end(), incoming_.begin(), incoming_.end());
        incoming_.clear();
        stopping_ = false;
    }
    releaseAll(dropped);
}

void HttpClient::releaseAll(std::vector<Job>& jobs) {
    // Here, on the engine thread, requests and whatever their callbacks hold may go.
    for (Job& job : jobs) {
        job.request->release();
    }
    jobs.clear();
}

void HttpClient::run() {
    CURLM* const multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        std::deque<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                break;
            }
            jobs.swap(incoming_);
        }
        for (Job& job : jobs) {
            auto transfer = std::make_unique<Transfer>();
            transfer->job = std::move(job);
            CURL* const easy = curl_easy_init();
            transfer->easy = easy;
            curl_easy_setopt(easy, CURLOPT_URL, transfer->job.request->getUrl().c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT,
                             static_cast<long>(transfer->job.connectTimeout));
            curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(transfer->job.readTimeout));
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!transfer->job.caFile.empty()) {
                curl_easy_setopt(easy, CURLOPT_CAINFO, transfer->job.caFile.c_str());
            }
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
            curl_multi_add_handle(multi, easy);
            active.push_back(std::move(transfer));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* const message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* const easy = message->easy_handle;
            const int result = message->data.result;
            const auto it = std::find_if(active.begin(), active.end(),
                                         [easy](const auto& t) { return t->easy == easy; });
            curl_multi_remove_handle(multi, easy);
            if (it != active.end()) {
                finish(**it, result);
                curl_easy_cleanup(easy);
                active.erase(it);
            }
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& transfer : active) {
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
        if (transfer->job.request != nullptr) {
            dropped_.push_back(transfer->job);
        }
    }
}

void HttpClient::finish(Transfer& transfer, int result) {
    std::shared_ptr<HttpResponse> response(new HttpResponse(transfer.job.request));
    transfer.job.request = nullptr;
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    response->setResponseCode(code);
    response->setResponseData(std::move(transfer.body));
    if (result != CURLE_OK) {
        response->setErrorBuffer(transfer.error[0] != '\0' ? std::string(transfer.error)
                                                           : std::string(curl_easy_strerror(
                                                                 static_cast<CURLcode>(result))));
    } else if (code < 200 || code > 299) {
        response->setErrorBuffer("HTTP status " + std::to_string(code));
    } else {
        response->setSucceed(true);
    }
    const uint64_t generation = transfer.job.generation;
    performInEngineThread([this, generation, response = std::move(response)] {
        if (generation != generation_.load()) {
            return;
        }
        --inFlight_;
        const HttpRequest::Callback& callback = response->getHttpRequest()->getResponseCallback();
        if (callback) {
            callback(this, response.get());
        }
    });
}

}  // namespace engine
