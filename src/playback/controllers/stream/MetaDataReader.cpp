/*
 * Turns the loosely typed record of "onMetaData" into typed stream metadata. The encoding part is
 * read first and the rest is added to the same record, so values from the stream take precedence
 * over those of the supplier connection.
 */
#include "playback/controllers/stream/MetaDataReader.h"

#include "core/Utils.h"
#include "playback/model/CodecTypes.h"
#include "playback/model/SupplierData.h"

namespace playback {

std::shared_ptr<StreamMetaData> readEncoding(const runtime::Value& info)
{
    auto metaData = std::make_shared<StreamMetaData>();
    metaData->audioDataRate = info["audiodatarate"].toNumber();
    metaData->videoDataRate = info["videodatarate"].toNumber();
    metaData->canSeekToEnd = info["canseektoend"].truthy();
    metaData->framerate = info["framerate"].toNumber();

    // When no id can be read, the codec keeps its default and no conversion is tried.
    if (const auto id = info["audiocodecid"].as<std::optional<std::string>>())
        metaData->audioCodec = CodecTypes::convertAudioCodec(*id);
    if (const auto id = info["videocodecid"].as<std::optional<std::string>>())
        metaData->videoCodec = CodecTypes::convertVideoCodec(*id);
    if (info["encodedwith"].truthy())
        metaData->encodedWith = info["encodedwith"].toText();
    return metaData;
}

std::shared_ptr<StreamMetaData> readMetaData(const runtime::Value& info, const SupplierConnection& connection)
{
    auto metaData = readEncoding(info);
    metaData->transferFormat = StreamMetaData::TRANSFERFORMAT_RTMP;
    metaData->height = info["height"].toNumber();
    metaData->width = info["width"].toNumber();

    // Checked first, so that a missing or odd duration leaves the default in place.
    if (core::Utils::isNumber(info["duration"]))
        metaData->duration = info["duration"].toNumber();
    if (info["bitrate"].truthy())
        metaData->bitrate = info["bitrate"].toNumber();
    // The supplier's encoding only fills a gap; an encoder named by the stream stays.
    if (!metaData->encodedWith && !connection.encoding.empty())
        metaData->encodedWith = connection.encoding;
    return metaData;
}

} // namespace playback
