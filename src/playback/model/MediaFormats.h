/*
 * Names the texts that media answers use for MIME types, transfer formats, media kinds and
 * connections, so that the media parser and the supplier records compare attributes with one
 * spelling. Comparisons are exact and case-sensitive, and nothing here normalises a text. The same
 * word can stand in two groups with different roles: "rtmp" is a transfer format as well as a
 * protocol, and the parser picks the format from the protocol when an answer gives none.
 */
#pragma once

#include <array>
#include <string_view>

namespace playback {

struct MimeTypes {
    static constexpr std::string_view AUDIO_AAC = "audio/aac";
    static constexpr std::string_view AUDIO_MP3 = "audio/mp3";
    static constexpr std::string_view AUDIO_MP4 = "audio/mp4";
    static constexpr std::string_view AUDIO_MPEG = "audio/mpeg";
    static constexpr std::string_view VIDEO_FLV = "video/x-flv";
    static constexpr std::string_view VIDEO_MP4 = "video/mp4";

    /// Every type that can be played, the preferred ones first.
    static constexpr std::array allMimeTypes{VIDEO_MP4, AUDIO_MP4, VIDEO_FLV, AUDIO_MP3, AUDIO_MPEG, AUDIO_AAC};

    // "audio/mp3", "audio/mpeg" and a type with parameters after it give false.
    static bool isMP4Audio(std::string_view type) { return type == AUDIO_MP4 || type == AUDIO_AAC; }
};

/// How a connection's media is carried. HLS is named but not played.
struct TransferFormat {
    static constexpr std::string_view HDS = "hds";
    static constexpr std::string_view HLS = "hls";
    static constexpr std::string_view NON_HDS = "non_hds";
    static constexpr std::string_view RTMP = "rtmp";
    // The parser falls back to this for a protocol other than "rtmp", and it marks the connection
    // as progressive.
    static constexpr std::string_view PLAIN = "plain";
};

/// The media kind of a supplier.
struct MediaTypes {
    static constexpr std::string_view AUDIO = "audio";
    static constexpr std::string_view IMAGE = "image";
    static constexpr std::string_view VIDEO = "video";
};

/// Connection kinds, server applications and supplier names met in media answers.
struct ConnectionTypes {
    static constexpr std::string_view AKAMAI = "akamai";
    static constexpr std::string_view AKAMAI_HD = "akamai_hd";
    static constexpr std::string_view AUDIO_HTTP = "audio_http";
    static constexpr std::string_view BT = "bt";
    static constexpr std::string_view DOUBLE_CLICK = "doubleClick";
    static constexpr std::string_view FMS = "fms";
    static constexpr std::string_view GENERIC = "GenericKind";
    static constexpr std::string_view HTTP = "http";
    static constexpr std::string_view LEVEL_3 = "level3";
    static constexpr std::string_view LIMELIGHT = "limelight";
    static constexpr std::string_view LIVE = "live";
    static constexpr std::string_view ON_DEMAND = "ondemand";
    // Also the protocol assumed for a connection that names none.
    static constexpr std::string_view RTMP = "rtmp";
    static constexpr std::string_view RTMPE = "rtmpe";
    static constexpr std::string_view STREAM = "stream";
    static constexpr std::string_view VELOCIX = "velocix";
    static constexpr std::string_view VIDEO_HTTP = "video_http";
    static constexpr std::string_view VIRGIN = "virgin";
};

} // namespace playback
