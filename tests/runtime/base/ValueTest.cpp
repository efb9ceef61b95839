/*
 * Checks how the dynamic Value type and the helpers around it turn one form into another: numbers
 * to and from text, loose comparison, typed fields, URI escapes and calendar time. Most tests run
 * a table of inputs against expected text, because comparing text lets NaN be checked although it
 * never equals itself. The record tests instead change a value through one handle and look at it
 * through another.
 */
#include "runtime/base/Date.h"
#include "runtime/base/TypedRecord.h"
#include "runtime/base/UriCoding.h"
#include "support/VirtualTime.h"

#include <gtest/gtest.h>

using namespace runtime;

namespace {

TEST(Number, TextIsTheShortestThatReadsBack)
{
    // Negative zero loses its sign. Plain digits are kept from 0.000001 up to below 1e21; 1.5e-7
    // and 1e21 lie outside that span and take an exponent.
    const std::pair<double, const char*> cases[]{{-0.0, "0"}, {100, "100"}, {0.1 + 0.2, "0.30000000000000004"},
        {-12.5, "-12.5"}, {1e-6, "0.000001"}, {1.5e-7, "1.5e-7"}, {1.2345678901234568e20, "123456789012345680000"},
        {1e21, "1e+21"}, {-INFINITE, "-Infinity"}, {NaN, "NaN"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(numberText(number), text);
}

TEST(Number, ReadsWholeAndLeadingForms)
{
    // The whole form must use up the text, while the leading forms stop at the first character
    // that does not fit. So "12px" is NaN as a whole but 12 at its start. The integer form knows
    // hexadecimal and no exponents: "0x1A" gives 26 where the real form stops after the 0, and
    // "1e999" gives 1.
    const struct {
        const char *text, *whole, *leadingReal, *leadingInteger;
    } cases[]{
        {" \t", "0", "NaN", "NaN"},
        {" +12.5e1 ", "125", "125", "12"},
        {"-.5", "-0.5", "-0.5", "NaN"},
        {"12px", "NaN", "12", "12"},
        {"1e", "NaN", "1", "1"},
        {"0x1A", "26", "0", "26"},
        {"0x", "NaN", "0", "NaN"},
        {"-Infinity", "-Infinity", "-Infinity", "NaN"},
        {"inf", "NaN", "NaN", "NaN"},
        {"--1", "NaN", "NaN", "NaN"},
        {"1e999", "Infinity", "Infinity", "1"},
        {"1e-999", "0", "0", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberText(parseNumber(c.text)), c.whole);
        EXPECT_EQ(numberText(parseLeadingReal(c.text)), c.leadingReal);
        EXPECT_EQ(numberText(parseLeadingInteger(c.text)), c.leadingInteger);
    }
}

TEST(Number, WrapsAndRounds)
{
    // Values wrap modulo 2^32: 3000000000 - 4294967296 = -1294967296.
    EXPECT_EQ(toInt32(3e9), -1294967296);
    EXPECT_EQ(toInt32(-12.7), -12);
    EXPECT_EQ(toInt32(NaN), 0);
    EXPECT_EQ(toUint32(-1), 4294967295u);
    // A tie goes towards positive infinity, so -2.5 becomes -2 and not -3.
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    // Adding 0.5 to this number and taking the floor would give 1, since the sum rounds up to 1.0
    // in a double.
    EXPECT_EQ(roundHalfUp(0.49999999999999994), 0);
}

TEST(Value, ConvertsAndComparesLoosely)
{
    const auto record = Value::record();
    for (const Value& value : List{Value(), nullptr, false, 0, NaN, ""})
        EXPECT_FALSE(value.truthy()) << value;
    // Text is truthy unless it is empty, whatever it spells, and an empty list or record is truthy
    // too.
    for (const Value& value : List{"false", "0", -1, Value::list(), record})
        EXPECT_TRUE(value.truthy()) << value;

    EXPECT_EQ(Value(nullptr).toNumber(), 0);
    EXPECT_EQ(Value::list({"7"}).toNumber(), 7);
    EXPECT_EQ(Value::list({1, nullptr, Value::list({true, "x"})}).toText(), "1,,true,x");

    // A number or boolean meets text as a number, but two texts compare as text, so "5" and "5.0"
    // differ. Null equals neither 0 nor undefined here, and records are equal only when they are
    // the same record.
    const std::tuple<Value, Value, bool> pairs[]{{5, "5", true}, {true, "1", true}, {"", 0, true},
        {record, record, true}, {"5", "5.0", false}, {NaN, NaN, false}, {nullptr, 0, false}, {nullptr, Value(), false},
        {record, Value::record(), false}};
    for (const auto& [a, b, equal] : pairs)
        EXPECT_EQ(a.looselyEquals(b), equal) << a << " and " << b;
}

TEST(Value, RecordsAreSharedAndHoldKeysWithoutAValue)
{
    const auto record = Value::record({{"z", Value()}, {"a", nullptr}});
    const Value copy = record;
    // The new key must show up in the original, because copying a Value shares its record.
    copy.set("m", 1);

    EXPECT_TRUE(record.has("z"));
    EXPECT_FALSE(record.has("other"));
    EXPECT_EQ(describe(record), "{z: undefined, a: null, m: 1}");
}

struct Clip : TypedRecord {
    const FieldTable& fields() const override
    {
        // An entry with a getter alone, such as wide, can be read but not written; half names a
        // setter as well.
        static const FieldTable table{{"title", &Clip::title}, {"width", &Clip::width}, {"tags", &Clip::tags},
            {"next", &Clip::next}, {"wide", &Clip::wide}, {"half", &Clip::half, &Clip::setHalf}};
        return table;
    }
    bool wide() const { return width > 1000; }
    double half() const { return width / 2.0; }
    void setHalf(double half) { width = toInt32(half * 2); }

    std::optional<std::string> title;
    int width = 0;
    std::vector<std::string> tags;
    std::shared_ptr<Clip> next;
};

TEST(Value, ATypedRecordIsWrittenByNameAndKeepsItsType)
{
    const auto clip = std::make_shared<Clip>();
    const Value value = clip;
    // The text is converted to the field's type on the way in: "12.9" becomes 12.9 and then the
    // integer 12.
    value.set("width", "12.9");
    EXPECT_EQ(clip->width, 12);
    value.set("half", 640);
    value.set("tags", Value::list({1, "b"}));

    EXPECT_EQ(describe(value), R"({title: null, width: 1280, tags: ["1", "b"], next: null, wide: true, half: 640})");
    EXPECT_EQ(value.asRecord<Clip>(), clip);
    // A plain record is not a Clip, so the typed pointer refuses it.
    EXPECT_THROW(value.set("next", Value::record()), TypeError);
    EXPECT_THROW(value.set("wide", false), TypeError);
}

TEST(UriCoding, EncodesBothFormsAndRefusesBadEscapes)
{
    EXPECT_EQ(encodeUriComponent("a/b?c é!~*'()%"), "a%2Fb%3Fc%20%C3%A9!~*'()%25");
    EXPECT_EQ(encodeUri("a/b?c=d e{"), "a/b?c=d%20e%7B");
    // Lower-case hex digits are accepted, and a plus sign stays a plus instead of becoming a
    // space.
    EXPECT_EQ(decodeUriComponent("a%2fb+%F0%9F%98%80"), "a/b+😀");
    // The whole-URI form leaves %2F escaped, since a bare slash would change how the URI divides.
    EXPECT_EQ(decodeUri("a%2Fb%20"), "a%2Fb ");
    // In order: two cut-off escapes, digits that are not hex, a lead byte without its
    // continuation, an overlong slash, a surrogate, and a code point above U+10FFFF.
    for (const auto* bad : {"%", "%4", "%zz", "%C3", "%C0%AF", "%ED%A0%80", "%F4%90%80%80"})
        EXPECT_EQ(decodeUriComponent(bad), std::nullopt) << bad;
}

TEST(Date, RollsOverAndFollowsTheZone)
{
    support::VirtualTime clock;
    clock.setZoneOffset(-13h);

    EXPECT_EQ(toLocal(epochMs()), (CivilTime{2015, 6, 14, 23, 0, 0, 0, 0}));
    EXPECT_EQ(fromLocal({2015, 6, 14, 23}), epochMs());
    EXPECT_EQ(toUtc(-1), (CivilTime{1969, 12, 31, 23, 59, 59, 999, 3}));
    // Month 15 of 2015 is March 2016, and day 0 is the day before its first, which in a leap year
    // is 29 February.
    EXPECT_EQ(fromUtc({2015, 15, 0}), fromUtc({2016, 2, 29}));
    EXPECT_EQ(toUtc(fromUtc({2'000'000'000, 1, 1})), std::nullopt);
}

} // namespace
