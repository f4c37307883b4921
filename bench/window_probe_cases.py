#!/usr/bin/env python3
"""Writes hostile .docx files for the document window's probe (bench/window-probe), one per case.

  window_probe_cases.py <folder> [case ...]   (no case: all of them; "list": their names)

Large parts are stored uncompressed, so that the package's bomb guard lets
them through and the window, not the open, is what is measured.
"""
import random
import struct
import sys
import zipfile
import zlib
from pathlib import Path

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
NS = (f' xmlns:w="{W}" xmlns:r="{R}"'
      ' xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"'
      ' xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"'
      ' xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"')
REL_TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"


def content_types(extra_defaults=(), numbering=False):
    parts = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
             '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">',
             '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>',
             '<Default Extension="xml" ContentType="application/xml"/>']
    for ext, ctype in extra_defaults:
        parts.append(f'<Default Extension="{ext}" ContentType="{ctype}"/>')
    parts.append('<Override PartName="/word/document.xml" ContentType='
                 '"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>')
    if numbering:
        parts.append('<Override PartName="/word/numbering.xml" ContentType='
                     '"application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>')
    parts.append('</Types>')
    return "".join(parts)


PACKAGE_RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                f'<Relationship Id="rId1" Type="{REL_TYPE}officeDocument" Target="word/document.xml"/>'
                '</Relationships>')


def document_rels(relations):
    body = "".join(f'<Relationship Id="{rid}" Type="{REL_TYPE}{kind}" Target="{target}"/>'
                   for rid, kind, target in relations)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            + body + '</Relationships>')


HEAD = f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document{NS}><w:body>'
TAIL = '<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>'


def write(path, body_chunks, relations=(), extra_parts=(), extra_defaults=(), numbering=False):
    """body_chunks: an iterable of str, streamed into word/document.xml."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as z:
        z.writestr("[Content_Types].xml", content_types(extra_defaults, numbering))
        z.writestr("_rels/.rels", PACKAGE_RELS)
        z.writestr("word/_rels/document.xml.rels", document_rels(relations))
        with z.open("word/document.xml", "w", force_zip64=True) as out:
            out.write(HEAD.encode())
            for chunk in body_chunks:
                out.write(chunk.encode())
            out.write(TAIL.encode())
        for name, data, compressed in extra_parts:
            z.writestr(name, data, zipfile.ZIP_DEFLATED if compressed else zipfile.ZIP_STORED)


def para(text):
    return f'<w:p><w:r><w:t xml:space="preserve">{text}</w:t></w:r></w:p>'


def nested_tables(depth):
    def chunks():
        yield para("Вложенные таблицы")
        for _ in range(depth):
            yield '<w:tbl><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc>'
        yield para("глубже всех")
        for _ in range(depth):
            yield '</w:tc></w:tr></w:tbl><w:p/>'
    return chunks()


def long_paragraph(megabytes):
    rnd = random.Random(1)
    letters = "абвгдежзиклмнопрстуфхцчшщэюя    abcdefghij"
    def chunks():
        yield '<w:p><w:r><w:t xml:space="preserve">'
        block = "".join(rnd.choice(letters) for _ in range(1 << 16))  # UTF-8: ~1.8 bytes a letter
        written = 0
        while written < megabytes << 20:
            yield block
            written += len(block.encode())
        yield '</w:t></w:r></w:p>'
    return chunks()


def many_runs(count):
    def chunks():
        yield '<w:p>'
        run = '<w:r><w:t>a</w:t></w:r>'
        batch = 10000
        for _ in range(count // batch):
            yield run * batch
        yield '</w:p>'
    return chunks()


def empty_paragraphs(count):
    def chunks():
        batch = 100000
        for _ in range(count // batch):
            yield '<w:p/>' * batch
    return chunks()


def png(width, height):
    """A white RGB picture: tiny on disk, width*height*4 bytes once decoded."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\x00" + b"\xff" * (3 * width)
    raw = zlib.compressobj(9)
    data = b"".join(raw.compress(row) for _ in range(height)) + raw.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def inline_picture(index, rid, cx_emu):
    return (f'<w:r><w:drawing><wp:inline><wp:extent cx="{cx_emu}" cy="{cx_emu}"/>'
            f'<wp:docPr id="{index}" name="Рисунок {index}"/>'
            '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">'
            f'<pic:pic><pic:nvPicPr><pic:cNvPr id="{index}" name="p.png"/><pic:cNvPicPr/></pic:nvPicPr>'
            f'<pic:blipFill><a:blip r:embed="{rid}"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>'
            f'<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="{cx_emu}" cy="{cx_emu}"/></a:xfrm>'
            '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>'
            '</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>')


def pictures(count, side):
    body = [para("Рисунки")]
    for i in range(count):
        body.append('<w:p>' + inline_picture(i + 1, "rIdImg", 914400) + '</w:p>')
    return body


