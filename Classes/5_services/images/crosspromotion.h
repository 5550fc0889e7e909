#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/network/HttpClient.h"

namespace engine {
class Ref;
}
namespace ctpl {
class thread_pool;
}

// HTTP requests over the engine's client, and the image cache: a picture is downloaded once per address,
// decoded off the GL thread, stored as a PNG named by the MD5 of its address, and its path handed to every
// caller that asked for it while it was on its way.
class crosspromotion {
public:
    // (success, data): the response body for requests, the local file path for images.
    using Callback = std::function<void(bool success, std::string data)>;

    class MD5;

    // One extra form field of an upload.
    struct upload_file_part {
        upload_file_part(const std::string& name, const std::string& value) : name(name), value(value) {}
        std::string name;
        std::string value;
    };
    using UploadParts = std::vector<std::shared_ptr<upload_file_part>>;

    // One caller waiting for a picture, with the object to keep alive until it is answered (retained here,
    // released with the record, always on the GL thread).
    class LoadImageData {
    public:
        LoadImageData(engine::Ref* keepAlive, Callback callback);
        ~LoadImageData();
        LoadImageData(const LoadImageData&) = delete;
        LoadImageData& operator=(const LoadImageData&) = delete;

        engine::Ref* const keepAlive;
        const Callback callback;
    };

    static constexpr const char* kDefaultFolder = "cpdata/";
    static constexpr const char* kUncachedFileName = "uniquecpimage.png";
    // Untrusted pictures larger than this (encoded bytes, or pixels on a side) are refused.
    static constexpr std::size_t kMaxImageBytes = 8u * 1024 * 1024;
    static constexpr int kMaxImageSide = 4096;
    // The multipart boundary of uploads (27 hyphens and "1").
    static constexpr const char* kUploadBoundary = "---------------------------1";

    // GET of the address (spaces sent as "%20"); the callback gets the client's success flag and the body.
    // With immediate the request starts at once on its own thread, else it joins the client's queue.
    static void get(const std::string& url, const Callback& callback, bool immediate);
    // Form POST; the body is sent with spaces as "%20".
    static void post(const std::string& url, const std::string& body, const Callback& callback,
                     bool immediate);
    // Multipart upload of one file with extra fields, started at once. A file name, session id or field name
    // that could break out of its header (CR, LF, double quote, NUL) is refused: the callback gets false.
    static void postFile(const std::string& url, const std::string& fileName, const std::string& sessionId,
                         const std::string& content, const UploadParts& parts, const Callback& callback);

    // Delivers the picture at the address as a local PNG file path: (true, path) or (false, path or empty).
    // With useCache a stored picture is answered without a request and a download is stored for next time.
    // With onGLThread the callback runs on the GL thread, else on a worker thread. Call on the GL thread.
    static void loadImage(const std::string& url, const Callback& callback, bool useCache,
                          const std::string& folder, bool onGLThread, engine::Ref* keepAlive);
    static bool hasImage(const std::string& url, const std::string& folder);
    // The cache file of the address in the folder ("cpdata/" when empty) below the writable path; the folder
    // is created when missing. The name is the MD5 of the address, so no address can reach outside the
    // folder. Empty when the digest fails.
    static std::string getLocalUrl(const std::string& folder, const std::string& url);

    static std::string convertUrl(const std::string& url);
    static std::string md5(const std::string& text);
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);

    // The boundary an upload uses: kUploadBoundary, unless that occurs in one of the texts it separates, in
    // which case the first of kUploadBoundary + "1", + "2", ... that occurs in none of them.
    static std::string uploadBoundary(const std::string& fileName, const std::string& content,
                                      const UploadParts& parts);
    // The multipart body of an upload with that boundary.
    static std::string uploadBody(const std::string& boundary, const std::string& fileName,
                                  const std::string& content, const UploadParts& parts);

private:
    using Waiters = std::vector<std::shared_ptr<LoadImageData>>;

    // On a download worker: builds the request and starts it on the client that was reserved for it.
    static void startDownload(engine::network::HttpClient::Reservation& reservation, const std::string& key,
                              bool useCache, const std::string& folder, bool onGLThread);
    static void storeImage(const std::string& key, const std::string& body, bool useCache,
                           const std::string& folder, bool onGLThread);
    static void deliver(const std::string& key, bool success, const std::string& path, bool onGLThread);

    // Never destroyed: downloads still running when the process ends reach them from worker threads, and
    // waiting records hold engine objects that must not be released after the engine's own statics are gone.
    static std::unordered_map<std::string, std::shared_ptr<Waiters>>& __loading_datas__;
    static std::mutex& __loading_url_mutex__;
    // Decodes and stores downloaded pictures, one at a time.
    static ctpl::thread_pool* _imagesPool;
    // Builds and starts the downloads.
    static ctpl::thread_pool* _pending_download_image_pool;
};
