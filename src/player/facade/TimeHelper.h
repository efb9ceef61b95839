#pragma once

#include "playback/controllers/MediaData.h"
#include "player/records/MediaInfo.h"
#include "player/records/TimeData.h"
#include "runtime/base/Callback.h"

namespace player {

class Announcer;

/// Turns the library's positions into display times: media seconds on demand, and seconds since 1970 for live
/// streams, each plus the adjustment. It keeps the store's time records and sends "timeupdate".
class TimeHelper final : public runtime::Object {
public:
    /// How far the live point is taken to lie behind the device's clock, in seconds.
    static constexpr double LIVE_JITTER = 22;

    /// `onWebcastEnd` is called whenever a live position lies at or past the webcast's accurate end.
    TimeHelper(std::shared_ptr<Announcer> announcer, runtime::Callback<> onWebcastEnd);

    /// None of the three is null. Each computation makes a new `timeData`.
    const std::shared_ptr<playback::MediaData>& mediaData() const { return _mediaData; }
    const std::shared_ptr<MediaInfo>& mediaInfo() const { return _mediaInfo; }
    const std::shared_ptr<TimeData>& timeData() const { return _timeData; }

    /// Reports a position. The record is shared, and its `currentTime` is overwritten with the display time.
    void setMediaData(std::shared_ptr<playback::MediaData> data);
    /// These two compute again from the position last reported, but store nothing.
    void setMediaInfo(std::shared_ptr<MediaInfo> info);
    void setWebcastData(std::shared_ptr<WebcastData> data);

    /// These take effect at the next computation.
    void setAdjustment(double seconds);
    void setUseSystemClock(bool useSystemClock) { _useSystemClock = useSystemClock; }
    void resetStreamJoinTime() { _streamJoinTime = runtime::NaN; }

    /// Shows a requested time at once, without telling the host. False when the caller should not go on.
    bool showTime(double displayTime);

private:
    enum class Store : bool { No, Yes };

    void mediaDataChanged(Store store);
    void join();
    double epochPosition() const;
    std::shared_ptr<TimeData> timings() const;
    void setLiveWindow(TimeData& data) const;
    double earliestWebcastSeek(const TimeData& data) const;
    double streamEndAt(double livePoint) const;
    bool updateTime(double displayTime, Store store);
    bool takeIsNews(Store store);

    const std::shared_ptr<Announcer> _announcer;
    const runtime::Callback<> _onWebcastEnd;

    std::shared_ptr<playback::MediaData> _mediaData = std::make_shared<playback::MediaData>();
    std::shared_ptr<MediaInfo> _mediaInfo = std::make_shared<MediaInfo>();
    std::shared_ptr<WebcastData> _webcastData;
    std::shared_ptr<TimeData> _timeData = std::make_shared<TimeData>();

    /// The position as it was reported, since the record's own is overwritten.
    double _reportedTime = runtime::NaN;
    double _reportedRawTime = runtime::NaN;

    double _adjustment = 0;
    bool _useSystemClock = false;
    double _streamJoinTime = runtime::NaN;
    /// The instant of the stream's raw time 0.
    double _streamOriginMs = runtime::NaN;
    double _previousTime = runtime::NaN;
};

} // namespace player
