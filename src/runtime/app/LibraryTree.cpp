#include "runtime/app/LibraryTree.h"

#include "runtime/base/ByteReader.h"
#include "runtime/data/FileDescriptor.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace runtime::library_tree {

namespace {

#if defined(__x86_64__)
constexpr std::uint16_t MACHINE = EM_X86_64;
// A library for the C library of today, and for this processor, as the cache marks it.
constexpr std::int32_t CACHE_KIND = 0x0303;
#elif defined(__aarch64__)
constexpr std::uint16_t MACHINE = EM_AARCH64;
constexpr std::int32_t CACHE_KIND = 0x0a03;
#else
// Elsewhere every file is refused, and the loader loads each tree whole.
constexpr std::uint16_t MACHINE = EM_NONE;
constexpr std::int32_t CACHE_KIND = -1;
#endif

constexpr std::string_view CACHE_FILE = "/etc/ld.so.cache";
constexpr std::string_view CACHE_MAGIC = "glibc-ld.so.cache1.1";
constexpr std::size_t CACHE_HEADER_SIZE = 48;
constexpr std::size_t CACHE_ENTRY_SIZE = 24;
constexpr std::uint8_t CACHE_LITTLE_ENDIAN = 2;
constexpr std::size_t PROGRAM_HEADER_SIZE = 56;
constexpr std::size_t DYNAMIC_ENTRY_SIZE = 16;

/// The files of this machine's programs are little-endian, and their tables point into them by offset.
ByteReader readerAt(std::string_view bytes, std::uint64_t offset)
{
    ByteReader reader(bytes, ByteOrder::LITTLE);
    reader.skip(offset);
    return reader;
}

struct Segment {
    std::uint32_t type;
    std::uint64_t offset;
    std::uint64_t address;
    std::uint64_t size;
};

std::vector<Segment> segmentsOf(std::string_view file)
{
    ByteReader header(file, ByteOrder::LITTLE);
    if (header.bytes(SELFMAG) != ELFMAG || header.u8() != ELFCLASS64 || header.u8() != ELFDATA2LSB)
        throw MalformedData("not a library of this machine");
    // The rest of the identification, and the kind of file.
    header.skip(EI_NIDENT - EI_VERSION + 2);
    if (header.u16() != MACHINE)
        throw MalformedData("not a library of this machine");
    // The version and the entry point.
    header.skip(4 + 8);
    const auto tableOffset = header.u64();
    // The sections, the flags and the size of this header.
    header.skip(8 + 4 + 2);
    if (header.u16() != PROGRAM_HEADER_SIZE)
        throw MalformedData("an unknown kind of segment table");
    const auto count = header.u16();

    ByteReader table = readerAt(file, tableOffset);
    std::vector<Segment> segments;
    for (std::uint16_t index = 0; index < count; ++index) {
        ByteReader entry(table.bytes(PROGRAM_HEADER_SIZE), ByteOrder::LITTLE);
        Segment segment{.type = entry.u32()};
        entry.skip(4);
        segment.offset = entry.u64();
        segment.address = entry.u64();
        entry.skip(8);
        segment.size = entry.u64();
        segments.push_back(segment);
    }
    return segments;
}

/// The bytes of the file that are loaded at `address`.
std::string_view loadedAt(std::string_view file, const std::vector<Segment>& segments, std::uint64_t address)
{
    for (const Segment& segment : segments)
        if (segment.type == PT_LOAD && address >= segment.address && address - segment.address < segment.size) {
            // Two steps, so that a hostile offset cannot wrap round to the start of the file.
            ByteReader reader = readerAt(file, segment.offset);
            reader.skip(address - segment.address);
            return reader.rest();
        }
    throw MalformedData("an address outside the library");
}

/// A file mapped to read, of which only the pages that are read come into memory.
class MappedFile {
public:
    explicit MappedFile(const std::string& path)
    {
        const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat status{};
        if (!file || fstat(file.number(), &status) != 0 || status.st_size <= 0)
            return;
        const auto size = static_cast<std::size_t>(status.st_size);
        void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.number(), 0);
        if (start != MAP_FAILED)
            _bytes = {static_cast<const char*>(start), size};
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile()
    {
        if (!_bytes.empty())
            munmap(const_cast<char*>(_bytes.data()), _bytes.size());
    }

    /// Throws `MalformedData` when the file could not be read.
    std::string_view bytes() const
    {
        return _bytes.empty() ? throw MalformedData("a file that cannot be read") : _bytes;
    }

private:
    std::string_view _bytes;
};

/// The names by which the loader knows the libraries that it has loaded: the files that it found in its cache or
/// folders, which are named after the library.
std::set<std::string, std::less<>> loadedNames()
{
    std::set<std::string, std::less<>> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            const std::string_view path = library->dlpi_name;
            static_cast<std::set<std::string, std::less<>>*>(found)->emplace(path.substr(path.rfind('/') + 1));
            return 0;
        },
        &names);
    return names;
}

/// How many urgent loads are under way.
struct Urgency {
    std::mutex lock;
    std::condition_variable ended;
    int count = 0;
};

Urgency& urgency()
{
    static Urgency shared;
    return shared;
}

void standAside()
{
    Urgency& shared = urgency();
    std::unique_lock lock(shared.lock);
    shared.ended.wait(lock, [&] { return shared.count == 0; });
}

} // namespace

UrgentLoad::UrgentLoad()
{
    const std::scoped_lock lock(urgency().lock);
    ++urgency().count;
}

