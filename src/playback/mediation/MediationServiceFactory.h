#pragma once

#include "playback/model/MediationProviderRequestData.h"
#include "playback/playlist/MediaParser.h"

namespace playback {

class MediationService;

/// How one owner wants its media selected.
struct MediationProfile {
    /// The URL templates of the plain request and of the one with a SAML token.
    std::string customMediationString;
    std::string samlMediationString;
    /// Without one no request can be made.
    std::shared_ptr<IMediaParser> mediaParser;
};

/// Chooses among the plain, the SAML and the token-issuing request.
class MediationServiceFactory {
public:
    explicit MediationServiceFactory(MediationProfile profile);

    /// Null when no request can be made.
    std::shared_ptr<MediationService> createMediationService(const MediationProviderRequestData& request) const;

private:
    MediationProfile _profile;
};

} // namespace playback
