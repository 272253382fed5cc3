#!/usr/bin/env python3
"""The report's page in a real browser (headless chromium): the grid the
browser built, read back from its DOM, is the CSV of the same report; a
screenshot is taken; printed, the page of a class of 30 is one A4 landscape
page.

usage: page_test.py ALGORYTMY_CHECK TREE CHROMIUM
"""
import csv
import html.parser
import os
import random
import re
import subprocess
import sys
import tempfile


class Grid(html.parser.HTMLParser):
    """The keys of the grid's columns and, for each pupil's row, the name
    and the cells as the page shows them ("#" learned, empty not)."""

    def __init__(self):
        super().__init__()
        self.keys, self.rows = [], []
        self.in_grid = self.in_body = False
        self.cell = None  # the text of the cell being read

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "table" and a.get("class") == "grid":
            self.in_grid = True
        elif self.in_grid and tag == "th" and "data-key" in a:
            self.keys.append(a["data-key"])
        elif self.in_grid and tag == "tbody":
            self.in_body = True
        elif self.in_body and tag == "tr":
            self.rows.append({"name": None, "cells": []})
        elif self.in_body and tag == "th" and a.get("class") == "pupil":
            self.cell = ("name", "")
        elif self.in_body and tag == "td" and a.get("class") in ("y", "n"):
            self.cell = (a["class"], "")

    def handle_data(self, data):
        if self.cell:
            self.cell = (self.cell[0], self.cell[1] + data)

    def handle_endtag(self, tag):
        if tag == "tbody":
            self.in_body = False
        elif tag == "table":
            self.in_grid = False
        elif self.cell and tag in ("th", "td"):
            kind, text = self.cell
            if kind == "name":
                self.rows[-1]["name"] = text
            else:
                self.rows[-1]["cells"].append((kind, text))
            self.cell = None


def chromium(browser, *args):
    return subprocess.run(
        [browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", *args],
        capture_output=True, timeout=120, check=True).stdout


def main():
    check, tree, browser = sys.argv[1:4]
    failures = []

    def expect(ok, what):
        if not ok:
            failures.append(what)

    rng = random.Random(18)
    with tempfile.TemporaryDirectory() as work:
        # A class of 30, names with Polish letters and text the page must
        # escape, marks at random in rows of every length a list can have.
        names = [f"Uczeń {i:02d}" for i in range(27)] + ["Żaneta & <Ola>", "Łukasz \"Q\"", "Ą"]
        for name in names:
            home = os.path.join(work, "klasa", name, "home")
            os.makedirs(home)
            rows = [" ".join(rng.choice("01") for _ in range(rng.randint(0, 10))) + " 2"
                    for _ in range(6)]
            with open(os.path.join(home, "staty.txt"), "w") as f:
                f.write("\n".join(rows) + "\n")
        csv_path, page = os.path.join(work, "r.csv"), os.path.join(work, "r.html")
        run = subprocess.run([check, "--report", tree, os.path.join(work, "klasa"),
                              "--csv", csv_path, "--html", page], capture_output=True, text=True)
        expect(run.returncode in (0, 1), f"report failed: {run.returncode} {run.stderr}")

        with open(csv_path, encoding="utf-8-sig", newline="") as f:
            table = list(csv.reader(f, delimiter=";"))
        heading, body = table[0], table[1:]
        n_keys = sum(1 for h in heading[1:] if re.match(r"^[1-6]\.\d+ ", h))

        dom = chromium(browser, "--dump-dom", "file://" + page).decode("utf-8")
        grid = Grid()
        grid.feed(dom)
        expect(grid.keys == [h.split(" ", 1)[0] for h in heading[1:1 + n_keys]],
               f"column keys {grid.keys} differ from the CSV's headings")
        expect(len(grid.rows) == len(body) == len(names),
               f"{len(grid.rows)} rows on the page, {len(body)} in the CSV, {len(names)} pupils")
        for shown, row in zip(grid.rows, body):
            expect(shown["name"] == row[0], f"name {shown['name']!r} against {row[0]!r}")
            marks = ["1" if kind == "y" and text == "#" else
                     "0" if kind == "n" and text == "" else "?" for kind, text in shown["cells"]]
            expect(marks == row[1:1 + n_keys], f"{row[0]}: page {marks}, CSV {row[1:1 + n_keys]}")

        shot = os.path.join(work, "page.png")
        chromium(browser, f"--screenshot={shot}", "--window-size=1123,794", "file://" + page)
        with open(shot, "rb") as f:
            png = f.read()
        expect(png.startswith(b"\x89PNG\r\n\x1a\n") and len(png) > 10000,
               f"no screenshot ({len(png)} bytes)")

        pdf = os.path.join(work, "page.pdf")
        chromium(browser, f"--print-to-pdf={pdf}", "--no-pdf-header-footer", "file://" + page)
        with open(pdf, "rb") as f:
            printed = f.read()
        pages = len(re.findall(rb"/Type\s*/Page[^s]", printed))
        boxes = [tuple(float(v) for v in box.split()) for box in
                 re.findall(rb"/MediaBox\s*\[([^\]]*)\]", printed)]
        expect(pages == 1, f"the page prints on {pages} pages")
        # A4 landscape: 297 mm by 210 mm, in points.
        expect(boxes and all(abs(b[2] - 842) < 2 and abs(b[3] - 595) < 2 for b in boxes),
               f"printed on {boxes}, not A4 landscape")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(names)} pupils: page grid against CSV, screenshot, print: "
          + ("ok" if not failures else f"{len(failures)} failures"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
