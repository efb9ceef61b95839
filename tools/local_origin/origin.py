"""One running origin: its servers, and the run folder that holds their files."""

import contextlib
import functools
import json
import os
import shutil
import tempfile
from pathlib import Path

from . import app_configuration, deployment, http_server, signing, sister_apps, site, site_server
from .addresses import CDN_NAMES, FFMPEG_CDN, reserve_addresses
from .cdn import Cdn
from .ffmpeg_cdn import FfmpegCdn
from .live_channel import LiveChannel
from .media import benchmark_media_folder, media_folder
from .samples import BENCHMARK_SAMPLES, SAMPLES

_RUN_FOLDER_PREFIX = "ordwyn-origin-"
# vantor-host looks for it beside the deployment settings.
_HOSTED_PLAYER_FILE = "vantor.so"


class Origin:
    """Serves for the length of a `with` block, on `preferred_port` or else on any free port."""

    def __init__(self, preferred_port=0, for_benchmark=False):
        self._preferred_port = preferred_port
        self._media = benchmark_media_folder() if for_benchmark else media_folder()
        self.samples = SAMPLES | (BENCHMARK_SAMPLES if for_benchmark else {})
        self.items = {
            item.identifier: item for sample in self.samples.values() for item in sample.items}

    def __enter__(self):
        with contextlib.ExitStack() as cleanup:
            self._start(cleanup)
            self._cleanup = cleanup.pop_all()
        return self

    def __exit__(self, *_):
        self._cleanup.close()

    @functools.cached_property
    def player_digest(self):
        return app_configuration.digest(self.player_module.read_bytes() if self.player_module else b"")

    def environment(self):
        """What a command that runs against this origin needs to know."""
        return {
            "ORDWYN_DEPLOYMENT": str(self._deployment_path),
            "ORDWYN_ORIGIN_PORT": str(self.addresses.http_port),
            "ORDWYN_ORIGIN_LOG": str(self._log_path),
            "ORDWYN_ORIGIN_MEDIA": str(self._media),
            "XDG_DATA_DIRS": self._data_folders,
            **{f"ORDWYN_ORIGIN_{name.upper()}_CDN": self.addresses.cdn_address(name)
               for name in (*CDN_NAMES, FFMPEG_CDN)},
        }

    def description(self):
        """The environment and every URL, for a program that drives the origin from outside."""
        return {
            "environment": self.environment(),
            "mediationUrl": self.addresses.site_url(site.SELECTION_TEMPLATE),
            "samples": {
                name: {
                    "launch": sample.launch_string(self.addresses),
                    "playlist": sample.playlist_url(self.addresses),
                    "media": sample.media_url(self.addresses),
                } for name, sample in self.samples.items()},
        }

    def _start(self, cleanup):
        self.channel = LiveChannel(self._media)
        self.addresses = cleanup.enter_context(reserve_addresses(self._preferred_port))

        folder = _make_run_folder()
        cleanup.callback(shutil.rmtree, folder, ignore_errors=True)
        self._log_path = folder / "requests.log"
        self._deployment_path = folder / "deployment.json"
        self.settings = deployment.settings(self.addresses)
        self._deployment_path.write_text(json.dumps(self.settings, indent=2))
        self._data_folders = sister_apps.install(folder, self.addresses)
        self.player_module = signing.signed_player()
        if self.player_module:
            (folder / _HOSTED_PLAYER_FILE).symlink_to(self.player_module.resolve())

        self.cdns = {
            name: Cdn(name, self.addresses.cdn_address(name), folder, self._media, self._log_path,
                      self.channel)
            for name in CDN_NAMES}
        site_port = site_server.start(functools.partial(site.answer, self))
        http = http_server.start(
            self.addresses.http_port, folder, self._media, self._log_path, site_port)
        cleanup.callback(http.kill)
        for cdn in self.cdns.values():
            cleanup.callback(cdn.kill)
            cdn.restart()
        cleanup.callback(FfmpegCdn(self.addresses.cdn_address(FFMPEG_CDN), self._media).kill)


def _make_run_folder():
    """Also clears away the folders of origins that were killed before they could."""
    for folder in Path(tempfile.gettempdir()).glob(f"{_RUN_FOLDER_PREFIX}*"):
        owner = folder.name.removeprefix(_RUN_FOLDER_PREFIX).partition("-")[0]
        if not Path("/proc", owner).exists():
            shutil.rmtree(folder, ignore_errors=True)
    return Path(tempfile.mkdtemp(prefix=f"{_RUN_FOLDER_PREFIX}{os.getpid()}-"))
