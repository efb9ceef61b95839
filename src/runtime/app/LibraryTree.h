#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The libraries that the system's loader would load along with one, found in their files before any is loaded.
/// The loader holds one lock for all of a `dlopen`, and every thread that starts a thread, looks up a symbol or loads
/// a library meanwhile waits for it. A tree of a hundred libraries loaded one at a time, dependencies first, leaves
/// the lock free between any two, so the others wait for one small library at most.
namespace runtime::library_tree {

/// The names of the libraries that an ELF file of this machine needs, in its order. Throws `MalformedData` when it is
/// not one, or when it has a search path of its own, which the loader would look in before its cache.
std::vector<std::string> neededBy(std::string_view file);

/// The loader's cache of the libraries in the system's folders: the file for each name, for this machine's kind of
/// library. Throws `MalformedData` when it is damaged, in a format that this does not read, or gives a name a
/// choice of files by the processor's features, which only the loader makes.
std::map<std::string, std::string, std::less<>> cachedFiles(std::string_view cache);

/// Every library in the trees under `roots`, each after all that it needs, and each once. Throws `MalformedData` when
/// a library needs itself, directly or not, so that none of the cycle can go first.
std::vector<std::string> dependenciesFirst(std::span<const std::string> roots,
    const std::function<std::vector<std::string>(const std::string& name)>& neededOf);

/// Held around a `dlopen` that the program waits for, so that `loadOneAtATime` stands aside until it is done. The
/// loader's lock is no queue: a thread that lets it go takes it again at once, and one tree loaded one library at a
/// time would keep it from the others almost as long as loaded whole.
class UrgentLoad {
public:
    UrgentLoad();
    UrgentLoad(const UrgentLoad&) = delete;
    UrgentLoad& operator=(const UrgentLoad&) = delete;
    ~UrgentLoad();
};

/// Loads the trees under `roots` one library at a time, dependencies first, and keeps them loaded, waiting `pause`
/// after each library, so that a thread that waits for the loader's lock takes it before the next. When a file
/// cannot be read or found as the loader would, nothing is loaded here, and the roots' own `dlopen` loads the tree
/// as it always does. Any thread but the loop's.
void loadOneAtATime(std::span<const std::string> roots, std::chrono::microseconds pause = {});

} // namespace runtime::library_tree
