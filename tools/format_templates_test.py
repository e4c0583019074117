#!/usr/bin/env python3
"""Tests of tools/format-templates.py, and the check that the committed assets are formatted."""

import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "format-templates.py")
ASSETS = os.path.join(os.path.dirname(HERE), "assets")

spec = importlib.util.spec_from_file_location("format_templates", SCRIPT)
fmt = importlib.util.module_from_spec(spec)
spec.loader.exec_module(fmt)


def split_comments(text):
    """(text without comments, the comments in order): a reader of its own, so the formatter is
    checked against something other than itself."""
    out, comments, i, in_string = [], [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            step = 2 if c == "\\" else 1
            out.append(text[i:i + step])
            in_string = c != '"'
            i += step
        elif text.startswith("//", i) or text.startswith("/*", i):
            if text[i + 1] == "/":
                end = text.find("\n", i)
                end = len(text) if end < 0 else end
            else:
                end = text.index("*/", i + 2) + 2
            comments.append(text[i:end].rstrip())
            out.append(" ")
            i = end
        else:
            in_string = c == '"'
            out.append(c)
            i += 1
    return "".join(out), comments


def meaning(text):
    plain, comments = split_comments(text)
    return json.loads(plain, object_pairs_hook=list), comments


def relaid(text, spread):
    """The same tokens, comments on the same lines as before, but every other line break moved:
    spread puts each token on a line of its own, packed puts them all on one line. Blank lines stay."""
    out = []
    for i, token in enumerate(fmt.tokenize(text)):
        after_line_comment = i > 0 and out[-1].startswith("//")
        if token.newlines_before > 1:
            out.append("\n\n")
        elif token.kind == "comment":
            out.append("\n" if token.newlines_before else " ")
        elif i > 0:
            out.append("\n" if spread or after_line_comment else " ")
        out.append(token.text)
    return "".join(out).lstrip() + "\n"


def committed_assets():
    return list(fmt.json_files([ASSETS]))


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


class CommittedAssetsTest(unittest.TestCase):
    def test_every_committed_asset_is_formatted(self):
        unformatted = [os.path.relpath(p, ASSETS) for p in committed_assets() if fmt.format_text(read(p)) != read(p)]
        if unformatted:
            self.fail("run tools/format-templates.py to format these assets:\n  " + "\n  ".join(unformatted))

    def test_formatting_keeps_values_and_comments_and_ignores_the_authored_layout(self):
        for path in committed_assets():
            with self.subTest(asset=os.path.relpath(path, ASSETS)):
                text = read(path)
                formatted = fmt.format_text(text)
                self.assertEqual(meaning(formatted), meaning(text))
                self.assertEqual(fmt.format_text(formatted), formatted)
                for spread in (True, False):
                    variant = relaid(text, spread)
                    self.assertEqual(meaning(variant), meaning(text))
                    self.assertEqual(fmt.format_text(variant), formatted)


def block(text):
    return textwrap.dedent(text).lstrip("\n")


class LayoutTest(unittest.TestCase):
    CASES = [
        ("vectors, short lists, lists of them and small objects of them stay on one line",
         '{"rect": {"anchoredPosition": [120, -40], "sizeDelta": [600,\n560]}, "color": [1, 1, 1, 0.5],'
         ' "names": ["a", "b"], "flags": [true, null], "path": [[0, 0], [10,\n 5]]}',
         block("""
            {
              "rect": {"anchoredPosition": [120, -40], "sizeDelta": [600, 560]},
              "color": [1, 1, 1, 0.5],
              "names": ["a", "b"],
              "flags": [true, null],
              "path": [[0, 0], [10, 5]]
            }
         """)),
        ("an object of up to four plain values is one line, of five it opens, and keys keep their order",
         '{"z": {"min": 0.4, "max": 0.7}, "a": {"t": 0, "v": 1, "i": 0, "o": 0},'
         ' "m": {"e": 1, "d": 2, "c": 3, "b": 4, "a": 5}}',
         block("""
            {
              "z": {"min": 0.4, "max": 0.7},
              "a": {"t": 0, "v": 1, "i": 0, "o": 0},
              "m": {
                "e": 1,
                "d": 2,
                "c": 3,
                "b": 4,
                "a": 5
              }
            }
         """)),
        ("a list of objects has one object a line; an object holding an object opens",
         '{"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}], "r": {"size": {"x": 0}}}',
         block("""
            {
              "keys": [
                {"time": 0, "value": 0},
                {"time": 1, "value": 1}
              ],
              "r": {
                "size": {"x": 0}
              }
            }
         """)),
        ("what does not fit in 100 columns has one member a line; empty ones stay shut",
         '{"frames": ["' + "a" * 40 + '", "' + "b" * 40 + '", "c"], "none": [], "empty": {},'
         ' "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -120], "sizeDelta": [4, 1]}}',
         block(f"""
            {{
              "frames": [
                "{"a" * 40}",
                "{"b" * 40}",
                "c"
              ],
              "none": [],
              "empty": {{}},
              "rect": {{
                "anchorMin": [0.5, 1],
                "anchorMax": [0.5, 1],
                "anchoredPosition": [0, -120],
                "sizeDelta": [4, 1]
              }}
            }}
         """)),
        ("numbers and strings keep their authored text",
         '[0.1, 1, 1.0, -0.0, 1e-7, 2.5E+3, 0.10000000000000001, "\\u00e9\\"\\/", "é"]',
         '[0.1, 1, 1.0, -0.0, 1e-7, 2.5E+3, 0.10000000000000001, "\\u00e9\\"\\/", "é"]\n'),
        ("one blank line between members is kept and keeps them open, more are one, none after an opener",
         '{\n\n  "a": 1,\n  "b": 2,\n\n\n\n  "c": [\n\n 3]\n}',
         block("""
            {
              "a": 1,
              "b": 2,

              "c": [3]
            }
         """)),
    ]

    def test_layout(self):
        for name, text, expected in self.CASES:
            with self.subTest(name):
                self.assertEqual(fmt.format_text(text), expected)


class CommentTest(unittest.TestCase):
    CASES = [
        ("comments before the root, before a member and after the root keep their lines",
         "// top\n/* two */\n{\n  // about a\n  \"a\": 1\n}\n// end\n",
         "// top\n/* two */\n{\n  // about a\n  \"a\": 1\n}\n// end\n"),
        ("a comment after a value stays on its line, after the comma",
         '{"a": [1, 2], // first\n "b": 3 /* last */\n}',
         block("""
            {
              "a": [1, 2],  // first
              "b": 3  /* last */
            }
         """)),
        ("a comment inside a vector opens it, so the comment keeps its place",
         '{"p": [1, // x\n 2]}',
         block("""
            {
              "p": [
                1,  // x
                2
              ]
            }
         """)),
        ("comments between a key and its value go before the member; comments before a closer stay there",
         '{"a": /* why */ 1, "b": {"c": 2\n // after c\n }\n}',
         block("""
            {
              /* why */
              "a": 1,
              "b": {
                "c": 2
                // after c
              }
            }
         """)),
        ("a comment on the opener's line goes before the first member; an empty object keeps its comment",
         '{ // note\n "a": {/* none yet */}}',
         block("""
            {
              // note
              "a": {
                /* none yet */
              }
            }
         """)),
        ("slashes inside strings are not comments",
         '{"url": "http://x/*y*/"}', '{"url": "http://x/*y*/"}\n'),
    ]

    def test_comments(self):
        for name, text, expected in self.CASES:
            with self.subTest(name):
                formatted = fmt.format_text(text)
                self.assertEqual(formatted, expected)
                self.assertEqual(meaning(formatted), meaning(text))
                self.assertEqual(fmt.format_text(formatted), formatted)


class StretchRectsTest(unittest.TestCase):
    COVERING = '{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}'

    def template(self, *children, rect=None):
        return ('{"type": "Template", "name": "T", "rect": ' + (rect or self.COVERING) + ', "children": ['
                + ", ".join(children) + "]}")

    def test_rects_that_exactly_cover_their_parent_are_written_stretch(self):
        cases = [
            ("the root and a child", self.template('{"name": "A", "rect": ' + self.COVERING + "}"), 2),
            ("written in full, in any order, as 0.0",
             self.template('{"name": "A", "rect": {"sizeDelta": [0.0, 0], "pivot": [0.5, 0.5], "anchorMin": [0, 0],'
                           ' "anchoredPosition": [0, 0], "anchorMax": [1.0, 1]}}'), 2),
            ("a scene's objects and their children",
             '{"objects": [{"name": "C", "rect": {}, "children": [{"name": "P", "rect": ' + self.COVERING
             + "}]}]}", 1),
            ("deep down",
             self.template('{"name": "A", "children": [{"name": "B", "rect": ' + self.COVERING + "}]}"), 2),
        ]
        for name, text, count in cases:
            with self.subTest(name):
                formatted = fmt.format_text(text, stretch_rects=True)
                self.assertEqual(formatted.count('"rect": "stretch"'), count, formatted)
                self.assertNotIn("anchorMin", formatted)
                self.assertEqual(fmt.format_text(formatted, stretch_rects=True), formatted)

    def test_rects_that_only_look_alike_stay(self):
        covering = self.COVERING
        cases = [
            ("a template instance, whose rect changes only the keys it names",
             self.template('{"template": "Prefabs/B", "rect": ' + covering + "}", rect="{}")),
            ("a margin", self.template(rect='{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -20]}')),
            ("a shift", self.template(rect=covering[:-1] + ', "anchoredPosition": [0, 6]}')),
            ("another pivot", self.template(rect=covering[:-1] + ', "pivot": [0, 1]}')),
            ("a further key", self.template(rect=covering[:-1] + ', "z": 0}')),
            ("flags for numbers", self.template(rect='{"anchorMin": [false, false], "anchorMax": [true, true],'
                                                     ' "sizeDelta": [false, false]}')),
            ("a comment inside", self.template(rect=covering[:-1] + " /* keep */}")),
            ("a component's field",
             self.template('{"name": "A", "components": [{"type": "X", "rect": ' + covering + "}]}", rect="{}")),
            ("a configuration asset", '{"type": "Settings", "rect": ' + covering + "}"),
        ]
        for name, text in cases:
            with self.subTest(name):
                formatted = fmt.format_text(text, stretch_rects=True)
                self.assertNotIn('"stretch"', formatted)
                self.assertEqual(formatted, fmt.format_text(text))

    def test_the_safety_check_accepts_only_covering_rects_outside_template_instances(self):
        def same(before, after):
            return fmt.same_but_stretched(fmt.parsed(before), fmt.parsed(after))

        self.assertTrue(same('{"name": "A", "rect": ' + self.COVERING + "}", '{"name": "A", "rect": "stretch"}'))
        self.assertFalse(same('{"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-4, 0]}}',
                              '{"rect": "stretch"}'))
        self.assertFalse(same('{"template": "B", "rect": ' + self.COVERING + "}",
                              '{"template": "B", "rect": "stretch"}'))
        self.assertFalse(same('{"rect": ' + self.COVERING + ', "a": 1}', '{"rect": "stretch", "a": 1.0}'))
        self.assertFalse(same('{"size": ' + self.COVERING + "}", '{"size": "stretch"}'))

    def test_without_the_flag_nothing_is_rewritten(self):
        text = self.template()
        self.assertNotIn('"stretch"', fmt.format_text(text))


class FaultTest(unittest.TestCase):
    CASES = [
        ("a comma before a closer", '{\n  "a": 1,\n}', "3:1"),
        ("a missing comma", '{"a": 1\n "b": 2}', "2:2"),
        ("a string never closed", '{"a": "open\n}', "1:7"),
        ("a comment never closed", '{"a": 1}\n  /* open', "2:3"),
        ("not a number", '{"a": NaN}', "1:7"),
        ("a second value", '{"a": 1}\n{}', "2:1"),
        ("nothing", "// only a comment\n", "2:1"),
    ]

    def test_faults_name_the_line_and_column(self):
        for name, text, place in self.CASES:
            with self.subTest(name):
                with self.assertRaises(fmt.FormatError) as caught:
                    fmt.format_text(text)
                self.assertTrue(str(caught.exception).startswith(place + ":"), str(caught.exception))


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def write(self, name, text):
        path = os.path.join(self.folder.name, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_tool(self, *args):
        return subprocess.run([sys.executable, SCRIPT, *args, self.folder.name], capture_output=True, text=True)

    def test_check_lists_unformatted_files_and_changes_nothing_then_formatting_makes_it_pass(self):
        good = self.write("good.json", '{"a": [1, 2]}\n')
        bad = self.write("sub/bad.json", '// keep me\n{"a": [1,\n2]}')
        self.write("notes.txt", "[1,\n2]")

        check = self.run_tool("--check")
        self.assertEqual(check.returncode, 1)
        self.assertEqual(check.stdout.splitlines(), [bad])
        self.assertEqual(read(bad), '// keep me\n{"a": [1,\n2]}')

        self.assertEqual(self.run_tool().returncode, 0)
        self.assertEqual(read(bad), '// keep me\n{"a": [1, 2]}\n')
        self.assertEqual(read(good), '{"a": [1, 2]}\n')
        self.assertEqual(self.run_tool("--check").returncode, 0)

    def test_stretch_rects_is_asked_for_and_checked_like_the_layout(self):
        path = self.write("Panel.json", block("""
            {
              "type": "Template",
              "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
            }
        """))
        self.assertEqual(self.run_tool("--check").returncode, 0)
        self.assertEqual(self.run_tool("--check", "--stretch-rects").returncode, 1)
        self.assertEqual(self.run_tool("--stretch-rects").returncode, 0)
        self.assertEqual(read(path), '{"type": "Template", "rect": "stretch"}\n')

    def test_a_broken_file_is_named_with_its_line_and_left_as_it_is(self):
        broken = self.write("broken.json", '{\n  "a": [1,\n 2,]\n}')
        fixable = self.write("fixable.json", '[1,\n2]')
        result = self.run_tool()
        self.assertEqual(result.returncode, 2)
        self.assertIn(broken + ":3:", result.stderr)
        self.assertEqual(read(broken), '{\n  "a": [1,\n 2,]\n}')
        self.assertEqual(read(fixable), "[1, 2]\n")


if __name__ == "__main__":
    unittest.main()
