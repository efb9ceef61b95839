/*
 * Makes signing keys and writes signed output for an input file. Both commands parse the key from
 * its file, even the one that has just created it, so a malformed key file stops either. Failures
 * travel as exceptions to main, which prints them and returns a failing status, while a wrong
 * command or argument count gives the usage text and 2.
 */
#include "runtime/app/ModuleSignature.h"
#include "runtime/data/Files.h"

#include <filesystem>
#include <iostream>
#include <vector>

namespace {

using namespace runtime;

constexpr int USAGE_ERROR = 2;
constexpr std::string_view USAGE = "usage: sign-module keygen PRIVATE_KEY_FILE        prints the public key\n"
                                   "       sign-module sign PRIVATE_KEY_FILE IN OUT\n";

std::string contentOf(const std::string& path)
{
    auto bytes = readFile(path);
    if (!bytes)
        throw std::runtime_error("cannot read " + path);
    return std::move(*bytes);
}

SigningKey keyIn(const std::string& path)
{
    const auto key = SigningKey::fromPrivateHex(contentOf(path));
    if (!key)
        throw std::runtime_error(path + " holds no private key");
    return *key;
}

/// A key that exists is kept: to lose it is to lose every installed app.
void makeKey(const std::string& path)
{
    // A failed creation is an error only if nothing exists at the path. Otherwise the key already
    // there is read below, so a second run prints its public key again.
    if (!createFile(path, SigningKey::generate().privateHex() + "\n") && !std::filesystem::exists(path))
        throw std::runtime_error("cannot write " + path);
    std::cout << keyIn(path).publicHex() << '\n';
}

void sign(const std::string& keyPath, const std::string& inPath, const std::string& outPath)
{
    namespace fs = std::filesystem;

    // Key and input are both read before replaceFile is called, so if either is unreadable the
    // output file stays as it was.
    if (!replaceFile(outPath, keyIn(keyPath).sign(contentOf(inPath))))
        throw std::runtime_error("cannot write " + outPath);
    // It is there to be published.
    fs::permissions(outPath, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
}

} // namespace

int main(int argc, char** argv)
try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "keygen") {
        makeKey(arguments[1]);
    } else if (arguments.size() == 4 && arguments[0] == "sign") {
        sign(arguments[1], arguments[2], arguments[3]);
    } else {
        std::cerr << USAGE;
        return USAGE_ERROR;
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "sign-module: " << error.what() << '\n';
    return EXIT_FAILURE;
}
