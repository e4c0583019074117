#!/usr/bin/env python3
"""Rewrites the game's JSON assets (scenes, templates, configuration assets) in one readable layout.

    tools/format-templates.py            format every .json under assets/ in place
    tools/format-templates.py --check    list the files that are not formatted; exit 1 if any
    tools/format-templates.py PATH...    only these files or folders
    --stretch-rects                      also write "rect": "stretch" where an object's rect is
                                         exactly anchors (0,0)-(1,1), size delta 0 (pivot centre,
                                         anchored position 0 if written)

The layout: objects and arrays open on their line and indent their members two spaces. A list of
numbers, strings, flags or nulls stays on one line ("anchoredPosition": [120, -40]), and so do a list
of such lists and an object of at most four such values or lists ({"min": 0.4, "max": 0.7},
{"anchoredPosition": [0, 6], "sizeDelta": [0, 0]}), whenever the line fits in 100 columns. Keys keep
their authored order, numbers and strings their authored text. Comments are kept where they stand (a
comment after a value on its line stays there; others get a line of their own), and so is one blank
line between members. A file is only written when its parsed value and its comments are the same
after formatting.
"""

import argparse
import json
import os
import re
import sys
from dataclasses import dataclass, field

WIDTH = 100
INDENT = "  "
MAX_INLINE_MEMBERS = 4
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_FOLDER = os.path.join(ROOT, "assets")


class FormatError(Exception):
    """A file that cannot be formatted: the message names the line and column."""

    def __init__(self, line, column, message):
        super().__init__(f"{line}:{column}: {message}")


# ------------------------------------------------------------------------------------------------
# Reading

@dataclass
class Token:
    kind: str  # "string", "number", "literal", "punct" or "comment"
    text: str
    line: int
    column: int
    newlines_before: int  # line breaks between the previous token and this one
    offset: int


NUMBER = re.compile(r"-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?")
LITERAL = re.compile(r"true|false|null")


def tokenize(text):
    tokens = []
    i, line, line_start, newlines = 0, 1, 0, 0
    while i < len(text):
        c = text[i]
        if c == "\n":
            i, line, line_start, newlines = i + 1, line + 1, i + 1, newlines + 1
            continue
        if c in " \t\r\ufeff":
            i += 1
            continue
        column = i - line_start + 1
        if c == '"':
            end = string_end(text, i, line, column)
        elif text.startswith("//", i):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            if end < 0:
                raise FormatError(line, column, "a /* comment is never closed")
            end += 2
        elif c in "{}[]:,":
            end = i + 1
        else:
            match = NUMBER.match(text, i) or LITERAL.match(text, i)
            if not match:
                raise FormatError(line, column, f"unexpected character {c!r}")
            end = match.end()
        raw = text[i:end]
        kind = kind_of(raw)
        tokens.append(Token(kind, raw.rstrip() if kind == "comment" else raw, line, column, newlines, i))
        newlines = 0
        line += raw.count("\n")
        if "\n" in raw:
            line_start = i + raw.rindex("\n") + 1
        i = end
    return tokens


def string_end(text, start, line, column):
    i = start + 1
    while i < len(text):
        if text[i] == "\\":
            i += 2
            continue
        if text[i] == '"':
            return i + 1
        if text[i] == "\n":
            break
        i += 1
    raise FormatError(line, column, "a string is never closed")


def kind_of(raw):
    if raw.startswith('"'):
        return "string"
    if raw.startswith("/"):
        return "comment"
    if raw in ("true", "false", "null"):
        return "literal"
    if raw in "{}[]:,":
        return "punct"
    return "number"


@dataclass
class Comment:
    text: str
    blank_before: bool = False


@dataclass
class Value:
    text: str = ""  # a scalar's authored text; empty for a container
    opener: str = ""  # "{" or "[" for a container
    members: list = field(default_factory=list)
    closing_comments: list = field(default_factory=list)  # after the last member

    def is_scalar(self):
        return not self.opener


@dataclass
class Member:
    key: str  # authored text with quotes; None in an array
    value: Value
    comments: list = field(default_factory=list)  # on their own lines before the member
    trailing: list = field(default_factory=list)  # on the member's last line
    blank_before: bool = False


@dataclass
class Document:
    comments: list
    root: Value
    trailing: list
    closing_comments: list


