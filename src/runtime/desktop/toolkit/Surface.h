#pragma once

#include "runtime/desktop/Window.h"
#include "runtime/desktop/toolkit/DesktopClipboard.h"
#include "runtime/desktop/toolkit/InputTranslator.h"
#include "runtime/desktop/toolkit/ScreenReaderBridge.h"
#include "runtime/desktop/toolkit/X11Store.h"
#include "runtime/display/StageHost.h"

#include <QBackingStore>
#include <QWindow>

namespace runtime {

/// The toolkit's side of a `Window`. This folder shows Qt, so only the runtime's own sources include it.
///
/// It is a plain raster window: the stage paints straight into memory that the display server shares.
class Surface final : public QWindow, private StageHost {
public:
    Surface(DesktopLoop& loop, std::shared_ptr<Stage> stage, const WindowOptions& options);

    /// Shows it. The `WindowEvent`s go out on that window.
    void open(std::weak_ptr<runtime::Window> window);
    /// From here on it no longer touches the stage.
    void shut();

    QAccessibleInterface* accessibleRoot() const override;

private:
    void repaint(std::span<const Rectangle> areas) override;
    void showCursor(Cursor cursor) override;
    void enterDisplayState(DisplayState state) override;
    PixelSize fullScreenSize() const override;

    bool event(QEvent* event) override;
    bool handle(QEvent& event);
    bool togglesFullScreen(const QEvent& event) const;
    bool leavesFullScreen(const QEvent& event) const;
    void onStatesChanged();
    bool announce(std::string_view type, Cancelable cancelable = Cancelable::No);

    void paint(const QRegion& region);
    QImage* beginPaint(const QRegion& region);
    void endPaint(const QRegion& region);
    QImage& devicePixels();
    void fillMonitor(bool fill);
    PixelSize inDevicePixels(QSize size) const;

    DesktopLoop& _loop;
    const std::shared_ptr<Stage> _stage;
    const WindowRole _role;
    /// One of the two, once the window is open: the toolkit's serves where the X server's own cannot.
    std::unique_ptr<X11Store> _x11Store;
    std::optional<QBackingStore> _backingStore;
    QImage _devicePixels;
    std::weak_ptr<runtime::Window> _window;
    std::shared_ptr<InputTranslator> _input;
    std::shared_ptr<ScreenReaderBridge> _screenReader;
    std::optional<DesktopClipboard> _clipboard;
    bool _open = false;
    bool _fillsMonitor = false;
    bool _minimised = false;
};

} // namespace runtime
