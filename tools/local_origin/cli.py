"""The command line of tools/origin."""

import argparse
import http.client
import json
import os
import signal
import sys

from . import OriginError, nginx, processes
from .addresses import CDN_NAMES, Addresses
from .media import long_hds_folder, media_folder
from .origin import Origin
from .samples import SAMPLES

# A command gets this port when it is free, so that URLs, and what the app has stored under them,
# hold from one run to the next.
_USUAL_PORT = 18935
_STOP_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)


def main():
    try:
        return _perform(_parse_arguments())
    except (OriginError, OSError) as error:
        print(f"origin: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        return 128 + signal.SIGINT


def _parse_arguments():
    parser = argparse.ArgumentParser(
        prog="tools/origin", description="Stands in for the broadcaster's servers, on loopback.")
    add = parser.add_mutually_exclusive_group(required=True).add_argument
    add("command", nargs="*", default=[], metavar="-- COMMAND",
        help="run the command with the servers up, then stop them")
    add("--serve", action="store_true",
        help="print the origin's URLs as a line of JSON, and serve until standard input ends")
    add("--prepare", action="store_true", help="unpack nginx and make the media ahead of need")
    add("--long-hds", type=int, metavar="SECS",
        help="make the programme as HDS of SECS seconds, once, and print its folder")
    add("--list", action="store_true", help="list the samples")
    add("--launch", metavar="SAMPLE", help="print a sample's launch string")
    add("--media", metavar="SAMPLE", help="print a sample's media URL")
    add("--kill-cdn", choices=CDN_NAMES, help="kill an RTMP server")
    add("--restart-cdn", choices=CDN_NAMES, help="start an RTMP server afresh")
    add("--stop-live", action="store_true", help="take the live channel off air")
    return parser.parse_args()


def _perform(arguments):
    addresses = Addresses(int(os.environ.get("ORDWYN_ORIGIN_PORT", _USUAL_PORT)))
    if arguments.command:
        return _run(arguments.command)
    if arguments.serve:
        _serve()
    elif arguments.prepare:
        nginx.installation_folder()
        media_folder()
    elif arguments.long_hds:
        print(long_hds_folder(arguments.long_hds))
    elif arguments.list:
        print(_sample_list())
    elif arguments.launch is not None:
        print(_sample(arguments.launch).launch_string(addresses))
    elif arguments.media is not None:
        print(_sample(arguments.media).media_url(addresses))
    elif arguments.kill_cdn:
        _control(addresses, f"kill-cdn/{arguments.kill_cdn}")
    elif arguments.restart_cdn:
        _control(addresses, f"restart-cdn/{arguments.restart_cdn}")
    elif arguments.stop_live:
        _control(addresses, "stop-live")
    return 0


def _run(command):
    with Origin(_USUAL_PORT) as origin:
        child = processes.spawn(command, "TERM", env=os.environ | origin.environment())
        for stop_signal in _STOP_SIGNALS:
            signal.signal(stop_signal, lambda number, _: child.send_signal(number))
        status = child.wait()
    return status if status >= 0 else 128 - status


def _serve():
    for stop_signal in _STOP_SIGNALS:
        signal.signal(stop_signal, lambda *_: sys.exit())
    with Origin() as origin:
        print(json.dumps(origin.description()), flush=True)
        sys.stdin.read()


def _sample(name):
    if name not in SAMPLES:
        raise OriginError(f'there is no sample "{name}". The samples are:\n{_sample_list()}')
    return SAMPLES[name]


def _sample_list():
    return "\n".join(f"{name:18}{sample.summary}" for name, sample in SAMPLES.items())


def _control(addresses, action):
    connection = http.client.HTTPConnection("127.0.0.1", addresses.http_port)
    connection.request("POST", f"/control/{action}")
    status = connection.getresponse().status
    if status != 200:
        raise OriginError(f"{action} failed with status {status}")
