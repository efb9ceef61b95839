#include "playback/mediation/MediationService.h"

namespace playback {

MediationService::MediationService(std::shared_ptr<IMediaParser> parser,
    std::shared_ptr<IMediationRequestGenerator> generator, std::shared_ptr<IMediationErrorHandler> errorHandler)
    : _parser(std::move(parser))
    , _generator(std::move(generator))
    , _errorHandler(std::move(errorHandler))
{
}

void MediationService::requestMediation()
{
    const auto url = _generator ? _generator->getUrl() : std::nullopt;
    if (!url) {
        dispatchEvent(
            MediationEvent(_generator ? MediationEvent::INVALID_MEDIATION_URL : MediationEvent::REQUEST_FAILED));
        return;
    }
    if (!_loader)
        _loader = createLoader();
    _loader->load(*url);
}

void MediationService::onFault(const runtime::ErrorEvent&)
{
    // The service refuses with an error status, and says why in the body.
    const auto body = runtime::parseXml(_loader->data());
    const auto code = body && _errorHandler->hasError(*body) ? _errorHandler->getErrorCode(*body) : 0;
    dispatchEvent(MediationEvent(MediationEvent::XML_LOAD_ERROR, code));
}

void MediationService::onResult(const runtime::Event&)
{
    dispatchEvent(outcomeOf(*_loader->xml()));
}

void MediationService::destroy()
{
    _generator.reset();
    _errorHandler.reset();
    runtime::release(_loader);
}

std::shared_ptr<XMLLoader> MediationService::createLoader()
{
    return runtime::make<XMLLoader>(runtime::weak(this));
}

MediationEvent MediationService::outcomeOf(const runtime::XmlNode& answer) const
{
    if (_errorHandler->hasError(answer))
        return MediationEvent(MediationEvent::REMOTE_SERVICE_ERROR, _errorHandler->getErrorCode(answer));
    try {
        return MediationEvent(MediationEvent::SUCCESS, _parser->parseMedia(answer));
    } catch (const std::exception&) {
        return MediationEvent(MediationEvent::PARSING_ERROR);
    }
}

} // namespace playback
