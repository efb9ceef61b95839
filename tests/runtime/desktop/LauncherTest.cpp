#include "runtime/desktop/native/Launcher.h"

#include "support/Environment.h"
#include "support/RecordingProgram.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace runtime {
namespace {

using support::setVariable;
using testing::ElementsAre;

TEST(Launcher, OpensOnlyWebMailAndStoreLinksAndThoseAsOneArgument)
{
    const support::RecordingProgram opener("xdg-open");
    const auto path = setVariable("PATH", opener.searchPath());

    // Schemes are matched without regard to case, and so are the fields of a mail link. An
    // attachment is refused even when its name is escaped, as in %61ttach, or follows a second
    // question mark.
    for (const auto link : {"", "/etc/passwd", "file:///etc/passwd", "--help", " http://a/", "javascript:alert(1)",
             "smb://host/share", "http:/../file", "http://a/\nb", "MAILTO:a@b?Attach=/etc/passwd",
             "mailto:a@b?cc=c&%61ttach=f", "mailto:a@b?cc=c?attachment=f"})
        EXPECT_FALSE(openLink(link)) << link;

    std::size_t opened = 0;
    for (const auto link : {"HTTPS://a/$(reboot); b", "mailto:a@b?subject=c%20d", "market://search?q=a+b"}) {
        EXPECT_TRUE(openLink(link));
        opener.starts(++opened);
    }
    // Each pair of brackets holds one argument. The space is escaped to %20 and $(reboot) arrives
    // as plain text, as no shell reads it.
    EXPECT_THAT(opener.starts(opened),
        ElementsAre("[HTTPS://a/$(reboot);%20b]", "[mailto:a@b?subject=c%20d]", "[market://search?q=a+b]"));
}

TEST(Launcher, KnowsAnAppOnlyByItsDesktopEntry)
{
    const support::RecordingProgram program("my app");
    const support::TemporaryStorage data;
    const auto folders = setVariable("XDG_DATA_DIRS", data.path());
    std::filesystem::create_directories(data.pathOf("applications"));
    const auto install = [&](const std::string& name, std::string_view more = {}) {
        // The program's path contains a space and so needs its quotes. With no link to pass, %U
        // vanishes, %% becomes one percent sign, and $HOME is not expanded. The Hidden=true at the
        // end belongs to another group and must not hide the app.
        std::ofstream(data.pathOf("applications/" + name + ".desktop"))
            << "[Desktop Entry]\nType=Application\n"
            << more << "\nExec = \"" << program.path() << R"(" --new %U "a \\"b\\" $HOME" 100%% ;)"
            << "\n[Desktop Action other]\nHidden=true\n";
    };
    install("a.good-app");
    install("a.hidden", "Hidden=true");
    // An entry whose TryExec program does not exist counts as not installed.
    install("a.removed", "TryExec=/nowhere");
    // This entry does exist, one level above the applications folder, so only the check of the
    // identifier can refuse it.
    install("../outside");

    for (const auto identifier : {"", "a.missing", "a.hidden", "a.removed", "../outside", "sh"}) {
        EXPECT_FALSE(isAppInstalled(identifier)) << identifier;
        EXPECT_FALSE(launchApp(identifier)) << identifier;
    }
    EXPECT_TRUE(isAppInstalled("a.good-app"));
    EXPECT_TRUE(launchApp("a.good-app"));
    EXPECT_THAT(program.starts(1), ElementsAre(R"([--new][a "b" $HOME][100%][;])"));
}

} // namespace
} // namespace runtime
