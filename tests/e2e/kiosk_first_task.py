#!/usr/bin/env python3
"""Through the accessibility bus, as a screen reader would: wait for the
test's information message, press its OK button, and wait for the main
window's caption of the first task. Prints that caption; exits 1 with the
step that did not come in time."""
import sys
import time

import pyatspi


def top_window(test, timeout):
    """A top-level window of any application whose (role, name) passes test."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            for app in pyatspi.Registry.getDesktop(0):
                for window in app or []:
                    if window is not None and test(window.getRole(), window.name or ""):
                        return window
        except Exception:  # a window that went away while read
            pass
        time.sleep(0.2)
    return None


def main():
    info_title, task_caption = sys.argv[1], sys.argv[2]
    box = top_window(lambda role, name: role == pyatspi.ROLE_ALERT and name == info_title, 60)
    if box is None:
        print("no information message")
        return 1
    ok = pyatspi.findDescendant(
        box, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK")
    if ok is None:
        print("no OK button on the information message")
        return 1
    ok.queryAction().doAction(0)
    frame = top_window(lambda role, name: role == pyatspi.ROLE_FRAME and task_caption in name, 30)
    if frame is None:
        print("no first task")
        return 1
    print(frame.name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
