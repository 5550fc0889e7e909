#pragma once

#include <map>
#include <mutex>
#include <string>

#include "desktop/CredentialStore.h"

namespace platform {

// The desktop's credential store: one file that only its owner may read or write (mode 0600), replaced
// atomically on every change. The shared instance keeps it as "credentials" in the writable path.
class FileCredentialStore : public CredentialStore {
public:
    explicit FileCredentialStore(std::string filePath);

    bool setSecret(const std::string& name, const std::string& secret) override;
    std::optional<std::string> getSecret(const std::string& name) const override;
    bool removeSecret(const std::string& name) override;

    const std::string& getFilePath() const { return filePath_; }

private:
    std::map<std::string, std::string> read() const;
    bool write(const std::map<std::string, std::string>& secrets) const;

    const std::string filePath_;
    mutable std::mutex mutex_;
};

}  // namespace platform
