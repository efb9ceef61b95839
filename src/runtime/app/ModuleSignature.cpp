#include "runtime/app/ModuleSignature.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"
#include "runtime/data/Sodium.h"

namespace runtime {

using sodium::in;
using sodium::out;

std::optional<VerifiedModule> VerifiedModule::verify(std::string signedBytes)
{
    return verify(std::move(signedBytes), Deployment::current().text("modules.publicKey"));
}

std::optional<VerifiedModule> VerifiedModule::verify(std::string signedBytes, std::string_view publicKeyHex)
{
    const auto key = fromHex(publicKeyHex).value_or("");
    if (key.size() != crypto_sign_PUBLICKEYBYTES || signedBytes.size() < crypto_sign_BYTES)
        return std::nullopt;

    sodium::initialise();
    const auto moduleSize = signedBytes.size() - crypto_sign_BYTES;
    if (crypto_sign_verify_detached(in(signedBytes) + moduleSize, in(signedBytes), moduleSize, in(key)) != 0)
        return std::nullopt;
    return VerifiedModule(std::move(signedBytes));
}

VerifiedModule::VerifiedModule(std::string bytes)
    : _bytes(std::move(bytes))
{
}

SigningKey SigningKey::generate()
{
    return SigningKey(sodium::randomBytes(crypto_sign_SEEDBYTES));
}

std::optional<SigningKey> SigningKey::fromPrivateHex(std::string_view digits)
{
    const auto seed = fromHex(trim(digits)).value_or("");
    return seed.size() == crypto_sign_SEEDBYTES ? std::optional(SigningKey(seed)) : std::nullopt;
}

SigningKey::SigningKey(std::string_view seed)
    : _publicKey(crypto_sign_PUBLICKEYBYTES, '\0')
    , _secretKey(crypto_sign_SECRETKEYBYTES, '\0')
{
    sodium::initialise();
    crypto_sign_seed_keypair(out(_publicKey), out(_secretKey), in(seed));
}

std::string SigningKey::privateHex() const
{
    std::string seed(crypto_sign_SEEDBYTES, '\0');
    crypto_sign_ed25519_sk_to_seed(out(seed), in(_secretKey));
    return toHex(seed);
}

std::string SigningKey::publicHex() const
{
    return toHex(_publicKey);
}

std::string SigningKey::sign(std::string_view module) const
{
    std::string signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(out(signature), nullptr, in(module), module.size(), in(_secretKey));
    return std::string(module) + signature;
}

} // namespace runtime
