#pragma once

#include "runtime/base/Value.h"

namespace runtime {

/// The deployment cannot be read or lacks a setting. The text is one line for the user, and quotes no value.
class DeploymentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The hosts, domains and keys that the app is packaged with, read by dotted key, such as
/// "hosts.translations". docs/deployment.md lists them. Do not keep a setting in a static: tests replace them.
class Deployment {
public:
    /// The file that ORDWYN_DEPLOYMENT names, else the packaged one.
    static std::string path();
    /// That file, read at the first call.
    static const Deployment& current();
    /// For the start of a program: false, after one line on standard error, when `current` would throw or
    /// a setting that the system reads is missing or of the wrong type. The line names the first such setting.
    [[nodiscard]] static bool check();
    static Deployment fromFile(const std::string& path);

    /// These throw `DeploymentError` when the setting is missing or of another type.
    std::string text(std::string_view key) const;
    std::vector<std::string> texts(std::string_view key) const;
    double number(std::string_view key) const;

protected:
    const Value& settings() const { return _settings; }

private:
    explicit Deployment(Value settings);

    Value find(std::string_view key, Value::Kind kind) const;

    Value _settings;
};

} // namespace runtime
