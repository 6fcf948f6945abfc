#!/usr/bin/python3
"""The depot window of a large depot as a screen reader finds it, through
AT-SPI (pyatspi): the table, its column headers, the filter and every button
by name; all rows listed; the damaged, the unreadable and the linked
charger's state read from their cells; Ctrl+Tab and Ctrl+Shift+Tab typed on
the X display (xdotool) move the focus along the tab order, into the table
and out of it.

Usage: depot_window.py PID ROWS DAMAGED UNREADABLE LINKED (run by depot_window.sh)
ROWS is how many chargers the depot holds; the others are row numbers
(from 0, in name order) of the chargers in those states.
"""
import subprocess
import sys
import time

import pyatspi

from atspi_client import application, fail, failures, find

HEADERS = ["Name", "Network", "Addressing", "Authentication", "Backend", "RFID", "Current", "Time", "State"]
BUTTONS = ["Open", "New charger from this one", "Check", "Export sheet", "Import sheet"]


def named(app, role, name):
    """The object of ROLE named NAME, waiting for the window to show it; a
    large depot's cells are not searched."""
    return find(app, role, name, seconds=10, cells=False)


def focused(node, seconds=5):
    """Whether NODE has the focus, or takes it within SECONDS."""
    deadline = time.monotonic() + seconds
    while node is None or not node.getState().contains(pyatspi.STATE_FOCUSED):
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.05)
    return True


def check_ctrl_tab(app, pid):
    """From the filter, Ctrl+Tab to the table and on to Open; Ctrl+Shift+Tab
    back to the table and the filter: as a keyboard user leaves a table."""
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    start = named(app, "text", "Filter")
    start.queryComponent().grabFocus()
    if not focused(start):
        fail("the filter does not take the focus")
        return
    for keys, role, name in (("ctrl+Tab", "table", "Chargers"), ("ctrl+Tab", "push button", "Open"),
                             ("ctrl+shift+Tab", "table", "Chargers"), ("ctrl+shift+Tab", "text", "Filter")):
        subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)
        if not focused(named(app, role, name)):
            fail("%s does not move the focus to %s" % (keys, name))
            return


def main():
    pid, rows, damaged, unreadable, linked = (int(arg) for arg in sys.argv[1:6])
    app = application(pid)
    if app is None:
        fail("the depot window is not on the accessibility bus")
        return 1
    table = named(app, "table", "Chargers")
    if table is None:
        fail("no table named Chargers")
        return 1
    if named(app, "text", "Filter") is None:
        fail("no text field named Filter")
    for name in BUTTONS:
        if named(app, "push button", name) is None:
            fail("no button named %r" % name)
    cells = table.queryTable()
    deadline = time.monotonic() + 60
    while cells.nRows < rows and time.monotonic() < deadline:
        time.sleep(0.2)
    if cells.nRows != rows:
        fail("%d rows listed, not %d" % (cells.nRows, rows))
        return 1
    headers = [cells.getColumnHeader(c).name if cells.getColumnHeader(c) else "" for c in range(cells.nColumns)]
    if headers != HEADERS:
        fail("column headers %r" % headers)
    state = HEADERS.index("State")
    for row, expected in ((damaged, "finding"), (unreadable, "cannot be read: "),
                          (linked, "cannot be read: its folder is a link, which is not followed")):
        said = cells.getAccessibleAt(row, state).name
        if expected not in said:
            fail("row %d says %r, not %r" % (row, said, expected))
    sound = cells.getAccessibleAt(0, state).name
    if sound != "sound":
        fail("the first row says %r, not 'sound'" % sound)
    check_ctrl_tab(app, pid)
    print("depot window: %d rows, headers, filter and %d buttons named; states read; Ctrl+Tab" % (rows, len(BUTTONS)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
