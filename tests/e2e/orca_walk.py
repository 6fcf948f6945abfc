#!/usr/bin/python3
"""The whole wizard walked by keyboard alone with Orca listening, judged by
Orca's own words (the "SPEECH OUTPUT" lines of its debug log).

Usage: orca_walk.py WIZARD PREFS-DIR SCRATCH-DIR (run by screen_reader_orca.sh,
on a private X display with a window manager, D-Bus session and
accessibility bus)

The walk: System (an alert first: Next with nothing chosen), Wi-Fi with WPA2
and then WEP, OCPP, Finish, back to System, 3G, SNMP, Finish, Save, Done.
It types known secrets into the four masked fields and checks
- that no character of a secret is spoken while it is typed, and that no
  secret is spoken at all;
- that every Tab makes Orca name the control the focus lands on;
- that after every Next and Back the page's name is spoken, and then the
  control the focus is at: the button itself where the focus stays on it
  (Back to System hides Back, and the focus moves on to Next), or the page's
  first field; and that focus moved on from the button at once is not
  followed by Orca going back to the button;
- that the alerts' texts are spoken, and Next turning into "Done".
"""
import os
import re
import subprocess
import sys
import time

wizard, prefs, scratch = sys.argv[1:4]
log = os.path.join(scratch, "orca.log")
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?\{'")
SECRETS = {"Wi-Fi security key": "Wpa2-Key-4711", "WEP key": "Wep-Key-0815",
           "VPN password": "Vpw-4711", "VPN PSK": "Psk-secret-0815"}
# Orca's names of the keys it echoes, which are no text of a field.
KEY_NAMES = {"tab", "left shift", "space", "return", "backspace", "down", "up", "left", "right"}

failures = []
heard = []     # every utterance, in order
position = 0


class WalkStopped(Exception):
    pass


def fail(message, stop=True):
    """Records a failure; the walk stops there, since the keys after it
    would land elsewhere than meant."""
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)
    if stop:
        raise WalkStopped()


def settle(quiet=0.4, limit=10):
    """What Orca has said since the last call, once its log has been quiet
    for a while."""
    global position
    deadline = time.monotonic() + limit
    size, stable = -1, time.monotonic()
    while time.monotonic() < deadline:
        now = os.path.getsize(log) if os.path.exists(log) else 0
        if now != size:
            size, stable = now, time.monotonic()
        elif time.monotonic() - stable >= quiet:
            break
        time.sleep(0.05)
    if not os.path.exists(log):
        return []
    with open(log, errors="replace") as f:
        f.seek(position)
        text = f.read()
        position = f.tell()
    said = [m.group(1).strip() for m in SPEECH.finditer(text)]
    heard.extend(said)
    return said


def words(said):
    """The utterances that are not the echo of a key."""
    return [s for s in said if s.lower() not in KEY_NAMES]


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    return settle()


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)
    return settle()


def says(said, text):
    return any(text in s for s in said)


def tab_to(name, limit=30):
    """Tabs on until Orca names the control; each Tab must name the control
    it lands on."""
    for _ in range(limit):
        said = key("Tab")
        if not words(said):
            fail("Tab: Orca says nothing of the control the focus lands on (%s)" % said)
        if says(said, "unselected"):
            fail("Tab: Orca speaks a selection of an edit the focus is not at: %s" % said)
        if says(said, name):
            return said
    fail("Tab never reaches \"%s\"" % name)
    return []


def choose(name, value):
    """Types the value into the list or edit that Orca names."""
    tab_to(name)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a"], check=True)
    type_text(value)


def enter_address(name, octets):
    # The first number is said by the address's row label.
    said = tab_to(name)
    for number, octet in enumerate(octets):
        if number:
            said = key("Tab")
            ordinal = ["first", "second", "third", "fourth"][number]
            if not says(said, "%s, %s number" % (name, ordinal)):
                fail("Tab to the %s number of %s: Orca says %s" % (ordinal, name, said))
        type_text(octet)


def type_secret(name):
    secret = SECRETS[name]
    said = tab_to(name)
    if not says(said, "password text"):
        fail("\"%s\" is not announced as a password field: %s" % (name, said))
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a"], check=True)
    said = type_text(secret)
    for s in words(said):
        if s.strip("\u25cf*\u2022 ") and any(c in s for c in secret if c.isalnum()):
            fail("typing into \"%s\": Orca says \"%s\"" % (name, s))


def press(button, page=None, alert=None, focus=None):
    """Presses a button by Space; the alert, or the page's name and then the
    control the focus is at (the button itself when it stays there) must be
    heard."""
    said = key("space")
    expected = [alert] if alert else [e for e in (page, focus) if e]
    deadline = time.monotonic() + 10
    while not all(says(said, e) for e in expected) and time.monotonic() < deadline:
        said += settle()
    if alert:
        if not says(said, alert):
            fail("%s: the alert \"%s\" is not spoken: %s" % (button, alert, said))
        said = key("space")
        return said
    if page and not says(said, page):
        fail("%s to the %s page: the page's name is not spoken: %s" % (button, page, said))
    if focus and not says(said, focus):
        fail("%s to the %s page: the control the focus is at (%s) is not spoken: %s"
             % (button, page, focus, said))
    # Orca's place ends at the control, where the keys will act.
    if focus and page and max(i for i, s in enumerate(said) if focus in s) \
            < min(i for i, s in enumerate(said) if page in s):
        fail("%s to the %s page: %s is not spoken after the page: %s" % (button, page, focus, said))
    return said


