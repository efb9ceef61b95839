#include "shell/config/SettingsCookie.h"

#include "runtime/app/Application.h"
#include "runtime/data/SharedObject.h"

namespace shell {

using runtime::Value;

SettingsCookie::SettingsCookie()
    : _store(runtime::SharedObject::open(runtime::ApplicationDescriptor::current().id + ".config"))
    , _data(_store ? _store->data() : Value::record())
{
}

void SettingsCookie::setPolicyFile(const std::optional<std::string>& text)
{
    write({{"policyFile", text}, {"policyFileStored", text.has_value()}});
}

void SettingsCookie::setConfigFile(std::string_view text)
{
    write({{"configFile", text}, {"configFileStored", true}});
}

void SettingsCookie::setSubtitles(bool on)
{
    write({{"subtitles", on}});
}

void SettingsCookie::clear()
{
    write({
        {"policyFile", nullptr},
        {"policyFileStored", false},
        {"configFile", nullptr},
        {"configFileStored", false},
        {"subtitles", false},
    });
}

void SettingsCookie::write(std::initializer_list<std::pair<std::string_view, Value>> entries)
{
    for (const auto& [key, value] : entries)
        _data.set(key, value);
    if (_store)
        _store->flush();
}

void SettingsCookie::destroy()
{
    _store.reset();
}

} // namespace shell
