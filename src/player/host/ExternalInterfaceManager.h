#pragma once

#include "player/host/ExternalEvent.h"
#include "runtime/base/Timeout.h"

#include <list>

namespace player {

class ApplicationContext;

/// Connects the bus to the host, without looking at the names of calls or events. As it stands it talks
/// to a page through the page bridge; `MobileExternalInterfaceManager` talks to the shell instead.
class ExternalInterfaceManager : public runtime::Object {
public:
    static constexpr std::string_view DEFAULT_EVENT_FUNCTION = "embeddedMedia.api.handleEvent";
    /// The host function that receives every host event. The launch may name another.
    static std::string EXTERNAL_API_HANDLE_EVENT;

    /// The function through which a page makes host calls.
    static constexpr std::string_view CALL = "call";
    static constexpr auto RETRY_TIMEOUT = 250ms;
    static constexpr int RETRY_ATTEMPTS = 5;
    static constexpr std::string_view ERROR_MESSAGE = "There was a problem initialising the player.";
    static constexpr std::string_view ERROR_2006_MESSAGE = "Script access is denied in your browser.";

    /// The element's id is the first argument of every page function that is called.
    ExternalInterfaceManager(std::optional<std::string> domId, std::shared_ptr<ApplicationContext> context);

    /// The host can reach every function that was offered to it.
    virtual bool initialised() const;
    /// Offering functions has failed too often. This is final.
    bool initialisationFailed() const { return _initialisationFailed; }
    /// The last `checkEmbedded` found a foreign page, or none.
    bool embedded() const { return _embedded; }
    /// Switches the look options' embedded mode on, unless the page lies under an allowed domain.
    virtual void checkEmbedded();
    virtual void destroy();

protected:
    void onCreated() override;

    virtual void call(std::string_view functionName, const runtime::Value& data);
    virtual void addCallbacks();
    virtual void removeCallbacks();
    void receiveCall(std::string_view name, const runtime::Value& argument);

private:
    struct PageFunction {
        std::string name;
        runtime::PageBridge::Function callback;
        bool added = false;
    };

    void onMessageForHost(const ExternalEvent& message);
    void onPageCall(const runtime::List& arguments);
    void retryAfter(const runtime::PageBridgeError& failure);

    const std::optional<std::string> _domId;
    const std::shared_ptr<ApplicationContext> _context;
    /// A list, because a failure is announced, and a listener may add to it, while it is walked.
    std::list<PageFunction> _functions;
    std::list<runtime::Timeout> _retries;
    int _failures = 0;
    bool _initialisationFailed = false;
    bool _embedded = false;
};

} // namespace player
