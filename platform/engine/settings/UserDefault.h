#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

// The app's key-value settings, kept as an XML file ("UserDefault.xml" in the writable path for the shared
// instance). Every change is written at once, atomically, so a crash never leaves a half-written file.
// A file that cannot be parsed is moved aside to "<file>.corrupt" and the store starts empty, so every
// lookup gives its default. Not for secrets: those belong in the credential store.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the shared instance; the next getInstance() reads the file again (from the current writable
    // path).
    static void destroyInstance();

    explicit UserDefault(std::string filePath);

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    void deleteValueForKey(const std::string& key);
    // Writes the file if a previous write failed; changes are otherwise on disk already.
    void flush();

    const std::string& getFilePath() const { return filePath_; }

private:
    std::optional<std::string> lookup(const std::string& key) const;
    void store(const std::string& key, std::string text);
    void load();
    bool saveLocked();

    const std::string filePath_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> entries_;
    bool dirty_ = false;

    static std::unique_ptr<UserDefault>& shared();
    static std::mutex& sharedMutex();
};

}  // namespace engine
