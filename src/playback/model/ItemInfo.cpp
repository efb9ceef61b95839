#include "playback/model/ItemInfo.h"

#include "playback/model/MediaFormats.h"

namespace playback {

bool ItemInfo::canPause() const
{
    return !isLive || transferFormat == TransferFormat::HDS;
}

const runtime::FieldTable& ItemInfo::fields() const
{
    static const runtime::FieldTable table{
        {"identifier", &ItemInfo::identifier},
        {"mediatorIdentifer", &ItemInfo::mediatorIdentifer},
        {"kind", &ItemInfo::kind},
        {"availabilityClass", &ItemInfo::availabilityClass},
        {"captionsUrl", &ItemInfo::captionsUrl},
        {"transferFormat", &ItemInfo::transferFormat},
        {"duration", &ItemInfo::duration},
        {"isLive", &ItemInfo::isLive},
        {"isLiveRewind", &ItemInfo::isLiveRewind},
        {"simulcast", &ItemInfo::simulcast},
        {"canPause", &ItemInfo::canPause},
    };
    return table;
}

} // namespace playback
