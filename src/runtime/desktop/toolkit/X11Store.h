#pragma once

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>

class QWindow;
struct xcb_connection_t;

namespace runtime {

/// A window's pixels on an X server, in memory that the server shares, handed over on a connection of their own.
/// Loop thread only.
///
/// Before the window may paint again, the server must have read what it was last handed. The toolkit's store asks
/// at every paint, and its answer wakes both the toolkit's reading thread and the loop. Here the server says so by
/// itself on this connection, which nobody else reads: its word waits there until the next paint, which by then
/// finds it without waiting.
class X11Store {
public:
    /// Begins the connection on a worker, for the first store to take. It is made while the toolkit starts, since the
    /// loop would wait for it, and a thread started later waits for the decoders' libraries to load.
    static void connectAhead();
    /// Closes the connection that `connectAhead` began, where no window took it.
    static void dropConnectionAhead();
    /// Null unless the window is on an X server, with pixels of a `QImage::Format_RGB32`. Call it before the window
    /// is shown: a window manager should not wait for news of each paint from the toolkit, which never hears of them.
    static std::unique_ptr<X11Store> open(QWindow& window);

    X11Store(const X11Store&) = delete;
    X11Store& operator=(const X11Store&) = delete;
    ~X11Store();

    /// The pixels of the window, which the server no longer reads, at that size in device pixels. Null when the size
    /// is empty, or once they cannot be had. The same image comes back until the size changes.
    QImage* beginPaint(QSize size);
    /// False once the server turns out to share no memory with this process, or the connection fails. It waits for the
    /// connection.
    bool linked();
    /// Hands the server those parts of the pixels, in device pixels.
    void flush(const QRegion& region);

private:
    struct Link {
        xcb_connection_t* connection = nullptr;
        std::uint8_t completionEvent = 0;
    };

    explicit X11Store(std::uint32_t window);

    static Link connect();
    /// Null when there is none. It waits for it.
    xcb_connection_t* connection();
    static std::future<Link> startConnecting();
    /// The connection that `connectAhead` began, until a store takes it.
    static std::future<Link>& connectionAhead();
    void awaitServer();
    bool share(QSize size);
    void unshare();

    std::future<Link> _linking;
    xcb_connection_t* _connection = nullptr;
    const std::uint32_t _window;
    std::uint8_t _completionEvent = 0;
    std::uint32_t _context = 0;
    std::uint32_t _segment = 0;
    std::uint8_t* _pixels = nullptr;
    std::size_t _bytes = 0;
    QImage _image;
    /// Of the last hand-over that the server has yet to finish reading.
    std::optional<std::uint32_t> _reading;
    bool _broken = false;
};

} // namespace runtime
