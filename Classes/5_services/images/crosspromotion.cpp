/*
 * Sends GET, form POST and multipart requests through the engine's HTTP client and turns picture
 * addresses into local PNG paths. loadImage answers from the cache if it may; otherwise it lists
 * the caller under the address, and the first one listed has startDownload run on a worker. The
 * response handler passes the body to storeImage, which checks, decodes and saves it, and deliver
 * answers the listed callers, on failure too. One mutex guards that list and is let go before any
 * callback runs. The worker pools are made by the first loadImage.
 */
#include "5_services/images/crosspromotion.h"

#include <utility>

#include "5_services/images/CrossPromotionMD5.h"
#include "5_services/ThreadPool.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/network/HttpClient.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// Keyed by the address with its spaces encoded. A non-empty list means a download is under way;
// deliver empties the list but leaves the entry, so the next caller counts as the first again.
std::unordered_map<std::string, std::shared_ptr<crosspromotion::Waiters>>& crosspromotion::__loading_datas__ =
    *new std::unordered_map<std::string, std::shared_ptr<crosspromotion::Waiters>>();
// Also held during the cache lookups of hasImage and loadImage. It is not recursive, so code
// holding it must not call hasImage, loadImage or deliver.
std::mutex& crosspromotion::__loading_url_mutex__ = *new std::mutex();
ctpl::thread_pool* crosspromotion::_imagesPool = nullptr;
ctpl::thread_pool* crosspromotion::_pending_download_image_pool = nullptr;

namespace {

const char* const kFormHeader = "Content-Type:application/x-www-form-urlencoded; charset=utf-8";

void runOnGLThread(std::function<void()> work) {
    engine::Director::getInstance()->getScheduler()->runOnGLThread(std::move(work));
}

// Only spaces change, and a text that already holds "%20" passes unaltered, so encoding twice
// gives the same result as encoding once.
std::string withEncodedSpaces(std::string text) {
    crosspromotion::replaceAll(text, " ", "%20");
    return text;
}

// The cache folder below the writable path ("cpdata/" when none is given), created when missing.
std::string cacheFolder(const std::string& folder) {
    auto* files = engine::FileUtils::getInstance();
    // The parts are simply joined, and getLocalUrl appends the file name the same way, so a folder
    // passed in needs its trailing slash, as in "cpdata/".
    const std::string directory =
        files->getWritablePath() + (folder.empty() ? crosspromotion::kDefaultFolder : folder);
    if (!files->isDirectoryExist(directory)) files->createDirectory(directory);
    return directory;
}

// Hands the request to the client with a handler that passes the success flag and the body on.
void send(HttpRequest* request, const crosspromotion::Callback& callback, bool immediate) {
    if (callback) {
        // The callback is captured by copy because the answer may come after the caller has
        // returned. A null response becomes (false, empty); a failed one still hands over the body
        // it carried.
        request->setResponseCallback([callback](HttpClient*, HttpResponse* response) {
            const std::vector<char>* data = response ? response->getResponseData() : nullptr;
            callback(response && response->isSucceed(), data ? std::string(data->begin(), data->end()) : "");
        });
    }
    if (immediate) {
        HttpClient::getInstance()->sendImmediate(request);
    } else {
        HttpClient::getInstance()->send(request);
    }
    request->release();
}

// CR, LF, the double quote and NUL (the fourth character of the set) would end a header or its quoted value.
bool safeInHeader(const std::string& text) {
    return text.find_first_of("\r\n\"", 0, 4) == std::string::npos;
}

}  // namespace

crosspromotion::LoadImageData::LoadImageData(engine::Ref* keepAlive, Callback callback)
    : keepAlive(keepAlive), callback(std::move(callback)) {
    // A null object is allowed and skips both this retain and the matching release.
    if (keepAlive) keepAlive->retain();
}

crosspromotion::LoadImageData::~LoadImageData() {
    if (keepAlive) keepAlive->release();
}

