"""The AT-SPI side of ScreenReaderClient: it answers one request for each line of its input."""

import os
import signal
import sys

from gi.repository import Gio, GLib

# Programs offer their accessible nodes only once the desktop says that a reader runs.
Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
    "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
    GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
    None, Gio.DBusCallFlags.NONE, -1)

import pyatspi

PATIENCE_MS = 60000
STATES = {"enabled": pyatspi.STATE_ENABLED, "focusable": pyatspi.STATE_FOCUSABLE, "focused": pyatspi.STATE_FOCUSED}
heard = []


def descendants(parent):
    for child in filter(None, parent):
        child.clearCache()
        yield child
        yield from descendants(child)


def all_nodes():
    for program in filter(None, pyatspi.Registry.getDesktop(0)):
        for window in filter(None, program):
            yield from descendants(window)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(index) for index in range(action.nActions)]


def values_of(node):
    try:
        value = node.queryValue()
    except NotImplementedError:
        return []
    return [f"{value.currentValue:g}/{value.minimumValue:g}/{value.maximumValue:g}"]


def describe(node):
    states = [name for name, state in STATES.items() if node.getState().contains(state)]
    return "|".join([node.getRoleName(), node.name, node.description, ",".join(states), ",".join(actions_of(node)),
                     *values_of(node)])


def activate(name):
    for node in all_nodes():
        if node.name == name and actions_of(node) and node.queryAction().doAction(0):
            return [name]
    return []


REQUESTS = {
    "address": lambda _: [os.environ["DBUS_SESSION_BUS_ADDRESS"]],
    "nodes": lambda _: [describe(node) for node in all_nodes()],
    "activate": activate,
    "heard": lambda _: heard,
}


def answer(*_):
    request, _, argument = sys.stdin.readline().rstrip("\n").partition(" ")
    if not request:
        # The test has gone, perhaps without ending the buses, which share this process group.
        os.killpg(0, signal.SIGTERM)
        return False
    try:
        lines = REQUESTS[request](argument)
    except GLib.Error as error:
        # A node may go while it is being read.
        print(error, file=sys.stderr)
        lines = []
    print(*("> " + line.replace("\n", " ") for line in lines), "<end>", sep="\n", flush=True)
    return True


def on_focus(event):
    if event.detail1:
        heard.append(f"focused|{event.source.name}")


pyatspi.setTimeout(PATIENCE_MS, PATIENCE_MS)
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(
    lambda event: heard.append(f"name|{event.source.name}"), "object:property-change:accessible-name")
pyatspi.Registry.registerEventListener(
    lambda event: heard.append(f"description|{event.source.description}"),
    "object:property-change:accessible-description")
pyatspi.Registry.registerEventListener(
    lambda event: heard.append("|".join(["value", event.source.name, *values_of(event.source)])),
    "object:property-change:accessible-value")
GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, answer)
pyatspi.Registry.start(gil=False)
