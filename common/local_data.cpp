/*
 * Appends gameId to each key: with gameId "234", "selectSkin" is stored as "selectSkin234", so
 * reads need the same gameId.
 */
#include "common/local_data.h"

#include "common/globals.h"
#include "engine/key_value_store.h"

void setDataToLocal(const std::string& name, int value) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInteger(name + gameId, value);
    store->flush();
}

int getDataFromLocal(const std::string& name) {
    return engine::KeyValueStore::getInstance()->getInteger(name + gameId);
}
