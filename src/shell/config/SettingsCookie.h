#pragma once

#include "runtime/base/Object.h"
#include "runtime/base/Value.h"

namespace runtime {
class SharedObject;
}

namespace shell {

/// The kept policy and configuration texts, and the user's subtitles choice. Each write goes to the disk at once;
/// where there is no storage, everything holds for this run only.
class SettingsCookie final : public runtime::Object {
public:
    SettingsCookie();

    bool policyFileStored() const { return _data["policyFileStored"].truthy(); }
    std::string policyFile() const { return _data["policyFile"].as<std::string>(); }
    /// Nothing removes the kept policy.
    void setPolicyFile(const std::optional<std::string>& text);

    bool configFileStored() const { return _data["configFileStored"].truthy(); }
    std::string configFile() const { return _data["configFile"].as<std::string>(); }
    void setConfigFile(std::string_view text);

    bool subtitles() const { return _data["subtitles"].truthy(); }
    void setSubtitles(bool on);

    void clear();
    void destroy();

private:
    void write(std::initializer_list<std::pair<std::string_view, runtime::Value>> entries);

    std::shared_ptr<runtime::SharedObject> _store;
    runtime::Value _data;
};

} // namespace shell
