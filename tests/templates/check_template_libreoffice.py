"""Opens the packed template in LibreOffice, a real peer, and reads its text back: the file
must open as a word-processing document and show each placeholder once.

Usage: check_template_libreoffice.py <packed template>
Exits 77 (skipped) when LibreOffice is not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from template_text import PLACEHOLDERS, whole_word_matches

SKIPPED = 77


def main(template):
    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if soffice is None:
        print("LibreOffice is not installed")
        return SKIPPED
    with tempfile.TemporaryDirectory() as work:
        # LibreOffice picks its import filter by extension; the package is a .docx inside.
        document = os.path.join(work, "template1.docx")
        shutil.copyfile(template, document)
        profile = "file://" + os.path.join(work, "profile")
        result = subprocess.run(
            [soffice, "--headless", "--norestore", "-env:UserInstallation=" + profile,
             "--convert-to", "txt:Text", "--outdir", work, document],
            capture_output=True, text=True, timeout=180)
        converted = os.path.join(work, "template1.txt")
        if result.returncode != 0 or not os.path.exists(converted):
            print("LibreOffice could not convert the template:", result.returncode)
            print(result.stdout, result.stderr)
            return 1
        with open(converted, encoding="utf-8-sig") as f:
            text = f.read()

    failures = []
    for step, placeholder, _ in PLACEHOLDERS:
        count = len(whole_word_matches(text, placeholder))
        if count != 1:
            failures.append("step %d: %r shown %d times" % (step, placeholder, count))
    for needed in ("ПОЯСНИТЕЛЬНАЯ ЗАПИСКА", "СОДЕРЖАНИЕ", "ВВЕДЕНИЕ", "ЗАКЛЮЧЕНИЕ",
                   "СПИСОК ИСПОЛЬЗОВАННЫХ ИСТОЧНИКОВ"):
        if needed not in text:
            failures.append("%r missing" % needed)
    for failure in failures:
        print(failure)
    if failures:
        print("--- text as LibreOffice reads it ---")
        print(text)
        return 1
    print("LibreOffice shows all %d placeholders once each" % len(PLACEHOLDERS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
