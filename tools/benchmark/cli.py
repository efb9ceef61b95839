"""The command line of tools/bench."""

import argparse
import os
import signal
import subprocess
import sys

from local_origin import PROJECT_ROOT, OriginError
from local_origin.origin import Origin

from . import BenchError, table
from .long_runs import long_runs
from .measures import default_run

_PEER_PACKAGES = ("mpv", "vlc-bin", "vlc-plugin-base", "vlc-plugin-video-output")


def main():
    parser = argparse.ArgumentParser(
        prog="tools/bench", description="Measures the app beside mpv and VLC, and prints a table.")
    parser.add_argument("--long", action="store_true",
                        help="make the long runs instead, which look for growth and take 16 minutes")
    measure = long_runs if parser.parse_args().long else default_run

    rows = []
    try:
        _install_and_build()
        load_before = os.getloadavg()[0]
        with Origin(for_benchmark=True) as origin:
            for row in measure(origin):
                rows.append(row)
    except (BenchError, OriginError, OSError, subprocess.CalledProcessError) as error:
        print(f"bench: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        return 128 + signal.SIGINT
    finally:
        if rows:
            print(table.markdown(rows))
    print(f"\n{os.cpu_count()} cores; the load average was {load_before:.1f} before"
          f" and {os.getloadavg()[0]:.1f} after.")
    return 0


def _install_and_build():
    def run(*command):
        subprocess.run(command, cwd=PROJECT_ROOT, stdout=sys.stderr, check=True)

    run("tools/install-packages", *_PEER_PACKAGES)
    if not (PROJECT_ROOT / "build/release/build.ninja").exists():
        run("cmake", "--preset", "release", "--log-level=WARNING")
    run("cmake", "--build", "--preset", "release", "--target", "programs")
