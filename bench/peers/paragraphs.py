"""The text of a .docx, paragraph by paragraph, and the text the wizard's replacements make
of a template: what every side's output is checked against before its time counts."""
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'


def paragraphs(path, breaks_end_paragraphs=False):
    """The text of every paragraph of the main story, in document order (table cells too).
    A line break counts as a paragraph's end when `breaks_end_paragraphs` is set."""
    with zipfile.ZipFile(path) as package:
        root = ET.fromstring(package.read('word/document.xml'))
    texts = []
    for p in root.iter(W + 'p'):
        text = ''
        for node in p.iter():
            if node.tag == W + 't':
                text += node.text or ''
            elif node.tag == W + 'br' and breaks_end_paragraphs:
                texts.append(text)
                text = ''
        texts.append(text)
    return texts


def ends_in_table(path):
    """Whether the body's last block is a table: Word reads such a body with an empty paragraph
    after it, which a writer that follows Word then writes."""
    with zipfile.ZipFile(path) as package:
        body = ET.fromstring(package.read('word/document.xml')).find(W + 'body')
    blocks = [child for child in body if child.tag != W + 'sectPr']
    return bool(blocks) and blocks[-1].tag == W + 'tbl'


def word_pattern(placeholder):
    """A whole-word, case-blind match of the placeholder."""
    return re.compile(r'(?<!\w)' + re.escape(placeholder) + r'(?!\w)', re.IGNORECASE)


def find_from(texts, pattern, paragraph, offset):
    """The first match at or after (paragraph, offset), wrapping to the start as
    Find's wdFindContinue does: (paragraph, match) or None."""
    order = list(range(paragraph, len(texts))) + list(range(0, paragraph + 1))
    for turn, index in enumerate(order):
        if turn == 0:
            match = pattern.search(texts[index], offset)
        elif turn == len(order) - 1:
            match = pattern.search(texts[index], 0, offset)
        else:
            match = pattern.search(texts[index])
        if match:
            return index, match
    return None


def replaced(texts, replacements):
    """The template's paragraphs after the replacements, each the first match after the
    previous one; a carriage return in a text closes its paragraph."""
    texts = list(texts)
    paragraph, offset = 0, 0
    for r in replacements:
        found = find_from(texts, word_pattern(r['placeholder']), paragraph, offset)
        if not found:
            continue
        index, match = found
        before, after = texts[index][:match.start()], texts[index][match.end():]
        pieces = r['text'].split('\r')
        pieces[0] = before + pieces[0]
        paragraph, offset = index + len(pieces) - 1, len(pieces[-1])
        pieces[-1] += after
        texts[index:index + 1] = pieces
    return texts


def main():
    # check.py <replacements.json> <template> <output> [--breaks]: exits 1 on a difference.
    with open(sys.argv[1], encoding='utf-8') as f:
        replacements = json.load(f)
    expected = paragraphs(sys.argv[2])
    if replacements:
        expected = replaced(expected, replacements)
    actual = paragraphs(sys.argv[3], '--breaks' in sys.argv[4:])
    if ends_in_table(sys.argv[2]) and actual == expected + ['']:
        actual = expected
    if actual != expected:
        for i, (a, e) in enumerate(zip(actual, expected)):
            if a != e:
                print('paragraph %d: %r, expected %r' % (i + 1, a, e), file=sys.stderr)
                break
        else:
            print('%d paragraphs, expected %d' % (len(actual), len(expected)), file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
