"""python-docx doing the wizard's work as a competent script would: open the template,
optionally copy its body (and styles) into a new document, make the 25 replacements —
whole word, case ignored, each the first match after the previous one, across split runs,
a carriage return in the text closing the paragraph — and save.

python_docx_replace.py <replacements.json> <copy|open> <template> <output> <rounds after the first>
prints the first round's time and the median of the rounds after it, in milliseconds."""
import copy
import json
import sys
import statistics
import time

import docx
from docx.oxml.ns import qn

from paragraphs import word_pattern

T, R, P, PPR = qn('w:t'), qn('w:r'), qn('w:p'), qn('w:pPr')


def runs_text(p):
    ts = list(p.iter(T))
    return ts, ''.join(t.text or '' for t in ts)


def put_text(t, text):
    t.text = text
    if text != text.strip():
        t.set('{http://www.w3.org/XML/1998/namespace}space', 'preserve')


def split_paragraph(p, position):
    """Moves everything after character `position` of p into a new paragraph after it, with
    p's paragraph properties; returns the new paragraph."""
    new = copy.deepcopy(p)
    for child in list(new):
        if child.tag != PPR:
            new.remove(child)
    p.addnext(new)
    seen = 0
    for child in list(p):
        if child.tag == PPR:
            continue
        ts = list(child.iter(T))
        length = sum(len(t.text or '') for t in ts)
        if seen >= position:
            new.append(child)  # moves it
        elif seen + length > position:
            tail = copy.deepcopy(child)
            cut = position - seen
            for t, t_tail in zip(ts, tail.iter(T)):
                text = t.text or ''
                put_text(t, text[:max(0, cut)])
                put_text(t_tail, text[max(0, cut):])
                cut -= len(text)
            new.append(tail)
        seen += length
    return new


def replace_in(p, start, end, text):
    """Writes `text` over characters start..end of p, into the run the match begins in."""
    ts, _ = runs_text(p)
    seen = 0
    written = False
    for t in ts:
        value = t.text or ''
        a, b = seen, seen + len(value)
        seen = b
        if not written:
            if start > b or (start == b and start < end):
                continue  # the match begins in a later run
            put_text(t, value[:start - a] + text + value[min(end, b) - a:])
            written = True
        elif a < end:
            put_text(t, value[min(end, b) - a:])
        else:
            break


def replace_all(document, replacements):
    body = document.element.body
    paragraphs = list(body.iter(P))
    texts = [runs_text(p)[1] for p in paragraphs]
    index, offset = 0, 0
    for r in replacements:
        pattern = word_pattern(r['placeholder'])
        order = list(range(index, len(paragraphs))) + list(range(0, index + 1))
        found = None
        for turn, i in enumerate(order):
            text = texts[i]
            match = (pattern.search(text, offset) if turn == 0 else
                     pattern.search(text, 0, offset) if turn == len(order) - 1 else pattern.search(text))
            if match:
                found = i, match
                break
        if not found:
            continue
        i, match = found
        pieces = r['text'].split('\r')
        p = paragraphs[i]
        replace_in(p, match.start(), match.end(), pieces[0])
        position = match.start() + len(pieces[0])
        for piece in pieces[1:]:
            p = split_paragraph(p, position)
            i += 1
            paragraphs.insert(i, p)
            texts.insert(i, '')
            if piece:
                replace_in(p, 0, 0, piece)
            position = len(piece)
        for k in range(found[0], i + 1):
            texts[k] = runs_text(paragraphs[k])[1]
        index, offset = i, position


def copied_into_new_document(template):
    """The template's body and styles in a new document, as the program's paste makes it."""
    document = docx.Document()
    body = document.element.body
    for child in list(body):
        body.remove(child)
    for child in template.element.body:
        body.append(copy.deepcopy(child))
    styles = document.styles.element
    for child in list(styles):
        styles.remove(child)
    for child in template.styles.element:
        styles.append(copy.deepcopy(child))
    return document


def main():
    replacements_file, mode, template, output, rounds = sys.argv[1:6]
    with open(replacements_file, encoding='utf-8') as f:
        replacements = json.load(f)
    times = []
    for _ in range(int(rounds) + 1):
        start = time.perf_counter()
        document = docx.Document(template)
        if mode == 'copy':
            document = copied_into_new_document(document)
        replace_all(document, replacements)
        document.save(output)
        times.append((time.perf_counter() - start) * 1000)
    print(times[0], statistics.median(times[1:]) if len(times) > 1 else times[0])


if __name__ == '__main__':
    main()
