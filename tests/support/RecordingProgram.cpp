/*
 * Writes a shell script that appends its arguments to a log beside itself, and reads that log
 * back.
 */
#include "support/RecordingProgram.h"

#include "runtime/base/Text.h"
#include "runtime/data/Files.h"
#include "support/ChildProcess.h"

#include <filesystem>
#include <fstream>

namespace support {

RecordingProgram::RecordingProgram(std::string_view name)
    : _path(_folder.pathOf(name))
{
    // The inner printf builds the whole line first, so one start makes one line, such as
    // "[one][two]".
    std::ofstream(_path) << "#!/bin/sh\n" << R"sh(printf '%s\n' "$(printf '[%s]' "$@")" >>"$0.log")sh" << '\n';
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all);
}

std::string RecordingProgram::searchPath() const
{
    return _folder.path() + ":" + std::getenv("PATH");
}

std::vector<std::string> RecordingProgram::starts(std::size_t count) const
{
    std::vector<std::string> lines;
    std::ignore = eventually([&] {
        lines = runtime::split(runtime::readFile(_path + ".log").value_or(""), "\n");
        // Each line ends in a newline, so the last piece is no start.
        lines.pop_back();
        return lines.size() >= count;
    });
    return lines;
}

} // namespace support
