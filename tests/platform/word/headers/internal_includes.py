#!/usr/bin/env python3
"""Fails, naming each offending line, when a file includes another library's internal header.

A header under platform/word/LIB/internal/ may be included only from platform/word/LIB/ and from
that library's tests, tests/platform/word/LIB/.
"""
import pathlib
import re
import sys

FOLDERS = ("app", "bench", "content", "document", "fuzz", "main_window", "platform", "tests", "tools", "wizard")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]platform/word/([A-Za-z_]+)/internal/([^">]+)[">]', re.M)


def offences(root):
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".hpp", ".cc") or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                library = match.group(1)
                if relative.startswith((f"platform/word/{library}/", f"tests/platform/word/{library}/")):
                    continue
                line = text.count("\n", 0, match.start()) + 1
                yield f"{relative}:{line}: includes platform/word/{library}/internal/{match.group(2)}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(offences(root))
    for offence in found:
        print(offence)
    if found:
        print(f"{len(found)} include(s) of another library's internal headers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
