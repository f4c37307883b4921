#!/usr/bin/env python3
"""The element-name check finds each way of writing a name and passes what is no name."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import literal_names  # noqa: E402

CASES = [
    # (source line, names the check must report)
    ('if (names.Is(n, "p")) {}', ["p"]),
    ('pugi::xml_node b = names_.Child(root,\n    "body");', ["body"]),
    ('names.SetAttribute(e, "val", "x y");', ["val"]),
    ('run.append_child("w:t");', ["w:t"]),
    ('const char* kName = "w:tbl";', ["w:tbl"]),
    ('if (Eq(local, "fldChar")) {}', ["fldChar"]),
    ('constexpr char kXml[] = R"(<w:document xmlns:w="urn"/>)";', ["markup <w:document "]),
    ('std::string x = "<w:styles/>";', ["markup <w:styles/>"]),
    ('if (std::string_view(local) == "fldChar") {}', ["fldChar"]),
    ('if ("numId" != name) {}', ["numId"]),
    # Not WordprocessingML, or not a look-up.
    ('if (name.ends_with(".rels") || prefix == "xmlns:") {}', []),
    ('r.attribute("Type"); doc.child("Relationships");', []),
    ('throw Error("clipboard fragment", "empty");', []),
    ('// names.Is(n, "p") in a comment', []),
    ('/* names.Child(n, "body") */ int x;', []),
    ('names.Is(n, kParagraph);', []),
    ('const char* s = R"(a // b)"; names.Is(n, "r");', ["r"]),
    # Between the exemption's two comments only.
    ('// literal-names: drawings begin\nnames.Is(n, "drawing");\n// literal-names: drawings end\nnames.Is(n, "p");', ["p"]),
    # An exemption nothing closes exempts nothing, and is itself reported.
    ('// literal-names: drawings begin\nnames.Is(n, "drawing");', ["drawing", "an exemption"]),
]


class LiteralNamesTest(unittest.TestCase):
    def test_each_form_is_found_and_nothing_else(self):
        for source, expected in CASES:
            with self.subTest(source=source), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                path = root / "platform/word/story/case.cpp"
                path.parent.mkdir(parents=True)
                path.write_text(source + "\n", encoding="utf-8")
                (root / "platform/word/server").mkdir(parents=True)
                found = [o.split('names "', 1)[1].rsplit('"', 1)[0] if 'names "' in o else "an exemption"
                         for o in literal_names.offences(root)]
                self.assertEqual(sorted(found), sorted(expected))

    def test_every_folder_but_wml_and_the_document_builders_is_checked(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            places = {
                "platform/word/view/rendered_document.cpp": True,
                "platform/word/view/internal/style_sheet.h": True,
                "platform/word/package/zip.cpp": True,
                "tools/check_template/template_check.cpp": True,
                "document/objword.cpp": True,
                "platform/word/wml/tables.cpp": False,
                "tests/platform/word/view/layout_rules_test.cpp": False,
                "bench/template_generator.cpp": False,
                "fuzz/view_layout_fuzzer.cpp": False,
            }
            for name in places:
                path = root / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text('names.Child(n, "tblGrid");\n', encoding="utf-8")
            found = sorted(o.split(":", 1)[0] for o in literal_names.offences(root))
            self.assertEqual(found, sorted(name for name, checked in places.items() if checked))

    def test_the_allowed_names_of_a_file_are_its_own(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            for name in ("rich_copy.cpp", "paste.cpp"):
                path = root / "platform/word/server" / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text('doc.child("fragment");\n', encoding="utf-8")
            (root / "platform/word/story").mkdir(parents=True)
            found = list(literal_names.offences(root))
            self.assertEqual(len(found), 1)
            self.assertIn("paste.cpp", found[0])


if __name__ == "__main__":
    unittest.main()
