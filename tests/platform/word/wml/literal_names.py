#!/usr/bin/env python3
"""Fails, naming each offending line, when code outside wml names a WordprocessingML element or
attribute itself instead of asking wml, the one library that knows those names.

Checked: every folder of the program and its tools. Not checked: wml itself, and the tests,
benchmarks and fuzz targets, which write documents as their input.

A look-up is an XML call (the namespace-aware Names methods, pugixml's own, a comparison of a
local name) given a string literal, or any literal written as a qualified name ("w:p",
"r:id", ...). Names that are no part of WordprocessingML (a package's relationships and
content types, XML's own namespace declarations) are allowed.
"""
import pathlib
import re
import sys

CHECKED = ("app", "wizard", "main_window", "document", "content", "platform", "tools")
EXEMPT = ("platform/word/wml",)
# Code between these two comments is left out of the check: the view's reading of drawings,
# until wml reads drawings too.
BEGIN_EXEMPT = "// literal-names: drawings begin"
END_EXEMPT = "// literal-names: drawings end"
CALLS = (
    # Names, and the helpers that compare a local name.
    "Is", "Child", "Attribute", "Value", "Local", "AppendChild", "PrependChild", "InsertChildBefore",
    "InsertChildAfter", "SetAttribute", "ElementName", "AttributeName", "Eq", "strcmp",
    # pugixml.
    "child", "attribute", "append_child", "prepend_child", "insert_child_before", "insert_child_after",
    "append_attribute", "prepend_attribute", "remove_child", "remove_attribute", "set_name", "find_child_by_attribute",
    "select_node", "select_nodes",
)
CALL = re.compile(r"(?:\.|->|\b)(" + "|".join(CALLS) + r")\s*\(")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
RAW = re.compile(r'R"([^()\\\s]{0,16})\((.*?)\)\1"', re.S)
# Markup written out: an element in one of those prefixes.
MARKUP = re.compile(r"</?(w|r|wp|a|pic|v|o|mc|m|w14|w15|wps|wpg|wpc|wp14|c|dgm):[A-Za-z]")
# A name compared with what was read: `local == "fldChar"`, `"val" != name`.
COMPARED = re.compile(r'(?:(?:==|!=)\s*"([A-Za-z][A-Za-z0-9]*)")|(?:"([A-Za-z][A-Za-z0-9]*)"\s*(?:==|!=))')
QUALIFIED = re.compile(r"^(w|r|wp|a|pic|v|o|mc|m|w14|w15|wps|wpg|wpc|wp14|c|dgm)(:[A-Za-z][A-Za-z0-9]*)$")
# Not WordprocessingML: package relationships and content types, namespace declarations.
ALLOWED = {
    "Relationships", "Relationship", "Id", "Type", "Target", "TargetMode", "Types", "Default", "Override",
    "Extension", "PartName", "ContentType", "xmlns",
}
# Names of a file's own format that is not WordprocessingML.
ALLOWED_IN = {
    # The engine's own note of what a copy on the clipboard holds, a part only it reads.
    "platform/word/server/rich_copy.cpp": {
        "fragment", "wholeStory", "endsInsideParagraph", "style", "numbering", "relationship", "id",
    },
    # The package's core properties (Dublin Core), its relationships' target mode, an XML
    # declaration's encoding.
    "platform/word/package/document_properties.cpp": {"modified", "xmlns:xsi", "type"},
    "platform/word/package/relationships.cpp": {"External"},
    "platform/word/package/xml.cpp": {"utf8"},
    # The first entry of an OpenDocument package, by which other formats are recognised.
    "platform/word/convert/other_formats.cpp": {"mimetype"},
    "document/start_up_failure.cpp": {"mimetype"},
}


def strip_comments(text):
    """The text with comments blanked out (newlines kept, so line numbers stay right)."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        raw = RAW.match(text, i + 1) if c == "R" else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            out.append(text[i:raw.end()])
            i = raw.end()
        elif c == '"':
            m = LITERAL.match(text, i)
            end = m.end() if m else i + 1
            out.append(text[i:end])
            i = end
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def without_exempt(text):
    """The text with each exempt stretch blanked out (newlines kept), and the line of a begin
    comment that no end comment closes (nothing is exempt after it), or 0."""
    out = []
    at = 0
    while True:
        begin = text.find(BEGIN_EXEMPT, at)
        if begin < 0:
            out.append(text[at:])
            return "".join(out), 0
        end = text.find(END_EXEMPT, begin)
        if end < 0:
            out.append(text[at:])
            return "".join(out), text.count("\n", 0, begin) + 1
        end += len(END_EXEMPT)
        out.append(text[at:begin])
        out.append("".join(ch if ch == "\n" else " " for ch in text[begin:end]))
        at = end


def sources(root):
    """The checked files, by path relative to `root`."""
    for folder in CHECKED:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            if any(relative == exempt or relative.startswith(exempt + "/") for exempt in EXEMPT):
                continue
            yield path, relative


def arguments(text, open_paren):
    """The text between the call's parentheses (parentheses inside literals do not count)."""
    depth = 0
    j = open_paren
    while j < len(text):
        c = text[j]
        if c == '"':
            m = LITERAL.match(text, j)
            j = m.end() if m else j + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[open_paren + 1:j]
        j += 1
    return text[open_paren + 1:]


def offences(root):
    for path, relative in sources(root):
        allowed = ALLOWED | ALLOWED_IN.get(relative, set())
        kept, unclosed = without_exempt(path.read_text(encoding="utf-8", errors="replace"))
        if unclosed:
            yield f"{relative}:{unclosed}: an exemption begins that no end comment closes"
        text = strip_comments(kept)
        found = set()
        for call in CALL.finditer(text):
            for literal in LITERAL.finditer(arguments(text, call.end() - 1)):
                name = literal.group(1)
                if name and name not in allowed and re.fullmatch(r"[A-Za-z][A-Za-z0-9]*(:[A-Za-z][A-Za-z0-9]*)?", name):
                    found.add((text.count("\n", 0, call.start()) + 1, name))
        for literal in LITERAL.finditer(text):
            if QUALIFIED.match(literal.group(1)):
                found.add((text.count("\n", 0, literal.start()) + 1, literal.group(1)))
        for compared in COMPARED.finditer(text):
            name = compared.group(1) or compared.group(2)
            if name not in allowed:
                found.add((text.count("\n", 0, compared.start()) + 1, name))
        for pattern, group in ((LITERAL, 1), (RAW, 2)):
            for literal in pattern.finditer(text):
                markup = MARKUP.search(literal.group(group))
                if markup:
                    line = text.count("\n", 0, literal.start() + (markup.start() if group == 2 else 0)) + 1
                    found.add((line, "markup " + literal.group(group)[markup.start():markup.start() + 12]))
        for line, name in sorted(found):
            yield f'{relative}:{line}: names "{name}"; ask wml for it'


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(offences(root))
    for offence in found:
        print(offence)
    if found:
        print(f"{len(found)} WordprocessingML name(s) written outside wml")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
