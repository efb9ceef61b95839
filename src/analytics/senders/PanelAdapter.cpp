/*
 * Makes a bare media stream answer the panel sensor. One object serves as both adapter and meta,
 * and hands itself out through getMeta. It holds the stream weakly and looks it up again for each
 * answer about position, duration or size.
 */
#include "analytics/senders/PanelAdapter.h"

#include "analytics/Errors.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/display/PictureSource.h"
#include "runtime/media/MediaStream.h"

namespace analytics {

namespace {

/// A bare stream has no player around it, so the runtime stands as the player.
class StreamAdapter final : public PanelAdapter, private PanelMeta {
public:
    explicit StreamAdapter(std::weak_ptr<runtime::MediaStream> stream)
        : _stream(std::move(stream))
    {
    }

    const PanelMeta& getMeta() const override { return *this; }
    std::int32_t getPosition() const override { return runtime::toInt32(stream()->time()); }
    std::int32_t getDuration() const override { return runtime::toInt32(stream()->duration()); }
    std::int32_t getWidth() const override { return stream()->pictures()->shownSize().width; }
    std::int32_t getHeight() const override { return stream()->pictures()->shownSize().height; }

private:
    std::string getPlayerName() const override { return runtime::SystemFacts::current().productName; }
    std::string getPlayerVersion() const override { return runtime::SystemFacts::current().productVersion; }
    // A bare stream has no screen to report, so its picture size serves.
    std::int32_t getScreenWidth() const override { return getWidth(); }
    std::int32_t getScreenHeight() const override { return getHeight(); }

    std::shared_ptr<runtime::MediaStream> stream() const
    {
        // The returned pointer lives until the calling expression ends, so the stream cannot go
        // away between the check and the read.
        if (auto stream = _stream.lock())
            return stream;
        // PanelWatch::observe catches this and traces it, so a lost stream does not end the
        // polling.
        throw IllegalOperationError("The stream is gone.");
    }

    std::weak_ptr<runtime::MediaStream> _stream;
};

} // namespace

std::shared_ptr<PanelAdapter> PanelAdapter::forStream(std::weak_ptr<runtime::MediaStream> stream)
{
    return std::make_shared<StreamAdapter>(std::move(stream));
}

} // namespace analytics
