#include "runtime/media/MediaBackend.h"

#include "runtime/base/Replacement.h"
#include "runtime/media/pipeline/DecodingRenderer.h"
#include "runtime/media/progressive/FileSource.h"
#include "runtime/media/progressive/SoundDownload.h"
#include "runtime/media/rtmp/RtmpSession.h"

namespace runtime {

namespace {

class RealBackend final : public MediaBackend {
public:
    std::shared_ptr<ITransport> connect(
        std::string_view address, const List& arguments, std::weak_ptr<ITransportHost> host) override
    {
        const auto parsed = RtmpAddress::parse(address);
        if (!parsed)
            throw std::invalid_argument("not the address of a streaming server");
        return make<RtmpSession>(*parsed, arguments, std::move(host));
    }

    std::shared_ptr<IStreamSource> createFileSource(std::weak_ptr<IStreamHost> host) override
    {
        return runtime::createFileSource(std::move(host));
    }

    std::shared_ptr<ISoundFile> openSound(std::string_view url, std::weak_ptr<ISoundFileHost> host) override
    {
        return startSoundDownload(url, std::move(host));
    }

    std::shared_ptr<IRenderer> createRenderer() override { return createDecodingRenderer(); }
};

} // namespace

MediaBackend& MediaBackend::current()
{
    static RealBackend real;
    auto* replacement = Replacement<MediaBackend>::current();
    return replacement ? *replacement : real;
}

} // namespace runtime
