/*
 * Hands out random draws, taking queued values first in the order they were added; a queued value
 * does not advance the generator.
 */
#include "board/social_draws.h"

void socialDraws::seed(unsigned value) {
    generator_.seed(value);
}

double socialDraws::next() {
    if (!queued_.empty()) {
        const double value = queued_.front();
        queued_.pop_front();
        return value;
    }
    // 32 random bits over 2^32: never 1.
    return static_cast<double>(generator_()) / 4294967296.0;
}

void socialDraws::queueForTests(std::initializer_list<double> values) {
    queued_.insert(queued_.end(), values.begin(), values.end());
}
