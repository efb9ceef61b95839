#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Value.h"

namespace runtime {

class PageBridgeError : public std::runtime_error {
public:
    enum class Kind { General, Security };

    /// The id with which a bridge that is not available fails.
    static constexpr int UNAVAILABLE = 1;

    PageBridgeError(int id, Kind kind = Kind::General);

    int id() const { return _id; }
    bool isSecurityError() const { return _kind == Kind::Security; }

private:
    int _id;
    Kind _kind;
};

/// The way to the scripts of the page that hosts the player. As it stands it is the lack of a page: a host
/// that has one installs a subclass with a `Replacement`.
class PageBridge {
public:
    /// Takes the arguments that the page passed.
    using Function = Callback<const List&>;

    static PageBridge& current();

    virtual ~PageBridge();

    virtual bool available() const { return false; }
    /// The id of the page's element that holds the player.
    virtual std::string elementId() const { return {}; }

    /// Calls a function of the page and gives its result. Throws `PageBridgeError`.
    virtual Value call(std::string_view function, const List& arguments = {});
    /// Lets the page call the function by that name; an empty one withdraws the name. Throws `PageBridgeError`.
    virtual void expose(std::string_view name, const Function& function);
};

} // namespace runtime
