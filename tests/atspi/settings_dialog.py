#!/usr/bin/python3
"""The settings dialog as a screen reader finds it on the accessibility bus.

Without options (the test): the keyboard page lists its assignment buttons
as push buttons named after their diagram caption and assignment, pressing
one through its accessible action arms it (and disarms the one armed
before) and is announced, a key typed then is its assignment and its new
name is announced, the dialog closes through its キャンセル button, and the
host's quick save and pause after it are announced.

With --table: prints for every tab the interactive objects shown (showing,
and focusable or with an action) and how many of them have no name; the
assignment buttons are counted with the rest.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

HEARD = None  # what the test hears on the bus, from its start
TIMEOUT = 60.0  # seconds; the bus and the program start slowly on a loaded machine
TABS = ["システム設定", "グラフィック設定", "サウンド設定", "キーボード設定", "ゲームパッド設定", "その他設定"]


def host_alive():
    """Whether the host program the test started (KAP_HOST_PID) still runs."""
    pid = os.environ.get("KAP_HOST_PID")
    return pid is None or os.path.exists(f"/proc/{pid}")


def wait_for(what, condition):
    """The first true value of condition(), polled until TIMEOUT."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        if not host_alive():
            sys.exit(f"settings_dialog: the host ended while waiting for {what}")
        try:
            value = condition()
        except Exception:  # objects come and go while the windows are built
            value = None
        if value:
            return value
        # The bus's events reach the listeners from the main context.
        while GLib.MainContext.default().iteration(False):
            pass
        if time.monotonic() > deadline:
            sys.exit(f"settings_dialog: timed out waiting for {what}")
        time.sleep(0.05)


def children(obj):
    return [child for child in obj if child is not None]


def walk(obj):
    yield obj
    for child in children(obj):
        yield from walk(child)


def states(obj):
    return set(obj.getState().getStates())


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(obj, name="Press"):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    sys.exit(f"settings_dialog: {obj.getRoleName()} {obj.name!r} has no action {name!r}")


def find_dialog():
    for app in children(pyatspi.Registry.getDesktop(0)):
        # The application is named after the host's program.
        if app.get_process_id() != int(os.environ["KAP_HOST_PID"]):
            continue
        for window in children(app):
            if window.name == "環境設定" and window.getRole() == pyatspi.ROLE_DIALOG:
                return window
    return None


def showing(obj):
    return pyatspi.STATE_SHOWING in states(obj)


def interactive(obj):
    own = states(obj)
    return pyatspi.STATE_SHOWING in own and (pyatspi.STATE_FOCUSABLE in own or actions(obj))


def page_tab(dialog, caption):
    return next(o for o in walk(dialog) if o.getRole() == pyatspi.ROLE_PAGE_TAB and o.name == caption)


def select_tab(dialog, caption):
    tab = page_tab(dialog, caption)
    press(tab)
    # A list of page tabs is named after the page it shows.
    wait_for(f"the tab {caption}", lambda: tab.parent.name == caption)


def assignment_buttons(dialog):
    """The push buttons shown on the diagram of the controller page in view."""
    return [o for o in walk(dialog) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(o) and
            any(o.name.startswith(label) for label in ("↑", "↓", "←", "→", "PAD ", "START", "SELECT"))]


class Heard:
    """The bus's events of some kinds, as a screen reader hears them."""

    def __init__(self, *kinds):
        self.events = []
        self._listener = lambda event: self.events.append(
            (event.type, event.source_name, event.detail1, event.any_data, event.source))
        pyatspi.Registry.registerEventListener(self._listener, *kinds)

    def of(self, kind, source):
        return [e for e in self.events if e[0] == kind and e[1] == source]

    def renamed(self, source, since=0):
        """Name changes of `source` heard after the first `since` events,
        found by their source: the names an event carries (its data, the
        source's cached name) may still be the old one when it arrives."""
        return [e for e in self.events[since:] if e[0] == "object:property-change:accessible-name" and e[4] == source]


