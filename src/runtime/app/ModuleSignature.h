#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// The bytes of a module whose signature holds. Only `verify` makes one, and only one of these can be loaded.
class VerifiedModule {
public:
    /// Checks against the deployment's key. Nothing passes a key that is empty or malformed.
    static std::optional<VerifiedModule> verify(std::string signedBytes);
    static std::optional<VerifiedModule> verify(std::string signedBytes, std::string_view publicKeyHex);

    /// As they were given, signature included.
    const std::string& bytes() const { return _bytes; }

private:
    explicit VerifiedModule(std::string bytes);

    std::string _bytes;
};

/// The publisher's private Ed25519 key.
class SigningKey {
public:
    static SigningKey generate();
    static std::optional<SigningKey> fromPrivateHex(std::string_view digits);

    std::string privateHex() const;
    std::string publicHex() const;
    /// The module with its signature appended.
    std::string sign(std::string_view module) const;

private:
    explicit SigningKey(std::string_view seed);

    std::string _publicKey;
    std::string _secretKey;
};

} // namespace runtime
