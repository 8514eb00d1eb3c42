#!/usr/bin/env python3
"""Reads a workbook back with openpyxl and prints what the tests check, one line each:
   sheets<TAB>NAME<TAB>NAME...
   freeze<TAB>SHEET<TAB>CELL
   cell<TAB>SHEET<TAB>CELL<TAB>TYPE<TAB>NUMBER FORMAT<TAB>VALUE
   width<TAB>SHEET<TAB>COLUMN LETTER<TAB>WIDTH
for the cells named on the command line as SHEET!CELL (every cell of a sheet is printed for
SHEET!*)."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
print("sheets\t" + "\t".join(book.sheetnames))
for sheet in book.worksheets:
    print("freeze\t%s\t%s" % (sheet.title, sheet.freeze_panes))
    for letter, dimension in sheet.column_dimensions.items():
        print("width\t%s\t%s\t%s" % (sheet.title, letter, dimension.width))


def show(sheet, cell):
    value = cell.value
    print("cell\t%s\t%s\t%s\t%s\t%s" % (sheet.title, cell.coordinate, cell.data_type,
                                        cell.number_format, "" if value is None else repr(value)))


for request in sys.argv[2:]:
    name, where = request.split("!")
    sheet = book[name]
    if where == "*":
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    show(sheet, cell)
    else:
        show(sheet, sheet[where])
