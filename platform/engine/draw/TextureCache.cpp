/*
 * Maps resolved image paths to textures and holds one reference on each. A synchronous load reads,
 * checks and stores the file in one call. An asynchronous one becomes a Job that the loader thread
 * fills with the file's bytes and posts back to the GL thread, where finishJob makes the texture
 * and runs the callback. The texture map and the pending list are touched only on the GL thread,
 * so the mutex guards just the queue and the stop flag.
 */
#include "engine/draw/TextureCache.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/draw/ImageHeader.h"
#include "engine/draw/RetainedEntries.h"
#include "engine/files/FileUtils.h"

namespace engine {

struct TextureCache::Job {
    std::string name;
    std::string fullPath;
    Callback callback;
    bool needsRead = false;
    bool readOk = false;
    std::string bytes;
};

// The loader thread and its queue. The cache owns it; results reach the cache on the GL thread through a
// weak reference, so a result that arrives after the cache is gone is dropped.
struct TextureCache::Loader {
    TextureCache* owner = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<std::shared_ptr<Job>> pending;  // GL thread only: jobs whose callback has not run yet
    bool stopping = false;
    std::thread thread;
    std::weak_ptr<Loader> self;

    void run() {
        while (true) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                // Stopping is tested before the queue is used, so jobs still waiting at shutdown
                // are dropped and the join waits for one file read at most.
                if (stopping) return;
                job = queue.front();
                queue.pop_front();
            }
            // The read runs outside the lock, so addImageAsync does not wait for the disk. A job
            // that needs no read still passes through the queue, which keeps callbacks in call
            // order.
            if (job->needsRead) job->readOk = readFile(job->fullPath, job->bytes);
            std::weak_ptr<Loader> weak = self;
            Director::getInstance()->getScheduler()->runOnGLThread([weak, job] {
                if (auto loader = weak.lock()) loader->owner->finishJob(job);
            });
        }
    }

    static bool readFile(const std::string& path, std::string& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }
};

TextureCache::TextureCache() : loader_(std::make_shared<Loader>()) {
    loader_->owner = this;
    loader_->self = loader_;
}

TextureCache::~TextureCache() {
    {
        // The flag changes under the mutex so that the thread cannot miss it between testing its
        // wait condition and going to sleep. The join must come before the members go, because the
        // thread works through a plain pointer to the loader.
        std::lock_guard<std::mutex> lock(loader_->mutex);
        loader_->stopping = true;
    }
    loader_->wake.notify_all();
    if (loader_->thread.joinable()) loader_->thread.join();
    removeAllTextures();
}

// A path that resolves to no file is its own key. This keeps textures reachable that addTexture
// stored under a made-up name.
std::string TextureCache::keyFor(const std::string& path) const {
    if (path.empty()) return path;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::makeTexture(const std::string& bytes, const std::string& fullPath,
                                     const std::string& name) {
    ImageDimensions size;
    if (!readImageDimensions(bytes, size)) {
        engine::log("texture %s: not a readable PNG, JPEG or WebP image", name.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithSize(size.width, size.height, fullPath)) {
        texture->release();
        return nullptr;
    }
    textures_[fullPath] = texture;  // the cache keeps the creator's reference
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        engine::log("texture: empty file name");
        return nullptr;
    }
    const std::string key = keyFor(path);
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    if (!FileUtils::getInstance()->isFileExist(key)) {
        engine::log("texture %s: file not found", path.c_str());
        return nullptr;
    }
    std::string bytes;
    if (!Loader::readFile(key, bytes)) {
        engine::log("texture %s: file cannot be read", path.c_str());
        return nullptr;
    }
    return makeTexture(bytes, key, path);
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    auto job = std::make_shared<Job>();
    job->name = path;
    job->fullPath = keyFor(path);
    job->callback = std::move(callback);
    job->needsRead = !path.empty() && !getTextureForKey(job->fullPath);
    loader_->pending.push_back(job);
    {
        std::lock_guard<std::mutex> lock(loader_->mutex);
        // The thread starts with the first asynchronous load, so a cache that only loads
        // synchronously never has one.
        if (!loader_->thread.joinable())
            loader_->thread = std::thread([loader = loader_.get()] { loader->run(); });
        loader_->queue.push_back(job);
    }
    loader_->wake.notify_one();
}

// Runs on the GL thread. The job leaves the pending list before its callback runs, so the callback
// may itself start or unbind loads without disturbing this loop.
void TextureCache::finishJob(const std::shared_ptr<Job>& job) {
    auto& pending = loader_->pending;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (*it == job) {
            pending.erase(it);
            break;
        }
    }
    // The file may have been cached since the job was queued. If a.png is requested twice before
    // the first load ends, both jobs read it, but the second finds the first one's texture here.
    // Making another would overwrite the map entry without releasing its reference.
    Texture2D* texture = getTextureForKey(job->fullPath);
    if (!texture) {
        if (job->name.empty()) {
            engine::log("texture: empty file name");
        } else if (!job->readOk) {
            engine::log("texture %s: file not found", job->name.c_str());
        } else {
            texture = makeTexture(job->bytes, job->fullPath, job->name);
        }
    }
    job->bytes.clear();
    if (job->callback) job->callback(texture);
}

void TextureCache::unbindImageAsync(const std::string& path) {
    const std::string key = keyFor(path);
    // No lock is needed: the loader thread reads a job's path and fills its bytes, but never
    // touches the callback.
    for (auto& job : loader_->pending) {
        if (job->fullPath == key) job->callback = nullptr;
    }
}

void TextureCache::unbindAllImageAsync() {
    for (auto& job : loader_->pending) job->callback = nullptr;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    // Retained before the old entry is released, so adding the same texture again under its key
    // cannot destroy it when the cache holds the last reference.
    texture->retain();
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_[key] = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    // The key is tried as given first, which spares the file system lookup for full paths and
    // made-up keys. Only a miss is resolved through the search paths.
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    releaseEntriesIf(textures_, [texture](const Texture2D* entry) { return entry == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    releaseEntriesIf(textures_, [](const Texture2D*) { return true; });
}

void TextureCache::removeUnusedTextures() {
    releaseUnusedEntries(textures_);
}

}  // namespace engine
