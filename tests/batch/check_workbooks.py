#!/usr/bin/env python3
"""Checks every workbook of a folder for what no workbook may hold, one line each:
   bad<TAB>FILE<TAB>PART<TAB>VALUE   a cell value that is not a finite number, a text that reads
                                     as one ("nan", "inf"), or openpyxl's error
   stand<TAB>FILE<TAB>VALUE          the value of the "Stand" row of the Inputs sheet
Every cell of every sheet is looked at in the file's own XML, as a spreadsheet program reads it;
the first workbook is also opened whole with openpyxl, which refuses a file with NaN in it."""
import pathlib
import re
import sys
import zipfile

import openpyxl

NOT_A_NUMBER = re.compile(r"\b(nan|inf|infinity)\b", re.IGNORECASE)
CELL = re.compile(r'<c r="([A-Z]+[0-9]+)"([^>]*)>(.*?)</c>', re.S)
VALUE = re.compile(r"<v>(.*?)</v>", re.S)
TEXT = re.compile(r"<t[^>]*>(.*?)</t>", re.S)
NUMBER = re.compile(r"[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?")
SHEET = re.compile(r"<sheet [^>]*name=\"([^\"]*)\"[^>]*r:id=\"rId([0-9]+)\"")

paths = sorted(pathlib.Path(sys.argv[1]).glob("*.xlsx"))
for path in paths:
    with zipfile.ZipFile(path) as archive:
        names = {name: number for name, number in
                 SHEET.findall(archive.read("xl/workbook.xml").decode("utf-8"))}
        stand = ""
        for name in archive.namelist():
            xml = archive.read(name).decode("utf-8")
            if not (name.startswith("xl/worksheets/") or name == "xl/sharedStrings.xml"):
                continue
            for cell, attributes, body in CELL.findall(xml):
                value = VALUE.search(body)
                if value is not None and " t=" not in attributes and \
                        not NUMBER.fullmatch(value.group(1)):
                    print("bad\t%s\t%s!%s\t%s" % (path.name, name, cell, value.group(1)))
            for text in TEXT.findall(xml):
                if NOT_A_NUMBER.search(text):
                    print("bad\t%s\t%s\t%s" % (path.name, name, text))
            if name == "xl/worksheets/sheet%s.xml" % names.get("Inputs"):
                texts = TEXT.findall(xml)
                if "Stand" in texts[:-1]:
                    stand = texts[texts.index("Stand") + 1]
        print("stand\t%s\t%s" % (path.name, stand))
if paths:
    try:
        openpyxl.load_workbook(paths[0])
    except Exception as error:
        print("bad\t%s\t\t%s" % (paths[0].name, error))
