/*
 * Maps picture names to shared textures, one per key. addImage() resolves the name and looks for
 * an entry; on a miss it takes the size from the file's header or, failing that, from the JSON
 * size table, which is read on first need. The map owns one reference per entry, so removal erases
 * the entry and releases that reference.
 */
#include "engine/texture_cache.h"

#include "engine/base/log.h"
#include "engine/file_utils.h"
#include "engine/image_size.h"

#include <rapidjson/document.h>

#include <memory>
#include <new>

namespace engine {

namespace {

// The slot is a smart pointer so that a reset can destroy the cache and the next getInstance() can
// build a new one; pointers to the old cache are then dangling.
std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

// A whole positive number of pixels.
bool readDimension(const rapidjson::Value& value, float& out) {
    // 64 passes, while 0, -3 and 64.5 are refused, as is a number too large for an int.
    if (!value.IsInt() || value.GetInt() <= 0) {
        return false;
    }
    out = static_cast<float>(value.GetInt());
    return true;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<TextureCache>();
    }
    return slot.get();
}

void TextureCache::resetForTests() {
    instanceSlot().reset();
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

// The result is borrowed from the cache, so a caller that stores it must retain it, as Sprite
// does. Failures are not remembered: the next call tries again.
Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        log("TextureCache: no picture name");
        return nullptr;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    const std::string key = path.empty() ? name : path;
    const auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second;
    }

    Size size;
    bool known = false;
    if (!path.empty()) {
        const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(path);
        const ImageSize header = readImageSize(bytes.data(), bytes.size());
        if (header.format != ImageFormat::Unknown) {
            size = Size(static_cast<float>(header.width), static_cast<float>(header.height));
            known = true;
        }
    }
    // Reached with no file or with a header of unknown format. The table is searched by the name
    // as given, not by the resolved path.
    if (!known) {
        if (const Size* listed = listedSize(name)) {
            size = *listed;
            known = true;
        }
    }
    if (!known) {
        log("TextureCache: cannot load picture %s", name.c_str());
        return nullptr;
    }
    // Texture::create() would autorelease the reference that the map has to keep.
    Texture* const texture = new (std::nothrow) Texture(key, size);
    if (!texture) {
        log("TextureCache: out of memory for %s", name.c_str());
        return nullptr;
    }
    textures_.emplace(key, texture);  // the cache keeps the first reference
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    // The text is tried as a finished key first; only a miss costs a path lookup.
    if (found == textures_.end()) {
        found = textures_.find(keyFor(key));
    }
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        found = textures_.find(keyFor(key));
    }
    if (found != textures_.end()) {
        Texture* const texture = found->second;
        textures_.erase(found);
        texture->release();
    }
}

void TextureCache::removeTexture(const Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            // The pointer is copied out because erasing invalidates the iterator. A texture that
            // is not cached, or null, matches no entry and changes nothing.
            Texture* const held = it->second;
            textures_.erase(it);
            held->release();
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The entries move to a local map first, so the member is already empty when the first release
    // runs. The clear() is there because a moved-from map has no guaranteed contents.
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& entry : textures) {
        entry.second->release();
    }
}

const Size* TextureCache::listedSize(const std::string& name) {
    if (!sizeTableLoaded_) {
        loadSizeTable();
    }
    const auto found = sizeTable_.find(name);
    // The pointer leads into the table and holds until the table is cleared.
    return found == sizeTable_.end() ? nullptr : &found->second;
}

void TextureCache::loadSizeTable() {
    // Set before reading, so a missing or malformed file is tried once and not on each lookup.
    sizeTableLoaded_ = true;
    sizeTable_.clear();
    FileUtils* const files = FileUtils::getInstance();
    if (!files->isFileExist(kSizeTableName)) {
        log("TextureCache: no %s in the resources", kSizeTableName);
        return;
    }
    const std::string text = files->getStringFromFile(kSizeTableName);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        log("TextureCache: %s is not a JSON object; no listed sizes", kSizeTableName);
        return;
    }
    for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
        const std::string name(it->name.GetString(), it->name.GetStringLength());
        const rapidjson::Value& value = it->value;
        Size size;
        // The tests run left to right: the type and length must hold before value[0] and value[1]
        // may be read. A bad entry is skipped and the others still count.
        if (!value.IsArray() || value.Size() != 2 || !readDimension(value[0], size.width) ||
            !readDimension(value[1], size.height)) {
            log("TextureCache: %s: bad size for %s (want [width, height])", kSizeTableName,
                name.c_str());
            continue;
        }
        sizeTable_[name] = size;
    }
}

}  // namespace engine
