#!/usr/bin/env python3
"""Writes an HTML page in Shift_JIS for the kestrel-dump comparison.

    make_japanese_page.py OUTPUT LINES BYTES

The page has exactly LINES lines and about BYTES bytes: paragraphs of Japanese text with bold
and italic runs, lists of links, small tables and images, the mix of a news or portal page.
Lines are made as long as BYTES / LINES asks, so 65535 lines of 50 MB are long lines.
"""
import random
import sys

PHRASES = [
    "吾輩は猫である。", "名前はまだ無い。", "どこで生れたかとんと見当がつかぬ。",
    "何でも薄暗いじめじめした所で", "ニャーニャー泣いていた事だけは記憶している。",
    "東京都千代田区の天気は晴れ、", "気温は二十度です。", "カタカナとひらがなと漢字、",
    "「引用符」と『二重の引用符』", "検索結果の一覧を表示します。",
]


def text_of(rng, size):
    """Japanese text with inline markup, about `size` bytes as Shift_JIS."""
    parts = []
    length = 0
    while length < size:
        phrase = rng.choice(PHRASES)
        kind = rng.randrange(6)
        if kind == 0:
            piece = "<b>" + phrase + "</b>"
        elif kind == 1:
            piece = "<i>" + phrase + "</i>"
        elif kind == 2:
            piece = '<a href="p%d.html">%s</a>' % (rng.randrange(100000), phrase)
        else:
            piece = phrase
        parts.append(piece)
        length += len(piece.encode("cp932"))
    return "".join(parts)


def main():
    output, lines, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(12345)
    head = ['<html><head><meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">',
            "<title>比較用のページ</title></head>", "<body>"]
    body = []
    written = sum(len(line.encode("cp932")) + 1 for line in head)
    count = lines - len(head) - 1
    for number in range(count):
        # What is left spread over the lines left, so the page ends close to BYTES.
        per_line = max((size - written) // (count - number), 40)
        kind = number % 16
        if kind == 0:
            body.append("<ul><li>" + text_of(rng, per_line - 8))
        elif kind == 1:
            body.append("<li>" + text_of(rng, per_line - 9) + "</ul>")
        elif kind == 5:
            body.append("<table><tr><td>%d<td>%s</table>" % (number, text_of(rng, per_line - 36)))
        elif kind == 9:
            body.append('<p><img src="/img/%d.gif" alt="図">%s' % (number, text_of(rng, per_line - 30)))
        else:
            body.append(text_of(rng, per_line))
        written += len(body[-1].encode("cp932")) + 1
    page = "\n".join(head + body + ["</body></html>"]) + "\n"
    with open(output, "wb") as file:
        file.write(page.encode("cp932"))


if __name__ == "__main__":
    main()