UrgentLoad::~UrgentLoad()
{
    Urgency& shared = urgency();
    const std::scoped_lock lock(shared.lock);
    if (--shared.count == 0)
        shared.ended.notify_all();
}

std::vector<std::string> neededBy(std::string_view file)
{
    const auto segments = segmentsOf(file);
    std::optional<std::string_view> dynamic;
    for (const Segment& segment : segments)
        if (segment.type == PT_DYNAMIC) {
            dynamic = readerAt(file, segment.offset).bytes(segment.size);
        }
    if (!dynamic)
        throw MalformedData("a file that links to nothing");

    std::vector<std::uint64_t> nameOffsets;
    std::optional<std::uint64_t> namesAddress;
    ByteReader entries(*dynamic, ByteOrder::LITTLE);
    while (!entries.atEnd()) {
        ByteReader entry(entries.bytes(DYNAMIC_ENTRY_SIZE), ByteOrder::LITTLE);
        const auto tag = static_cast<std::int64_t>(entry.u64());
        const auto value = entry.u64();
        if (tag == DT_NULL)
            break;
        if (tag == DT_RPATH || tag == DT_RUNPATH)
            throw MalformedData("a library with a search path of its own");
        if (tag == DT_NEEDED)
            nameOffsets.push_back(value);
        else if (tag == DT_STRTAB)
            namesAddress = value;
    }
    if (!namesAddress)
        throw MalformedData("a library without its names");

    const auto names = loadedAt(file, segments, *namesAddress);
    std::vector<std::string> needed;
    for (const auto offset : nameOffsets) {
        needed.emplace_back(readerAt(names, offset).terminatedText());
    }
    return needed;
}

std::map<std::string, std::string, std::less<>> cachedFiles(std::string_view cache)
{
    ByteReader header(cache, ByteOrder::LITTLE);
    if (header.bytes(CACHE_MAGIC.size()) != CACHE_MAGIC)
        throw MalformedData("a cache in a format of its own");
    const auto count = header.u32();
    header.skip(4);
    if (header.u8() != CACHE_LITTLE_ENDIAN)
        throw MalformedData("a cache of another machine");

    const auto textAt = [cache](std::uint32_t offset) { return std::string(readerAt(cache, offset).terminatedText()); };
    ByteReader entries = readerAt(cache, CACHE_HEADER_SIZE);
    std::map<std::string, std::string, std::less<>> files;
    std::set<std::string, std::less<>> chosenByFeatures;
    for (std::uint32_t index = 0; index < count; ++index) {
        ByteReader entry(entries.bytes(CACHE_ENTRY_SIZE), ByteOrder::LITTLE);
        const auto kind = static_cast<std::int32_t>(entry.u32());
        const auto name = entry.u32();
        const auto file = entry.u32();
        entry.skip(4);
        const auto features = entry.u64();
        if (kind != CACHE_KIND)
            continue;
        if (features != 0)
            chosenByFeatures.insert(textAt(name));
        else
            // The loader takes the first of the entries of one name that fits.
            files.try_emplace(textAt(name), textAt(file));
    }
    for (const auto& name : chosenByFeatures)
        files.erase(name);
    return files;
}

std::vector<std::string> dependenciesFirst(std::span<const std::string> roots,
    const std::function<std::vector<std::string>(const std::string& name)>& neededOf)
{
    std::vector<std::string> order;
    std::set<std::string, std::less<>> placed;
    std::set<std::string, std::less<>> open;
    // Depth first, by hand, so that a deep tree from a file cannot exhaust the stack.
    struct Step {
        std::string name;
        std::vector<std::string> needed;
        std::size_t next = 0;
    };
    std::vector<Step> path;
    const auto enter = [&](const std::string& name) {
        if (placed.contains(name))
            return;
        if (!open.insert(name).second)
            throw MalformedData("a library that needs itself: " + name);
        path.push_back({name, neededOf(name)});
    };
    for (const auto& root : roots) {
        enter(root);
        while (!path.empty()) {
            if (Step& step = path.back(); step.next < step.needed.size()) {
                enter(step.needed[step.next++]);
                continue;
            }
            open.erase(path.back().name);
            placed.insert(path.back().name);
            order.push_back(std::move(path.back().name));
            path.pop_back();
        }
    }
    return order;
}

void loadOneAtATime(std::span<const std::string> roots, std::chrono::microseconds pause)
{
    try {
        // The loader looks in the folders of this variable before its cache.
        if (const char* folders = std::getenv("LD_LIBRARY_PATH"); folders && *folders)
            return;
        const MappedFile cacheFile{std::string(CACHE_FILE)};
        const auto files = cachedFiles(cacheFile.bytes());
        const auto loaded = loadedNames();
        const auto order = dependenciesFirst(roots, [&](const std::string& name) -> std::vector<std::string> {
            if (loaded.contains(name))
                return {};
            const auto file = files.find(name);
            if (file == files.end())
                throw MalformedData("a library outside the cache: " + name);
            return neededBy(MappedFile(file->second).bytes());
        });
        // Loaded by name, the loader finds each file itself, so a misreading here costs time and no more. A library
        // that uses another without naming it fails alone, and comes later with one that names both.
        for (const auto& name : order)
            if (!loaded.contains(name)) {
                standAside();
                dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
                std::this_thread::sleep_for(pause);
            }
    } catch (const MalformedData&) {
        // The roots' own dlopen then loads the whole tree, as the loader finds it.
    }
}

} // namespace runtime::library_tree
