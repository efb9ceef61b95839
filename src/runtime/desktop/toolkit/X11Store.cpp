#include "runtime/desktop/toolkit/X11Store.h"

#include "runtime/base/Worker.h"
#include "runtime/data/FileDescriptor.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <bit>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace runtime {

namespace {

constexpr std::uint8_t DEPTH = 24;
constexpr int BITS_PER_PIXEL = 32;
constexpr int BYTES_PER_PIXEL = BITS_PER_PIXEL / 8;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t BLUE = 0x0000FF;
/// Set in the type of an event that a client sent.
constexpr std::uint8_t SENT = 0x80;
constexpr std::uint8_t ERROR = 0;

/// Replies and events are the caller's to free.
template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply* reply)
{
    return {reply, &std::free};
}

/// Words of 0x00RRGGBB in the machine's byte order, as a `QImage::Format_RGB32` holds them.
bool takesImages(const xcb_setup_t& setup, xcb_visualid_t visual, std::uint8_t depth)
{
    const auto order =
        std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (depth != DEPTH || setup.image_byte_order != order)
        return false;

    bool wholeWords = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(&setup); formats.rem; xcb_format_next(&formats))
        wholeWords |= formats.data->depth == depth && formats.data->bits_per_pixel == BITS_PER_PIXEL;
    for (auto screens = xcb_setup_roots_iterator(&setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
            for (auto types = xcb_depth_visuals_iterator(depths.data); types.rem; xcb_visualtype_next(&types)) {
                const auto& type = *types.data;
                if (type.visual_id == visual)
                    return wholeWords && type._class == XCB_VISUAL_CLASS_TRUE_COLOR && type.red_mask == RED
                        && type.green_mask == GREEN && type.blue_mask == BLUE;
            }
        }
    }
    return false;
}

/// A window manager that is told the window answers its requests for news of a paint waits for that news while it
/// resizes the window; only the toolkit's own store gives it.
void declineNewsOfPaints(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t news)
{
    constexpr std::uint32_t ENOUGH_WORDS = 64;
    const auto property = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, ENOUGH_WORDS), nullptr));
    if (!property || property->format != BITS_PER_PIXEL)
        return;
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    std::vector<xcb_atom_t> kept(first, first + property->value_len);
    if (std::erase(kept, news) > 0) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, BITS_PER_PIXEL,
            static_cast<std::uint32_t>(kept.size()), kept.data());
    }
}

/// The server maps memory that the client names by a descriptor from its version 1.2 on.
std::optional<std::uint8_t> completionEventOf(xcb_connection_t* connection)
{
    const auto* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return std::nullopt;
    const auto version = own(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    if (!version || (version->major_version == 1 && version->minor_version < 2))
        return std::nullopt;
    return static_cast<std::uint8_t>(extension->first_event + XCB_SHM_COMPLETION);
}

/// The memory is named by a descriptor, which only a socket of this machine carries: a display reached over the
/// network, as through a remote shell, reports the extension all the same.
bool passesDescriptors(xcb_connection_t* connection)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr*>(&address), &length) == 0
        && address.ss_family == AF_UNIX;
}

} // namespace

std::unique_ptr<X11Store> X11Store::open(QWindow& window)
{
    auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return nullptr;
    window.create();
    const auto id = static_cast<xcb_window_t>(window.winId());

    // The toolkit's connection made the window, so its replies show that the server has done so. All are asked at
    // once, since each answer takes a round trip.
    auto* const shared = x11->connection();
    const auto intern = [&](std::string_view name) {
        return xcb_intern_atom(shared, 1, static_cast<std::uint16_t>(name.size()), name.data());
    };
    const auto geometryCookie = xcb_get_geometry(shared, id);
    const auto attributesCookie = xcb_get_window_attributes(shared, id);
    const auto protocolsCookie = intern("WM_PROTOCOLS");
    const auto newsCookie = intern("_NET_WM_SYNC_REQUEST");
    const auto geometry = own(xcb_get_geometry_reply(shared, geometryCookie, nullptr));
    const auto attributes = own(xcb_get_window_attributes_reply(shared, attributesCookie, nullptr));
    const auto protocols = own(xcb_intern_atom_reply(shared, protocolsCookie, nullptr));
    const auto news = own(xcb_intern_atom_reply(shared, newsCookie, nullptr));
    if (!geometry || !attributes || !takesImages(*xcb_get_setup(shared), attributes->visual, geometry->depth))
        return nullptr;

    if (protocols && news)
        declineNewsOfPaints(shared, id, protocols->atom, news->atom);
    return std::unique_ptr<X11Store>(new X11Store(id));
}

void X11Store::connectAhead()
{
    if (!connectionAhead().valid() && !qEnvironmentVariableIsEmpty("DISPLAY"))
        connectionAhead() = startConnecting();
}

