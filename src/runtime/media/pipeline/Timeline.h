#pragma once

#include "runtime/base/Number.h"
#include "runtime/media/pipeline/Packet.h"

#include <array>
#include <deque>
#include <optional>

namespace runtime {

/// The pipeline's account of which stretch of time its packets cover. It holds no media.
class Timeline {
public:
    /// A stretch that no track covers.
    struct Hole {
        double fromS;
        double toS;
    };

    /// Forgets the packets, and remembers which tracks to expect.
    void clear();
    /// Forgets what lies at or after that time, and admits nothing before it.
    void cut(double timeS);
    /// Books the packet, or answers false when it should be dropped.
    bool admit(const Packet& packet);
    /// Forgets what the playhead has passed.
    void advance(double timeS);

    bool has(Track track) const { return of(track).expected; }
    /// Where the first packet since `clear` lies; infinite without one.
    double startS() const { return _startS; }
    /// How far every track reaches, how far one does, and how far the longest does; minus infinity without packets.
    double coveredUntilS() const;
    double endS(Track track) const { return of(track).endS; }
    double endS() const;
    /// The seconds of media between two times, without the holes.
    double spanS(double fromS, double toS) const;
    std::optional<Hole> nextHole() const;
    double bytesPerSecond() const;

private:
    struct Extent {
        bool expected = false;
        bool awaitsKeyframe = true;
        double admitsFromS = -INFINITE;
        double lastDecodeS = -INFINITE;
        double decodedUntilS = -INFINITE;
        double endS = -INFINITE;
    };

    /// The bytes of one second of media.
    struct Load {
        double second;
        double bytes;
    };

    const Extent& of(Track track) const { return _tracks[static_cast<std::size_t>(track)]; }
    Extent& of(Track track) { return _tracks[static_cast<std::size_t>(track)]; }
    double furthestDecodeS() const;
    void noteHole(double decodeS);
    void noteLoad(const Packet& packet);

    std::array<Extent, 2> _tracks;
    std::deque<Hole> _holes;
    std::deque<Load> _loads;
    double _startS = INFINITE;
};

} // namespace runtime