void crosspromotion::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty search text is found at every position, so the loop would never end.
    if (from.empty()) return;
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Continues behind the inserted text, so a replacement is not searched again: in "a b" the
        // space at 1 becomes "%20" and the search resumes at 4.
        position += to.size();
    }
}

std::string crosspromotion::md5(const std::string& text) {
    return MD5(text).hexdigest();
}

std::string crosspromotion::convertUrl(const std::string& url) {
    return md5(url);
}

std::string crosspromotion::getLocalUrl(const std::string& folder, const std::string& url) {
    const std::string name = convertUrl(url);
    // Without a digest every address would share one file ".png", and every avatar would show one picture.
    if (name.empty()) return std::string();
    return cacheFolder(folder) + name + ".png";
}

bool crosspromotion::hasImage(const std::string& url, const std::string& folder) {
    std::lock_guard<std::mutex> guard(__loading_url_mutex__);
    // Spaces are encoded before the digest, as in loadImage; the raw address would give another
    // file name and miss the stored picture.
    return engine::FileUtils::getInstance()->isFileExist(getLocalUrl(folder, withEncodedSpaces(url)));
}

void crosspromotion::get(const std::string& url, const Callback& callback, bool immediate) {
    auto* request = new HttpRequest();
    request->setUrl(withEncodedSpaces(url));
    request->setRequestType(HttpRequest::Type::GET);
    request->setHeaders({kFormHeader});
    send(request, callback, immediate);
}

void crosspromotion::post(const std::string& url, const std::string& body, const Callback& callback,
                          bool immediate) {
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::POST);
    request->setHeaders({kFormHeader});
    const std::string data = withEncodedSpaces(body);
    request->setRequestData(data.data(), data.size());
    send(request, callback, immediate);
}

std::string crosspromotion::uploadBoundary(const std::string& fileName, const std::string& content,
                                           const UploadParts& parts) {
    const auto occursIn = [&](const std::string& boundary) {
        if (fileName.find(boundary) != std::string::npos || content.find(boundary) != std::string::npos)
            return true;
        for (const auto& part : parts) {
            if (part && (part->name.find(boundary) != std::string::npos ||
                         part->value.find(boundary) != std::string::npos)) {
                return true;
            }
        }
        return false;
    };
    std::string boundary = kUploadBoundary;
    // Ends because the texts are finite and each suffix gives a new candidate. If the content
    // holds the default, the next try appends "1", then "2" if that occurs as well.
    for (unsigned long suffix = 1; occursIn(boundary); ++suffix)
        boundary = kUploadBoundary + std::to_string(suffix);
    return boundary;
}

std::string crosspromotion::uploadBody(const std::string& boundary, const std::string& fileName,
                                       const std::string& content, const UploadParts& parts) {
    // The leading line break belongs to the delimiter, so the receiver does not count it as the
    // end of the preceding content.
    const std::string delimiter = "\r\n--" + boundary;
    std::string body;
    body.reserve(content.size() + 512);
    body += delimiter + "\r\n";
    body += "Content-Disposition: form-data; name=\"file\"; filename=\"" + fileName + "\"\r\n";
    body += "Content-Type: text/plain\r\n\r\n";
    body += content;
    body += delimiter + "\r\n";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const upload_file_part empty("", "");
        // A null entry is still written, as a field with empty name and value, so a null last
        // entry does not lose the closing delimiter.
        const upload_file_part& part = parts[i] ? *parts[i] : empty;
        body += "Content-Disposition : form-data; name=\"" + part.name + "\"\r\n\r\n";
        body += part.value;
        // With two parts, the delimiter after index 0 ends in a line break and the one after index
        // 1 in "--", which closes the body.
        body += delimiter + (i + 1 == parts.size() ? "--\r\n" : "\r\n");
    }
    return body;
}

