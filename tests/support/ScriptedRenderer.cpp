/*
 * Keeps packet times and a single colour in place of decoded media, and derives its clock from the
 * loop's time since `run`.
 */
#include "support/ScriptedRenderer.h"

#include "runtime/base/ByteReader.h"

using namespace runtime;

namespace support {

void ScriptedRenderer::push(Packet packet)
{
    _times[packet.track].push_back(packet.timeS);
    // Only the first video packet after a flush sets the colour. A setup of any size but three
    // bytes gives opaque black.
    if (packet.track == Track::Video && !_next)
        _next = 0xFF000000 | (packet.config->setup.size() == 3 ? ByteReader(packet.config->setup).u24() : 0);
}

void ScriptedRenderer::flush(double)
{
    _next.reset();
    _times.clear();
}

bool ScriptedRenderer::cut(double timeS)
{
    for (auto& [track, times] : _times)
        std::erase_if(times, [&](double packetS) { return packetS >= timeS; });
    return true;
}

void ScriptedRenderer::showFirstPicture()
{
    if (_next && std::exchange(_shown, _next) != _next) {
        _pixels.clear();
        _onPicture();
    }
}

void ScriptedRenderer::run(double fromS)
{
    _fromS = fromS;
    _startedAt = Loop::current().now();
}

double ScriptedRenderer::clockS() const
{
    // Valid only between `run` and `stand`, as `value` throws otherwise. Two seconds after
    // `run(30)` it gives 32.
    return _fromS + Seconds(Loop::current().now() - _startedAt.value()).count();
}

Picture ScriptedRenderer::picture(PixelSize size)
{
    if (!_shown)
        return {};
    size = {std::max(size.width, 1), std::max(size.height, 1)};
    // `resize` colours only the pixels it adds, so `showFirstPicture` has to empty the buffer when
    // the colour changes.
    _pixels.resize(static_cast<std::size_t>(size.width) * size.height, *_shown);
    return {reinterpret_cast<const std::uint8_t*>(_pixels.data()), size, size.width * 4};
}

} // namespace support
