#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

/// Where one fragment lies on the stream's time line, in seconds.
struct FragmentSlot {
    std::uint32_t segment = 0;
    std::uint32_t number = 0;
    double start = 0;
    double duration = 0;

    double end() const { return start + duration; }
    /// A query, such as an access token, stays at the end.
    std::string url(std::string_view rungUrl) const;
};

/// The index of one rung's fragments. Numbers and times may both have gaps. Where the source's time
/// jumps back, the time line here goes on instead.
class Bootstrap {
public:
    /// Throws `MalformedData`, also when no fragment is listed.
    static Bootstrap parse(std::string_view bytes);

    /// More fragments are to come.
    bool live() const { return _live; }
    double start() const { return _runs.front().start; }
    double end() const { return _runs.back().end(); }
    FragmentSlot first() const { return slot(_runs.front(), 0); }
    FragmentSlot last() const { return slot(_runs.back(), _runs.back().count - 1); }

    /// The fragment that holds the time, or else the first one after it.
    std::optional<FragmentSlot> at(double time) const;
    /// The first fragment with a higher number.
    std::optional<FragmentSlot> after(std::uint32_t number) const;

    /// Keeps the time line of an earlier issue, which knew of a jump that has since left the window.
    void continueFrom(const Bootstrap& earlier);

private:
    /// Consecutive fragments of one duration.
    struct FragmentRun {
        std::uint32_t firstNumber;
        std::uint32_t count;
        double start;
        double duration;

        double end() const { return start + count * duration; }
    };

    /// Consecutive segments of one size.
    struct SegmentRun {
        std::uint32_t firstSegment;
        std::uint32_t fragmentsPerSegment;
    };

    Bootstrap() = default;

    void readSegmentRuns(std::string_view table);
    void readFragmentRuns(std::string_view table, double mediaTime);
    FragmentSlot slot(const FragmentRun& run, std::uint32_t index) const;
    std::uint32_t segmentOf(std::uint32_t number) const;

    bool _live = false;
    std::vector<SegmentRun> _segments;
    std::vector<FragmentRun> _runs;
};

} // namespace runtime
