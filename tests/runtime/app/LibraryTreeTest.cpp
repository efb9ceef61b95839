/*
 * Small ELF files and loader caches are built byte by byte in memory and given to the parsers,
 * whole, cut short or altered. The ordering of dependencies is checked on plain maps of names. The
 * last test joins the steps on the machine's own files: the cache gives a file for each name, the
 * file gives what it needs, and the order that follows is compared with what the loader really
 * loads.
 */
#include "runtime/app/LibraryTree.h"

#include "runtime/base/ByteReader.h"
#include "runtime/data/Files.h"

#include <dlfcn.h>
#include <elf.h>
#include <gmock/gmock.h>
#include <link.h>

#include <filesystem>
#include <thread>

namespace runtime::library_tree {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

const std::vector<std::string> DECODERS{"libavcodec.so.59", "libswresample.so.4", "libswscale.so.6"};

/// Numbers as this machine's files hold them.
std::string little(std::uint64_t number, int byteCount)
{
    std::string bytes;
    // The lowest byte comes first, so little(0x0102, 2) gives 02 01. Bytes above byteCount are
    // dropped.
    for (int index = 0; index < byteCount; ++index)
        bytes += static_cast<char>(number >> (8 * index) & 0xFF);
    return bytes;
}

struct ElfParts {
    std::vector<std::string> needed;
    // DT_NULL means no extra entry here, since a real one would end the list of links.
    std::uint64_t extraTag = DT_NULL;
    std::uint16_t machine = EM_X86_64;
    /// Where the table of names lies, as an offset from where it is loaded.
    std::uint64_t namesShift = 0;
};

/// The smallest library that names what it needs: a header, two segments, the links and their names.
std::string elf(const ElfParts& parts)
{
    // The file header takes 64 bytes and the two program headers 56 each, so the links begin at
    // 176.
    constexpr std::uint64_t HEADERS = 64 + 2 * 56;
    constexpr std::uint64_t LOADED_AT = 0x400000;
    // The table opens with a zero byte, so the first name has offset 1.
    std::string names(1, '\0');
    std::string links;
    for (const auto& name : parts.needed) {
        links += little(DT_NEEDED, 8) + little(names.size(), 8);
        names += name + '\0';
    }
    if (parts.extraTag != DT_NULL)
        links += little(parts.extraTag, 8) + little(0, 8);
    // The three entries still to be added count already, because the first of them holds this
    // offset. With only liba.so.1 needed it is 176 + 16 + 48 = 240, and the 11 bytes of names
    // bring the file to 251.
    const auto namesOffset = HEADERS + links.size() + 3 * 16;
    // This is an address, not a file offset: 240 becomes 0x4000F0, and a reader must map it back
    // through the loaded segment.
    links += little(DT_STRTAB, 8) + little(LOADED_AT + namesOffset + parts.namesShift, 8);
    links += little(DT_STRSZ, 8) + little(names.size(), 8);
    links += little(DT_NULL, 8) + little(0, 8);
    const auto size = namesOffset + names.size();

    // The literal is split because E is a hexadecimal digit and would be read as part of the
    // escape.
    std::string file = "\x7f"
                       "ELF"
        + std::string{ELFCLASS64, ELFDATA2LSB, EV_CURRENT} + std::string(9, '\0');
    file += little(ET_DYN, 2) + little(parts.machine, 2) + little(EV_CURRENT, 4) + little(0, 8);
    // The program headers are said to start at 64, directly after this header, so segment must be
    // called before anything else is appended.
    file += little(64, 8) + little(0, 8) + little(0, 4) + little(64, 2) + little(56, 2) + little(2, 2);
    file += little(64, 2) + little(0, 2) + little(0, 2);
    const auto segment = [&](std::uint32_t type, std::uint64_t offset, std::uint64_t length) {
        file += little(type, 4) + little(PF_R, 4) + little(offset, 8) + little(LOADED_AT + offset, 8);
        file += little(LOADED_AT + offset, 8) + little(length, 8) + little(length, 8) + little(0x1000, 8);
    };
    // The loaded segment covers the file from offset 0, so an address less LOADED_AT is the file
    // offset.
    segment(PT_LOAD, 0, size);
    segment(PT_DYNAMIC, HEADERS, links.size());
    return file + links + names;
}

TEST(Libraries, NameWhatTheyNeedInTheirOrder)
{
    EXPECT_THAT(neededBy(elf({.needed = {"libb.so.2", "liba.so.1"}})), ElementsAre("libb.so.2", "liba.so.1"));
    EXPECT_THAT(neededBy(elf({})), IsEmpty());
}

TEST(Libraries, AreRefusedWhenDamagedForeignOrWithASearchPathOfTheirOwn)
{
    const auto whole = elf({.needed = {"liba.so.1"}});
    // The longest cut loses only the zero byte that ends the last name, and even that is refused.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(neededBy(whole.substr(0, length)), MalformedData) << length;
    // Besides the two search paths and the foreign machine, one file puts its names a mebibyte
    // beyond its loaded segment, and one has its class byte, at offset 4, changed to 1.
    for (const auto& refused : {elf({.needed = {"liba.so.1"}, .extraTag = DT_RPATH}),
             elf({.needed = {"liba.so.1"}, .extraTag = DT_RUNPATH}), elf({.machine = EM_AARCH64}),
             elf({.needed = {"liba.so.1"}, .namesShift = 1 << 20}), whole.substr(0, 4) + '\x01' + whole.substr(5)})
        EXPECT_THROW(neededBy(refused), MalformedData);
}

struct CacheEntry {
    std::int32_t kind = 0x0303;
    std::string name;
    std::string file;
    std::uint64_t features = 0;
};

std::string cache(const std::vector<CacheEntry>& entries, std::uint8_t byteOrder = 2)
{
    // The magic text takes 20 bytes, the two counts 8, the byte order 1 and the zeros 19, which
    // makes 48. Each table entry takes 24.
    constexpr std::size_t HEADER = 48;
    std::string texts;
    std::string table;
    const auto textAt = [&](const std::string& text) {
        // Offsets count from the start of the cache, so the table's full size must be known first.
        // With one entry the first text lies at 48 + 24 = 72.
        const auto offset = HEADER + 24 * entries.size() + texts.size();
        texts += text + '\0';
        return offset;
    };
    for (const auto& entry : entries) {
        // C++ leaves open which textAt runs first. Either order works, because each offset is
        // taken as its own text is appended.
        table += little(entry.kind, 4) + little(textAt(entry.name), 4) + little(textAt(entry.file), 4);
        table += little(0, 4) + little(entry.features, 8);
    }
    std::string header = "glibc-ld.so.cache1.1" + little(entries.size(), 4) + little(texts.size(), 4);
    header += std::string(1, static_cast<char>(byteOrder)) + std::string(3 + 4 + 12, '\0');
    return header + table + texts;
}

TEST(TheLoadersCache, GivesTheFirstFileOfThisMachinesKindForEachName)
{
    const auto files = cachedFiles(cache({
        {.name = "liba.so.1", .file = "/lib/one/liba.so.1"},
        {.kind = 0x0003, .name = "libb.so.1", .file = "/lib32/libb.so.1"},
        {.name = "liba.so.1", .file = "/lib/two/liba.so.1"},
        {.name = "libb.so.1", .file = "/lib/libb.so.1"},
        {.name = "libc.so.1", .file = "/lib/x86-64-v3/libc.so.1", .features = 1ULL << 62 | 1},
        {.name = "libc.so.1", .file = "/lib/libc.so.1"},
    }));

    // The entry of kind 0x0003 is passed over, so libb.so.1 gets its later file. The name
    // libc.so.1 is absent: its first entry has features, and the plain one after it does not take
    // its place.
    EXPECT_THAT(files, ElementsAre(Pair("liba.so.1", "/lib/one/liba.so.1"), Pair("libb.so.1", "/lib/libb.so.1")));
}

TEST(TheLoadersCache, IsRefusedWhenDamagedOrForeign)
{
    const auto whole = cache({{.name = "liba.so.1", .file = "/lib/liba.so.1"}});
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(cachedFiles(whole.substr(0, length)), MalformedData) << length;
    EXPECT_THROW(cachedFiles(cache({}, 1)), MalformedData);
    // The magic must stand at the very start; a whole cache further on does not help.
    EXPECT_THROW(cachedFiles("ld.so-1.7.0" + whole), MalformedData);
}

TEST(ATree, PutsEachLibraryOnceAndAfterAllThatItNeeds)
{
    const std::map<std::string, std::vector<std::string>> needs{
        {"top", {"left", "right"}}, {"left", {"base", "c"}}, {"right", {"base"}}, {"other", {"right"}}};
    const auto neededOf = [&](const std::string& name) {
        const auto found = needs.find(name);
        return found == needs.end() ? std::vector<std::string>{} : found->second;
    };

    // The walk goes down before it places a name: top leads to left, which places base and c
    // first. When right and other come, base and right are already placed and are not repeated.
    EXPECT_THAT(dependenciesFirst(std::vector<std::string>{"top", "other"}, neededOf),
        ElementsAre("base", "c", "left", "right", "top", "other"));
}

TEST(ATree, IsRefusedWhenALibraryNeedsItself)
{
    // One cycle has a single member and the other has three. Each name has an entry, so at never
    // throws and the refusal can only come from the cycle.
    for (const std::map<std::string, std::vector<std::string>>& needs :
        {std::map<std::string, std::vector<std::string>>{{"top", {"top"}}},
            {{"top", {"a"}}, {"a", {"b"}}, {"b", {"top"}}}}) {
        EXPECT_THROW(
            dependenciesFirst(std::vector<std::string>{"top"}, [&](const std::string& name) { return needs.at(name); }),
            MalformedData);
    }
}

/// The file that the loader loaded a library from, when it is loaded.
std::optional<std::filesystem::path> loadedFile(const std::string& name)
{
    // RTLD_NOLOAD gives a handle only for a library that is loaded already, so asking does not
    // load it.
    void* library = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    link_map* details = nullptr;
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, static_cast<void*>(&details)) != 0)
        return std::nullopt;
    // The name belongs to the loader's record, so it is copied before the handle is closed. Links
    // are resolved, as the cache may name a link to the real file.
    auto file = std::filesystem::canonical(details->l_name);
    // Even with RTLD_NOLOAD, dlopen adds a reference, which has to be given back.
    dlclose(library);
    return file;
}

TEST(TheDecoders, LoadOneLibraryAtATimeFromTheFilesThatTheLoaderFinds)
{
    // This is the machine's real cache, so the decoders must be installed; at throws for a name
    // that it lacks.
    const auto files = cachedFiles(*readFile("/etc/ld.so.cache"));
    const auto neededOf = [&](const std::string& name) { return neededBy(*readFile(files.at(name))); };
    const auto order = dependenciesFirst(DECODERS, neededOf);
    // A longer order shows that libraries beyond the three named ones were found.
    ASSERT_GT(order.size(), DECODERS.size());
    for (std::size_t position = 0; position < order.size(); ++position)
        for (const auto& needed : neededOf(order[position]))
            EXPECT_LT(std::ranges::find(order, needed) - order.begin(), position) << order[position];

    // On a worker, as in the program, so that this thread takes none of their thread-locals.
    std::jthread([] { loadOneAtATime(DECODERS); }).join();

    for (const auto& name : order)
        EXPECT_EQ(loadedFile(name), std::filesystem::canonical(files.at(name))) << name;
}

} // namespace
} // namespace runtime::library_tree
