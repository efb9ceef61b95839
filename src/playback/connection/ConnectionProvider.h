#pragma once

#include "playback/connection/ConnectionProviderEvent.h"
#include "playback/connection/ReAuthResponseUpdater.h"
#include "playback/model/MediaContainer.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"

namespace playback {

/// Decides which supplier of the playing item is used, and which of that supplier's streams. It lives as long
/// as a playlist, and both choices carry over from item to item. Its events are synchronous.
class ConnectionProvider final : public runtime::EventDispatcher {
public:
    /// In place of an index.
    static constexpr std::int32_t NONE = -1;

    /// The playing item, validated: its suppliers in fail-over order, their connections by ascending bitrate.
    std::shared_ptr<MediaContainer> filteredMediaContainer() const { return _container; }
    void setFilteredMediaContainer(std::shared_ptr<MediaContainer> container) { _container = std::move(container); }

    /// Makes a supplier and a connection current; null when there is none. A stream is chosen the first time and
    /// on `reset`: for video by the bitrate in kbit/s, or without one by the quality from 0 to 100; for audio the
    /// best.
    std::shared_ptr<SupplierConnection> requestSupplierConnection(
        double bitrate = runtime::NaN, double quality = 50, bool reset = false);
    /// That of the container.
    std::int32_t currentStreamIndex() const;

    /// Raises `CDN_FAILOVER_TRY`, or `ALL_CONNECTIONS_FAILED` when the very next supplier is missing or could not
    /// be re-authorised.
    void cdnFailOver();
    /// The same move, without choosing a connection and without an event. False when there is no supplier left.
    bool cdnFailOverWhileBufferPlayout();
    /// The position of the supplier in use; `NONE` when the next fail-over starts again from the first.
    std::int32_t supplierFailIndex() const { return _supplierFailIndex; }
    void setSupplierFailIndex(std::int32_t index) { _supplierFailIndex = index; }
    /// Gives the suppliers that have failed another chance: now, or every two minutes from now on.
    void resetFailoverIndex();
    void setTimer();
    /// Finds the supplier in use again, after others were removed from the container.
    void resetFailoverIndexOnProtocolSwitch();

    /// False from an offer or a fail-over until four seconds after the outcome of a switch.
    bool allowedToSwitch() const { return _allowedToSwitch; }
    void setAllowedToSwitch(bool allowed) { _allowedToSwitch = allowed; }
    /// Takes a proposal of the bitrate rules, and may offer it with `BITRATE_SWITCH_TRY`.
    void updateCurrentStreamIndex(const runtime::PlayOptions& options);
    /// Takes the highest index that the display's size allows. It is ignored before the first proposal.
    void updateCurrentStreamIndexForPortal(std::int32_t index);
    std::int32_t portalBitrateIndex() const { return _portalBitrateIndex; }
    /// The outcome of an offer. One that failed is made again after the interval.
    void switchComplete();
    void switchFailed();
    void destroySwitchIntervalTimer();

    void updateMediaWithReAuthResponse(const SupplierList& renewed);
    bool didCurrentSupplierFailReAuth() const;

    /// For the end of an item: stops both timers and allows switching.
    void reset();
    /// Destroys the container too.
    void destroy();

private:
    static constexpr auto FAILOVER_RESET_INTERVAL = 120s;
    static constexpr auto SWITCH_INTERVAL = 4s;

    std::shared_ptr<SupplierData> supplierAt(std::int32_t index) const;
    std::shared_ptr<SupplierData> currentSupplier() const;
    std::shared_ptr<SupplierConnection> connectionAt(std::int32_t index) const;
    std::int32_t indexOfStream(const std::optional<std::string>& name) const;
    bool failedReAuth(const SupplierData& supplier) const;

    void chooseSupplier(std::int32_t index);
    void selectStream(std::int32_t index);
    void offerProposal();
    void startSwitchInterval();
    void onSwitchIntervalEnd();

    std::shared_ptr<MediaContainer> _container;
    ReAuthResponseUpdater _updater;
    std::int32_t _supplierFailIndex = 0;
    std::int32_t _streamIndex = NONE;

    bool _allowedToSwitch = true;
    std::int32_t _portalBitrateIndex = NONE;
    /// The stream that is wanted can change while the switch to the one that was offered is under way.
    std::int32_t _proposedIndex = NONE;
    std::int32_t _offeredIndex = NONE;
    std::optional<runtime::PlayOptions> _playOptions;

    runtime::Timeout _failoverReset;
    runtime::Timeout _switchInterval;
};

} // namespace playback
