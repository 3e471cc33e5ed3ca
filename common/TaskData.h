#pragma once

#include <string>

// One daily task or achievement ("taskList").
struct TaskData {
    int a = 0;  // award in diamonds
    int c = 0;  // progress
    int f = 0;
    int g = 0;
    int i = 0;
    std::string id;
    int s = 0;  // 0 running, 1 can be claimed, else claimed
    int t = 0;  // target
    std::string tn;
};
