/*
 * Lets the panel sensor poll a PlayerDelegate: the adapter passes questions about the stream
 * straight on, and the meta object inside it does the same for those about the player.
 */
#pragma once

#include "analytics/Thrumm.h"
#include "analytics/senders/PanelAdapter.h"

namespace analytics {

/// Answers the panel sensor's questions about the player from a `PlayerDelegate`.
class SpringMeta final : public PanelMeta {
public:
    explicit SpringMeta(std::shared_ptr<PlayerDelegate> player)
        : _player(std::move(player))
    {
    }

    std::string getPlayerName() const override { return _player->getPlayerName(); }
    std::string getPlayerVersion() const override { return _player->getPlayerVersion(); }
    // The player's own size stands for the screen, so screen and stream sizes come out the same.
    std::int32_t getScreenWidth() const override { return _player->getWidth(); }
    std::int32_t getScreenHeight() const override { return _player->getHeight(); }

private:
    std::shared_ptr<PlayerDelegate> _player;
};

/// Answers its questions about the stream.
class SpringPlayerDelegate final : public PanelAdapter {
public:
    // The player must not be null, as no answer checks for it; SpringDelegate builds an adapter
    // only from a delegate that exists.
    explicit SpringPlayerDelegate(const std::shared_ptr<PlayerDelegate>& player)
        : _player(player)
        , _meta(player)
    {
    }

    // The reference points into the adapter and is good only while the adapter lives.
    const PanelMeta& getMeta() const override { return _meta; }
    std::int32_t getPosition() const override { return _player->getPosition(); }
    std::int32_t getDuration() const override { return _player->getDuration(); }
    std::int32_t getWidth() const override { return _player->getWidth(); }
    std::int32_t getHeight() const override { return _player->getHeight(); }

private:
    std::shared_ptr<PlayerDelegate> _player;
    SpringMeta _meta;
};

} // namespace analytics