void X11Store::dropConnectionAhead()
{
    if (!connectionAhead().valid())
        return;
    if (auto* const connection = connectionAhead().get().connection)
        xcb_disconnect(connection);
}

X11Store::X11Store(std::uint32_t window)
    : _linking(connectionAhead().valid() ? std::move(connectionAhead()) : startConnecting())
    , _window(window)
{
}

std::future<X11Store::Link>& X11Store::connectionAhead()
{
    static std::future<Link> ahead;
    return ahead;
}

std::future<X11Store::Link> X11Store::startConnecting()
{
    auto promise = std::make_shared<std::promise<Link>>();
    auto link = promise->get_future();
    Worker("display link", [promise](const std::stop_token&) { promise->set_value(connect()); });
    return link;
}

X11Store::Link X11Store::connect()
{
    // The toolkit is shown no command line, so it too takes the display that the environment names.
    auto* const connection = xcb_connect(nullptr, nullptr);
    const auto completionEvent = xcb_connection_has_error(connection) || !passesDescriptors(connection)
        ? std::nullopt
        : completionEventOf(connection);
    if (completionEvent)
        return {connection, *completionEvent};
    xcb_disconnect(connection);
    return {};
}

X11Store::~X11Store()
{
    if (!connection())
        return;
    unshare();
    // The server lets go of the context and the memory with the connection.
    xcb_disconnect(_connection);
}

QImage* X11Store::beginPaint(QSize size)
{
    if (!linked())
        return nullptr;
    awaitServer();
    if (_broken || size.isEmpty())
        return nullptr;
    if (_image.size() != size && !share(size)) {
        _broken = true;
        return nullptr;
    }
    return &_image;
}

void X11Store::flush(const QRegion& region)
{
    const QRegion parts = region & _image.rect();
    if (_broken || parts.isEmpty())
        return;
    // Requests are carried out in order, so the news that the last is done covers them all.
    int left = parts.rectCount();
    for (const QRect& part : parts) {
        const bool last = --left == 0;
        const auto x = static_cast<std::int16_t>(part.x());
        const auto y = static_cast<std::int16_t>(part.y());
        const auto cookie = xcb_shm_put_image(_connection, _window, _context,
            static_cast<std::uint16_t>(_image.width()), static_cast<std::uint16_t>(_image.height()), x, y,
            static_cast<std::uint16_t>(part.width()), static_cast<std::uint16_t>(part.height()), x, y, DEPTH,
            XCB_IMAGE_FORMAT_Z_PIXMAP, last ? 1 : 0, _segment, 0);
        if (last)
            _reading = cookie.sequence;
    }
    xcb_flush(_connection);
}

bool X11Store::linked()
{
    return connection() && !_broken;
}

xcb_connection_t* X11Store::connection()
{
    if (_linking.valid()) {
        const auto link = _linking.get();
        _connection = link.connection;
        _completionEvent = link.completionEvent;
        _broken = !_connection;
        if (_connection) {
            _context = xcb_generate_id(_connection);
            const std::uint32_t noExposures = 0;
            xcb_create_gc(_connection, _context, _window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        }
    }
    return _connection;
}

void X11Store::awaitServer()
{
    while (_reading && !_broken) {
        const auto event = own(xcb_wait_for_event(_connection));
        if (!event) {
            _broken = true;
            return;
        }
        const auto type = event->response_type & ~SENT;
        // A hand-over that failed will not be read either.
        const bool failed =
            type == ERROR && reinterpret_cast<const xcb_generic_error_t*>(event.get())->full_sequence == *_reading;
        if (type == _completionEvent || failed)
            _reading.reset();
    }
}

bool X11Store::share(QSize size)
{
    unshare();
    const auto bytes =
        static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * BYTES_PER_PIXEL;
    FileDescriptor file(memfd_create("window pixels", MFD_CLOEXEC));
    if (!file || ftruncate(file.number(), static_cast<off_t>(bytes)) != 0)
        return false;
    void* const pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file.number(), 0);
    if (pixels == MAP_FAILED)
        return false;

    // The connection closes the descriptor once it has passed it on.
    const auto segment = xcb_generate_id(_connection);
    if (own(xcb_request_check(_connection, xcb_shm_attach_fd_checked(_connection, segment, file.release(), 0)))
        || xcb_connection_has_error(_connection)) {
        munmap(pixels, bytes);
        return false;
    }
    _segment = segment;
    _pixels = static_cast<std::uint8_t*>(pixels);
    _bytes = bytes;
    _image = QImage(_pixels, size.width(), size.height(), size.width() * BYTES_PER_PIXEL, QImage::Format_RGB32);
    return true;
}

void X11Store::unshare()
{
    _image = QImage();
    if (_segment)
        xcb_shm_detach(_connection, std::exchange(_segment, 0));
    if (_pixels)
        munmap(std::exchange(_pixels, nullptr), std::exchange(_bytes, 0));
}

} // namespace runtime
