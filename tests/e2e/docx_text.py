#!/usr/bin/env python3
"""Prints the text of each .docx given as python-docx reads it: every paragraph of the body,
tables (nested ones too) included, one per line. Exits 1 naming a file it cannot open."""
import sys

import docx


def paragraphs(container):
    for paragraph in container.paragraphs:
        yield paragraph.text
    for table in getattr(container, "tables", []):
        for row in table.rows:
            for cell in row.cells:
                yield from paragraphs(cell)


for path in sys.argv[1:]:
    try:
        document = docx.Document(path)
    except Exception as error:  # any failure to open is the finding
        print(f"cannot open {path}: {error}", file=sys.stderr)
        sys.exit(1)
    print(f"=== {path}")
    for text in paragraphs(document):
        print(text)
