#pragma once

#include "playback/controllers/net/ClientProxy.h"
#include "runtime/media/MediaStream.h"

namespace playback {

class INetConnection;
struct SupplierConnection;

/// A stream that knows how to name a supplier connection, and that announces its own closing.
class DorvakNetStream final : public runtime::MediaStream {
public:
    /// The connection must have succeeded. The handler gets every data callback, as those under `ClientProxy::ALL` do.
    DorvakNetStream(const INetConnection& connection, ClientProxy::Handler onCallback);

    /// Whether stream names carry the connection's authorisation.
    bool authorised() const { return _authorised; }
    void setAuthorised(bool authorised) { _authorised = authorised; }
    /// NaN until it is set.
    double volume() const { return _volume; }
    void setVolume(double volume);

    /// What to ask for: a file's URL, or the name on the server.
    std::string streamNameOf(const SupplierConnection& connection) const;
    void playConnection(const SupplierConnection& connection) { play(streamNameOf(connection)); }
    /// The names in the options go out as they are, without the authorisation.
    void play2Connection(const runtime::PlayOptions& options) { play2(options); }

    /// Sends Play.Stop before it returns, whether or not anything played.
    void close() override;
    void destroy() { close(); }

private:
    std::shared_ptr<ClientProxy> _proxy = runtime::make<ClientProxy>();
    bool _authorised = false;
    double _volume = runtime::NaN;
};

} // namespace playback
