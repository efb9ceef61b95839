/*
 * Maps the field names of the stream record to its members, so that the record can be read by
 * name.
 */
#include "playback/controllers/StreamMetaData.h"

namespace playback {

const runtime::FieldTable& StreamMetaData::fields() const
{
    // Built on the first call and shared by all records, since it holds pointers to members and
    // not to values. The names are plain strings, so renaming a member leaves its key unchanged.
    static const runtime::FieldTable table{
        {"audioCodec", &StreamMetaData::audioCodec},
        {"audioDataRate", &StreamMetaData::audioDataRate},
        {"bitrate", &StreamMetaData::bitrate},
        {"canSeekToEnd", &StreamMetaData::canSeekToEnd},
        {"cdn", &StreamMetaData::cdn},
        {"duration", &StreamMetaData::duration},
        {"encodedWith", &StreamMetaData::encodedWith},
        {"framerate", &StreamMetaData::framerate},
        {"height", &StreamMetaData::height},
        {"transferFormat", &StreamMetaData::transferFormat},
        {"videoCodec", &StreamMetaData::videoCodec},
        {"videoDataRate", &StreamMetaData::videoDataRate},
        {"width", &StreamMetaData::width},
    };
    return table;
}

} // namespace playback
