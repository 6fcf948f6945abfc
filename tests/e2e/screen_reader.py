#!/usr/bin/python3
"""What a screen reader hears from the running wizard, read as one does:
through AT-SPI (pyatspi), with the keys typed on the X display (xdotool).

Usage: screen_reader.py PID SECRET-FIELD... -- (run by screen_reader.sh)

The wizard (process PID) was opened on a configuration file whose network
page holds the named secret fields. The client
- checks that every list keeps its label as its name (not its chosen value),
  that no container shows as a window (a frame),
  that the lists beside a check box are labelled by it, that every control
  that can take the focus and is showing has a name, and that only the page
  on screen (and its tab) is showing;
- presses Next and hears the network page announced by its tab caption;
- types a new pass phrase into each secret field and checks that no event
  and no property of any object carries it, nor the one the file gave;
- goes on to the Finish page and hears it and Next turning into "Done".
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_client import application, fail, failures, find, walk

TYPED = "Tr0ub4d"          # fits the shortest secret field (VPN password, 8)
LISTS_BY_CHECK_BOX = ["Network setting", "Authentication mode",
                      "Max charging current(A)", "Max charging times(hrs)"]

events = []


def pump(seconds):
    """Runs the main loop, which delivers the events, for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(predicate, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump(0.1)
        if predicate():
            return True
    return False


def on_event(event):
    try:
        source_name = event.source.name if event.source else ""
        role = event.source.getRoleName() if event.source else ""
    except Exception:  # an object gone by now
        source_name, role = "", ""
    events.append((event.type, source_name, role, str(event.any_data), event.detail1))


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return ""


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail("%s has no Press action" % button.name)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, stdout=subprocess.DEVNULL)


def check_names_and_pages(app, page):
    for node in walk(app):
        role = node.getRoleName()
        # A screen reader takes focus inside a frame or window for focus in
        # another window: only the window itself is one.
        if role in ("frame", "window") and node.parent is not None and node.parent.getRoleName() != "application":
            fail("on the %s page, a container is exposed as a %s" % (page, role))
        if node.getState().contains(pyatspi.STATE_FOCUSABLE) and showing(node) and not node.name:
            fail("a focusable %s on the %s page has no name" % (role, page))
        if role in ("page tab", "filler") and node.name in PAGES and node.name != page and showing(node):
            fail("on the %s page, the hidden %s page shows to a screen reader (%s)" % (page, node.name, role))


PAGES = ["System", "OCPP authentication setting", "3G network setting",
         "SNMP authentication setting", "Wi-Fi network setting", "Finish setting"]


def check_lists(app):
    for node in walk(app):
        if node.getRoleName() != "combo box" or not showing(node):
            continue
        value = text_of(node.getChildAtIndex(0)) if node.childCount else ""
        if value and node.name == value:
            fail("the list holding \"%s\" is named by its value" % value)
    for caption in LISTS_BY_CHECK_BOX:
        check_box = find(app, "check box", caption)
        lst = find(app, "combo box", caption)
        if check_box is None or lst is None:
            fail("no check box and list \"%s\"" % caption)
            continue
        labels = [relation.getTarget(i)
                  for relation in lst.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        if check_box not in labels:
            fail("the list \"%s\" is not labelled by its check box" % caption)


def announced(page):
    return any(kind.startswith("focus") and name == page for kind, name, _, _, _ in events)


def main():
    pid = int(sys.argv[1])
    secret_fields = sys.argv[2:sys.argv.index("--")]
    given_secrets = sys.argv[sys.argv.index("--") + 1:]
    app = application(pid)
    if app is None:
        fail("the wizard does not show on the accessibility bus")
        return
    pyatspi.Registry.registerEventListener(
        on_event, "object:text-changed", "object:property-change", "object:state-changed", "focus:",
        "object:text-caret-moved", "object:text-selection-changed")
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    xdotool("windowfocus", "--sync", window)

    check_lists(app)
    check_names_and_pages(app, "System")

    press(find(app, "push button", "Next"))
    network = "3G network setting" if "VPN password" in secret_fields else "Wi-Fi network setting"
    if not wait_for(lambda: announced(network)):
        fail("Next to the %s page: the page is not announced" % network)
    check_names_and_pages(app, network)

    for caption in secret_fields:
        field = find(app, "password text", caption)
        if field is None:
            fail("no password field \"%s\"" % caption)
            continue
        before = len(events)
        field.queryComponent().grabFocus()
        wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 5)
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "30", TYPED)
        xdotool("key", "BackSpace")
        if not wait_for(lambda: sum(1 for e in events[before:] if e[0].startswith("object:text-changed")
                                    and e[1] == caption) >= len(TYPED) + 1):
            fail("typing into \"%s\" sends no text-changed events" % caption)
        mine = [e for e in events[before:] if e[0].startswith("object:text-changed") and e[1] == caption]
        for kind, _, _, data, _ in mine:
            if data.strip("\u25cf*\u2022") != "":
                fail("\"%s\": %s carries \"%s\"" % (caption, kind, data))
        for prop in (field.name, field.description, text_of(field)):
            if any(secret in prop for secret in [TYPED] + given_secrets):
                fail("\"%s\" shows its pass phrase as \"%s\"" % (caption, prop))
        if text_of(field).strip("\u25cf*\u2022") != "":
            fail("the text of \"%s\" is \"%s\", not masked" % (caption, text_of(field)))
    for kind, name, _, data, _ in events:
        for secret in [TYPED, TYPED[:-1]] + given_secrets:
            if secret and (secret in data or secret in name):
                fail("%s from \"%s\" carries a pass phrase" % (kind, name))

    next_button = find(app, "push button", "Next")
    for _ in range(3):
        if find(app, "push button", "Done") is not None:
            break
        press(next_button)
        pump(0.5)
    if not wait_for(lambda: announced("Finish setting")):
        fail("the Finish page is not announced")
    if not wait_for(lambda: any(kind == "object:property-change:accessible-name" and name == "Done"
                                for kind, name, _, _, _ in events)):
        fail("Next turning into \"Done\" is not announced")
    check_names_and_pages(app, "Finish setting")


if __name__ == "__main__":
    main()
    if failures:
        sys.exit(1)
    print("ok: names, relations, pages and pass phrases as a screen reader hears them")