def check(dialog):
    heard = HEARD
    select_tab(dialog, "キーボード設定")
    buttons = wait_for("the assignment buttons", lambda: assignment_buttons(dialog))
    names = sorted(button.name for button in buttons)
    print("settings_dialog: assignment buttons:", ", ".join(names))
    # Controller 1 shows ten: the four directions, PAD A to D, START, SELECT.
    if len(buttons) != 10:
        sys.exit(f"settings_dialog: {len(buttons)} assignment buttons instead of 10")
    for expected in ("PAD A: Z", "START: Q"):
        if expected not in names:
            sys.exit(f"settings_dialog: no assignment button {expected!r}")
    by_name = {button.name: button for button in buttons}
    pad_a, start = by_name["PAD A: Z"], by_name["START: Q"]
    for button in buttons:
        if pyatspi.STATE_PRESSED in states(button):
            sys.exit(f"settings_dialog: {button.name!r} is armed before any press")
    press(pad_a)
    wait_for("PAD A to be armed", lambda: pyatspi.STATE_PRESSED in states(pad_a))
    wait_for("the announcement of PAD A armed",
             lambda: any(e[2] == 1 for e in heard.of("object:state-changed:checked", "PAD A: Z")))
    press(start)
    wait_for("START to be armed", lambda: pyatspi.STATE_PRESSED in states(start))
    wait_for("PAD A to be disarmed", lambda: pyatspi.STATE_PRESSED not in states(pad_a))
    # A second press disarms without assigning.
    press(start)
    wait_for("START to be disarmed", lambda: pyatspi.STATE_PRESSED not in states(start))
    if start.name != "START: Q":
        sys.exit(f"settings_dialog: START became {start.name!r}")
    print("settings_dialog: pressing an assignment button arms it")
    # Armed, the next key typed is its assignment, and its new name is
    # announced.
    press(start)
    wait_for("START to be armed again", lambda: pyatspi.STATE_PRESSED in states(start))
    before = len(heard.events)
    pyatspi.Registry.generateKeyboardEvent(ord("x"), None, pyatspi.KEY_SYM)
    wait_for("START to be assigned X", lambda: start.name == "START: X")
    wait_for("the announcement of START's new name",
             lambda: heard.renamed(start, before))
    if pyatspi.STATE_PRESSED in states(start):
        sys.exit("settings_dialog: START stayed armed after its assignment")
    print("settings_dialog: a key typed on it is its assignment, and its new name is announced")


def table(dialog):
    print("| Tab | interactive objects shown | without a name | of them assignment buttons |")
    print("|---|---|---|---|")
    for caption in TABS:
        select_tab(dialog, caption)
        # The page's own controls are there once they show.
        time.sleep(0.5)
        shown = [o for o in walk(dialog) if interactive(o)]
        unnamed = [o for o in shown if not o.name]
        assign = len(assignment_buttons(dialog))
        print(f"| {caption} | {len(shown)} | {len(unnamed)} | {assign} |")
        if "--verbose" in sys.argv:
            for o in shown:
                print(f"    {o.getRoleName()} {o.name!r}")


def check_announcements_after_closing():
    """The host reports a quick save and pauses once the dialog is closed:
    the quick save item's new time and the pause indicator are announced."""
    wait_for("the dialog to close", lambda: find_dialog() is None)
    wait_for("the quick save's time announced", lambda: [
        e for e in HEARD.events if e[0] == "object:property-change:accessible-name" and
        any(isinstance(name, str) and name.startswith("データ 1") and "[----" not in name for name in (e[1], e[3]))])
    wait_for("the pause announced", lambda: any(e[2] == 1 for e in HEARD.of("object:state-changed:checked", "PAUSE")))
    print("settings_dialog: a quick save's time and the pause are announced")


def main():
    global HEARD
    HEARD = Heard("object:state-changed:checked", "object:property-change:accessible-name")
    dialog = wait_for("the settings dialog on the bus", find_dialog)
    if "--table" in sys.argv:
        table(dialog)
    else:
        check(dialog)
    cancel = next(o for o in walk(dialog) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "キャンセル")
    press(cancel)
    if "--table" not in sys.argv:
        check_announcements_after_closing()


if __name__ == "__main__":
    main()
