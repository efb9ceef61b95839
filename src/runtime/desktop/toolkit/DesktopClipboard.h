#pragma once

#include "runtime/base/Replacement.h"
#include "runtime/display/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace runtime {

/// The process's clipboard for as long as it lives.
class DesktopClipboard final : public Clipboard {
public:
    std::string text() const override { return QGuiApplication::clipboard()->text().toStdString(); }
    void setText(std::string_view text) override { QGuiApplication::clipboard()->setText(QString::fromUtf8(text)); }

private:
    Replacement<Clipboard> _installed{*this};
};

} // namespace runtime
