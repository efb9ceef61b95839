#pragma once

#include "runtime/base/EventDispatcher.h"

#include <functional>

namespace player {

/// Turns any number of requests in one frame into one commit at its end. It hears the frames only while
/// it has work, and for one frame more.
class Invalidator final : public runtime::Object {
public:
    /// The commit runs at the ticker's trigger event: by default, at the end of the frame.
    explicit Invalidator(runtime::Callback<> commit, const std::shared_ptr<runtime::EventDispatcher>& ticker = nullptr,
        std::string_view trigger = {});

    static std::shared_ptr<Invalidator> getTrackedInvalidator(runtime::Callback<> commit,
        const std::shared_ptr<runtime::EventDispatcher>& ticker = nullptr, std::string_view trigger = {});

    /// During the update, a tracked invalidator commits inside `invalidate`, even from within its own
    /// commit. Those that still owe a commit afterwards then pay it, in the order of their tracking.
    static void commitTrackedImmediately(const std::function<void()>& update);
    /// Commits that are owed still come with the frame.
    static void stopTrackingAll();

    /// A request made during the commit is served at the next trigger.
    void invalidate();
    /// A commit that is owed runs now, and not at the trigger.
    void commitPending();
    /// Tracking does not keep the invalidator alive.
    void track();
    void stopTracking();
    /// Drops a commit that is owed.
    void destroy();

private:
    bool tracked() const;
    void onTrigger();
    void commitNow();
    void rest();

    const runtime::Callback<> _commit;
    const std::weak_ptr<runtime::EventDispatcher> _ticker;
    const std::string _trigger;
    bool _listening = false;
    bool _invalidating = false;
};

} // namespace player
