#!/usr/bin/python3
"""Checks kxtool summary against an independent computation.
Reads every protocol workbook of FOLDER with openpyxl, computes the figures
with numpy, and compares them with the CSV kxtool wrote (to three decimals);
then reads the summary WORKBOOK back: its sheets, cells and charts.
Usage: check_summary.py FOLDER SUMMARY.csv WORKBOOK.xlsx"""
import csv
import math
import os
import sys

import numpy
import openpyxl

problems = []


def check(condition, what):
    if not condition:
        problems.append(what)


def close(got, expected, what):
    if expected is None or (isinstance(expected, float) and math.isnan(expected)):
        check(got == "", f"{what}: nothing expected, got {got!r}")
        return
    check(got != "" and abs(float(got) - expected) < 0.0005,
          f"{what}: {expected:.4f} expected, got {got!r}")


def read_protocols(folder):
    """test -> list of (person, [(task, answer, closeness)]); skipped names."""
    tests, skipped = {}, []
    for name in sorted(os.listdir(folder)):
        try:
            sheet = openpyxl.load_workbook(os.path.join(folder, name)).worksheets[0]
        except Exception:
            skipped.append(name)
            continue
        if sheet["A1"].value not in ("Протокол тестирования", "Протокол тестування"):
            skipped.append(name)
            continue
        person = sheet["A4"].value.split(": ", 1)[1]
        rows, r = [], 10
        while sheet.cell(r, 2).value is not None:
            rows.append((sheet.cell(r, 2).value, sheet.cell(r, 3).value or "",
                         float(sheet.cell(r, 4).value)))
            r += 1
        tests.setdefault(sheet["A2"].value[len("Тест: "):], []).append((person, rows))
    return tests, skipped


def figures(persons):
    order = []
    for _, rows in persons:
        for task, _, _ in rows:
            if task not in order:
                order.append(task)
    m = numpy.full((len(persons), len(order)), numpy.nan)
    for p, (_, rows) in enumerate(persons):
        for task, _, c in rows:
            m[p, order.index(task)] = c
    totals = numpy.nansum(m, axis=1)
    n = len(persons)
    g = max(1, math.floor(0.27 * n + 0.5))
    ranked = numpy.sort(totals)
    upper = totals >= ranked[n - g] if n >= 2 else None
    lower = totals <= ranked[g - 1] if n >= 2 else None
    tasks = []
    for t, task in enumerate(order):
        given = ~numpy.isnan(m[:, t])
        x = m[given, t]
        rest = totals[given] - x
        facility = float(numpy.mean(x))
        r = float("nan")
        if len(x) > 1 and numpy.std(x) > 0 and numpy.std(rest) > 0:
            r = float(numpy.corrcoef(x, rest)[0, 1])
        d = float("nan")
        if upper is not None:
            d = float(numpy.mean(m[upper & given, t]) - numpy.mean(m[lower & given, t]))
        flags = []
        shown_facility = math.floor(facility * 1000 + 0.5) / 1000
        shown_d = math.floor(d * 1000 + 0.5) / 1000 if not math.isnan(d) else d
        if shown_facility > 0.9:
            flags.append("too_easy")
        if shown_facility < 0.2:
            flags.append("too_hard")
        if not math.isnan(d) and shown_d < 0:
            flags.append("reversed")
        elif not math.isnan(d) and shown_d < 0.2:
            flags.append("not_discriminating")
        tasks.append((task, int(given.sum()), int((x >= 1).sum()), facility, d, r, flags))
    complete = m[~numpy.isnan(m).any(axis=1)]
    alpha = sem = float("nan")
    k = len(order)
    if len(complete) >= 2 and k >= 2 and numpy.var(complete.sum(axis=1)) > 0:
        total_var = numpy.var(complete.sum(axis=1))
        alpha = k / (k - 1) * (1 - numpy.var(complete, axis=0).sum() / total_var)
        sem = math.sqrt(total_var) * math.sqrt(1 - alpha)
    binary = bool(numpy.isin(complete, (0.0, 1.0)).all())
    if binary and len(complete) >= 2 and k >= 2:
        # KR-20 from the shares right, computed its own way.
        p = complete.mean(axis=0)
        kr20 = k / (k - 1) * (1 - (p * (1 - p)).sum() / numpy.var(complete.sum(axis=1)))
        check(abs(kr20 - alpha) < 1e-9, "KR-20 and alpha differ on 0/1 scores")
    return tasks, alpha, sem, binary


def check_csv(tests, skipped, path):
    with open(path, encoding="utf-8", newline="") as f:
        records = list(csv.reader(f))
    got_skipped = sorted(r[1] for r in records if r[0] == "skipped")
    check(got_skipped == sorted(skipped), f"skipped {got_skipped}, expected {skipped}")
    for test, persons in tests.items():
        tasks, alpha, sem, binary = figures(persons)
        head = [r for r in records if r[0] == "test" and r[1] == test]
        check(len(head) == 1, f"{test}: one test record expected")
        if not head:
            continue
        check(head[0][3] == str(len(persons)), f"{test}: persons {head[0][3]}")
        close(head[0][6], alpha, f"{test}: alpha")
        check(head[0][7] == ("kr20" if binary else "alpha"), f"{test}: reliability kind")
        close(head[0][8], sem, f"{test}: standard error")
        names = [r[2] for r in records if r[0] == "person" and r[1] == test]
        check(names == sorted(names), f"{test}: persons not sorted: {names}")
        got = {r[3]: r for r in records if r[0] == "task" and r[1] == test}
        check(len(got) == len(tasks), f"{test}: {len(got)} tasks, expected {len(tasks)}")
        for task, given, right, facility, d, r, flags in tasks:
            row = got.get(task)
            if row is None:
                problems.append(f"{test}: task {task} missing")
                continue
            check(row[4:6] == [str(given), str(right)], f"{task}: given/right {row[4:6]}")
            close(row[6], facility, f"{task}: facility")
            close(row[7], d, f"{task}: discrimination")
            close(row[8], r, f"{task}: point-biserial")
            check(row[9] == ";".join(flags), f"{task}: flags {row[9]!r}, expected {flags}")


def check_workbook(tests, path):
    book = openpyxl.load_workbook(path)
    check(book.sheetnames == ["Класс", "Задания"], f"sheets {book.sheetnames}")
    if book.sheetnames != ["Класс", "Задания"]:
        return
    persons = book["Класс"]
    texts = {c.value for row in persons.iter_rows() for c in row if isinstance(c.value, str)}
    for test, group in tests.items():
        check(f"Тест: {test}" in texts, f"Класс: no heading for {test}")
        for person, _ in group:
            check(person in texts, f"Класс: {person} missing")
    tasks = book["Задания"]
    cells = {c.value for row in tasks.iter_rows() for c in row}
    for test, group in tests.items():
        for task, *_ in figures(group)[0]:
            check(task in cells, f"Задания: {task} missing")
    bars = [c for c in persons._charts if c.tagname == "barChart"]
    scatters = [c for c in tasks._charts if c.tagname == "scatterChart"]
    check(len(bars) == len(tests), f"{len(bars)} mark charts for {len(tests)} tests")
    check(len(scatters) == len(tests), f"{len(scatters)} task charts for {len(tests)} tests")


def main():
    folder, csv_path, book = sys.argv[1:4]
    tests, skipped = read_protocols(folder)
    check(tests, "no protocols in the fixture")
    check_csv(tests, skipped, csv_path)
    check_workbook(tests, book)
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


main()
