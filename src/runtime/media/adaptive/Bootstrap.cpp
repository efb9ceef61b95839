/*
 * Reads the binary index of a rung's fragments into runs, and finds from them the fragment at a
 * time or after a number. `parse` takes the segment table first, then the fragment table, whose
 * last run is counted from the media time and the live flag. Both lookups end in `slot`, which
 * works out time and segment from a place in a run. Neither `_segments` nor `_runs` is empty once
 * `parse` returns, and the code relies on that. Numbers ascend through both.
 */
#include "runtime/media/adaptive/Bootstrap.h"

#include "runtime/media/adaptive/Box.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr std::uint8_t LIVE_FLAG = 0x20;
constexpr std::uint8_t END_OF_PRESENTATION = 0;
constexpr double LAST_NUMBER = 0xFFFF'FFFF;
/// Durations are rounded and times are not, so a run's span is rarely a whole number of fragments.
constexpr double ROUNDING = 0.05;

/// A row of the fragment run table. One without a duration marks a discontinuity or the end.
struct Row {
    std::uint32_t number;
    double start;
    double duration;
    bool marksEnd;
};

void skipTexts(ByteReader& reader)
{
    for (auto count = reader.u8(); count > 0; --count)
        reader.terminatedText();
}

double readTimescale(ByteReader& reader)
{
    const auto timescale = reader.u32();
    if (timescale == 0)
        throw MalformedData("A bootstrap has no time scale");
    return timescale;
}

ByteReader contentAfterVersion(ByteReader& reader, std::string_view type)
{
    const auto box = readBox(reader);
    if (box.type != type)
        throw MalformedData("A bootstrap lacks its " + std::string(type) + " box");
    ByteReader content(box.content);
    // One byte of version and three of flags.
    content.skip(4);
    return content;
}

/// There can be a table for each quality, but a manifest gives each rung a bootstrap that fits it.
std::string_view firstTable(ByteReader& reader, std::string_view type)
{
    const auto count = reader.u8();
    if (count == 0)
        throw MalformedData("A bootstrap lacks a table");
    const auto table = contentAfterVersion(reader, type).rest();
    // The tables that are not used must still be read past, so that the caller goes on at whatever
    // follows the last one.
    for (int i = 1; i < count; ++i)
        readBox(reader);
    return table;
}

std::vector<Row> readRows(std::string_view table)
{
    ByteReader reader(table);
    const double timescale = readTimescale(reader);
    skipTexts(reader);

    std::vector<Row> rows;
    for (auto count = reader.u32(); count > 0; --count) {
        // Braces evaluate from left to right, so the reads follow the order of the fields in the
        // table.
        Row row{reader.u32(), static_cast<double>(reader.u64()) / timescale, reader.u32() / timescale};
        // Only a row without a duration carries this extra byte. Reading it for another row would
        // shift all that follows.
        row.marksEnd = row.duration == 0 && reader.u8() == END_OF_PRESENTATION;
        rows.push_back(row);
    }
    return rows;
}

/// How many fragments lie between a row and the next; numbers may be skipped without a mark.
double countUpTo(const Row& row, const Row& next)
{
    const double byNumber = static_cast<double>(next.number) - row.number;
    // With fragments 10 and 20 at 0 s and 24.1 s and a duration of 4 s, time gives ceil(6.025 -
    // 0.05) = 6 and numbers give 10. The run has 6 fragments, and 16 to 19 do not exist.
    const double byTime = std::ceil((next.start - row.start) / row.duration - ROUNDING);
    return next.duration > 0 && byTime > 0 ? std::min(byNumber, byTime) : byNumber;
}

/// A live stream's last fragment may be unfinished, where a recording's is merely short.
double countUpTo(const Row& row, double mediaTime, bool live)
{
    const double fragments = (mediaTime - row.start) / row.duration;
    // At 10.5 durations a live stream has 10 fragments and a recording 11. At 10.97 both have 11,
    // as the missing part is put down to rounding.
    return std::max(1.0, live ? std::floor(fragments + ROUNDING) : std::ceil(fragments - ROUNDING));
}

} // namespace

std::string FragmentSlot::url(std::string_view rungUrl) const
{
    // Without a query `find_first_of` gives `npos`, which becomes the end of the text. Segment 1
    // and fragment 7 turn "a/b?t=1" into "a/bSeg1-Frag7?t=1".
    const auto query = std::min(rungUrl.find_first_of("?#"), rungUrl.size());
    return std::string(rungUrl).insert(query, "Seg" + std::to_string(segment) + "-Frag" + std::to_string(number));
}

Bootstrap Bootstrap::parse(std::string_view bytes)
{
    ByteReader file(bytes);
    auto reader = contentAfterVersion(file, "abst");
    Bootstrap bootstrap;

    reader.skip(4); // Its own version.
    bootstrap._live = reader.u8() & LIVE_FLAG;
    const double timescale = readTimescale(reader);
    const double mediaTime = static_cast<double>(reader.u64()) / timescale;
    reader.skip(8); // The time code offset.
    reader.terminatedText(); // The film's name.
    skipTexts(reader); // Servers.
    skipTexts(reader); // Qualities.
    reader.terminatedText(); // DRM data.
    reader.terminatedText(); // Metadata.

    bootstrap.readSegmentRuns(firstTable(reader, "asrt"));
    bootstrap.readFragmentRuns(firstTable(reader, "afrt"), mediaTime);
    if (bootstrap._segments.empty() || bootstrap._runs.empty())
        throw MalformedData("A bootstrap lists no fragments");
    return bootstrap;
}

