/*
 * Turns the opinions of the switching rules into the options of one stream switch. getProposal
 * takes the index from lowestProposal, puts a step up to the rules once more, and looks up both
 * names in the monitor's ladder. Warnings leave during the first of these steps, so their
 * listeners run before the options exist.
 */
#include "playback/bitrate/BitrateSwitchingManager.h"

#include "playback/bitrate/NetStreamMonitor.h"
#include "playback/bitrate/NetworkControllerEvent.h"
#include "runtime/media/MediaStream.h"

#include <algorithm>

namespace playback {

BitrateSwitchingManager::BitrateSwitchingManager(
    std::shared_ptr<const NetStreamMonitor> monitor, const NetworkControllerSettings& settings)
    : _monitor(std::move(monitor))
    , _bandwidthRule(*_monitor, settings)
    , _frameDropRule(*_monitor, settings)
    , _bufferRule(*_monitor, settings)
{
}

std::shared_ptr<runtime::PlayOptions> BitrateSwitchingManager::getProposal()
{
    // A listener to a warning may drop the last outside reference to this manager, and the code
    // below still uses its members.
    const auto self = runtime::shared(this);
    int proposed = lowestProposal();
    const int current = _monitor->currentIndex();
    // With rung 1 playing and proposals of 3 and 2, the lowest is 2, and a single refusal brings
    // it back to 1. A proposal of 0 needs no consent.
    const bool vetoed = proposed > current && !std::ranges::all_of(_rules, &ISwitchingRule::checkUpProposalConditions);
    if (vetoed || proposed == ISwitchingRule::NO_PROPOSAL)
        proposed = current;

    const auto& ladder = _monitor->dynamicStreamItem();
    return std::make_shared<runtime::PlayOptions>(runtime::PlayOptions{
        .streamName = ladder.getNameAt(proposed),
        .oldStreamName = ladder.getNameAt(current),
        .transition = runtime::PlayOptions::Transition::Switch,
    });
}

void BitrateSwitchingManager::applyNewSettings(const NetworkControllerSettings& settings)
{
    for (auto* rule : _rules)
        rule->applyNewSettings(settings);
}

int BitrateSwitchingManager::lowestProposal()
{
    int lowest = ISwitchingRule::NO_PROPOSAL;
    for (auto* rule : _rules) {
        const bool asked = _bufferEnabled || rule != &_bufferRule;
        if (!asked || rule->proposeIndex() == ISwitchingRule::NO_PROPOSAL)
            continue;
        if (lowest == ISwitchingRule::NO_PROPOSAL || rule->index() < lowest)
            lowest = rule->index();

        // Goes out only when rung 0 plays and the minimum so far is 0 too, with no lower rung left
        // to switch to.
        const auto warning = rule->getWarningForDispatch();
        if (warning && lowest == 0 && _monitor->currentIndex() == 0)
            dispatchEvent(NetworkControllerEvent(*warning));
    }
    return lowest;
}

} // namespace playback
