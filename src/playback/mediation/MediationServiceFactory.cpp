#include "playback/mediation/MediationServiceFactory.h"

#include "playback/mediation/MediationService.h"
#include "runtime/base/UriCoding.h"

namespace playback {

namespace {

using runtime::make;

std::shared_ptr<CustomRequestGenerator> selectionRequest(
    const MediationProfile& profile, const MediationProviderRequestData& request)
{
    if (profile.samlMediationString.empty() || request.samltoken.empty())
        return make<CustomRequestGenerator>(profile.customMediationString, request.vpid);
    return make<CustomRequestGenerator>(profile.samlMediationString, request.vpid,
        "?saml_auth=" + runtime::encodeUriComponent(request.samltoken), request.ceiling);
}

} // namespace

MediationServiceFactory::MediationServiceFactory(MediationProfile profile)
    : _profile(std::move(profile))
{
}

std::shared_ptr<MediationService> MediationServiceFactory::createMediationService(
    const MediationProviderRequestData& request) const
{
    if (!_profile.mediaParser)
        return nullptr;

    // Such an item has no version id, so a SAML token is of no use to it.
    if (const auto& stream = request.tobrinRequestProperties; stream && !stream->tokenIssuer.empty())
        return make<MediationService>(
            make<TobrinParser>(), make<TobrinRequestGenerator>(*stream), make<TobrinErrorHandler>());
    return make<MediationService>(
        _profile.mediaParser, selectionRequest(_profile, request), make<MediationErrorHandler>());
}

} // namespace playback
