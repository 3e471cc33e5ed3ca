#pragma once

#include <string>

// Every field a game message between the two players can carry, named as its JSON key. Each
// action fills its own fields; the rest stay zero.
struct GameInfor {
    int num1 = 0;
    int num2 = 0;
    int skin = 0;
    int end_rand = 0;
    int next_boutCount = 0;
    int nodeIndex = 0;
    int nowBoutCount = 0;
    int p_rand = 0;
    bool fly = false;
    bool move = false;
    int bout = 0;
    int index = 0;
    int m_tag = 0;
    int m_bout = 0;
    std::string m_name;
    int m_idx = 0;
    int m_value = 0;
    int m_type = 0;
    int m_obj = 0;
    int m_user = 0;
    int type = 0;
    int over_type = 0;
    int bout_num = 0;
};
