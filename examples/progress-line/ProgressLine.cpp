// An example plug-in: a thin line along the top edge that grows as the programme plays.
#include "player/context/ApplicationContext.h"
#include "player/kit/GraphicsUtil.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/TimeData.h"
#include "runtime/app/Module.h"
#include "runtime/display/Sprite.h"

namespace {

using player::ApplicationContext;

// Redraws itself from the data store when one of its two bindings fires. The bindings last from
// setContext to destroy.
class ProgressLine final : public runtime::Sprite, public player::IComponent {
public:
    /// Only a plug-in with a name is given the context.
    std::string componentName() const override { return "example.progressLine"; }
    /// It is its own view.
    std::shared_ptr<player::ObservableSprite> observableSprite() const override { return nullptr; }

    void setContext(const std::shared_ptr<ApplicationContext>& context) override
    {
        // Stored before the bindings are made, because draw dereferences it and may be called once
        // a binding exists.
        _context = context;
        _bindings = {
            context->bindToData(ApplicationContext::TIME_DATA.orNull(), {this, &ProgressLine::draw}),
            context->bindToData(ApplicationContext::DISPLAY_INFO, {this, &ProgressLine::draw}),
        };
    }

    void destroy() override
    {
        // The exchange empties the member before the loop, so a second destroy finds nothing left
        // to release.
        for (const auto& binding : std::exchange(_bindings, {}))
            binding->destroy();
    }

private:
    static constexpr double THICKNESS = 4;
    static constexpr runtime::Colour PINK = 0xF54897;

    void draw()
    {
        const auto time = _context->dataStore().getData(ApplicationContext::TIME_DATA);
        const auto display = _context->dataStore().getData(ApplicationContext::DISPLAY_INFO);
        const double played = time && !time->isLive && time->duration > 0 ? time->currentTime / time->duration : 0;
        player::GraphicsUtil::fillSprite(*this, played * display->mediaWidth, THICKNESS, PINK);
    }

    std::shared_ptr<ApplicationContext> _context;
    std::vector<std::shared_ptr<player::DataStoreBinding>> _bindings;
};

} // namespace

ORDWYN_MODULE(ProgressLine)
