#pragma once

#include "player/context/ComponentMediator.h"

namespace player {

class ExternalEvent;

/// Turns the host's data calls into shared records, and tells the host the playlist's guidance on request.
class ApplicationMediator final : public ComponentMediator {
public:
    using ComponentMediator::ComponentMediator;

    void start() override;
    void destroy() override;

private:
    void bind() override {}
    void onHostCall(const ExternalEvent& call);
    void showGuidance();

    void setUIOptions(const runtime::Value& payload);
    void updateGuidance(const runtime::Value& payload);
    void setCastInfo(const runtime::Value& payload);
    void setData(const runtime::Value& payload);
    void setPoster(const runtime::Value& payload);
    void setPauseTimes(const runtime::Value& payload);
    void setWebcastData(const runtime::Value& payload);
    void setUIinfo(const runtime::Value& payload);
    void showError(const runtime::Value& payload);
};

} // namespace player
