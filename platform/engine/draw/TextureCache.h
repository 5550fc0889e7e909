#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/draw/Texture2D.h"

namespace engine {

// The director's textures by file: each image file is read once and its texture shared by every sprite
// that shows it. Keys are the full paths that the file utilities resolve (search paths included), so a
// texture can be found by the name it was loaded with or by its full path. GL thread only, except that
// asynchronous loads read their files on the cache's own loader thread.
class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image file, loaded now if it is not cached yet. Null, with a log line naming the
    // file, when the file is missing or is not a PNG, JPEG or WebP image.
    Texture2D* addImage(const std::string& path);

    // Loads the file on the loader thread; `callback` runs on the GL thread at the start of a later frame
    // with the texture, or with null when the file could not be loaded. A texture already cached is handed
    // over the same way, never from inside this call. Callbacks run in the order of the calls.
    void addImageAsync(const std::string& path, Callback callback);
    // Drops the callbacks of pending loads of one file (or of all files); the loads still fill the cache.
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();

    // Adds a texture made elsewhere (a downloaded picture, for example) under a key; an existing texture of
    // that key is replaced.
    void addTexture(Texture2D* texture, const std::string& key);

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    struct Job;
    struct Loader;

    std::string keyFor(const std::string& path) const;
    Texture2D* makeTexture(const std::string& bytes, const std::string& fullPath, const std::string& name);
    void finishJob(const std::shared_ptr<Job>& job);

    std::unordered_map<std::string, Texture2D*> textures_;
    std::shared_ptr<Loader> loader_;
};

}  // namespace engine
