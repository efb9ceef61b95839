/*
 * Keeps a choice of supplier and a choice of stream, and writes both into the media container. A
 * container has to be set before a connection can be requested. Fail-over moves one supplier on
 * and keeps the stream index where the new ladder has it. A bitrate switch passes through three
 * indices: the proposed one is wanted, the offered one is under way, and the stream index is the
 * one selected. The owner reports the outcome of an offer, which starts the interval after which
 * switching is allowed again.
 */
#include "playback/connection/ConnectionProvider.h"

#include "playback/model/MediaFormats.h"

#include <algorithm>
#include <cmath>

namespace playback {

namespace {

/// How far a stream may exceed the bitrate that is known to play.
constexpr double BITRATE_TOLERANCE = 1.05;

std::int32_t lastIndex(const ConnectionList& ladder)
{
    return static_cast<std::int32_t>(ladder.size()) - 1;
}

std::int32_t qualityIndex(const ConnectionList& ladder, double quality)
{
    // The formula would give an index past the end here: with 4 streams, quality 50 gives 4 / 100
    // * 50 = 2, but 100 gives 4.
    if (quality >= 100)
        return lastIndex(ladder);
    return runtime::toInt32(static_cast<double>(ladder.size()) / 100 * std::max(quality, 0.0));
}

std::int32_t nearestBitrateIndex(const ConnectionList& ladder, double bitrate)
{
    // This relies on ascending bitrates. For 500, 1000 and 2000 and a known bitrate of 960, the
    // limit is 1008, so 1000 still passes, 2000 does not, and index 1 is returned. The first
    // stream is not tested itself, so a bitrate below it still gives 0.
    for (std::int32_t index = 0; index < lastIndex(ladder); ++index) {
        if (ladder[index + 1]->bitrate > bitrate * BITRATE_TOLERANCE)
            return index;
    }
    return lastIndex(ladder);
}

std::int32_t startingIndex(const SupplierData& supplier, double bitrate, double quality)
{
    const auto& ladder = supplier.supplierConnections;
    if (supplier.kind == MediaTypes::VIDEO)
        return std::isnan(bitrate) ? qualityIndex(ladder, quality) : nearestBitrateIndex(ladder, bitrate);
    // Any other kind gets NONE, which selectStream turns into the first stream.
    return supplier.kind == MediaTypes::AUDIO ? lastIndex(ladder) : ConnectionProvider::NONE;
}

template <class T>
std::shared_ptr<T> elementAt(const std::vector<std::shared_ptr<T>>& list, std::int32_t index)
{
    // An index out of range gives null, and the loops in this class use that null as the end of
    // the list.
    return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

} // namespace

std::shared_ptr<SupplierConnection> ConnectionProvider::requestSupplierConnection(
    double bitrate, double quality, bool reset)
{
    if (reset)
        _streamIndex = NONE;
    if (!supplierAt(0))
        return nullptr;

    // The index may come from an earlier item that had more suppliers.
    chooseSupplier(supplierAt(_supplierFailIndex) ? _supplierFailIndex : 0);
    const auto supplier = currentSupplier();
    selectStream(_streamIndex != NONE ? _streamIndex : startingIndex(*supplier, bitrate, quality));
    return supplier->currentSupplierConnection;
}

std::int32_t ConnectionProvider::currentStreamIndex() const
{
    return _container ? _container->currentStreamIndex : 0;
}

void ConnectionProvider::cdnFailOver()
{
    const bool moved = cdnFailOverWhileBufferPlayout();
    // The stream has to be selected before the event, because listeners run inside the dispatch
    // and expect the new connection to be current.
    if (moved)
        selectStream(_streamIndex);
    dispatchEvent(ConnectionProviderEvent(
        moved ? ConnectionProviderEvent::CDN_FAILOVER_TRY : ConnectionProviderEvent::ALL_CONNECTIONS_FAILED));
}

bool ConnectionProvider::cdnFailOverWhileBufferPlayout()
{
    const auto next = supplierAt(_supplierFailIndex + 1);
    if (!next || next->supplier.empty() || failedReAuth(*next))
        return false;

    _allowedToSwitch = false;
    chooseSupplier(_supplierFailIndex + 1);
    return true;
}

void ConnectionProvider::resetFailoverIndex()
{
    // Fail-over adds one, so NONE leads it back to supplier 0. An index of 0 is left alone, as
    // NONE would make the next fail-over choose the first supplier again while it is the one that
    // has just failed.
    if (_supplierFailIndex > 0)
        _supplierFailIndex = NONE;
}

void ConnectionProvider::setTimer()
{
    _failoverReset.repeat(FAILOVER_RESET_INTERVAL, {this, &ConnectionProvider::resetFailoverIndex});
}

void ConnectionProvider::resetFailoverIndexOnProtocolSwitch()
{
    // If the supplier in use is no longer in the list, the index stays NONE and the next fail-over
    // begins with the first that remains.
    _supplierFailIndex = NONE;
    for (std::int32_t index = 0; const auto supplier = supplierAt(index); ++index) {
        if (supplier == currentSupplier())
            _supplierFailIndex = index;
    }
}

void ConnectionProvider::updateCurrentStreamIndex(const runtime::PlayOptions& options)
{
    // The options are stored even while switching is not allowed, because a later offer is built
    // from them.
    _playOptions = options;
    if (!_allowedToSwitch)
        return;

    // A name that the current ladder lacks leaves the earlier proposal standing. With a cap of 2,
    // a stream at index 4 becomes a proposal of 2.
    if (const auto index = indexOfStream(options.streamName); index != NONE)
        _proposedIndex = _portalBitrateIndex != NONE ? std::min(index, _portalBitrateIndex) : index;
    offerProposal();
}

void ConnectionProvider::updateCurrentStreamIndexForPortal(std::int32_t index)
{
    if (!_playOptions)
        return;

    // The cap stays in force for later proposals. Raising it does not raise the current proposal;
    // that takes a new one from the bitrate rules.
    _portalBitrateIndex = index;
    // A switch that is under way or due again must not carry the stream past the cap either.
    if (std::max(_streamIndex, _proposedIndex) > index)
        _proposedIndex = index;
    if (_allowedToSwitch)
        offerProposal();
}

void ConnectionProvider::switchComplete()
{
    startSwitchInterval();
    // After a fail-over there is no offer left to take, so a late completion selects nothing.
    // Clearing the offer also makes a second completion harmless to the index.
    if (const auto index = std::exchange(_offeredIndex, NONE); connectionAt(index))
        selectStream(index);
}

void ConnectionProvider::switchFailed()
{
    startSwitchInterval();
}

void ConnectionProvider::destroySwitchIntervalTimer()
{
    _switchInterval.cancel();
}

void ConnectionProvider::updateMediaWithReAuthResponse(const SupplierList& renewed)
{
    if (_container)
        _updater.updateCurrentMediaArray(_container->supplierData, renewed);
}

bool ConnectionProvider::didCurrentSupplierFailReAuth() const
{
    const auto supplier = currentSupplier();
    return supplier && failedReAuth(*supplier);
}

void ConnectionProvider::reset()
{
    _failoverReset.cancel();
    destroySwitchIntervalTimer();
    _allowedToSwitch = true;
}

void ConnectionProvider::destroy()
{
    reset();
    runtime::release(_container);
}

std::shared_ptr<SupplierData> ConnectionProvider::supplierAt(std::int32_t index) const
{
    return _container ? elementAt(_container->supplierData, index) : nullptr;
}

std::shared_ptr<SupplierData> ConnectionProvider::currentSupplier() const
{
    return _container ? _container->currentSupplierData : nullptr;
}

std::shared_ptr<SupplierConnection> ConnectionProvider::connectionAt(std::int32_t index) const
{
    const auto supplier = currentSupplier();
    return supplier ? elementAt(supplier->supplierConnections, index) : nullptr;
}

std::int32_t ConnectionProvider::indexOfStream(const std::optional<std::string>& name) const
{
    for (std::int32_t index = 0; const auto connection = connectionAt(index); ++index) {
        if (connection->identifier == name)
            return index;
    }
    return NONE;
}

bool ConnectionProvider::failedReAuth(const SupplierData& supplier) const
{
    return _updater.failedSuppliers().contains(supplier.supplier);
}

void ConnectionProvider::chooseSupplier(std::int32_t index)
{
    _supplierFailIndex = index;
    _container->currentSupplierData = supplierAt(index);
    // An open offer is an index into the ladder of the supplier being left, and must not be
    // applied to the new one.
    _offeredIndex = NONE;
}

void ConnectionProvider::selectStream(std::int32_t index)
{
    if (!connectionAt(0))
        return;
    // Ladders differ in length between suppliers: index 4 on a ladder of 3 falls back to the first
    // stream, not to the highest.
    _streamIndex = _container->currentStreamIndex = connectionAt(index) ? index : 0;
    currentSupplier()->currentSupplierConnection = connectionAt(_streamIndex);
}

void ConnectionProvider::offerProposal()
{
    const auto connection = connectionAt(_proposedIndex);
    if (!connection || _proposedIndex == _streamIndex)
        return;

    // Both fields are set before the dispatch, since a listener may report the outcome from inside
    // it and these lines would then overwrite the result.
    _allowedToSwitch = false;
    _offeredIndex = _proposedIndex;
    // The last options may name a stream that the display does not allow, or that came while none could be taken.
    _playOptions->streamName = connection->identifier;
    dispatchEvent(ConnectionProviderEvent(ConnectionProviderEvent::BITRATE_SWITCH_TRY, *_playOptions));
}

void ConnectionProvider::startSwitchInterval()
{
    _switchInterval.start(SWITCH_INTERVAL, {this, &ConnectionProvider::onSwitchIntervalEnd});
}

void ConnectionProvider::onSwitchIntervalEnd()
{
    _allowedToSwitch = true;
    // A proposal that arrived during the interval, or one whose switch failed, is offered here.
    offerProposal();
}

} // namespace playback