class Parser:
    def __init__(self, tokens):
        self.tokens = tokens
        self.at = 0

    def peek_text(self):
        return self.tokens[self.at].text if self.at < len(self.tokens) else None

    def take(self):
        if self.at == len(self.tokens):
            last = self.tokens[-1] if self.tokens else Token("", "", 1, 1, 0, 0)
            raise FormatError(last.line, last.column, "the file ends too early")
        self.at += 1
        return self.tokens[self.at - 1]

    def fail(self, message):
        token = self.take()
        raise FormatError(token.line, token.column, message.format(found=repr(token.text)))

    def comments(self, same_line=False):
        found = []
        while self.at < len(self.tokens) and self.tokens[self.at].kind == "comment":
            token = self.tokens[self.at]
            if same_line and token.newlines_before:
                break
            found.append(Comment(token.text, token.newlines_before > 1))
            self.at += 1
        return found

    def document(self):
        comments = self.comments()
        root = self.value()
        trailing = self.comments(same_line=True)
        closing = self.comments()
        if self.peek_text() is not None:
            self.fail("unexpected {found} after the value")
        return Document(comments, root, trailing, closing)

    def value(self):
        token = self.take()
        if token.kind in ("string", "number", "literal"):
            return Value(text=token.text)
        if token.text in ("{", "["):
            return self.container(token.text)
        self.at -= 1
        self.fail("expected a value, found {found}")

    def container(self, opener):
        closer = "}" if opener == "{" else "]"
        node = Value(opener=opener)
        # Comments on the opener's line go before the first member.
        pending = self.comments()
        while self.peek_text() != closer:
            member = self.member(opener, pending)
            node.members.append(member)
            member.trailing += self.comments(same_line=True)
            if self.peek_text() != ",":
                pending = self.comments()
                if self.peek_text() != closer:
                    self.fail(f"expected ',' or {closer!r}, found {{found}}")
                break
            self.take()
            member.trailing += self.comments(same_line=True)
            pending = self.comments()
            if self.peek_text() == closer:
                self.fail("a comma before {found}")
        self.take()
        node.closing_comments = pending
        return node

    def member(self, opener, comments):
        if self.at == len(self.tokens):
            self.take()
        blank = self.tokens[self.at].newlines_before > 1
        key = None
        if opener == "{":
            if self.tokens[self.at].kind != "string":
                self.fail("expected a key, found {found}")
            key = self.take().text
            comments += self.comments()
            if self.peek_text() != ":":
                self.fail("expected ':', found {found}")
            self.take()
            comments += self.comments()
        return Member(key, self.value(), comments, [], blank)


def parse(text):
    return Parser(tokenize(text)).document()


# ------------------------------------------------------------------------------------------------
# Writing

def inline(value, depth=2):
    """The value on one line, or None when it must open over several lines. On one line go lists of
    plain values or of such lists, and objects of up to four plain values or lists of them, unless
    a comment or a blank line between members is inside."""
    if value.is_scalar():
        return value.text
    if depth == 0 or value.closing_comments or any(m.comments or m.trailing for m in value.members):
        return None
    if any(m.blank_before for m in value.members[1:]):
        return None  # the author grouped the members
    if value.opener == "{" and (depth < 2 or len(value.members) > MAX_INLINE_MEMBERS):
        return None
    parts = [inline(m.value, depth - 1) for m in value.members]
    if None in parts:
        return None
    if value.opener == "[":
        return "[" + ", ".join(parts) + "]"
    return "{" + ", ".join(f"{m.key}: {part}" for m, part in zip(value.members, parts)) + "}"


def trailing_text(comments):
    return "".join("  " + c.text for c in comments)


def write_comments(comments, indent, out, first):
    for c in comments:
        if c.blank_before and not first:
            out.append("")
        out.append(indent + c.text)
        first = False
    return first


def write_value(value, indent, lead, suffix, out):
    """Writes value after lead (the indent and key); suffix (a comma and trailing comments) ends it."""
    one_line = inline(value)
    # The comma is counted always, so a member's layout does not depend on its place.
    if one_line is not None and (value.is_scalar() or len(lead) + len(one_line) + 1 <= WIDTH):
        out.append(lead + one_line + suffix)
        return
    out.append(lead + value.opener)
    inner = indent + INDENT
    first = True
    for i, m in enumerate(value.members):
        first = write_comments(m.comments, inner, out, first)
        if m.blank_before and not first:
            out.append("")
        key = f"{m.key}: " if m.key is not None else ""
        comma = "," if i < len(value.members) - 1 else ""
        write_value(m.value, inner, inner + key, comma + trailing_text(m.trailing), out)
        first = False
    write_comments(value.closing_comments, inner, out, first)
    out.append(indent + ("}" if value.opener == "{" else "]") + suffix)


def render(document):
    out = []
    write_comments(document.comments, "", out, True)
    write_value(document.root, "", "", trailing_text(document.trailing), out)
    write_comments(document.closing_comments, "", out, False)
    return "\n".join(out) + "\n"


# ------------------------------------------------------------------------------------------------
# Checking that nothing but the layout changed

def without_comments(text):
    """The text with each comment blanked out (line breaks kept), for a strict JSON reader."""
    out, last = [], 0
    for token in tokenize(text):
        if token.kind != "comment":
            continue
        out.append(text[last:token.offset])
        out.append(re.sub(r"[^\n]", " ", token.text))
        last = token.offset + len(token.text)
    out.append(text[last:])
    return "".join(out)


class Pairs(list):
    """An object's (key, value) pairs in their authored order."""


def number(text):
    # Its authored text, so 1 and 1.0 and true stay apart.
    return ("number", text)


def parsed(text):
    # NaN and Infinity, which Python's reader would take, never get past tokenize.
    return json.loads(without_comments(text), object_pairs_hook=Pairs, parse_int=number, parse_float=number)


