#!/usr/bin/env python3
"""Makes the client workbooks the import tests read, as the bookkeepers'
own spreadsheet programs write them: each source under
tests/transfer/workbooks/ (a .txt of sheets, rows and typed cells; its head
says how it is written) becomes a flat OpenDocument sheet, which LibreOffice
Calc saves as .xlsx, .xls (Excel 97) and .ods into
tests/transfer/workbooks/libreoffice/; gnumeric opens that .ods and saves it
in the same three formats into .../gnumeric/.

    apt-get install -y --no-install-recommends libreoffice-calc gnumeric
    python3 scripts/client_workbooks.py

The tests read the files it wrote (they are committed); they need neither
program.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = os.path.join(ROOT, "tests", "transfer", "workbooks")
FORMATS = ("xlsx", "xls", "ods")

NUMBER = re.compile(r"^-?(0|[1-9]\d*)(\.\d+)?$")
DATE = re.compile(r"^(\d{2})\.(\d{2})\.(\d{4})$")


def typed(text):
    """A cell's value by the source's rules: ("string"|"float"|"date", value)."""
    if text.startswith("'"):
        return ("string", text[1:])
    m = DATE.match(text)
    if m:
        return ("date", "%s-%s-%s" % (m.group(3), m.group(2), m.group(1)))
    if NUMBER.match(text):
        return ("float", text)
    return ("string", text)


def read_source(path):
    names, sheets = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("@name "):
                name, value = line[6:].split("=", 1)
                names.append((name.strip(), value.strip()))
            elif line.startswith("["):
                sheets.append((line.strip()[1:-1], {}))
            else:
                number, cells = line.split(":", 1)
                sheets[-1][1][int(number)] = [c.strip() for c in cells.split("|")]
    return names, sheets


def cell_xml(text):
    if not text:
        return "<table:table-cell/>"
    if text.startswith("="):
        # The program calculates it as it opens the source, as it does while
        # the user types it (LibreOffice saves a formula's text result in an
        # .xls only when it has calculated it); the result the source gives
        # is what the tests expect of the files.
        expression, result = text.split("=>", 1)
        date = ' table:style-name="ce1"' if typed(result.strip())[0] == "date" else ""
        return "<table:table-cell table:formula=%s%s/>" % (quoteattr("of:" + expression.strip()), date)
    kind, value = typed(text)
    if kind == "float":
        return '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' % (
            value, value)
    if kind == "date":
        y, m, d = value.split("-")
        return ('<table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="%s">'
                "<text:p>%s.%s.%s</text:p></table:table-cell>" % (value, d, m, y))
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(value)


def flat_ods(names, sheets):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
           ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
           ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
           ' xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"'
           ' xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"'
           ' xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"'
           ' office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">',
           "<office:automatic-styles>",
           '<number:date-style style:name="N1"><number:day number:style="long"/><number:text>.</number:text>'
           '<number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/>'
           "</number:date-style>",
           '<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>',
           "</office:automatic-styles>",
           "<office:body><office:spreadsheet>"]
    for name, rows in sheets:
        out.append("<table:table table:name=%s>" % quoteattr(name))
        for r in range(1, max(rows) + 1):
            out.append("<table:table-row>%s</table:table-row>" % "".join(
                cell_xml(c) for c in rows.get(r, [""])))
        out.append("</table:table>")
    if names:
        out.append("<table:named-expressions>")
        for name, value in names:
            out.append('<table:named-expression table:name=%s table:base-cell-address=%s table:expression=%s/>' % (
                quoteattr(name), quoteattr("$'%s'.$A$1" % sheets[0][0]), quoteattr('of:="%s"' % value)))
        out.append("</table:named-expressions>")
    out.append("</office:spreadsheet></office:body></office:document>")
    return "\n".join(out) + "\n"


def main():
    for program in ("soffice", "ssconvert"):
        if not shutil.which(program):
            sys.exit("%s is missing: apt-get install -y --no-install-recommends libreoffice-calc gnumeric" % program)
    sources = sorted(f for f in os.listdir(FOLDER) if f.endswith(".txt"))
    with tempfile.TemporaryDirectory() as work:
        for source in sources:
            stem = source[:-4]
            names, sheets = read_source(os.path.join(FOLDER, source))
            flat = os.path.join(work, stem + ".fods")
            with open(flat, "w", encoding="utf-8") as f:
                f.write(flat_ods(names, sheets))
            lo = os.path.join(FOLDER, "libreoffice")
            gn = os.path.join(FOLDER, "gnumeric")
            os.makedirs(lo, exist_ok=True)
            os.makedirs(gn, exist_ok=True)
            profile = "file://" + os.path.join(work, "profile")
            for fmt in FORMATS:
                subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", fmt,
                                "--outdir", lo, flat], check=True, stdout=subprocess.DEVNULL)
            # gnumeric reads no flat OpenDocument file: it opens the .ods
            # LibreOffice saved of the source and saves it in each format.
            for fmt in FORMATS:
                subprocess.run(["ssconvert", os.path.join(lo, stem + ".ods"), os.path.join(gn, stem + "." + fmt)],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            print(stem, "->", ", ".join("%s/%s.%s" % (w, stem, fmt) for w in ("libreoffice", "gnumeric")
                                        for fmt in FORMATS))


if __name__ == "__main__":
    main()
