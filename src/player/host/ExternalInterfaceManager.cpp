#include "player/host/ExternalInterfaceManager.h"

#include "player/beacons/PexaLogger.h"
#include "player/context/ApplicationContext.h"
#include "player/context/SimpleEventBus.h"
#include "player/records/UIOptions.h"
#include "player/records/VantorError.h"
#include "runtime/app/DomainList.h"

#include <algorithm>

namespace player {

using runtime::PageBridge;
using runtime::PageBridgeError;
using runtime::Value;

std::string ExternalInterfaceManager::EXTERNAL_API_HANDLE_EVENT{DEFAULT_EVENT_FUNCTION};

namespace {

constexpr int SCRIPT_ACCESS_DENIED = 2006;

void reportError(const PageBridgeError& failure)
{
    PexaLogger::logError(
        failure.id(), std::string("setupExternalInterface ") + (failure.isSecurityError() ? "SecurityError" : "Error"));
}

bool isOnAllowedPage()
{
    if (!PageBridge::current().available())
        return false;
    try {
        const auto address = PageBridge::current().call("window.location.href.toString");
        return runtime::isUrlUnderDomainsOf("domains.embed", address.toText());
    } catch (const PageBridgeError&) {
        return false;
    }
}

} // namespace

ExternalInterfaceManager::ExternalInterfaceManager(
    std::optional<std::string> domId, std::shared_ptr<ApplicationContext> context)
    : _domId(std::move(domId))
    , _context(std::move(context))
{
}

void ExternalInterfaceManager::onCreated()
{
    _functions.push_back({std::string(CALL), {this, &ExternalInterfaceManager::onPageCall}});
    SimpleEventBus::addEventListener(
        ExternalEvent::DISPATCH_EXTERNAL, {this, &ExternalInterfaceManager::onMessageForHost});
    addCallbacks();
}

bool ExternalInterfaceManager::initialised() const
{
    return std::ranges::all_of(_functions, &PageFunction::added);
}

void ExternalInterfaceManager::checkEmbedded()
{
    if (isOnAllowedPage())
        return;
    _embedded = true;
    _context->dataStore().updateObject(
        ApplicationContext::UI_OPTIONS, {this, [](UIOptions& options) { options.embedded->enabled = true; }});
}

void ExternalInterfaceManager::destroy()
{
    SimpleEventBus::removeEventListener(
        ExternalEvent::DISPATCH_EXTERNAL, {this, &ExternalInterfaceManager::onMessageForHost});
    removeCallbacks();
    _retries.clear();
}

void ExternalInterfaceManager::call(std::string_view functionName, const Value& data)
{
    if (!PageBridge::current().available())
        return;
    try {
        PageBridge::current().call(functionName, {_domId, data});
    } catch (const PageBridgeError& failure) {
        reportError(failure);
    }
}

void ExternalInterfaceManager::addCallbacks()
{
    if (!PageBridge::current().available())
        return;
    for (auto& function : _functions) {
        if (function.added)
            continue;
        try {
            PageBridge::current().expose(function.name, function.callback);
            function.added = true;
        } catch (const PageBridgeError& failure) {
            retryAfter(failure);
        }
    }
}

void ExternalInterfaceManager::removeCallbacks()
{
    if (!PageBridge::current().available())
        return;
    for (auto& function : _functions) {
        function.added = false;
        try {
            PageBridge::current().expose(function.name, {});
        } catch (const PageBridgeError& failure) {
            reportError(failure);
        }
    }
}

void ExternalInterfaceManager::receiveCall(std::string_view name, const Value& argument)
{
    SimpleEventBus::dispatchEvent(ExternalEvent(ExternalEvent::CALL_FROM_PAGE, name, argument));
}

void ExternalInterfaceManager::onMessageForHost(const ExternalEvent& message)
{
    if (message.externalType == ExternalEvent::LOG)
        return call("console.info", message.payload);

    if (message.externalType == ExternalEvent::ADD_CALLBACK) {
        const auto function = message.payload["callback"].asRecord<HostFunction>();
        _functions.push_back({message.payload["name"].toText(), function ? function->call : PageBridge::Function()});
        return addCallbacks();
    }

    const auto function = EXTERNAL_API_HANDLE_EVENT;
    call(function, Value::record({{"callType", function}, {"type", message.externalType}, {"data", message.payload}}));
}

void ExternalInterfaceManager::onPageCall(const runtime::List& arguments)
{
    if (!arguments.empty())
        receiveCall(arguments[0].toText(), arguments.size() > 1 ? arguments[1] : nullptr);
}

void ExternalInterfaceManager::retryAfter(const PageBridgeError& failure)
{
    if (++_failures <= RETRY_ATTEMPTS)
        return _retries.emplace_back().start(RETRY_TIMEOUT, {this, &ExternalInterfaceManager::addCallbacks});

    _initialisationFailed = true;
    const auto error = std::make_shared<VantorError>(std::string(ERROR_MESSAGE));
    if (failure.id() == SCRIPT_ACCESS_DENIED)
        error->secondary = ERROR_2006_MESSAGE;
    _context->dataStore().setData(ApplicationContext::VANTOR_ERROR, error, true);
    reportError(failure);
}

} // namespace player
