#pragma once

#include "analytics/Enumerations.h"

#include <cstdint>
#include <string>

namespace analytics {

/// One piece of audio or video. Its texts are trimmed, and an empty one is none. A copy is a clone.
class Media {
public:
    /// That of on-demand media until it is set.
    static constexpr std::int32_t DEFAULT_MEDIA_LENGTH = 60000;

    /// Without a type it is an episode, and without a mode it is on demand.
    Media(std::string_view contentId, std::optional<CrennType> crennType, std::string_view versionId,
        std::string_view serviceId, std::optional<MediaAvType> avType, std::optional<ConsumptionMode> consumptionMode,
        std::optional<MediaRetrievalType> retrievalType);

    const std::string& contentId() const { return _contentId; }
    CrennType crennType() const { return _crennType; }
    const std::string& versionId() const { return _versionId; }
    const std::string& serviceId() const { return _serviceId; }
    std::optional<MediaAvType> avType() const { return _avType; }
    ConsumptionMode consumptionMode() const { return _consumptionMode; }
    bool isLive() const { return _consumptionMode == ConsumptionMode::Live; }
    std::optional<MediaRetrievalType> retrievalType() const { return _retrievalType; }

    double length() const { return _length; }
    bool isLengthSet() const { return _isLengthSet; }
    void setLength(double length);
    /// In kbit/s; 0 is none.
    std::int32_t bitrate() const { return _bitrate; }
    void setBitrate(std::int32_t kbps) { _bitrate = kbps; }
    std::optional<MediaForm> form() const { return _form; }
    void setForm(std::optional<MediaForm> form) { _form = form; }
    std::optional<MediaScheduleMode> scheduleMode() const { return _scheduleMode; }
    void setScheduleMode(std::optional<MediaScheduleMode> mode) { _scheduleMode = mode; }

    /// For these two, a blank text leaves the previous one.
    const std::string& codec() const { return _codec; }
    void setCodec(std::string_view codec);
    const std::string& cdn() const { return _cdn; }
    void setCDN(std::string_view cdn);

    /// With `debug`, it throws an `ArgumentError` that says why instead of answering false.
    bool isValid(bool debug) const;

    bool operator==(const Media&) const = default;

private:
    std::optional<std::string> firstFault() const;

    std::string _contentId;
    CrennType _crennType;
    std::string _versionId;
    std::string _serviceId;
    std::optional<MediaAvType> _avType;
    ConsumptionMode _consumptionMode;
    std::optional<MediaRetrievalType> _retrievalType;
    double _length;
    bool _isLengthSet = false;
    std::int32_t _bitrate = 0;
    std::optional<MediaForm> _form;
    std::optional<MediaScheduleMode> _scheduleMode;
    std::string _codec;
    std::string _cdn;
};

} // namespace analytics
