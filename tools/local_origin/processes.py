"""Child processes that the kernel ends when the origin dies, however it dies."""

import subprocess
from concurrent.futures import ThreadPoolExecutor

from . import OriginError

# The death signal fires when the spawning *thread* ends, so every child is spawned by one that
# lives as long as the process.
_SPAWNER = ThreadPoolExecutor(max_workers=1)


def spawn(command, death_signal="KILL", **options):
    tied = ["setpriv", "--pdeathsig", death_signal, "--", *map(str, command)]
    return _SPAWNER.submit(subprocess.Popen, tied, **options).result()


def run(command, **options):
    """Runs a tool to its end and returns what it printed."""
    process = spawn(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True, **options)
    output, errors = process.communicate()
    if process.returncode != 0:
        raise OriginError(f"{command[0]} ended with {process.returncode}\n{errors or ''}".strip())
    return output
