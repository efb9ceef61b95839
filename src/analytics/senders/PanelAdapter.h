#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace runtime {
class MediaStream;
}

namespace analytics {

/// What the panel sensor asks about a player.
class PanelMeta {
public:
    virtual ~PanelMeta() = default;

    virtual std::string getPlayerName() const = 0;
    virtual std::string getPlayerVersion() const = 0;
    virtual std::int32_t getScreenWidth() const = 0;
    virtual std::int32_t getScreenHeight() const = 0;
};

/// What it asks about a stream, from its timers. Times are whole seconds, and an answer must not block.
class PanelAdapter {
public:
    /// It does not keep the stream open, and its answers throw once that is gone.
    static std::shared_ptr<PanelAdapter> forStream(std::weak_ptr<runtime::MediaStream> stream);

    virtual ~PanelAdapter() = default;

    virtual const PanelMeta& getMeta() const = 0;
    virtual std::int32_t getPosition() const = 0;
    virtual std::int32_t getDuration() const = 0;
    virtual std::int32_t getWidth() const = 0;
    virtual std::int32_t getHeight() const = 0;
};

} // namespace analytics
