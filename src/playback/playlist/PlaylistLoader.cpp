/*
 * Checks a URL, fetches the document behind it and has it parsed, then decides whether listeners
 * get a playlist or an error. Control goes from `load` to the XML loader and comes back through
 * `onResult` or `onFault`; a caller that already holds a document enters at `parseXMLPlaylist` and
 * skips the fetch. Failures leave through `fail`, which adds the last URL that passed the checks.
 */
#include "playback/playlist/PlaylistLoader.h"

#include "playback/errors/ErrorCodes.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/model/ItemKinds.h"
#include "playback/model/StringUtils.h"
#include "playback/playlist/PlaylistProviderEvent.h"

#include <algorithm>

namespace playback {

namespace {

using Reasons = PlaylistProviderNoItemReasons;

constexpr std::pair<std::string_view, std::int32_t> REASON_CODES[] = {
    {Reasons::NO_PLAYABLE_ITEMS, ErrorCodes::error_1003},
    {Reasons::PRE_AVAILABILITY, ErrorCodes::error_1004},
    {Reasons::POST_AVAILABILITY, ErrorCodes::error_1005},
    {Reasons::REGION_RESTRICTION, ErrorCodes::error_1006},
    {Reasons::POST_LIVE_AVAILABILITY, ErrorCodes::error_1007},
    {Reasons::SIMULCAST_OFF_AIR, ErrorCodes::error_1008},
    {Reasons::NO_MEDIA, ErrorCodes::error_1009},
};

std::int32_t codeOf(std::string_view reason)
{
    // The reason may be free text from the document, so one that the table does not know falls
    // through to the general code.
    for (const auto& [known, code] : REASON_CODES) {
        if (known == reason)
            return code;
    }
    return ErrorCodes::error_1000;
}

bool hasMedia(const std::shared_ptr<MediaContainer>& container)
{
    // A mediator identifier is enough: such a container has no connections yet, but still counts
    // as media.
    return !container->supplierData.empty() || !container->mediatorIdentifer.empty();
}

/// Empty when there is something to play.
std::string reasonNotToPlay(const PlaylistParserResult& result)
{
    // A reason stated by the document wins over those worked out below. An empty one counts as not
    // stated.
    if (auto stated = result.playlist->noItems.value_or(""); !stated.empty())
        return stated;
    if (std::ranges::none_of(result.playlist->items, ItemKinds::isPlayable, &Item::kind))
        return std::string(Reasons::NO_PLAYABLE_ITEMS);
    if (std::ranges::none_of(result.mediaContainers, hasMedia))
        return std::string(Reasons::NO_MEDIA);
    return "";
}

} // namespace

PlaylistLoader::PlaylistLoader(std::shared_ptr<const PlaylistOptions> options)
    : _parser(runtime::make<MediaParser>(), std::move(options))
{
}

void PlaylistLoader::onCreated()
{
    // Weak, because this object owns the XML loader and a strong reference back would keep both
    // alive.
    _xmlLoader = runtime::make<XMLLoader>(runtime::weak(this));
    _xmlLoader->setRedirectFilter([](const runtime::Url& target) { return StringUtils::isValidDomain(target.text()); });
}

void PlaylistLoader::load(std::optional<std::string_view> url)
{
    // An absent URL does not equal "", so it passes this test and gets the code of the next one.
    if (url == "")
        return fail(ErrorCodes::error_1034);
    if (!url || !StringUtils::isAbsoluteUrl(*url))
        return fail(ErrorCodes::error_1035);
    if (!StringUtils::isValidDomain(*url))
        return fail(ErrorCodes::error_1001);

    _url = *url;
    _xmlLoader->load(_url);
}

void PlaylistLoader::parseXMLPlaylist(const runtime::XmlNode& document)
{
    // Listeners run inside `dispatchEvent` and may drop the last reference to this object; `self`
    // keeps it alive until the return.
    const auto self = runtime::shared(this);
    const auto result = _parser.parsePlaylist(document);
    result.playlist->url = _url;

    if (const auto reason = reasonNotToPlay(result); !reason.empty()) {
        dispatchEvent(PlaylistProviderEvent(result.playlist, /*success*/ false));
        return fail(codeOf(reason));
    }
    // The containers must go first: `PlaylistProvider` stores them on this event and tells its own
    // listeners on the next.
    dispatchEvent(PlaylistProviderEvent(result.mediaContainers));
    dispatchEvent(PlaylistProviderEvent(result.playlist));
}

void PlaylistLoader::onFault(const runtime::ErrorEvent&)
{
    fail(ErrorCodes::error_1002);
}

void PlaylistLoader::onResult(const runtime::Event&)
{
    parseXMLPlaylist(*_xmlLoader->xml());
}

void PlaylistLoader::destroy()
{
    _xmlLoader->destroy();
}

void PlaylistLoader::fail(std::int32_t code)
{
    dispatchEvent(InternalErrorEvent(code, "url: " + _url));
}

} // namespace playback
