/*
 * Checks what a screen reader is offered for a stage: which nodes exist, what they are called and
 * which numbers a slider reports. The fixture runs a real desktop loop on Qt's offscreen platform
 * and joins a stage to a window through the bridge. Tests build display objects on the stage and
 * then ask the bridge for its nodes, so each answer reflects the stage at that moment.
 */
#include "runtime/desktop/toolkit/ScreenReaderBridge.h"

#include "runtime/desktop/DesktopLoop.h"
#include "runtime/desktop/toolkit/AccessibleNode.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBlock.h"
#include "support/Environment.h"

#include <gmock/gmock.h>

#include <QWindow>

namespace runtime {
namespace {

using testing::ElementsAre;

/// A slider that stands where the test puts it.
class Slider final : public AccessibilityImplementation {
public:
    std::uint32_t get_accRole(std::uint32_t) const override { return msaa::ROLE_SLIDER; }
    // Returns the member as it stands at each call, so a test moves the slider by assigning to
    // range.
    std::optional<AccessibleRange> get_accRange(std::uint32_t) const override { return range; }

    AccessibleRange range;
};

struct StageReader : testing::Test {
    /// Each node the reader is offered, as "role: name".
    std::vector<std::string> seen()
    {
        std::vector<std::string> found;
        for (auto* node : bridge->nodes()) {
            // Any role other than static text is reported as a control.
            const auto role = node->role() == QAccessible::StaticText ? "text" : "control";
            found.push_back(role + (": " + node->text(QAccessible::Name).toStdString()));
        }
        return found;
    }

    /// The lines of a text broken to that width, as a text field lays them out.
    static std::vector<std::shared_ptr<TextLine>> lay(std::string_view text, double width, Container& parent)
    {
        std::vector<std::shared_ptr<TextLine>> lines;
        TextBlock block(text, {.font = std::string(SANS_FONT), .size = 20});
        // nextLine gives null once the text is used up. The line goes to the parent before it is
        // moved into the list, since the move leaves the pointer empty.
        while (auto line = block.nextLine(width)) {
            parent.addChild(line);
            lines.push_back(std::move(line));
        }
        return lines;
    }

    std::shared_ptr<InteractiveObject> slider(const std::shared_ptr<Slider>& implementation)
    {
        // The name comes from the properties and the role and range from the implementation, so a
        // test can replace the latter and keep the control.
        auto control = make<Sprite>();
        control->setAccessibilityProperties(AccessibilityProperties{.name = "Position"});
        control->setAccessibilityImplementation(implementation);
        stage->addChild(control);
        return control;
    }

    // The order of these members matters. Qt reads the platform when the loop creates its
    // application, the window needs that application, and the bridge needs all three of loop,
    // window and stage. They are destroyed in reverse. The decltype stands for the type that
    // setVariable returns.
    const decltype(support::setVariable("", "")) platform = support::setVariable("QT_QPA_PLATFORM", "offscreen");
    DesktopLoop loop{"screen-reader-test"};
    QWindow window;
    const std::shared_ptr<Stage> stage = make<Stage>();
    const std::shared_ptr<ScreenReaderBridge> bridge = make<ScreenReaderBridge>(loop, window, stage);
};

TEST_F(StageReader, ReadsTheLinesOfOneTextAsOneText)
{
    const auto texts = make<Sprite>();
    stage->addChild(texts);
    // More than two lines are required first, or the test would not show that lines are joined.
    ASSERT_GT(lay("A sentence long enough to break over several lines of the panel.", 120, *texts).size(), 2);
    lay("Another one", 500, *texts);

    EXPECT_THAT(seen(),
        ElementsAre("text: A sentence long enough to break over several lines of the panel.", "text: Another one"));
}

TEST_F(StageReader, OffersOnlyWhatIsOnScreen)
{
    struct Case {
        const char* what;
        bool parentVisible;
        double parentAlpha;
        double alpha;
        bool seen;
    };
    // Only an alpha of exactly zero hides a text: 0.1 inside 0.1 leaves 0.01 and is still offered.
    // Visibility and alpha count on the parent as well as on the line.
    for (const auto& [what, parentVisible, parentAlpha, alpha, shown] : {
             Case{"in sight", true, 1, 1, true},
             Case{"faint", true, 0.1, 0.1, true},
             Case{"inside a hidden parent", false, 1, 1, false},
             Case{"inside a parent faded out", true, 0, 1, false},
             Case{"faded out itself", true, 1, 0, false},
         }) {
        const auto parent = make<Sprite>();
        parent->setVisible(parentVisible);
        parent->setAlpha(parentAlpha);
        for (const auto& line : lay("Title", 500, *parent))
            line->setAlpha(alpha);
        stage->addChild(parent);
        // seen() is the fixture's method here; the flag of the case is bound as shown to keep the
        // two apart.
        EXPECT_EQ(seen().size(), shown ? 1 : 0) << what;
        // Empties the stage again, so that the next case counts only its own text.
        stage->removeChild(parent);
    }
}

TEST_F(StageReader, GivesASlidersNumbersAsTheyStand)
{
    const auto position = make<Slider>();
    const auto control = slider(position);
    // The node and its value interface are fetched once and kept while the range changes, so they
    // have to read the slider anew at each question.
    auto* node = bridge->nodes().at(0);
    auto* value = node->valueInterface();
    ASSERT_NE(value, nullptr);
    // Before the slider has a range, a reader has nothing to say but nought.
    position->range = {.minimum = 0};
    // The maximum and the current value are unset at this point and are reported as 0.
    EXPECT_THAT(
        (std::vector{value->minimumValue(), value->maximumValue(), value->currentValue()}), ElementsAre(0.0, 0.0, 0.0));

    position->range = {.minimum = 0, .maximum = 600, .current = 12.5};
    EXPECT_THAT((std::vector{value->minimumValue(), value->maximumValue(), value->currentValue()}),
        ElementsAre(0.0, 600.0, 12.5));
    position->range.current = 126;
    EXPECT_EQ(value->currentValue(), 126.0);

    // The plain implementation gives no range, so the same node must stop offering a value. The
    // pointer fetched earlier is not used after this.
    control->setAccessibilityImplementation(make<AccessibilityImplementation>());
    EXPECT_EQ(node->valueInterface(), nullptr);
}

} // namespace
} // namespace runtime
