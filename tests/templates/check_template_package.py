"""Checks the packed template document: a sound package, and the 25 placeholders as the
program's whole-word, case-blind search will meet them in the main story.

Usage: check_template_package.py <packed template> <folder of its parts>
"""

import os
import posixpath
import sys
import unittest
import zipfile
import xml.etree.ElementTree as ET

from template_text import (PLACEHOLDERS, W, paragraph_style, paragraphs, parse, story_text,
                           text_boxes, whole_word_matches)

TEMPLATE = None
PARTS_DIR = None

CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"


def read_package():
    with zipfile.ZipFile(TEMPLATE) as package:
        return {name: package.read(name) for name in package.namelist()}


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.parts = read_package()

    def test_is_a_sound_zip(self):
        with zipfile.ZipFile(TEMPLATE) as package:
            self.assertIsNone(package.testzip())
            for name in package.namelist():
                self.assertFalse(name.startswith(("./", "/")), name)
                self.assertFalse(name.endswith("/"), "directory entry " + name)

    def test_every_part_is_well_formed_xml(self):
        for name, data in self.parts.items():
            with self.subTest(part=name):
                ET.fromstring(data)

    def test_texts_keep_their_spaces(self):
        # Without xml:space="preserve" a reader drops the space that ends "наименование " and
        # the split placeholder no longer matches; a line break inside w:t would become text.
        space = "{http://www.w3.org/XML/1998/namespace}space"
        for name, data in self.parts.items():
            if not name.endswith(".xml"):
                continue
            for element in ET.fromstring(data).iter():
                if element.tag not in (W + "t", W + "instrText") or not element.text:
                    continue
                text = element.text
                with self.subTest(part=name, text=text):
                    self.assertNotIn("\n", text)
                    if text != text.strip():
                        self.assertEqual(element.get(space), "preserve")

    def test_holds_every_part_of_the_source_folder(self):
        # A part added to the folder but not to the packing list would silently go missing.
        on_disk = set()
        for folder, _, files in os.walk(PARTS_DIR):
            for file in files:
                on_disk.add(os.path.relpath(os.path.join(folder, file), PARTS_DIR).replace(os.sep, "/"))
        self.assertEqual(on_disk, set(self.parts))

    def test_content_types_name_existing_parts(self):
        types = ET.fromstring(self.parts["[Content_Types].xml"])
        for override in types.iter(CT + "Override"):
            self.assertIn(override.get("PartName").lstrip("/"), self.parts)
        self.assertIn("word/document.xml",
                      [o.get("PartName").lstrip("/") for o in types.iter(CT + "Override")])

    def test_relationships_point_at_existing_parts(self):
        for name in [n for n in self.parts if n.endswith(".rels")]:
            source_dir = posixpath.dirname(posixpath.dirname(name))
            for rel in ET.fromstring(self.parts[name]).iter(REL + "Relationship"):
                if rel.get("TargetMode") == "External":
                    continue
                target = posixpath.normpath(posixpath.join(source_dir, rel.get("Target")))
                with self.subTest(rels=name, target=target):
                    self.assertIn(target, self.parts)


class PlaceholderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        parts = read_package()
        cls.document = parse(parts["word/document.xml"])
        cls.paras = paragraphs(cls.document.find(W + "body"))
        cls.text = story_text(cls.paras)
        cls.other_stories = {
            name: parse(data) for name, data in parts.items()
            if name.startswith("word/") and name.endswith(".xml") and name != "word/document.xml"
        }

    def test_each_placeholder_occurs_once_as_whole_words(self):
        for step, placeholder, _ in PLACEHOLDERS:
            with self.subTest(step=step, placeholder=placeholder):
                self.assertEqual(len(whole_word_matches(self.text, placeholder)), 1)

    def test_placeholders_are_written_in_lower_case(self):
        # A capital in the template would make Word change the case of the inserted answer.
        for step, placeholder, _ in PLACEHOLDERS:
            with self.subTest(step=step, placeholder=placeholder):
                for start in whole_word_matches(self.text, placeholder):
                    written = self.text[start:start + len(placeholder)]
                    self.assertEqual(written, placeholder.lower())

    def test_phrase_placeholders_begin_their_paragraph(self):
        for step, placeholder, form in PLACEHOLDERS:
            if form != "phrase":
                continue
            with self.subTest(step=step, placeholder=placeholder):
                starts = [p for p, text in self.paras
                          if whole_word_matches(text, placeholder) == [0]]
                self.assertEqual(len(starts), 1)

    def test_text_after_a_phrase_placeholder_starts_cleanly(self):
        # The chosen phrase ends with a paragraph mark, so what follows the placeholder begins
        # a paragraph of its own and must not begin with a space.
        for step, placeholder, form in PLACEHOLDERS:
            if form != "phrase":
                continue
            with self.subTest(step=step, placeholder=placeholder):
                end = whole_word_matches(self.text, placeholder)[0] + len(placeholder)
                self.assertNotIn(self.text[end:end + 1], (" ", "\t", "\u00a0"))

    def test_heading_placeholders_are_whole_chapter_headings(self):
        for step, placeholder, form in PLACEHOLDERS:
            if form != "heading":
                continue
            with self.subTest(step=step, placeholder=placeholder):
                headings = [p for p, text in self.paras if text.casefold() == placeholder.casefold()]
                self.assertEqual(len(headings), 1)
                self.assertEqual(paragraph_style(headings[0]), "Heading1")

    def test_choice_placeholders_stand_in_step_order(self):
        choice = [(step, p) for step, p, form in PLACEHOLDERS if form != "typed"]
        positions = [whole_word_matches(self.text, p)[0] for _, p in choice]
        self.assertEqual(positions, sorted(positions))

    def test_title_page_comes_before_the_note(self):
        # All title fields sit before the contents heading, i.e. on the title page.
        contents = self.text.index("СОДЕРЖАНИЕ")
        for step, placeholder, form in PLACEHOLDERS:
            if form == "typed":
                with self.subTest(placeholder=placeholder):
                    self.assertLess(whole_word_matches(self.text, placeholder)[0], contents)

    def test_no_placeholder_outside_the_main_story(self):
        stories = {"text box in word/document.xml #%d" % i: box
                   for i, box in enumerate(text_boxes(self.document))}
        stories.update(self.other_stories)
        for name, root in stories.items():
            text = story_text(paragraphs(root))
            for step, placeholder, _ in PLACEHOLDERS:
                with self.subTest(story=name, placeholder=placeholder):
                    self.assertEqual(whole_word_matches(text, placeholder), [])


class WholeWordTest(unittest.TestCase):
    """The counting itself, so that a pass above means what it says."""

    CASES = [
        ("год", "год", [0]),
        ("ГОД", "год", [0]),
        ("Год", "год", [0]),
        ("года годы Город", "год", []),
        ("город", "год", []),
        ("2009 год.", "год", [5]),
        ("(год)", "год", [1]),
        ("год_", "год", []),
        ("_год", "год", []),
        ("год1", "год", []),
        ("ЁЛКА ёлка", "ёлка", [0, 5]),
        ("____________ и.о. фамилия зк", "И.О. Фамилия зк", [13]),
        ("и.о. фамилия зкх", "И.О. Фамилия зк", []),
        ("шаблоны_заключения [x]", "Шаблоны_заключения", [0]),
        ("шаблоны_заключения_", "Шаблоны_заключения", []),
        ("год\rгод", "год", [0, 4]),
    ]

    def test_cases(self):
        for text, word, expected in self.CASES:
            with self.subTest(text=text, word=word):
                self.assertEqual(whole_word_matches(text, word), expected)

    def test_story_reading(self):
        xml = ('<w:body xmlns:w="%s">'
               '<w:p><w:r><w:t>a</w:t></w:r><w:r><w:tab/><w:t>b</w:t></w:r></w:p>'
               '<w:p><w:r><w:instrText>TOC</w:instrText></w:r><w:del><w:r><w:delText>x</w:delText></w:r></w:del>'
               '<w:r><w:pict><w:txbxContent><w:p><w:r><w:t>box</w:t></w:r></w:p></w:txbxContent></w:pict></w:r>'
               '<w:r><w:t>c</w:t></w:r></w:p>'
               '<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>'
               '</w:body>') % W[1:-1]
        root = parse(xml)
        self.assertEqual(story_text(paragraphs(root)), "a\tb\rc\rcell")
        self.assertEqual([story_text(paragraphs(b)) for b in text_boxes(root)], ["box"])


if __name__ == "__main__":
    TEMPLATE, PARTS_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
