#pragma once

#include "runtime/base/EventDispatcher.h"

#include <vector>

namespace runtime {

class KeyEvent;
class Stage;

/// The app was opened: at its start, and again for each later launch while it runs.
class InvokeEvent final : public Event {
public:
    static constexpr std::string_view INVOKE = "invoke";

    explicit InvokeEvent(std::vector<std::string> arguments);

    const std::vector<std::string>& arguments() const { return _arguments; }

private:
    std::vector<std::string> _arguments;
};

class ApplicationEvent final : public Event {
public:
    /// The app came to the foreground, or left it.
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    /// The system is ending the app, whatever the listeners do: their last chance to save.
    static constexpr std::string_view TERMINATING = "terminating";
    static constexpr std::string_view IDLE_MODE_CHANGE = "idleModeChange";

    using Event::Event;
};

/// What the app's package says of it.
struct ApplicationDescriptor {
    static ApplicationDescriptor current();

    std::string id;
    std::string fileName;
    std::string name;
    std::string versionNumber;
};

/// Whether the screen may sleep while the user does nothing.
enum class IdleMode { Normal, KeepAwake };

/// The app as the system sees it. Besides the events above it gives each `KeyEvent` of the stage, before any
/// node hears it; a key whose default is prevented here goes no further.
class Application final : public EventDispatcher {
public:
    explicit Application(std::weak_ptr<Stage> stage);

    const ApplicationDescriptor& descriptor() const { return _descriptor; }

    IdleMode idleMode() const { return _idleMode; }
    void setIdleMode(IdleMode mode);

    /// The app ends once the stack has unwound. From now on it is neither invoked, activated nor deactivated.
    void exit(int code = 0);
    bool exiting() const;

    // The rest is for the host.

    /// The first invoke is followed by an activate.
    void invoke(std::vector<std::string> arguments = {});
    /// Announces a change only.
    void setActive(bool active);
    /// Announces `TERMINATING`, and exits.
    void terminate();

protected:
    void onCreated() override;

private:
    void onStageKey(KeyEvent& event);

    const std::weak_ptr<Stage> _stage;
    const ApplicationDescriptor _descriptor = ApplicationDescriptor::current();
    IdleMode _idleMode = IdleMode::Normal;
    bool _invoked = false;
    bool _active = false;
};

} // namespace runtime
