#!/usr/bin/env python3
"""Answers tests/data/all_types right with the keyboard alone (xdotool key and
type) and reads everything it checks through the accessibility bus only, as a
screen reader would: each task's question, its options, the picture's points
and cross-hair, the matching window's items and lines, the time left, the
result bar, the mark and the closing messages. Prints what it read; exits 1
with the step that failed."""
import re
import subprocess
import sys
import time

import pyatspi

PID = sys.argv[1]
QUESTIONS = {
    "Какой из флагов — флаг России?": "single",
    "Какие из этих чисел чётные?": "multiple",
    "Расположите числа по возрастанию.": "ordering",
    "Сколько будет 6 умножить на 7?": "text",
    "Отметьте оба красных квадрата.": "points",
    "Щёлкните по синему квадрату.": "click",
    "Соедините страны и их столицы.": "matching",
}


class Failed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failed(what)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # gone while read
        return False


def descendants(root, test):
    try:
        found = pyatspi.findAllDescendants(root, lambda n: n is not None and test(n))
    except Exception:  # gone while read
        found = []
    return [n for n in found if showing(n)]


def one(root, test, what, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        nodes = descendants(root, test)
        if nodes:
            return nodes[0]
        time.sleep(0.2)
    raise Failed("not found: " + what)


def windows():
    result = []
    try:
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or []:
                if window is not None and showing(window):
                    result.append(window)
    except Exception:
        pass
    return result


def wait_window(test, what, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for window in windows():
            try:
                if test(window.getRole(), window.name or ""):
                    return window
            except Exception:
                pass
        time.sleep(0.2)
    raise Failed("no window: " + what)


def keys(window, *names):
    """Key presses into the X window of that title; nothing else reaches it."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", PID, "--name",
                          "^" + re.escape(window.name) + "$"],
                         capture_output=True, text=True).stdout.split()
    check(ids, "no X window named " + window.name)
    # A window opened over the main one under the same title is the newer one.
    ids = sorted(ids, key=int)
    target = ids[0] if window.getRole() == pyatspi.ROLE_FRAME else ids[-1]
    subprocess.run(["xdotool", "windowfocus", "--sync", target], check=False)
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.15)


def type_into(window, text):
    keys(window)
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def focused(window):
    nodes = descendants(window, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED))
    return nodes[-1] if nodes else None


def tab_to(window, test, what):
    for _ in range(40):
        node = focused(window)
        if node is not None and test(node):
            return node
        keys(window, "Tab")
    raise Failed("Tab never reached " + what)


def names(window, role):
    return sorted(n.name for n in descendants(window, lambda n: n.getRole() == role))


def value_of(node):
    return node.queryValue().currentValue


def time_left(frame):
    panel = one(frame, lambda n: (n.name or "").startswith("осталось времени: "), "time left")
    seconds = value_of(panel)
    check(panel.name == "осталось времени: %d c" % seconds, "time left reads " + panel.name)
    return seconds


def answer_single(frame):
    check(names(frame, pyatspi.ROLE_RADIO_BUTTON) == ["flag_fr", "flag_ru"],
          "flag options: %s" % names(frame, pyatspi.ROLE_RADIO_BUTTON))
    pictures = descendants(frame, lambda n: n.getRole() == pyatspi.ROLE_IMAGE and
                           n.name in ("flag_fr", "flag_ru"))
    check(len(pictures) == 2 and all(p.description == "рисунок варианта ответа" for p in pictures),
          "option pictures unnamed")
    tab_to(frame, lambda n: n.name == "flag_ru", "the flag_ru option")
    keys(frame, "space", "Return")


def answer_multiple(frame):
    check(names(frame, pyatspi.ROLE_CHECK_BOX) == ["2", "3", "4", "5"], "number options")
    for right in ("2", "4"):
        tab_to(frame, lambda n, r=right: n.name == r, "option " + right)
        keys(frame, "space")
    keys(frame, "Return")


def answer_ordering(frame):
    check(names(frame, pyatspi.ROLE_CHECK_BOX) == ["10", "20", "30"], "ordering items")
    for item in ("10", "20", "30"):
        tab_to(frame, lambda n, i=item: n.name == i, "item " + item)
        keys(frame, "space")
    boxes = names(frame, pyatspi.ROLE_CHECK_BOX)
    check(boxes == ["1:  10", "2:  20", "3:  30"], "numbered items: %s" % boxes)
    keys(frame, "Return")


def answer_text(frame):
    tab_to(frame, lambda n: n.getRole() == pyatspi.ROLE_TEXT, "the answer box")
    type_into(frame, "42")
    time.sleep(1)  # the clock enables OK for a typed answer
    keys(frame, "Return")


def crosshair_at(picture):
    match = re.match(r"прицел: x (\d+), y (\d+);", picture.description or "")
    check(match, "no cross-hair place in: %s" % picture.description)
    return int(match.group(1)), int(match.group(2))


def move_crosshair(frame, picture, target):
    x, y = crosshair_at(picture)
    presses = []
    for delta, less, more in ((target[0] - x, "Left", "Right"), (target[1] - y, "Up", "Down")):
        key = more if delta > 0 else less
        presses += ["shift+" + key] * (abs(delta) // 10) + [key] * (abs(delta) % 10)
    keys(frame, *presses)
    check(crosshair_at(picture) == target, "cross-hair at %s, not %s" % (crosshair_at(picture), target))


def answer_points(frame):
    picture = tab_to(frame, lambda n: (n.name or "").startswith("рисунок, отмечено точек"),
                     "the picture")
    check(picture.name == "рисунок, отмечено точек: 0", picture.name)
    for count, target in ((1, (40, 40)), (2, (160, 100))):
        move_crosshair(frame, picture, target)
        keys(frame, "space")
        check(picture.name == "рисунок, отмечено точек: %d" % count, picture.name)
    keys(frame, "Return")


def answer_click(frame):
    picture = tab_to(frame, lambda n: n.name == "рисунок", "the picture")
    check("Пробел даёт ответ" in (picture.description or ""), picture.description)
    move_crosshair(frame, picture, (160, 40))
    keys(frame, "space")


def highlight(dialog, surface, item):
    for key in ["Down"] * 4 + ["Up"] * 4:
        if surface.name.startswith("пункт: " + item):
            return
        keys(dialog, key)
    raise Failed("the highlight never reached " + item)


def answer_matching(frame):
    dialog = wait_window(lambda role, name: role == pyatspi.ROLE_DIALOG, "the matching window")
    items = names(dialog, pyatspi.ROLE_LABEL)
    for item in ("Франция", "Италия", "Рим", "Париж"):
        check(item in items, "matching item %s in %s" % (item, items))
    surface = focused(dialog)
    check(surface is not None and surface.description == "линий нет",
          "lines before drawing: %s" % (surface and surface.description))
    keys(dialog, "Down")
    for left, right in (("Франция", "Париж"), ("Италия", "Рим")):
        highlight(dialog, surface, left)
        keys(dialog, "space", "Right")
        highlight(dialog, surface, right)
        keys(dialog, "space", "Left")
    lines = surface.description.split("\n")
    check(lines == ["линия: Франция — Париж", "линия: Италия — Рим"], "lines: %s" % lines)
    keys(dialog, "Escape", "Return")
    return lines


def task_question(frame):
    """The question on the main window, or in the matching window over it."""
    end = time.monotonic() + 10
    while time.monotonic() < end:
        for window in [frame] + [w for w in windows() if w.getRole() == pyatspi.ROLE_DIALOG]:
            for label in names(window, pyatspi.ROLE_LABEL):
                if label in QUESTIONS:
                    return label
        time.sleep(0.2)
    raise Failed("no question")


ANSWER = {"single": answer_single, "multiple": answer_multiple, "ordering": answer_ordering,
          "text": answer_text, "points": answer_points, "click": answer_click,
          "matching": answer_matching}


def run():
    info = wait_window(lambda role, name: role == pyatspi.ROLE_ALERT and name == "Сведения о тесте",
                       "the information message", 60)
    texts = " ".join(names(info, pyatspi.ROLE_LABEL))
    check("Количество заданий 7" in texts, "information: " + texts)
    keys(info, "Return")
    done = []
    first_time = None
    while len(done) < 7:
        frame = wait_window(lambda role, name: role == pyatspi.ROLE_FRAME and
                            ": задание %d из 7" % (len(done) + 1) in name,
                            "task %d" % (len(done) + 1))
        question = task_question(frame)
        kind = QUESTIONS[question]
        check(kind not in done, kind + " asked twice")
        if kind == "matching":  # its own window shows the time; the main one after it
            ANSWER[kind](frame)
            seconds = time_left(frame)
        else:
            seconds = time_left(frame)
            ANSWER[kind](frame)
        check(0 < seconds <= 900 and (first_time is None or seconds <= first_time),
              "time left %s" % seconds)
        first_time = first_time or seconds
        print("%s: %s (осталось %d c)" % (kind, question, seconds))
        done.append(kind)
    # The end: every message is read and closed; the window shows the mark.
    closed = 0
    end = time.monotonic() + 20
    while time.monotonic() < end:
        boxes = [w for w in windows() if w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)]
        if not boxes:
            if closed:
                break
            time.sleep(0.3)
            continue
        box = boxes[0]
        print("%s: %s" % (box.name, " ".join(names(box, pyatspi.ROLE_LABEL))))
        keys(box, "Return")
        closed += 1
        time.sleep(0.5)
    check(closed > 0, "no closing message")
    frame = wait_window(lambda role, name: role == pyatspi.ROLE_FRAME, "the main window")
    mark = one(frame, lambda n: (n.name or "") == "оценка: 5", "the mark 5", 30)
    bar = one(frame, lambda n: (n.name or "").startswith("выполнено теста: "), "the result bar")
    check(value_of(bar) == 100 and bar.name == "выполнено теста: 100 %", "result bar " + bar.name)
    print("%s; %s" % (mark.name, bar.name))
    return 0


def shown_tree():
    """What was on screen when a step failed, for the log."""
    for window in windows():
        print("%s %r" % (window.getRoleName(), window.name))
        for node in descendants(window, lambda n: True):
            print("  %s %r %r" % (node.getRoleName(), node.name, node.description))


def main():
    try:
        return run()
    except Failed as failure:
        print("FAILED: %s" % failure)
        shown_tree()
        return 1


if __name__ == "__main__":
    sys.exit(main())
