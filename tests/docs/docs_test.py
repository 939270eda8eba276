#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The README and docs/ point at what exists: every link reaches a file of the tree and, with an
anchor, one of its headings; every command they quote runs a script of the tree or an installed
program, and names ctest cases and labels, build targets and CMake options that this tree has.
  docs_test.py SOURCE_DIR BUILD_DIR"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import unittest

SOURCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
BUILD = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```(\w*)\n(.*?)^```", re.S | re.M)
CODE_SPAN = re.compile(r"`([^`\n]+)`")
# What starts a command quoted inline, in a sentence or a table.
COMMAND_START = re.compile(
    r"^(?:[A-Z_]+=\S+ )*(bash|python3|ctest|cmake|sudo|man|dpkg-buildpackage|tools/|bench/)")


def pages():
    """The README and every page of docs/, as (path, text)."""
    paths = [os.path.join(SOURCE, "README.md")]
    docs = os.path.join(SOURCE, "docs")
    paths += sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))
    return [(path, open(path, encoding="utf-8").read()) for path in paths]


def anchor(heading):
    """The anchor a Markdown host gives a heading: lower case, punctuation dropped, spaces to -."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower())
    return text.replace(" ", "-")


def anchors(text):
    prose = FENCE.sub("", text)
    return {anchor(m.group(1)) for m in re.finditer(r"^#{1,6} (.+)$", prose, re.M)}


def shell_commands(text):
    """Each command of the page's sh blocks and inline code spans, as a list of words."""
    commands = []
    for language, block in FENCE.findall(text):
        if language != "sh":
            continue
        for line in block.splitlines():
            commands += split_line(line)
    prose = FENCE.sub("", text)
    for span in CODE_SPAN.findall(prose):
        if COMMAND_START.match(span) and " " in span or re.match(r"^(tools|bench)/\S+$", span):
            commands += split_line(span)
    return commands


def split_line(line):
    try:
        words = shlex.split(line, comments=True)
    except ValueError:
        words = line.split()
    commands, current = [], []
    for word in words:
        if word in ("&&", "||", ";", "|"):
            commands.append(current)
            current = []
        else:
            current.append(word)
    commands.append(current)
    result = []
    for command in commands:
        while command and re.match(r"^[A-Z_]+=", command[0]):  # VAR=value before the command
            command = command[1:]
        if command:
            result.append(command)
    return result


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


class Tree:
    """What this tree and its build have, asked once."""

    def __init__(self):
        listing = run("ctest", "--test-dir", BUILD, "-N")
        self.cases = set(re.findall(r"Test\s+#\d+: (\S+)", listing))
        labels = run("ctest", "--test-dir", BUILD, "--print-labels")
        self.labels = {line.strip() for line in labels.splitlines()[1:] if line.strip()}
        targets = run("cmake", "--build", BUILD, "--target", "help")
        self.targets = set(re.findall(r"^(?:\.\.\. )?([\w.-]+)(?=[: ]|$)", targets, re.M))
        self.options = set()
        for folder, _, files in os.walk(SOURCE):
            if any(part.startswith("build") or part == ".git" for part in
                   os.path.relpath(folder, SOURCE).split(os.sep)):
                continue
            for name in files:
                if name == "CMakeLists.txt" or name.endswith(".cmake"):
                    text = open(os.path.join(folder, name), encoding="utf-8").read()
                    self.options |= set(re.findall(r"option\((\w+)", text))
                    self.options |= set(re.findall(r"set\((\w+) [^)]*\bCACHE\b", text))


def problems_of(command, tree, here):
    """What is wrong with one quoted command, as sentences; nothing if it is right."""
    words = list(command)
    if words[0] == "sudo":
        words = words[1:]
    if words[0] in ("bash", "python3") and len(words) > 1 and not words[1].startswith("-"):
        words = words[1:]
    program = words[0]
    found = []
    if "/" in program:
        where = os.path.join(SOURCE, program)
        if program.startswith("build/"):
            where = os.path.join(BUILD, program[len("build/"):])
        elif program.startswith("../"):  # what dpkg-buildpackage writes beside the tree
            return []
        if not os.path.exists(where):
            found.append(f"{program} is not in the tree")
    elif shutil.which(program) is None:
        found.append(f"{program} is not installed")
    for flag, value in zip(words, words[1:] + [""]):
        if program == "ctest" and flag == "-R" and not any(value in case for case in tree.cases):
            found.append(f"no ctest case matches {value}")
        if program == "ctest" and flag == "-L" and value not in tree.labels:
            found.append(f"no ctest label {value}")
        if program == "cmake" and flag == "--target" and value not in tree.targets:
            found.append(f"no build target {value}")
    for word in words:
        option = re.match(r"^-D(\w+)=", word)
        if option and option.group(1) not in tree.options and not option.group(1).startswith(
                "CMAKE_"):
            found.append(f"no CMake option {option.group(1)}")
        case = re.match(r"^--gtest_filter=(.+)$", word)
        if case and not any(c.startswith(case.group(1)) for c in tree.cases):
            found.append(f"no test case {case.group(1)}")
    return [f"{here}: `{' '.join(command)}`: {problem}" for problem in found]


class LinksTest(unittest.TestCase):
    def test_every_link_reaches_a_file_and_its_heading(self):
        problems = []
        texts = dict(pages())
        for path, text in texts.items():
            for target in LINK.findall(FENCE.sub("", text)):
                if re.match(r"^[a-z]+:", target):  # https:, mailto: are not this tree's
                    continue
                file, _, fragment = target.partition("#")
                where = os.path.normpath(os.path.join(os.path.dirname(path), file)) if file else path
                name = os.path.relpath(path, SOURCE)
                if not os.path.exists(where):
                    problems.append(f"{name}: {target}: no such file")
                    continue
                if fragment:
                    if not where.endswith(".md"):
                        problems.append(f"{name}: {target}: an anchor in a file with no headings")
                    elif fragment not in anchors(open(where, encoding="utf-8").read()):
                        problems.append(f"{name}: {target}: no heading of that anchor")
        self.assertEqual(problems, [])

    def test_the_readme_links_to_every_page(self):
        # The README leads to every page of docs/, so that none is out of a newcomer's reach.
        readme = dict(pages())[os.path.join(SOURCE, "README.md")]
        linked = {os.path.normpath(t.partition("#")[0]) for t in LINK.findall(readme)}
        for path, _ in pages():
            name = os.path.relpath(path, SOURCE)
            if name.startswith("docs/"):
                self.assertIn(name, linked, f"README.md does not link to {name}")


class CommandsTest(unittest.TestCase):
    def test_every_command_quoted_exists(self):
        tree = Tree()
        quoted = [(command, os.path.relpath(path, SOURCE)) for path, text in pages()
                  for command in shell_commands(text)]
        self.assertTrue(quoted, "no command found: the reader of the pages is broken")
        problems = []
        for command, page in quoted:
            problems += problems_of(command, tree, page)
        self.assertEqual(problems, [])

    def test_the_build_options_table_names_options_that_exist(self):
        tree = Tree()
        readme = open(os.path.join(SOURCE, "README.md"), encoding="utf-8").read()
        table = readme.split("## Build options", 1)[1].split("\n## ", 1)[0]
        named = re.findall(r"^\| `(\w+)` \|", table, re.M)
        self.assertTrue(named)
        self.assertEqual([n for n in named if n not in tree.options], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
