#pragma once

#include <string>

#include "common/PropInfo.h"

// Reports a goods change to the game API server, encrypted; the server's confirmation comes
// back as "changeProp" carrying a copy of goods, and the screen on show applies it. With
// toServer false the change is applied here at once and nothing is sent.
void changePropToServer(const PropInfo& goods, int ctype, int f, const std::string& extra,
                        bool toServer);

// Buys the goods with diamonds; the reply is posted under tag. Goods owned for ever are refused
// with a toast and nothing is sent.
void buyGoodsByCoin(const std::string& id, const std::string& tag);
