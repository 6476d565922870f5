#!/usr/bin/python3
"""Reads a protocol workbook with openpyxl, an independent reader, and checks
it against the cells the program meant to write (a JSON file: cells with
their value, number-ness and boldness, and the bordered table's last row),
and against the fixed layout: widths, wrap, borders, page setup.
Usage: check_protocol_workbook.py WORKBOOK.xlsx EXPECTED.json"""
import json
import sys

import openpyxl

problems = []


def check(condition, what):
    if not condition:
        problems.append(what)


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    sheet = book.worksheets[0]
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    for cell in expected["cells"]:
        got = sheet[cell["ref"]]
        if cell["number"] is not None:
            check(isinstance(got.value, (int, float)) and abs(got.value - cell["number"]) < 1e-9,
                  f'{cell["ref"]}: number {cell["number"]} expected, got {got.value!r}')
        else:
            check(got.value == cell["text"],
                  f'{cell["ref"]}: {cell["text"]!r} expected, got {got.value!r}')
        check(bool(got.font.b) == cell["bold"], f'{cell["ref"]}: bold should be {cell["bold"]}')
    last = expected["lastTableRow"]
    for row in range(9, last + 1):
        for column in "ABCDE":
            got = sheet[f"{column}{row}"]
            check(got.alignment.wrap_text, f"{column}{row}: no wrap")
            for side in (got.border.left, got.border.right, got.border.top, got.border.bottom):
                check(side.style == "thin", f"{column}{row}: border {side.style}")
                check(side.color is None or side.color.auto, f"{column}{row}: border colour")
    check(not sheet[f"A{last + 1}"].alignment.wrap_text, "wrap below the table")
    check(sheet[f"A{last + 1}"].border.left.style is None, "border below the table")
    for column, width in zip("ABCDE", (5, 45, 30, 14, 16)):
        got = sheet.column_dimensions[column].width
        check(width <= got < width + 1, f"column {column}: width {got}, expected {width}")
    margins = sheet.page_margins
    for name, inches in (("left", 2 / 2.54), ("right", 2 / 2.54), ("top", 2.5 / 2.54),
                         ("bottom", 2.5 / 2.54), ("header", 1.3 / 2.54), ("footer", 1.3 / 2.54)):
        got = getattr(margins, name)
        check(abs(got - inches) < 0.001, f"{name} margin {got}, expected {inches:.4f}")
    setup = sheet.page_setup
    check(setup.orientation == "portrait", f"orientation {setup.orientation}")
    check(str(setup.paperSize) == "9", f"paper {setup.paperSize}")
    check(sheet.sheet_properties.pageSetUpPr.fitToPage, "not fitted to the page")
    # An absent fitToWidth means the default, 1.
    check(int(setup.fitToWidth or 1) == 1 and int(setup.fitToHeight or 1) == 111,
          f"fit to {setup.fitToWidth} x {setup.fitToHeight}")
    options = sheet.print_options
    check(not options.gridLines and not options.headings, "gridlines or headings printed")
    check(not sheet.oddHeader.center.text and not sheet.oddFooter.center.text,
          "header or footer text")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"ok: {len(expected['cells'])} cells")
    return 0


if __name__ == "__main__":
    sys.exit(main())
