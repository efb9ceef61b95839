#pragma once

#include "playback/bitrate/NetworkControllerSettings.h"

#include <optional>
#include <string_view>

namespace playback {

class NetStreamMonitor;

/// One opinion on which rung should play.
class ISwitchingRule {
public:
    static constexpr int NO_PROPOSAL = -1;

    virtual ~ISwitchingRule() = default;

    /// The latest proposal.
    virtual int index() const = 0;
    /// A rung, or `NO_PROPOSAL`.
    virtual int proposeIndex() = 0;
    /// Whether the rule lets a switch up through.
    virtual bool checkUpProposalConditions() const = 0;
    /// The type of `NetworkControllerEvent` to send when the rule wants to go down and there is no lower rung.
    virtual std::optional<std::string_view> getWarningForDispatch() const = 0;
    virtual void applyNewSettings(const NetworkControllerSettings& settings) = 0;
};

/// A rule on a monitor, which must outlive it, and on a copy of the settings.
class AbstractSwitchingRule : public ISwitchingRule {
public:
    AbstractSwitchingRule(const NetStreamMonitor& monitor, NetworkControllerSettings settings);

    int index() const final { return _index; }
    int proposeIndex() final { return _index = choose(); }
    std::optional<std::string_view> getWarningForDispatch() const override { return std::nullopt; }
    void applyNewSettings(const NetworkControllerSettings& settings) final { _settings = settings; }

protected:
    virtual int choose() const = 0;

    const NetStreamMonitor& monitor() const { return _monitor; }
    const NetworkControllerSettings& settings() const { return _settings; }
    /// That many rungs below the current one, or the lowest.
    int rungsDown(int count) const;

private:
    const NetStreamMonitor& _monitor;
    NetworkControllerSettings _settings;
    int _index = NO_PROPOSAL;
};

/// Proposes the highest rung that the link carries with headroom. It is the only rule that ever goes up.
class BandwidthRule final : public AbstractSwitchingRule {
public:
    using AbstractSwitchingRule::AbstractSwitchingRule;

    bool checkUpProposalConditions() const override;
    std::optional<std::string_view> getWarningForDispatch() const override;

private:
    int choose() const override;
    double requiredBandwidth(int rung) const;
};

/// Steps down when the device cannot keep up with the pictures.
class FrameDropRule final : public AbstractSwitchingRule {
public:
    using AbstractSwitchingRule::AbstractSwitchingRule;

    bool checkUpProposalConditions() const override;

private:
    int choose() const override;
};

/// Steps down when a buffer that was full drains.
class BufferRule final : public AbstractSwitchingRule {
public:
    using AbstractSwitchingRule::AbstractSwitchingRule;

    bool checkUpProposalConditions() const override { return true; }

private:
    int choose() const override;
};

} // namespace playback
