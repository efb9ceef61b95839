/*
 * Checks loose value conversion, record updates, bar positions, times and listener bookkeeping by
 * their results. The Utils tests need nothing but their inputs. The time test depends on a virtual
 * clock and on a reference day taken once at its start, and the listener test carries one handler
 * through its whole life, so the steps of both must keep their order.
 */
#include "core/EventHandler.h"
#include "core/TimeUtils.h"
#include "core/Utils.h"
#include "core/Version.h"
#include "runtime/base/LooseRecord.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace core;
using runtime::NaN;
using runtime::Value;

namespace {

static_assert(edition::Version::VERSION_STRING == "1.12.2-SNAPSHOT.1652166-Pellmora");

TEST(Utils, ReadsLooseValuesTolerantly)
{
    for (const Value& value : runtime::List{true, "TRUE", "1", 1})
        EXPECT_TRUE(Utils::toBoolean(value)) << value;
    // Case is forgiven but nothing else is: a leading space, "1.0" and the number 2 all read as
    // false.
    for (const Value& value : runtime::List{Value(), nullptr, false, "yes", " true", "1.0", 2, NaN})
        EXPECT_FALSE(Utils::toBoolean(value)) << value;

    // Text is read up to the first character that cannot continue an integer, so "1e3" gives 1.
    // Numbers lose their fraction and wrap at 32 bits: 3000000000 - 4294967296 = -1294967296.
    const std::pair<Value, int> integers[]{
        {"12.7", 12}, {"1e3", 1}, {"0x1F", 0}, {"  -3px", -3}, {"word", 0}, {-12.7, -12}, {3e9, -1294967296}};
    for (const auto& [value, integer] : integers)
        EXPECT_EQ(Utils::toInt(value), integer) << value;

    EXPECT_EQ(Utils::toColour("#00FF00"), 65280);
    // The short form is not widened to six digits: it is read as the plain number 0xFFF.
    EXPECT_EQ(Utils::toColour("#fff"), 4095);
    EXPECT_TRUE(std::isnan(Utils::toColour("FF0000")));
}

TEST(Utils, APresentNullIsReadAndAMissingKeyKeepsTheField)
{
    runtime::LooseRecord record(*Value::record({{"a", 1}, {"b", 2}, {"c", 3}}).asRecord());
    const auto source = Value::record({{"a", nullptr}, {"other", "7px"}});

    // The null under "a" replaces 1, while "b" is absent from the source and keeps its 2. The last
    // argument names a different source key, so "c" takes 7 from "7px".
    Utils::updateProperty(record, source, "a");
    Utils::updateProperty(record, source, "b", Utils::toBoolean);
    Utils::updateProperty(record, source, "c", Utils::toInt, "other");

    EXPECT_EQ(record.get("a"), nullptr);
    EXPECT_EQ(record.get("b"), 2);
    EXPECT_EQ(record.get("c"), 7);
}

TEST(Utils, PlacesAValueOnABar)
{
    EXPECT_EQ(Utils::calculateX(5, 0, 10, 200), 100);
    EXPECT_EQ(Utils::calculateX(15, 0, 10, 200), 200);
    EXPECT_EQ(Utils::calculateX(NaN, 0, 10, 200, 4), 4);
    // The value alone would land at 100; the last argument caps the result, even below the 150
    // before it.
    EXPECT_EQ(Utils::calculateX(5, 0, 10, 200, 150, 120), 120);
    EXPECT_TRUE(std::isnan(Utils::calculateX(3, 3, 3, 200)));
}

TEST(TimeUtils, CountsFromAReferenceDayThatStaysPut)
{
    support::VirtualTime clock;
    TimeUtils::setToday({});
    const double midnight = TimeUtils::parseStringAsDate("15-06-2015 18:30") / 1000;
    EXPECT_EQ(TimeUtils::toEpochTime(60), midnight + 60);
    clock.advance(24h);
    EXPECT_EQ(TimeUtils::toEpochTime("60"), midnight + 60);
    // Five days' worth of seconds is too large for an offset into the day and comes back
    // unchanged.
    EXPECT_EQ(TimeUtils::toEpochTime(432000), 432000);
    EXPECT_TRUE(std::isnan(TimeUtils::toEpochTime("")));

    // Whole days drop out, so 25 hours read as one. Negative times round away from zero, and
    // summer adds an hour: 13:30 becomes 14:30.
    const std::tuple<double, bool, bool, const char*> cases[]{{75, true, false, "01:15"},
        {3675, true, false, "01:01:15"}, {75, false, false, "00:01"}, {-30, false, false, "-00:01"},
        {-75, true, false, "-01:15"}, {-0.5, true, false, "-00:01"}, {25 * 3600, true, false, "01:00:00"},
        {NaN, true, false, ""}, {midnight + 13.5 * 3600, false, true, "14:30"}};
    for (const auto& [seconds, includeSeconds, summer, text] : cases)
        EXPECT_EQ(TimeUtils::toTimecode(seconds, includeSeconds, summer), text);
}

TEST(EventHandler, ReleasesEverythingThatItAdded)
{
    const support::Trace trace;
    const auto source = runtime::make<runtime::EventDispatcher>();
    const auto listener = trace.listener([] {});
    EventHandler handler(source);

    handler.add("twice", listener);
    handler.add("twice", listener);
    // One removal must undo both additions, so a repeated listener may not be counted twice.
    handler.remove("twice", listener);
    EXPECT_FALSE(source->hasEventListener("twice"));

    handler.add("captured", listener, runtime::Capture::Yes);
    handler.removeAllListeners();
    EXPECT_FALSE(source->hasEventListener("captured"));

    handler.add("replaced", listener);
    EXPECT_TRUE(source->hasEventListener("replaced"));
    // Assigning an empty handler must detach what the old one had added, or the source would go on
    // calling the listener.
    handler = {};
    EXPECT_FALSE(source->hasEventListener("replaced"));
}

} // namespace
