#include "playback/mediation/MediationProvider.h"

#include "playback/errors/ErrorCodes.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/mediation/MediationService.h"
#include "playback/mediation/ReAuthMonitor.h"

namespace playback {

namespace {

std::int32_t firstRequestCode(const MediationEvent& failure)
{
    if (failure.type() == MediationEvent::PARSING_ERROR)
        return ErrorCodes::error_1028;
    if (failure.type() == MediationEvent::REQUEST_FAILED)
        return ErrorCodes::error_1027;
    return failure.code() != 0 ? failure.code() : ErrorCodes::error_1026;
}

std::int32_t renewalCode(const MediationEvent& failure)
{
    return failure.type() == MediationEvent::PARSING_ERROR ? ErrorCodes::error_1029 : ErrorCodes::error_1030;
}

} // namespace

MediationProvider::MediationProvider(MediationProfile profile)
    : _factory(std::move(profile))
{
}

void MediationProvider::requestMediation(const std::optional<MediationProviderRequestData>& request)
{
    reset();
    _service = request ? createMediationService(*request) : nullptr;
    if (!_service) {
        dispatchEvent(InternalErrorEvent(ErrorCodes::error_1027));
        return;
    }

    _enabled = true;
    _answered = _renewalsEnded = false;
    listenToService();
    _service->requestMediation();
}

void MediationProvider::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (enabled && std::exchange(_renewalQueued, false))
        _service->requestMediation();
}

void MediationProvider::destroyReAuthMonitor()
{
    _renewalsEnded = true;
    _renewalQueued = false;
    runtime::release(_monitor);
    // A renewal that came in later would give the finished item's tokens to the next item.
    if (_answered)
        releaseService();
}

void MediationProvider::destroy()
{
    reset();
}

std::shared_ptr<MediationService> MediationProvider::createMediationService(const MediationProviderRequestData& request)
{
    return _factory.createMediationService(request);
}

std::shared_ptr<ReAuthMonitor> MediationProvider::createReAuthMonitor()
{
    return runtime::make<ReAuthMonitor>();
}

void MediationProvider::listenToService()
{
    _serviceEvents = core::EventHandler(_service);
    _serviceEvents.add(MediationEvent::SUCCESS, {this, &MediationProvider::onAnswer});
    _serviceEvents.add(MediationEvent::INVALID_MEDIATION_URL, {this, &MediationProvider::onInvalidMediationUrl});
    for (const auto type : {MediationEvent::XML_LOAD_ERROR, MediationEvent::REQUEST_FAILED,
             MediationEvent::REMOTE_SERVICE_ERROR, MediationEvent::PARSING_ERROR})
        _serviceEvents.add(type, {this, &MediationProvider::onServiceFailure});
}

void MediationProvider::onAnswer(const MediationEvent& answer)
{
    const auto session = _session;
    const auto& result = answer.result();
    if (std::exchange(_answered, true))
        dispatchEvent(MediationEvent(MediationEvent::REAUTH_SUCCESS, result.mediaArray));
    else
        reportFirstAnswer(result);

    if (session == _session && !_renewalsEnded && result.reAuthExpiryData)
        armRenewal(*result.reAuthExpiryData);
}

void MediationProvider::onServiceFailure(const MediationEvent& failure)
{
    reset();
    dispatchEvent(InternalErrorEvent(_answered ? renewalCode(failure) : firstRequestCode(failure)));
}

void MediationProvider::onInvalidMediationUrl()
{
    dispatchEvent(InternalErrorEvent(ErrorCodes::error_1033));
}

void MediationProvider::onRenewalDue()
{
    if (_enabled)
        _service->requestMediation();
    else
        _renewalQueued = true;
}

void MediationProvider::reportFirstAnswer(const MediaParserResult& result)
{
    const auto session = _session;
    if (!result.captionsUrl.empty())
        dispatchEvent(MediationEvent(MediationEvent::CAPTIONS_SUCCESS, result.captionsUrl));
    if (session != _session)
        return;

    if (result.tobrinAuthString.empty())
        dispatchEvent(MediationEvent(MediationEvent::SUCCESS, result.mediaArray));
    else
        dispatchEvent(MediationEvent(MediationEvent::TOBRIN_SUCCESS, result.tobrinAuthString));
}

void MediationProvider::armRenewal(const ReAuthExpiryData& expiry)
{
    runtime::release(_monitor);
    _monitor = createReAuthMonitor();
    _monitor->addEventListener(MediationEvent::REQUEST_REAUTHORISATION, {this, &MediationProvider::onRenewalDue});
    _monitor->update(expiry);
}

void MediationProvider::reset()
{
    ++_session;
    destroyReAuthMonitor();
    releaseService();
}

void MediationProvider::releaseService()
{
    _serviceEvents.removeAllListeners();
    runtime::release(_service);
}

} // namespace playback
