#pragma once

#include <deque>
#include <initializer_list>
#include <random>

// The draws in [0, 1) behind what other seats show or throw by themselves. They have a generator
// of their own so that they never shift the C generator that the die and the computer's moves
// draw from. Tests queue the values they want drawn next.
class socialDraws {
public:
    void seed(unsigned value);
    // A queued value when there is one, else the generator's.
    double next();
    void queueForTests(std::initializer_list<double> values);

private:
    std::mt19937 generator_{0u};
    std::deque<double> queued_;
};
