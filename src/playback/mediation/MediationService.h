#pragma once

#include "playback/mediation/ErrorHandlers.h"
#include "playback/mediation/MediationEvent.h"
#include "playback/mediation/RequestGenerators.h"
#include "playback/playlist/MediaParser.h"
#include "playback/playlist/XMLLoader.h"

namespace playback {

/// Sends one request of media selection, as often as it is asked to, and reports each outcome as one
/// `MediationEvent`. A listener may destroy the service from inside its event.
class MediationService : public runtime::EventDispatcher, public ILoaderResponder {
public:
    MediationService(std::shared_ptr<IMediaParser> parser, std::shared_ptr<IMediationRequestGenerator> generator,
        std::shared_ptr<IMediationErrorHandler> errorHandler);

    void requestMediation();

    void onFault(const runtime::ErrorEvent& fault) override;
    void onResult(const runtime::Event& completion) override;
    /// Abandons a load without a report. Any later request fails.
    void destroy() override;

protected:
    virtual std::shared_ptr<XMLLoader> createLoader();

private:
    MediationEvent outcomeOf(const runtime::XmlNode& answer) const;

    std::shared_ptr<IMediaParser> _parser;
    std::shared_ptr<IMediationRequestGenerator> _generator;
    std::shared_ptr<IMediationErrorHandler> _errorHandler;
    std::shared_ptr<XMLLoader> _loader;
};

} // namespace playback