void Bootstrap::readSegmentRuns(std::string_view table)
{
    ByteReader reader(table);
    skipTexts(reader);
    for (auto count = reader.u32(); count > 0; --count) {
        const SegmentRun run{reader.u32(), reader.u32()};
        if (!_segments.empty() && run.firstSegment <= _segments.back().firstSegment)
            throw MalformedData("A bootstrap's segments are out of order");
        // `segmentOf` divides by this size, so an empty run must not get in.
        if (run.fragmentsPerSegment > 0)
            _segments.push_back(run);
    }
}

void Bootstrap::readFragmentRuns(std::string_view table, double mediaTime)
{
    const auto rows = readRows(table);
    // An end mark overrules the live flag. This has to come before the loop, which rounds the last
    // run by `_live`.
    if (!rows.empty() && rows.back().marksEnd)
        _live = false;

    double shift = 0;
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        if (row->duration == 0)
            continue;
        if (!_runs.empty()) {
            const auto& previous = _runs.back();
            // The sum is taken in 64 bits, since the number after a run can lie just beyond 32.
            if (row->number < std::uint64_t(previous.firstNumber) + previous.count)
                throw MalformedData("A bootstrap's fragments are out of order");
            // The source's time has jumped back if a run starts no later than the last fragment
            // before it. When that one spans 96 to 100 s and the row starts at 0, the shift
            // becomes 100 and holds for later rows too. A smaller overlap is left alone.
            if (row->start + shift <= previous.end() - previous.duration)
                shift = previous.end() - row->start;
        }

        // A mark counts as the next row only if its number is higher. One that repeats this number
        // would give a count of 0.
        const auto next = std::find_if(
            row + 1, rows.end(), [&](const Row& later) { return later.duration > 0 || later.number > row->number; });
        const double count = next == rows.end() ? countUpTo(*row, mediaTime, _live) : countUpTo(*row, *next);
        // At least 1 even for the highest number, because `clamp` needs its bounds in order. A run
        // is never empty, so `count - 1` cannot wrap.
        const double mostThatFit = std::max(1.0, LAST_NUMBER - row->number);
        _runs.push_back({row->number, static_cast<std::uint32_t>(std::clamp(count, 1.0, mostThatFit)),
            row->start + shift, row->duration});
    }
}

std::optional<FragmentSlot> Bootstrap::at(double time) const
{
    const auto run = std::ranges::find_if(_runs, [&](const FragmentRun& each) { return time < each.end(); });
    if (run == _runs.end())
        return std::nullopt;
    // In a gap or before the start the index is negative and becomes 0, the run's first fragment.
    // With runs over 0 to 40 s and 60 to 100 s, a time of 50 yields the fragment at 60.
    const double index = std::clamp((time - run->start) / run->duration, 0.0, run->count - 1.0);
    return slot(*run, static_cast<std::uint32_t>(index));
}

std::optional<FragmentSlot> Bootstrap::after(std::uint32_t number) const
{
    for (const auto& run : _runs) {
        if (number < run.firstNumber)
            return slot(run, 0);
        // In a run of 10 to 14, 13 leads to 14, while 14 fails the test and the search moves to
        // the next run.
        if (number - run.firstNumber < run.count - 1)
            return slot(run, number - run.firstNumber + 1);
    }
    return std::nullopt;
}

void Bootstrap::continueFrom(const Bootstrap& earlier)
{
    const auto known = earlier.last();
    // Finds the earlier issue's last fragment itself, or the first one after it if that has left
    // the window.
    const auto same = after(known.number - 1);
    if (!same || same->start >= known.start - known.duration / 2)
        return;
    // If fragment 50 lay at 200 to 204 s and is now at 20, all runs move by 180. If the list now
    // begins with 51 at 24, that one is joined to the known end: 204 - 24 = 180 again.
    const double shift = (same->number == known.number ? known.start : known.end()) - same->start;
    for (auto& run : _runs)
        run.start += shift;
}

FragmentSlot Bootstrap::slot(const FragmentRun& run, std::uint32_t index) const
{
    const auto number = run.firstNumber + index;
    return {segmentOf(number), number, run.start + index * run.duration, run.duration};
}

std::uint32_t Bootstrap::segmentOf(std::uint32_t number) const
{
    // A sliding window can begin in the middle of a segment, which shows only if the numbers have counted
    // from 1 all along. Otherwise the first listed fragment opens the first listed segment.
    const auto& opening = _segments.front();
    const std::uint64_t listed = _runs.front().firstNumber;
    const std::uint64_t counted = (opening.firstSegment - std::uint64_t(1)) * opening.fragmentsPerSegment + 1;
    // With segment 3 first and 10 fragments in each, `counted` is 21. A list from 25 on lies
    // within that segment, so indices count from 21 and 31 falls into segment 4. A list from 100
    // on does not, so they count from 100. If `listed` is below `counted`, the difference wraps to
    // a huge value and the test fails as well.
    std::uint64_t index = number - (listed - counted < opening.fragmentsPerSegment ? counted : listed);

    auto run = _segments.begin();
    // The last run has no known end and takes whatever is left. With 5 fragments in segments 1 and
    // 2 and 10 from segment 3 on, index 12 passes the first run's 10 and lands at 2 in segment 3.
    for (; run + 1 != _segments.end(); ++run) {
        const auto fragments = std::uint64_t(run[1].firstSegment - run->firstSegment) * run->fragmentsPerSegment;
        if (index < fragments)
            break;
        index -= fragments;
    }
    return static_cast<std::uint32_t>(run->firstSegment + index / run->fragmentsPerSegment);
}

} // namespace runtime
