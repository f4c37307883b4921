"""The placeholders the program fills, and how Word reads the main story of a package.

Shared by the template checks. Reading follows Word's character stream: a paragraph mark
between paragraphs, tabs and breaks as their characters, instruction texts and deleted
text left out, text boxes read as stories of their own.
"""

import unicodedata
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"

# (step, placeholder, form) in the order the program fills them.
PLACEHOLDERS = [
    (2, "Наименование вуза", "typed"),
    (2, "Подразделение вуза", "typed"),
    (2, "тема проекта", "typed"),
    (2, "И.О. Фамилия зк", "typed"),
    (2, "И.О. Фамилия ру", "typed"),
    (2, "И.О. Фамилия ко", "typed"),
    (2, "И.О. Фамилия ре", "typed"),
    (2, "И.О. Фамилия ди", "typed"),
    (2, "Город", "typed"),
    (2, "год", "typed"),
    (3, "Шаблоны_общего_описания", "phrase"),
    (4, "Шаблоны_указания_актуальности", "phrase"),
    (5, "Шаблоны_описания_объекта_исследования", "phrase"),
    (6, "Шаблоны_описания_основных_источников_информации", "phrase"),
    (7, "Шаблоны_описания_предмета_исследования", "phrase"),
    (8, "Шаблоны_описания_гипотезы_исследования", "phrase"),
    (9, "Шаблоны_указания_практической_значимости", "phrase"),
    (10, "Шаблоны_указания_цели_работы", "phrase"),
    (11, "Шаблоны_указания_методов_исследования", "phrase"),
    (12, "Шаблоны_описания_новизны_результатов", "phrase"),
    (13, "Шаблоны_постановки_задачи", "phrase"),
    (14, "ЛИТЕРАТУРНЫЙ ОБЗОР", "heading"),
    (15, "ТЕХНОЛОГИЧЕСКАЯ ЧАСТЬ", "heading"),
    (16, "ЭКОНОМИЧЕСКАЯ ЧАСТЬ", "heading"),
    (17, "Шаблоны_заключения", "phrase"),
]


def is_word_char(ch):
    """Letters, digits and the underscore make up words; anything else ends one."""
    return ch == "_" or unicodedata.category(ch)[0] in "LN"


def whole_word_matches(text, word):
    """Start positions of `word` in `text` as whole words, letter case ignored."""
    folded_text = text.casefold()
    folded_word = word.casefold()
    if len(folded_text) != len(text):
        raise ValueError("case folding changed the text's length; positions would not line up")
    found = []
    start = folded_text.find(folded_word)
    while start >= 0:
        end = start + len(folded_word)
        before_ok = start == 0 or not is_word_char(folded_text[start - 1])
        after_ok = end == len(folded_text) or not is_word_char(folded_text[end])
        if before_ok and after_ok:
            found.append(start)
        start = folded_text.find(folded_word, start + 1)
    return found


def _run_text(element, out):
    """Appends the characters of `element` that belong to its own story."""
    tag = element.tag
    if tag in (W + "txbxContent", W + "instrText", W + "delText", W + "del"):
        return
    if tag == W + "t":
        out.append(element.text or "")
    elif tag == W + "tab":
        out.append("\t")
    elif tag in (W + "br", W + "cr"):
        out.append("\f" if element.get(W + "type") == "page" else "\v")
    for child in element:
        _run_text(child, out)


def paragraphs(root):
    """The paragraphs of one story as (paragraph element, text), in document order."""
    result = []

    def walk(element):
        for child in element:
            if child.tag == W + "txbxContent":
                continue
            if child.tag == W + "p":
                out = []
                for part in child:
                    _run_text(part, out)
                result.append((child, "".join(out)))
            else:
                walk(child)

    walk(root)
    return result


def text_boxes(root):
    """The text-box stories inside a part, each as the root of its paragraphs."""
    return list(root.iter(W + "txbxContent"))


def story_text(paras):
    return "\r".join(text for _, text in paras)


def paragraph_style(paragraph):
    style = paragraph.find(W + "pPr/" + W + "pStyle")
    return style.get(W + "val") if style is not None else "Normal"


def parse(data):
    return ET.fromstring(data)
