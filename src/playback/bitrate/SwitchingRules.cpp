/*
 * Turns the monitor's readings into a proposed rung, where 0 is the lowest. The base class runs a
 * subclass's choose through proposeIndex and stores the result, which index then returns. The
 * rules share the monitor by reference but hold their own settings.
 */
#include "playback/bitrate/SwitchingRules.h"

#include "playback/bitrate/NetStreamMonitor.h"
#include "playback/bitrate/NetworkControllerEvent.h"

#include <algorithm>

namespace playback {

AbstractSwitchingRule::AbstractSwitchingRule(const NetStreamMonitor& monitor, NetworkControllerSettings settings)
    : _monitor(monitor)
    , _settings(std::move(settings))
{
}

int AbstractSwitchingRule::rungsDown(int count) const
{
    return std::max(_monitor.currentIndex() - count, 0);
}

bool BandwidthRule::checkUpProposalConditions() const
{
    // This tests the rung that was proposed last, not the one that plays, so proposeIndex has to
    // run first.
    return monitor().averageMaxBandwidth() > requiredBandwidth(index());
}

std::optional<std::string_view> BandwidthRule::getWarningForDispatch() const
{
    return NetworkControllerEvent::BUFFER_MONITOR_LOW_BANDWIDTH;
}

int BandwidthRule::choose() const
{
    if (monitor().switchingRuleWarning())
        return 0;
    const double bandwidth = monitor().averageMaxBandwidth();
    if (bandwidth == 0)
        return NO_PROPOSAL;

    // Searching from the top finds the highest rung that fits. With rates of 500, 1000 and 2000
    // and a headroom of 100, a bandwidth of 1500 fails 2100 and passes 1100, which gives rung 1.
    for (int rung = monitor().dynamicStreamItem().streamCount() - 1; rung >= 0; --rung) {
        if (bandwidth > requiredBandwidth(rung))
            return rung == monitor().currentIndex() ? NO_PROPOSAL : rung;
    }
    // Unlike the loop, this proposes 0 even when rung 0 already plays.
    return bandwidth < requiredBandwidth(0) ? 0 : NO_PROPOSAL;
}

double BandwidthRule::requiredBandwidth(int rung) const
{
    return monitor().dynamicStreamItem().getRateAt(rung) + settings().bandwidthBuffer;
}

bool FrameDropRule::checkUpProposalConditions() const
{
    return monitor().droppedFPS() <= settings().upProposalFrameDrops;
}

int FrameDropRule::choose() const
{
    const double drops = monitor().averageDroppedFPS();
    // The worst tier is tested first, since heavy drops pass the milder tests too.
    if (drops > settings().frameDropTierThreeWarning)
        return 0;
    if (drops > settings().frameDropTierTwoWarning)
        return rungsDown(2);
    return drops > settings().frameDropTierOneWarning ? rungsDown(1) : NO_PROPOSAL;
}

int BufferRule::choose() const
{
    if (monitor().switchingRuleWarning())
        return 0;
    if (!monitor().reachedTargetBufferFull())
        return NO_PROPOSAL;

    const double bufferS = monitor().bufferLength();
    if (bufferS < settings().bufferTierThreeWarning)
        return 0;
    if (bufferS < settings().bufferTierTwoWarning)
        return rungsDown(2);
    return bufferS < settings().bufferTierOneWarning ? rungsDown(1) : NO_PROPOSAL;
}

} // namespace playback
