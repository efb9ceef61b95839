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
        bool focused = false;
        /// "current/minimum/maximum", or empty for a node without a value.
        std::string value;
    };

    std::vector<Node> nodes()
    {
        std::vector<Node> all;
        for (const auto& line : reader.nodes()) {
            const auto parts = split(line, "|");
            all.push_back({parts[0], parts[1], contains(parts[3], "focused"), parts.size() > 5 ? parts[5] : ""});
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

    std::vector<double> seekBarValue()
    {
        const auto seekBar = waitForNode("a seek bar with a value", [](const Node& node) {
            return node.role == "slider" && node.name.starts_with("Seek bar") && !node.value.empty();
        });
        std::vector<double> numbers;
        for (const auto& number : split(seekBar.value, "/"))
            numbers.push_back(std::stod(number));
        return numbers;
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

TEST_F(ScreenReaderTree, ReadsTheSeekBarAsASliderThatFollowsPlaybackAndHearsAKeyboardSeek)
{
    host.callJson("setUIOptions", R"({"controls": {"always": true}})");
    host.load("long-600", {{"autoPlay", true}});
    host.waitFor("timeupdate", [](const Value& time) { return time["currentTime"].toNumber() > 1; });

    const auto early = seekBarValue();
    ASSERT_THAT(early, testing::SizeIs(3));
    EXPECT_EQ(early[1], 0);
    EXPECT_EQ(early[2], 600);
    host.waitFor("timeupdate", [&](const Value& time) { return time["currentTime"].toNumber() > early[0] + 2; });
    EXPECT_GT(seekBarValue()[0], early[0] + 1);

    // The seek bar is the last control, and tells of a step of the arrow keys.
    host.invoke("focusOnLast");
    waitForNode("the seek bar with the focus",
        [](const Node& node) { return node.name.starts_with("Seek bar") && node.focused; });
    host.window().hitKey("Right");
    host.waitFor("seeked");
    EXPECT_TRUE(eventually([&] {
        const auto heard = reader.heard();
        return std::ranges::any_of(
            heard, [](const std::string& notice) { return notice.starts_with("value|Seek bar"); });
    })) << join(reader.heard(), "\n");
}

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
