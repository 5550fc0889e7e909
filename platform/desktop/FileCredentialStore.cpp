/*
 * Keeps named secrets in a single file and works on that file as a whole. Each public operation
 * locks the mutex and reads the file into a map; a change then writes the full map back. Nothing
 * is cached between calls. read() and write() do not lock, so their callers must already hold the
 * mutex.
 */
#include "desktop/FileCredentialStore.h"

#include <fstream>
#include <sstream>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"

namespace platform {
namespace {

// One line per secret: base64 of the name, a space, base64 of the secret. Base64 keeps any byte of either
// out of the line structure.
constexpr char kHeader[] = "tolvarek-credentials 1";

}  // namespace

CredentialStore* CredentialStore::getInstance() {
    // The path is fixed at the first call, so the writable path must be set before then.
    static FileCredentialStore store(engine::FileUtils::getInstance()->getWritablePath() + "credentials");
    return &store;
}

FileCredentialStore::FileCredentialStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::map<std::string, std::string> FileCredentialStore::read() const {
    std::map<std::string, std::string> secrets;
    std::ifstream in(filePath_, std::ios::binary);
    if (!in) return secrets;
    std::string line;
    // A missing file and one with another header both give an empty map, so the next successful
    // setSecret writes a new file holding just that secret.
    if (!std::getline(in, line) || line != kHeader) {
        engine::log("Credentials: %s is not a credential file; ignored", filePath_.c_str());
        return secrets;
    }
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        const size_t space = line.find(' ');
        std::optional<std::string> name;
        std::optional<std::string> secret;
        if (space != std::string::npos) {
            name = engine::base64Decode(line.substr(0, space));
            secret = engine::base64Decode(line.substr(space + 1));
        }
        if (!name || !secret) {
            engine::log("Credentials: line %d of %s is damaged; skipped", lineNumber, filePath_.c_str());
            // A skipped line is not in the map, so the next write drops it from the file.
            continue;
        }
        // When a name occurs twice, the later line wins.
        secrets[*name] = std::move(*secret);
    }
    return secrets;
}

bool FileCredentialStore::write(const std::map<std::string, std::string>& secrets) const {
    std::string content = std::string(kHeader) + "\n";
    for (const auto& [name, secret] : secrets) {
        content += engine::base64Encode(name) + " " + engine::base64Encode(secret) + "\n";
    }
    // Mode 0600 lets only the file's owner read and write it.
    return engine::writeFileAtomically(filePath_, content, 0600);
}

bool FileCredentialStore::setSecret(const std::string& name, const std::string& secret) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<std::string, std::string> secrets = read();
    secrets[name] = secret;
    if (write(secrets)) return true;
    engine::log("Credentials: cannot store the secret \"%s\"", name.c_str());
    return false;
}

std::optional<std::string> FileCredentialStore::getSecret(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<std::string, std::string> secrets = read();
    const auto found = secrets.find(name);
    if (found == secrets.end()) return std::nullopt;
    return found->second;
}

bool FileCredentialStore::removeSecret(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::map<std::string, std::string> secrets = read();
    // An absent name already counts as removed, so the file is not rewritten.
    if (secrets.erase(name) == 0) return true;
    return write(secrets);
}

}  // namespace platform
