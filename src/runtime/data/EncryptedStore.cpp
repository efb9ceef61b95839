#include "runtime/data/EncryptedStore.h"

#include "runtime/base/LooseRecord.h"
#include "runtime/base/Text.h"
#include "runtime/data/Json.h"
#include "runtime/data/Sodium.h"
#include "runtime/data/StorageFile.h"

namespace runtime::encrypted_store {

namespace {

using sodium::in;
using sodium::out;

constexpr std::string_view KEY_FILE = "encrypted-store.key";
/// A nonce, and then a sealed JSON record of the items in hexadecimal.
constexpr std::string_view ITEMS_FILE = "encrypted-store.bin";
constexpr std::size_t NONCE_BYTES = crypto_secretbox_NONCEBYTES;
constexpr std::size_t TAG_BYTES = crypto_secretbox_MACBYTES;

std::optional<std::string> storedKey()
{
    auto key = StorageFile(KEY_FILE).read();
    return key && key->size() == crypto_secretbox_KEYBYTES ? key : std::nullopt;
}

std::optional<std::string> keyForWriting()
{
    if (auto key = storedKey())
        return key;
    // When two processes make a key at once, both go on with the one that won.
    const StorageFile file(KEY_FILE);
    const auto fresh = sodium::randomBytes(crypto_secretbox_KEYBYTES);
    if (!file.create(fresh) && !storedKey())
        file.write(fresh);
    return storedKey();
}

std::string seal(std::string_view plain, std::string_view key)
{
    const auto nonce = sodium::randomBytes(NONCE_BYTES);
    std::string box(TAG_BYTES + plain.size(), '\0');
    crypto_secretbox_easy(out(box), in(plain), plain.size(), in(nonce), in(key));
    return nonce + box;
}

/// Empty when the bytes are damaged.
std::string unseal(std::string_view sealed, std::string_view key)
{
    if (sealed.size() < NONCE_BYTES + TAG_BYTES)
        return {};
    sodium::initialise();
    const auto box = sealed.substr(NONCE_BYTES);
    std::string plain(box.size() - TAG_BYTES, '\0');
    return crypto_secretbox_open_easy(out(plain), in(box), box.size(), in(sealed), in(key)) == 0 ? plain : "";
}

std::shared_ptr<LooseRecord> readItems()
{
    const auto key = storedKey();
    const auto stored = parseJson(key ? unseal(StorageFile(ITEMS_FILE).read().value_or(""), *key) : "");
    return stored && stored->isRecord() ? stored->asRecord<LooseRecord>() : std::make_shared<LooseRecord>();
}

bool writeItems(const Value& items)
{
    const auto key = keyForWriting();
    return key && StorageFile(ITEMS_FILE).write(seal(toJson(items), *key));
}

} // namespace

std::optional<std::string> item(std::string_view name)
{
    const auto digits = readItems()->get(name);
    return digits.isText() ? fromHex(digits.toText()) : std::nullopt;
}

bool setItem(std::string_view name, std::string_view bytes)
{
    const auto items = readItems();
    items->set(name, toHex(bytes));
    return writeItems(items);
}

bool removeItem(std::string_view name)
{
    const auto items = readItems();
    items->remove(name);
    return writeItems(items);
}

void reset()
{
    StorageFile(ITEMS_FILE).remove();
}

} // namespace runtime::encrypted_store
