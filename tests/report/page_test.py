#!/usr/bin/env python3
"""The report's page in a real browser (headless chromium): the grid the
browser built, read back from its DOM, is the CSV of the same report; the
counts under the grid, of two digits and of three, each stay inside their
own column and apart from their neighbours, and every title of the legend
shows whole, as the browser laid them out; a screenshot is taken; printed,
the page of a class of 30 is one A4 landscape page.

usage: page_test.py ALGORYTMY_CHECK TREE CHROMIUM
"""
import csv
import html
import html.parser
import json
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


# Run in a copy of the page (the page itself has no script): the boxes the
# browser laid out for the counts under the grid and for the legend's
# titles, written into the DOM that --dump-dom gives back.
MEASURE = """<script>
const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.right]; };
const counts = [...document.querySelectorAll("tfoot td.count")].map((td) => {
  const text = document.createRange();
  text.selectNodeContents(td);
  return { text: td.textContent, cell: box(td), text_box: box(text),
           scroll: [td.scrollWidth, td.scrollHeight], client: [td.clientWidth, td.clientHeight] };
});
const titles = [...document.querySelectorAll("ol.titles li")].map((li) => (
  { text: li.textContent, scroll: li.scrollWidth, client: li.clientWidth }));
const out = document.createElement("pre");
out.id = "measured";
out.textContent = JSON.stringify({ counts, titles });
document.body.appendChild(out);
</script>"""


def measured(browser, page):
    """The boxes of MEASURE for the page at `page`."""
    copy = page + ".measured.html"
    with open(page, encoding="utf-8") as f:
        text = f.read()
    with open(copy, "w", encoding="utf-8") as f:
        f.write(text.replace("</body>", MEASURE + "</body>"))
    dom = chromium(browser, "--dump-dom", "file://" + copy).decode("utf-8")
    found = re.search(r'<pre id="measured">(.*?)</pre>', dom, re.S)
    return json.loads(html.unescape(found.group(1))) if found else {"counts": [], "titles": []}


def check_counts(boxes, sums, expect, what):
    """The counts under the grid: the CSV's sums, each inside its own cell,
    at least 2 px (a border and a little white) from the next one's."""
    texts = [c["text"] for c in boxes]
    expect(texts == [str(n) for n in sums], f"{what}: counts {texts}, CSV sums {sums}")
    for c in boxes:
        left, right = c["text_box"]
        expect(c["scroll"][0] <= c["client"][0] and c["scroll"][1] <= c["client"][1]
               and c["cell"][0] <= left and right <= c["cell"][1],
               f"{what}: count {c['text']} overflows its cell: {c}")
    for a, b in zip(boxes, boxes[1:]):
        expect(b["text_box"][0] - a["text_box"][1] >= 2,
               f"{what}: counts {a['text']} and {b['text']} run into each other: "
               f"{a['text_box']} {b['text_box']}")


def write_class(folder, names, rows_of):
    for name in names:
        home = os.path.join(folder, name, "home")
        os.makedirs(home)
        with open(os.path.join(home, "staty.txt"), "w") as f:
            f.write("\n".join(rows_of()) + "\n")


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
        write_class(os.path.join(work, "klasa"), names,
                    lambda: [" ".join(rng.choice("01") for _ in range(rng.randint(0, 10))) + " 2"
                             for _ in range(6)])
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

        # The counts under the grid (two digits among them) and the legend,
        # as laid out.
        sums = [sum(int(row[1 + i]) for row in body) for i in range(n_keys)]
        expect(max(sums, default=0) >= 10, f"no count of two digits: {sums}")
        boxes = measured(browser, page)
        check_counts(boxes["counts"], sums, expect, "class of 30")
        titles = [t["text"] for t in boxes["titles"]]
        expect(titles == heading[1:1 + n_keys], f"legend {titles}, CSV {heading[1:1 + n_keys]}")
        for t in boxes["titles"]:
            expect(t["scroll"] <= t["client"], f"the legend cuts {t['text']!r} short: {t}")

        # Counts of three digits: a class of 120 who learned everything.
        write_class(os.path.join(work, "duza"), [f"u{i:03d}" for i in range(120)],
                    lambda: ["1 " * 9 + "2"] * 6)
        big = os.path.join(work, "duza.html")
        run = subprocess.run([check, "--report", tree, os.path.join(work, "duza"),
                              "--html", big], capture_output=True, text=True)
        expect(run.returncode in (0, 1), f"report failed: {run.returncode} {run.stderr}")
        check_counts(measured(browser, big)["counts"], [120] * n_keys, expect, "class of 120")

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
