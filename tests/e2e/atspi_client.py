"""What the AT-SPI clients of the end-to-end tests share: finding the
program on the accessibility bus and the objects in it by role and name.

Imported by the clients beside it (Python puts a script's own folder first
on its path, so this works from any working directory and any build tree).
"""
import sys
import time

import pyatspi

failures = []


def fail(message):
    """Records a failure and goes on, so that one run reports them all."""
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def application(pid, seconds=20):
    """The application object of process PID, once it has joined the bus,
    or None after SECONDS."""
    deadline = time.monotonic() + seconds
    while True:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.05)


def walk(node, cells=True):
    """NODE and every object under it; without a table's cells, of which a
    large table has many, unless CELLS."""
    yield node
    if not cells and node.getRoleName() == "table":
        return
    for child in node:
        if child is not None:
            yield from walk(child, cells)


def find(app, role, name, seconds=0, cells=True):
    """The first object under APP of ROLE named NAME; waits up to SECONDS
    for it to appear. None if there is none."""
    deadline = time.monotonic() + seconds
    while True:
        for node in walk(app, cells):
            if node.getRoleName() == role and node.name == name:
                return node
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.05)
