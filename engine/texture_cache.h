#pragma once

#include "engine/base/geometry.h"
#include "engine/texture.h"

#include <string>
#include <unordered_map>

namespace engine {

// Textures by resolved path. The cache holds one reference on each; a texture removed from the
// cache lives on while something else (a sprite) still holds it.
//
// A picture's size comes from its PNG or JPEG header when the file exists, else from the
// resource "textures.json": an object of resource name -> [width, height].
class TextureCache {
public:
    static constexpr const char* kSizeTableName = "textures.json";

    static TextureCache* getInstance();
    // Releases every cached texture; the size table is read again on next use.
    static void resetForTests();

    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The cached texture of the name (resolved through the search paths), loaded on first use.
    // Null and a log line when the picture is neither readable nor listed.
    Texture* addImage(const std::string& name);
    // Keys are resolved paths; a resource name is resolved the same way as for addImage().
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(const Texture* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    // The resolved path of an existing file, else the name itself.
    static std::string keyFor(const std::string& name);
    const Size* listedSize(const std::string& name);
    void loadSizeTable();

    std::unordered_map<std::string, Texture*> textures_;
    std::unordered_map<std::string, Size> sizeTable_;
    bool sizeTableLoaded_ = false;
};

}  // namespace engine