void crosspromotion::postFile(const std::string& url, const std::string& fileName,
                              const std::string& sessionId, const std::string& content,
                              const UploadParts& parts, const Callback& callback) {
    // Only texts written into header lines are checked. The content and field values stand in the
    // body, where the choice of boundary keeps them apart from the delimiters.
    bool safe = safeInHeader(fileName) && safeInHeader(sessionId);
    for (const auto& part : parts) safe = safe && (!part || safeInHeader(part->name));
    if (!safe) {
        engine::log(
            "crosspromotion: upload refused: a file name, session id or field name holds CR, LF or quotes");
        if (callback) runOnGLThread([callback] { callback(false, ""); });
        return;
    }
    engine::log("filename: %s", fileName.c_str());
    // The body and the Content-Type header must carry the same boundary, or the receiver cannot
    // split the parts.
    const std::string boundary = uploadBoundary(fileName, content, parts);
    const std::string body = uploadBody(boundary, fileName, content, parts);

    auto* request = new HttpRequest();
    request->setUrl(withEncodedSpaces(url));
    request->setRequestType(HttpRequest::Type::POST);
    request->setHeaders(
        {"Content-Type: multipart/form-data; boundary=" + boundary, "Cookie: JSESSIONID=" + sessionId});
    request->setRequestData(body.data(), body.size());
    send(request, callback, true);
}

void crosspromotion::loadImage(const std::string& url, const Callback& callback, bool useCache,
                               const std::string& folder, bool onGLThread, engine::Ref* keepAlive) {
    static std::once_flag poolsMade;
    std::call_once(poolsMade, [] {
        // A single decoding thread keeps two pictures from being written at once, which matters
        // for the one file name that uncached pictures share.
        _imagesPool = new ctpl::thread_pool(1);
        _pending_download_image_pool = new ctpl::thread_pool(4);
    });

    const std::string key = withEncodedSpaces(url);
    // The file check and the listing below share one hold of the lock. storeImage saves before
    // deliver takes the lock, so a caller that just misses the file is still listed in time to be
    // answered.
    std::unique_lock<std::mutex> lock(__loading_url_mutex__);
    if (useCache) {
        const std::string path = getLocalUrl(folder, key);
        if (path.empty()) {
            lock.unlock();
            engine::log("crosspromotion: no cache name for a picture address; not downloaded");
            if (!callback) return;
            auto record = std::make_shared<LoadImageData>(keepAlive, callback);
            const auto fail = [record] { record->callback(false, ""); };
            if (onGLThread) {
                runOnGLThread(fail);
            } else {
                fail();
            }
            return;
        }
        if (engine::FileUtils::getInstance()->isFileExist(path)) {
            // Unlocked before the callback, which may itself call loadImage or hasImage.
            lock.unlock();
            if (!callback) return;
            if (onGLThread) {
                auto record = std::make_shared<LoadImageData>(keepAlive, callback);
                runOnGLThread([record, path] { record->callback(true, path); });
            } else {
                // Runs on the calling thread before loadImage returns, so no record is made to
                // retain the object.
                callback(true, path);
            }
            return;
        }
    }
    auto& waiters = __loading_datas__[key];
    if (!waiters) waiters = std::make_shared<Waiters>();
    // A null callback is listed too, because the picture is still fetched and stored; deliver
    // skips it when answering.
    waiters->push_back(std::make_shared<LoadImageData>(keepAlive, callback));
    // Read under the lock, so just one caller sees size 1 and starts the download. That caller's
    // useCache, folder and onGLThread then apply to everyone who joins.
    const bool first = waiters->size() == 1;
    lock.unlock();
    if (first) {
        // Reserved here, on the GL thread: while it waits for a download worker it already counts as under
        // way, and it is not started on a client shut down meanwhile.
        std::shared_ptr<HttpClient::Reservation> reservation = HttpClient::getInstance()->reserve();
        _pending_download_image_pool->push([key, useCache, folder, onGLThread, reservation](int) {
            startDownload(*reservation, key, useCache, folder, onGLThread);
        });
    }
}

