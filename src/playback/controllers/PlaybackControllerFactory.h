#pragma once

#include "playback/controllers/IPlaybackController.h"

namespace playback {

class AbstractHDSPlaybackController;

/// Chooses the controller for a connection. Every call makes a new one.
struct PlaybackControllerFactory {
    /// The supplier's name must match exactly. A network with a controller of its own gets that one even for MP3 files.
    static std::shared_ptr<IPlaybackController> createPlaybackControllerFromSupplier(
        std::string_view supplier, bool isMP3 = false, bool isProgressive = false);
    /// The DVR controller for a live connection, else the on-demand one.
    static std::shared_ptr<AbstractHDSPlaybackController> createHDSPlaybackController(
        const SupplierConnection& connection, std::string_view supplier, bool enableBitrateSwitching);
};

} // namespace playback
