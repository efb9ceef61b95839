#pragma once

#include "runtime/base/TypedRecord.h"

namespace playback {

/// What is playing. The whole record goes to the host, which reads it by field name.
struct StreamMetaData final : runtime::TypedRecord {
    static constexpr std::string_view TRANSFERFORMAT_HDS = "HDS";
    /// Progressive files report this one too.
    static constexpr std::string_view TRANSFERFORMAT_RTMP = "RTMP";

    /// The codecs are `CodecTypes`.
    std::optional<std::string> audioCodec;
    double audioDataRate = runtime::NaN;
    /// In kbit/s.
    double bitrate = runtime::NaN;
    bool canSeekToEnd = false;
    /// The supplier's name.
    std::optional<std::string> cdn;
    /// In seconds; -1 until it is known.
    double duration = -1;
    std::optional<std::string> encodedWith;
    double framerate = runtime::NaN;
    /// NaN means that there is no picture.
    double height = runtime::NaN;
    std::optional<std::string> transferFormat;
    std::optional<std::string> videoCodec;
    double videoDataRate = runtime::NaN;
    double width = runtime::NaN;

private:
    const runtime::FieldTable& fields() const override;
};

} // namespace playback