void crosspromotion::startDownload(HttpClient::Reservation& reservation, const std::string& key, bool useCache,
                                   const std::string& folder, bool onGLThread) {
    auto* request = new HttpRequest();
    request->setUrl(key);
    request->setRequestType(HttpRequest::Type::GET);
    request->setHeaders({kFormHeader});
    // Built and started on a download worker. The handler runs on the GL thread and copies the body there,
    // so the decoding worker never touches the engine's response object.
    request->setResponseCallback([key, useCache, folder, onGLThread](HttpClient*, HttpResponse* response) {
        const std::vector<char>* data = response ? response->getResponseData() : nullptr;
        // An empty body counts as a failure even when the request succeeded. The failure exits
        // must call deliver, or the list would stay filled and later callers would join it without
        // starting a download.
        if (!response || !response->isSucceed() || !data || data->empty()) {
            engine::log("crosspromotion: image download failed (HTTP %ld)",
                        response ? response->getResponseCode() : 0L);
            deliver(key, false, "", onGLThread);
            return;
        }
        // Checked before the body is copied. Exactly 8388608 bytes still pass; one more is
        // refused.
        if (data->size() > kMaxImageBytes) {
            engine::log("crosspromotion: image of %zu bytes refused (limit %zu)", data->size(),
                        kMaxImageBytes);
            deliver(key, false, "", onGLThread);
            return;
        }
        std::string body(data->begin(), data->end());
        _imagesPool->push([key, body = std::move(body), useCache, folder, onGLThread](int) {
            storeImage(key, body, useCache, folder, onGLThread);
        });
    });
    const bool sent = reservation.sendImmediate(request);
    request->release();
    if (!sent) {
        engine::log("crosspromotion: picture download not started: the HTTP client was shut down");
        deliver(key, false, "", onGLThread);
    }
}

// Runs on the decoding thread. Every way out calls deliver exactly once, so the waiting callers
// get one answer whether the data is refused, cannot be decoded or is saved.
void crosspromotion::storeImage(const std::string& key, const std::string& body, bool useCache,
                                const std::string& folder, bool onGLThread) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
    if (engine::Image::detectFormat(bytes, body.size()) == engine::Image::Format::UNKNOWN) {
        engine::log("crosspromotion: downloaded data is not a picture");
        deliver(key, false, "", onGLThread);
        return;
    }
    engine::Image image;
    if (!image.initWithImageData(bytes, body.size())) {
        deliver(key, false, "", onGLThread);
        return;
    }
    // A side of exactly 4096 passes, 4097 does not.
    if (image.getWidth() > kMaxImageSide || image.getHeight() > kMaxImageSide) {
        engine::log("crosspromotion: picture of %dx%d refused (limit %d a side)", image.getWidth(),
                    image.getHeight(), kMaxImageSide);
        deliver(key, false, "", onGLThread);
        return;
    }
    // Uncached pictures share one file, so a path handed out shows its picture only until the next
    // uncached one is saved in the same folder.
    const std::string path = useCache ? getLocalUrl(folder, key) : cacheFolder(folder) + kUncachedFileName;
    if (path.empty()) {
        engine::log("crosspromotion: no cache name for a downloaded picture; not stored");
        deliver(key, false, "", onGLThread);
        return;
    }
    deliver(key, image.saveToFile(path, false), path, onGLThread);
}

void crosspromotion::deliver(const std::string& key, bool success, const std::string& path, bool onGLThread) {
    Waiters waiting;
    {
        std::lock_guard<std::mutex> guard(__loading_url_mutex__);
        auto found = __loading_datas__.find(key);
        // The swap takes the whole list at once and leaves an empty one. Callers listed before it
        // are answered here; one listed after it starts a new download.
        if (found != __loading_datas__.end() && found->second) waiting.swap(*found->second);
    }
    // The last caller is answered first. The records (and the objects they keep alive) end on the GL thread.
    if (onGLThread) {
        runOnGLThread([waiting = std::move(waiting), success, path] {
            for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
                if ((*it)->callback) (*it)->callback(success, path);
            }
        });
        return;
    }
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        if ((*it)->callback) (*it)->callback(success, path);
    }
    // The empty task only carries the records across: dropping them here could release an engine
    // object on a worker thread.
    runOnGLThread([waiting = std::move(waiting)] {});
}
