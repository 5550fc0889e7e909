#pragma once

#include <optional>
#include <string>

namespace platform {

// The platform's protected storage for secrets (remembered password, access token). Secrets never go to
// the settings store or the log. Each platform links its own implementation of getInstance().
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual bool setSecret(const std::string& name, const std::string& secret) = 0;
    virtual std::optional<std::string> getSecret(const std::string& name) const = 0;
    // True when the secret is gone afterwards (also when there was none).
    virtual bool removeSecret(const std::string& name) = 0;

    static CredentialStore* getInstance();
};

}  // namespace platform
