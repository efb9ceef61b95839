#include "runtime/base/Text.h"
#include "support/Desktop.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace support;
using testing::ElementsAre;

namespace {

/// What a screen reader finds in the window, set against what the window shows.
struct ScreenReaderTree : testing::Test {
    struct Node {
        std::string role;
        std::string name;
    };

    std::vector<Node> nodes()
    {
        std::vector<Node> all;
        for (const auto& line : reader.nodes()) {
            const auto parts = split(line, "|");
            all.push_back({parts[0], parts[1]});
        }
        return all;
    }

    /// The first that passes, once there is one.
    Node waitForNode(std::string_view what, const std::function<bool(const Node&)>& condition)
    {
        std::optional<Node> found;
        const auto look = [&] {
            for (auto& node : nodes()) {
                if (condition(node))
                    return found.emplace(std::move(node)), true;
            }
            return false;
        };
        if (!eventually(look))
            throw std::runtime_error(std::string(what) + " is not among\n" + join(reader.nodes(), "\n"));
        return *found;
    }

    std::vector<std::string> labels()
    {
        std::vector<std::string> found;
        for (const auto& node : nodes()) {
            if (node.role == "label")
                found.push_back(node.name);
        }
        return found;
    }

    VantorHost host{{.withScreenReader = true}};
    ScreenReaderClient& reader = host.screenReader();
};

TEST_F(ScreenReaderTree, ReadsTheErrorPanelsSentenceAsOneTextWhateverItsLineBreaks)
{
    constexpr std::string_view SENTENCE =
        "This programme cannot be shown here, but you can find it among the others on the website.";
    host.call("showError", std::string(SENTENCE));
    waitForNode("the error's sentence", [&](const Node& node) { return node.name.starts_with("This programme"); });
    EXPECT_THAT(labels(), ElementsAre(SENTENCE));
}

TEST(AppScreenReader, ReadsTheMenuBarsTitleOnlyWhileTheBarIsInSight)
{
    Desktop desktop;
    ScreenReaderClient reader(desktop.screen());
    const auto listsTitle = [&] {
        return std::ranges::any_of(reader.nodes(),
            [](const std::string& node) { return node.starts_with("label|A 720p file by progressive download|"); });
    };
    const auto app = desktop.start(desktop.origin().launchString("progressive"), reader.environment());
    desktop.waitForMovingPicture();
    // The bar waits for the pointer, faded out.
    EXPECT_FALSE(listsTitle()) << join(reader.nodes(), "\n");

    double wobble = 0;
    EXPECT_TRUE(eventually([&] {
        desktop.window().moveTo({640 + (wobble = 1 - wobble), 360});
        return listsTitle();
    })) << join(reader.nodes(), "\n");
    // Once the pointer rests, the bar fades out again.
    EXPECT_TRUE(eventually([&] { return !listsTitle(); })) << join(reader.nodes(), "\n");
}

} // namespace
