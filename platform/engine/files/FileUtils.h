#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// Finds the app's resources and reaches its writable folder. Resources are looked up in the search paths,
// in order, then in the resource root, and last in the fallback folders (stand-ins that any real file
// replaces); a relative search path is taken below the resource root. Safe to call from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder of the app's assets. Default: the working directory (the desktop start-up sets the
    // repository's Resources/). Clears nothing else.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    // Replaces the list of search paths; the resource root is always searched after them.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    // Folders searched after the resource root; setSearchPaths leaves them alone. A folder added twice is
    // kept once.
    void addFallbackSearchPath(const std::string& path);
    std::vector<std::string> getFallbackSearchPaths() const;

    // The path of the first existing regular file of that name along the search paths; an absolute name is
    // taken as it is. Empty when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole-file reads through fullPathForFilename; a missing or unreadable file gives empty content.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // XML property lists (dict, array, string, integer, real, true, false, data, date). A missing or
    // malformed file, or a root of the other kind, gives an empty result and a log line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;

    // The app's own folder for files it creates, ending with '/'; created on first use. Default on the
    // desktop: $XDG_DATA_HOME/tolvarek/ (or ~/.local/share/tolvarek/).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Writes replace the file atomically (see writeFileAtomically).
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

    bool isDirectoryExist(const std::string& dirPath) const;
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& dirPath) const;
    // Removes the folder with everything in it; true when it is gone afterwards.
    bool removeDirectory(const std::string& dirPath) const;
    bool removeFile(const std::string& fullPath) const;

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils();
    std::string searchPathLocked(const std::string& path) const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> fallbackPaths_;
    mutable std::string writablePath_;
};

}  // namespace engine