def numbering_xml(fmt, start):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:numbering{NS}>'
            f'<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="{start}"/>'
            f'<w:numFmt w:val="{fmt}"/><w:lvlText w:val="%1)"/></w:lvl></w:abstractNum>'
            '<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>'
            '<w:num w:numId="2"><w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="0">'
            f'<w:startOverride w:val="{start}"/></w:lvlOverride></w:num></w:numbering>')


def numbered(count):
    items = []
    for i in range(count):
        num = 1 if i % 2 == 0 else 2
        items.append(f'<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="{num}"/></w:numPr></w:pPr>'
                     f'<w:r><w:t>пункт {i}</w:t></w:r></w:p>')
    return items


def table(rows, cell_xml, grid="<w:gridCol w:w=\"2000\"/>"):
    return [para("Таблица"), f'<w:tbl><w:tblGrid>{grid}</w:tblGrid>' + rows * f'<w:tr>{cell_xml}</w:tr>'
            + '</w:tbl>', para("после таблицы")]


def cell(text="x", tc_pr=""):
    return f'<w:tc><w:tcPr>{tc_pr}</w:tcPr>{para(text)}</w:tc>'


def grid_before_row(before, span):
    return (f'<w:trPr><w:gridBefore w:val="{before}"/></w:trPr>'
            + cell("a", f'<w:gridSpan w:val="{span}"/>') + cell("b"))


CASES = {
    "nested-16": lambda p: write(p, nested_tables(16)),
    "nested-20": lambda p: write(p, nested_tables(20)),
    "nested-10000": lambda p: write(p, nested_tables(10000)),
    "paragraph-5mb": lambda p: write(p, long_paragraph(5)),
    "paragraph-50mb": lambda p: write(p, long_paragraph(50)),
    "runs-240k": lambda p: write(p, many_runs(240_000)),
    "runs-2.4m": lambda p: write(p, many_runs(2_400_000)),
    "empty-paragraphs-100k": lambda p: write(p, empty_paragraphs(100_000)),
    "empty-paragraphs-1m": lambda p: write(p, empty_paragraphs(1_000_000)),
    "empty-paragraphs-10m": lambda p: write(p, empty_paragraphs(10_000_000)),
    "pictures-40x4000": lambda p: write(p, pictures(40, 4000), relations=[("rIdImg", "image", "media/p.png")],
                                        extra_parts=[("word/media/p.png", png(4000, 4000), False)],
                                        extra_defaults=[("png", "image/png")]),
    "pictures-4x4000": lambda p: write(p, pictures(4, 4000), relations=[("rIdImg", "image", "media/p.png")],
                                       extra_parts=[("word/media/p.png", png(4000, 4000), False)],
                                       extra_defaults=[("png", "image/png")]),
}
for fmt in ("lowerLetter", "upperRoman", "decimal", "russianLower"):
    CASES[f"numbering-{fmt}-max"] = (
        lambda p, fmt=fmt: write(p, numbered(6), relations=[("rIdNum", "numbering", "numbering.xml")],
                                 extra_parts=[("word/numbering.xml", numbering_xml(fmt, 2147483647), True)],
                                 numbering=True))
CASES.update({
    "gridspan-max": lambda p: write(p, table(1, cell("a", '<w:gridSpan w:val="2147483647"/>') + cell("b"))),
    "gridspan-max-2rows": lambda p: write(p, table(2, cell("a", '<w:gridSpan w:val="2147483647"/>'))),
    "gridbefore-max": lambda p: write(p, table(1, grid_before_row(2147483647, 1))),
    "gridbefore-overflow": lambda p: write(p, table(1, grid_before_row(2147483646, 2))),
    # Beyond int: the view reads numbers as doubles and casts them.
    "gridbefore-1e11": lambda p: write(p, table(1, grid_before_row("99999999999", 1))),
    "gridspan-1e11-2rows": lambda p: write(p, table(2, cell("a", '<w:gridSpan w:val="99999999999"/>'))),
    "gridbefore-negative": lambda p: write(p, table(1, grid_before_row(-2147483648, 1))),
    "span-1m-20rows": lambda p: write(p, table(20, cell("a", '<w:gridSpan w:val="1000000"/>'))),
    "span-10k-20rows": lambda p: write(p, table(20, cell("a", '<w:gridSpan w:val="10000"/>'))),
    "gridcols-1m-20rows": lambda p: write(p, table(20, cell("a"), grid='<w:gridCol w:w="10"/>' * 1_000_000)),
    "plain": lambda p: write(p, [para("Обычный документ")]),
})


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if sys.argv[1] == "list":
        print("\n".join(CASES))
        return
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name in sys.argv[2:] or CASES:
        CASES[name](folder / f"{name}.docx")
        print(folder / f"{name}.docx")


if __name__ == "__main__":
    main()