def press_and_move_on(button, moved_to):
    """Presses a button by Space and Tab at once: the focus leaves the button
    before a screen reader would be told again that it stayed there, and
    Orca must not go back to it."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", "space", "Tab"], check=True)
    said = settle(3.0)
    if not says(said, moved_to):
        fail("%s and Tab at once: Orca does not say the focus is at %s: %s" % (button, moved_to, said))
    after = said[max(i for i, s in enumerate(said) if moved_to in s) + 1:]
    if says(after, button + " push button"):
        fail("%s and Tab at once: Orca goes back to the %s button the focus has left: %s"
             % (button, button, said))


def go_to_button(name):
    for _ in range(30):
        said = key("Tab")
        if says(said, name + " push button"):
            return
    fail("Tab never reaches the %s button" % name)


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    app = subprocess.Popen([wizard], env=env, cwd=scratch)
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(app.pid)],
                            capture_output=True, text=True).stdout.split()[0]
    orca = subprocess.Popen(["orca", "--user-prefs", prefs, "--debug-file", log],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 30
        while not says(heard, "Screen reader on") and time.monotonic() < deadline:
            settle(0.2, 1)
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
        settle(1.0)
        walk()
    except WalkStopped:
        pass
    finally:
        orca.terminate()
        app.terminate()
        orca.wait()
        app.wait()


def walk():
    # System: Next with nothing chosen, then the choices.
    go_to_button("Next")
    press("Next", alert="Please choose the RFID function!!")
    choose("AC charger with RFID reader", "No")
    tab_to("Network setting check box")
    key("space")
    choose("Network setting editable combo box", "Wi-Fi")
    tab_to("Authentication mode check box")
    key("space")
    choose("Authentication mode editable combo box", "OCPP backend")
    choose("Offline charge", "Allowed")
    go_to_button("Next")
    press("Next", page="Wi-Fi network setting", focus="Next push button")

    # Wi-Fi: WPA2 with its key, then WEP with its key.
    choose("Wi-Fi IP mode", "DHCP")
    choose("Wi-Fi security type", "WPA2")
    choose("Wi-Fi SSID", "DepotNet")
    choose("Wi-Fi privacy", "AES")
    choose("Wi-Fi authentication", "WPA-PSK")
    type_secret("Wi-Fi security key")
    for _ in range(3):
        key("shift+Tab")
    choose("Wi-Fi security type", "WEP")
    type_secret("WEP key")
    go_to_button("Next")
    press("Next", page="OCPP authentication setting", focus="Next push button")

    # OCPP.
    choose("OCPP http security", "Http and json")
    choose("OCPP charge box ID", "BAY7")
    choose("OCPP charge point model", "AC7")
    choose("OCPP server URL", "ws://10.0.0.2/ocpp")
    choose("OCPP user ID", "depot")
    go_to_button("Next")
    press("Next", page="Finish setting", focus="Done push button")
    if not says(heard[-6:], "Done"):
        fail("Next turning into \"Done\" is not spoken")

    # Back, and on at once by Tab to Next; Next again to Finish.
    go_to_button("Back")
    press_and_move_on("Back", "Next push button")
    press("Next", page="Finish setting", focus="Done push button")

    # Back to System, then 3G and SNMP.
    go_to_button("Back")
    press("Back", page="OCPP authentication setting", focus="Back push button")
    go_to_button("Back")
    press("Back", page="Wi-Fi network setting", focus="Back push button")
    go_to_button("Back")
    press("Back", page="System", focus="Next push button")
    choose("Network setting editable combo box", "3G")
    choose("Authentication mode editable combo box", "SNMP backend")
    go_to_button("Next")
    press("Next", page="3G network setting", focus="3G network operator text")
    choose("3G network operator", "Operator")
    choose("3G APN", "internet")
    enter_address("VPN server IP", ["10", "0", "0", "1"])
    choose("VPN name", "depot")
    type_secret("VPN password")
    type_secret("VPN PSK")
    go_to_button("Next")
    press("Next", page="SNMP authentication setting", focus="SNMP port text")
    enter_address("Trap server address", ["10", "0", "0", "5"])
    go_to_button("Next")
    press("Next", page="Finish setting", focus="Done push button")
    if not says(heard[-6:], "Done"):
        fail("Next turning into \"Done\" is not spoken")
    go_to_button("Save configuration file")
    key("space")
    settle(1.0)
    if not os.path.exists(os.path.join(scratch, "NorvoEVSEConfig")):
        fail("Save wrote no NorvoEVSEConfig")

    for s in heard:
        for name, secret in SECRETS.items():
            if secret in s or secret.lower() in s.lower():
                fail("Orca speaks the %s: \"%s\"" % (name, s), stop=False)


if __name__ == "__main__":
    main()
    if failures:
        print("Orca said, last:\n  " + "\n  ".join(heard[-40:]), file=sys.stderr)
        sys.exit(1)
    print("ok: Orca names every control, every page and the alerts, and speaks no secret")
