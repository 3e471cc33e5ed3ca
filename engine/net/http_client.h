#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

// GET requests on one worker thread (a libcurl multi handle, so several run at once); every
// reply reaches its callback on the engine thread. Redirects are not followed.
class HttpClient {
public:
    static HttpClient* getInstance();

    // Retains the request and queues it; its callback runs later on the engine thread, unless
    // the client is stopped first (then the request is released without a callback).
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }
    // CA bundle used to verify https servers; empty means the system's CA store.
    void setSslCaFilename(std::string path) { caFile_ = std::move(path); }
    const std::string& getSslCaFilename() const { return caFile_; }

    // Requests sent whose reply has not reached the engine thread yet (engine thread).
    int getRequestsInFlight() const { return inFlight_; }

    // Ends the worker thread: transfers in flight are aborted and replies not yet delivered are
    // dropped. The next send starts a new worker. For the engine reset in tests.
    void stopAllForTests();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job {
        HttpRequest* request;  // one reference, released on the engine thread
        int connectTimeout;
        int readTimeout;
        std::string caFile;
        uint64_t generation;
    };
    struct Transfer;

    HttpClient();
    void startWorker();
    void run();
    void finish(Transfer& transfer, int result);
    static void releaseAll(std::vector<Job>& jobs);

    int connectTimeout_ = 60;
    int readTimeout_ = 60;
    std::string caFile_;

    std::mutex mutex_;
    std::deque<Job> incoming_;
    std::vector<Job> dropped_;  // released on the engine thread after the worker has ended
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::thread worker_;
    std::atomic<uint64_t> generation_{0};
    int inFlight_ = 0;  // engine thread only
};

}  // namespace engine