def meaning(text):
    """The parsed value, and the comments in their order."""
    return parsed(text), [t.text for t in tokenize(text) if t.kind == "comment"]


def format_text(text, stretch_rects=False):
    """The formatted text; raises FormatError for text that is not JSON with comments. With
    stretch_rects, a rect that exactly covers its parent is written "stretch"."""
    try:
        before, comments = meaning(text)
    except json.JSONDecodeError as e:
        raise FormatError(e.lineno, e.colno, f"not valid JSON: {e.msg}") from None
    document = parse(text)
    if stretch_rects:
        write_stretch_rects(document.root)
    formatted = render(document)
    after, comments_after = meaning(formatted)
    same = same_but_stretched(before, after) if stretch_rects else after == before
    if not same or comments_after != comments:
        raise FormatError(1, 1, "formatting would change the file's meaning; left as it is")
    return formatted


def dumps(value):
    """A Python value as formatted JSON text (for tools that generate assets)."""
    return format_text(json.dumps(value, ensure_ascii=False))


# ------------------------------------------------------------------------------------------------
# "rect": "stretch" for a rect that exactly covers its parent

STRETCH = '"stretch"'
# A fresh RectTransform has its pivot in the middle and no anchored position, so these may be left out.
CENTRED = {"pivot": [0.5, 0.5], "anchoredPosition": [0, 0]}
COVERING = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def vector(value):
    if type(value) is not list or not all(isinstance(x, tuple) for x in value):
        return None
    return [float(x[1]) for x in value]


def is_full_stretch(rect):
    if not isinstance(rect, Pairs) or len({k for k, _ in rect}) != len(rect):
        return False
    fields = {k: vector(v) for k, v in rect}
    return (set(fields) <= set(COVERING) | set(CENTRED) and all(fields.get(k) == v for k, v in COVERING.items())
            and all(fields.get(k, v) == v for k, v in CENTRED.items()))


def member(node, key):
    return next((m for m in node.members if m.key == f'"{key}"'), None) if node.opener == "{" else None


def has_comments(node):
    return bool(node.closing_comments) or any(m.comments or m.trailing or has_comments(m.value) for m in node.members)


def write_stretch_rects(root):
    """In a template or a scene, every object description (not a template instance) whose rect exactly
    covers its parent gets "stretch". An instance's rect changes only the keys it names, so it stays."""
    scene = member(root, "objects")
    kind = member(root, "type")
    if scene and scene.value.opener == "[":
        for m in scene.value.members:
            stretch_object(m.value)
    elif kind and kind.value.text == '"Template"':
        stretch_object(root)


def stretch_object(node):
    if node.opener != "{" or member(node, "template"):
        return
    rect = member(node, "rect")
    if rect and not rect.value.is_scalar() and not has_comments(rect.value):
        lines = []
        write_value(rect.value, "", "", "", lines)
        if is_full_stretch(parsed("\n".join(lines))):
            rect.value = Value(text=STRETCH)
    children = member(node, "children")
    for child in children.value.members if children else []:
        stretch_object(child.value)


def same_but_stretched(before, after):
    """Whether after is before with some rects that exactly cover their parents written "stretch"."""
    if isinstance(before, Pairs) != isinstance(after, Pairs) or type(before) is not type(after):
        return False
    if not isinstance(before, list):
        return before == after
    if len(before) != len(after):
        return False
    if not isinstance(before, Pairs):
        return all(same_but_stretched(b, a) for b, a in zip(before, after))
    instance = any(k == "template" for k, _ in before)
    return all(kb == ka and (same_but_stretched(vb, va) or kb == "rect" and va == "stretch" and not instance
                             and is_full_stretch(vb)) for (kb, vb), (ka, va) in zip(before, after))


# ------------------------------------------------------------------------------------------------
# Command line

def json_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, dirs, files in os.walk(path):
                dirs.sort()
                yield from (os.path.join(folder, f) for f in sorted(files) if f.endswith(".json"))
        else:
            yield path


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="list unformatted files and exit 1, change nothing")
    parser.add_argument("--stretch-rects", action="store_true",
                        help='also write "rect": "stretch" where an object\'s rect exactly covers its parent')
    parser.add_argument("paths", nargs="*", help="files or folders (default: assets/)")
    args = parser.parse_args(argv)

    unformatted, faulty = [], False
    for path in json_files(args.paths or [DEFAULT_FOLDER]):
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        try:
            formatted = format_text(text, args.stretch_rects)
        except FormatError as e:
            print(f"{path}:{e}", file=sys.stderr)
            faulty = True
            continue
        if formatted == text:
            continue
        unformatted.append(path)
        if not args.check:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(formatted)
    if args.check and unformatted:
        print("\n".join(unformatted))
        print(f"{len(unformatted)} file(s) not formatted; run tools/format-templates.py", file=sys.stderr)
    return 2 if faulty else 1 if args.check and unformatted else 0


if __name__ == "__main__":
    sys.exit(main())
