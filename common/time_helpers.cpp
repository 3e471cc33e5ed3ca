/*
 * Reads the time and the calendar day from the director's clock.
 */
#include "common/time_helpers.h"

#include "engine/director.h"

int64_t getTime() {
    return engine::Director::getInstance()->getClock().wallSeconds() * 1000;
}

int getDay() {
    return engine::Director::getInstance()->getClock().localTime().tm_mday;
}
