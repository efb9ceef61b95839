#pragma once

#include "runtime/base/Callback.h"

#include <string>
#include <string_view>

namespace runtime {
class PictureSource;
}

namespace viewer {

/// One of the runtime's three ways to play, reduced to what the viewer's commands need.
class Player : public virtual runtime::Object {
public:
    virtual void start(const std::string& url, const std::string& streamName) = 0;
    virtual void obey(std::string_view command, const std::string& argument) = 0;
    virtual double timeS() const = 0;
    virtual double droppedFrames() const { return 0; }
    /// Null until there is a stream, and for a sound.
    virtual std::shared_ptr<runtime::PictureSource> pictures() const { return nullptr; }
};

/// The player for that kind of URL. It passes each thing that happens to `say`.
std::shared_ptr<Player> createPlayer(std::string_view url, runtime::Callback<std::string_view> say);

} // namespace viewer
