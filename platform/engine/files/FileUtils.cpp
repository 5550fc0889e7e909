/*
 * Resolves resource names to full paths and reads or writes files and folders on top of that. The
 * read functions go through fullPathForFilename, which tries the search paths, the resource root
 * and the fallback folders in turn; the write and folder functions take their path as given. One
 * mutex guards the path settings and is released before the disk is touched. File system calls use
 * the error_code forms, so a failed check becomes a false result and not an exception.
 */
#include "engine/files/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/PlistReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An empty path stays empty, so an empty resource root means the working directory; adding a slash
// would turn it into the file system root. "assets" becomes "assets/", and "assets/" is unchanged.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Relative values of the variables are ignored, since they would make the folder depend on the
// working directory. With XDG_DATA_HOME unset and HOME=/home/u the result is
// /home/u/.local/share/tolvarek/.
std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && FileUtils::isAbsolutePath(dataHome)) return withTrailingSlash(dataHome) + "tolvarek/";
    const char* home = std::getenv("HOME");
    if (home && FileUtils::isAbsolutePath(home)) return withTrailingSlash(home) + ".local/share/tolvarek/";
    return "./tolvarek/";
}

template <typename Bytes>
Bytes readWholeFile(const std::string& path) {
    Bytes content;
    // An empty path means that the lookup found nothing. It returns empty content without a log
    // line, while a file that exists but cannot be opened is logged.
    if (path.empty()) return content;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot read %s", path.c_str());
        return content;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return content;
}

// The document's root when it is of the expected kind, else Null (logged).
Value plistWithRoot(const char* data, size_t size, const std::string& name, Value::Type expected) {
    Value root = readPlist(data, size, name);
    // Only a root of the wrong kind is logged here; a null root is passed on as it is.
    if (root.getType() != expected && !root.isNull()) {
        log("FileUtils: property list %s has no %s at its root", name.c_str(),
            expected == Value::Type::MAP ? "dict" : "array");
        return Value::Null;
    }
    return root;
}

Value plistFromFile(const std::string& filename, const std::string& path, Value::Type expected) {
    if (path.empty()) {
        log("FileUtils: property list %s not found", filename.c_str());
        return Value::Null;
    }
    const std::string content = readWholeFile<std::string>(path);
    return plistWithRoot(content.data(), content.size(), filename, expected);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    resourceRoot_ = withTrailingSlash(path);
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(withTrailingSlash(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string entry = withTrailingSlash(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), entry);
    } else {
        searchPaths_.push_back(entry);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::addFallbackSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string entry = withTrailingSlash(path);
    // The comparison comes after the slash is added, so "extra" and "extra/" count as the same
    // folder.
    for (const std::string& known : fallbackPaths_) {
        if (known == entry) return;
    }
    fallbackPaths_.push_back(entry);
}

std::vector<std::string> FileUtils::getFallbackSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fallbackPaths_;
}

// Call with mutex_ held, because it reads resourceRoot_. Joining at lookup time means that a later
// change of the root also moves the relative search paths.
std::string FileUtils::searchPathLocked(const std::string& path) const {
    return isAbsolutePath(path) ? path : resourceRoot_ + path;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return std::string();
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();

    // The folder list is copied under the lock and probed after it, so slow disk access does not
    // block other threads. With root "res/", search path "hd/" and fallback "extra/", the name
    // "a.png" is tried as res/hd/a.png, res/a.png and res/extra/a.png.
    std::vector<std::string> folders;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& path : searchPaths_) folders.push_back(searchPathLocked(path));
        folders.push_back(resourceRoot_);
        for (const std::string& path : fallbackPaths_) folders.push_back(searchPathLocked(path));
    }
    for (const std::string& folder : folders) {
        const std::string candidate = folder + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return readWholeFile<std::string>(fullPathForFilename(filename));
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    return readWholeFile<std::vector<unsigned char>>(fullPathForFilename(filename));
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    return plistFromFile(filename, fullPathForFilename(filename), Value::Type::MAP).asValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    return plistFromFile(filename, fullPathForFilename(filename), Value::Type::VECTOR).asValueVector();
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    return plistWithRoot(data, size, "(memory)", Value::Type::MAP).asValueMap();
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The default is worked out once and kept, so later changes to the environment have no
        // effect.
        if (writablePath_.empty()) writablePath_ = defaultWritablePath();
        path = writablePath_;
    }
    // Checked on each call, so a folder deleted while the app runs is created again.
    if (!isDirectoryExist(path)) {
        std::error_code error;
        fs::create_directories(path, error);
        // Only a folder that was just missing gets here, so the permissions of an existing one are
        // left alone.
        fs::permissions(path, fs::perms::owner_all, error);
        if (error)
            log("FileUtils: cannot create the writable folder %s: %s", path.c_str(), error.message().c_str());
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty path makes the next getWritablePath fall back to the default folder.
    writablePath_ = withTrailingSlash(path);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, data);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, data.data(), data.size());
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    std::error_code error;
    return !dirPath.empty() && fs::is_directory(dirPath, error);
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::error_code error;
    fs::create_directories(dirPath, error);
    if (error) log("FileUtils: cannot create %s: %s", dirPath.c_str(), error.message().c_str());
    // The result depends on the folder being there, not on who created it: an existing folder
    // gives true, a plain file of that name gives false.
    return isDirectoryExist(dirPath);
}

bool FileUtils::removeDirectory(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::error_code error;
    // symlink_status examines a link itself and not its target, so a link to a folder is refused
    // and the target's content stays. A path that does not exist counts as removed and gives true;
    // a plain file gives false.
    if (!fs::is_directory(fs::symlink_status(dirPath, error)))
        return !fs::exists(fs::symlink_status(dirPath, error));
    fs::remove_all(dirPath, error);
    if (error) log("FileUtils: cannot remove %s: %s", dirPath.c_str(), error.message().c_str());
    return !isDirectoryExist(dirPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code error;
    // Unlike removeDirectory, this gives false when there was nothing to remove.
    return fs::remove(fullPath, error) && !error;
}

}  // namespace engine
