#pragma once

#include "player/context/ApplicationContext.h"

namespace player {

/// The way out of the facade and its helpers: to the host, the bus and the data store.
///
/// Whoever hears an announcement may ask for another playlist or destroy the player, which makes the rest of
/// the announcing operation pointless. So each call tells whether its caller should go on. The caller keeps
/// itself alive.
class Announcer final : public runtime::Object {
public:
    enum class Force : bool { No, Yes };

    explicit Announcer(std::shared_ptr<ApplicationContext> context);

    IDataStore& dataStore() const { return _context->dataStore(); }

    /// Ends the operations that are on the stack.
    void supersede() { ++_generation; }
    /// Also silences every later one.
    void close();

    /// Makes any other call that can reach a listener.
    template <std::invocable Call>
    bool callOut(const Call& call)
    {
        if (_closed)
            return false;
        const auto generation = _generation;
        call();
        return generation == _generation;
    }

    bool send(std::string_view hostEvent, const runtime::Value& payload = nullptr);
    bool broadcast(runtime::Event& event);
    bool broadcast(runtime::Event&& event) { return broadcast(event); }

    template <class T>
    bool store(DataKey<T> key, const std::type_identity_t<T>& value, Force force = Force::No)
    {
        return callOut([&] { dataStore().setData(key, value, force == Force::Yes); });
    }

    /// The change waits until the key holds a record.
    template <class Record, class Change>
    bool update(RecordKey<Record> key, const Change& change)
    {
        return callOut([&] { dataStore().updateObject(key, {this, change}); });
    }

private:
    const std::shared_ptr<ApplicationContext> _context;
    unsigned _generation = 0;
    bool _closed = false;
};

} // namespace player
