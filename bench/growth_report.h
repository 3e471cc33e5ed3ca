#pragma once

#include <chrono>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>

// Seconds per iteration of each size of a growing benchmark, kept so that the program can print
// how the cost grows with the size (a ratio within one run, where the machine is the same).
class GrowthReport {
public:
    static GrowthReport& instance() {
        static GrowthReport report;
        return report;
    }

    void record(const std::string& family, long size, double secondsPerIteration) {
        figures_[family][size] = secondsPerIteration;
    }

    // "family: 10x the size (1000 -> 10000) costs 10.4x the time", one line per step.
    void print() const {
        for (const auto& family : figures_) {
            const std::map<long, double>& sizes = family.second;
            for (auto it = sizes.begin(); it != sizes.end(); ++it) {
                const auto next = std::next(it);
                if (next == sizes.end() || it->second <= 0) {
                    continue;
                }
                std::printf("%s: %.1fx the size (%ld -> %ld) costs %.2fx the time\n",
                            family.first.c_str(),
                            static_cast<double>(next->first) / static_cast<double>(it->first),
                            it->first, next->first, next->second / it->second);
            }
        }
    }

private:
    std::map<std::string, std::map<long, double>> figures_;
};

// Wall time of a stretch of a benchmark's iterations.
class Stopwatch {
public:
    void start() { begun_ = std::chrono::steady_clock::now(); }
    void stop() { total_ += std::chrono::steady_clock::now() - begun_; }
    double seconds() const { return std::chrono::duration<double>(total_).count(); }

private:
    std::chrono::steady_clock::time_point begun_;
    std::chrono::steady_clock::duration total_{};
};
