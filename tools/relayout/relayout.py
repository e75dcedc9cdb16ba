#!/usr/bin/env python3
"""Moves sources to their folders by concern and rewrites the includes that name them.

The moves are listed in mapping.txt next to this script, one "old/path new/path" a line
(blank lines and lines starting with # are skipped). The script

  1. `git mv`s every mapped file that still exists at its old path (files already at their new
     path are left alone; a file present at both paths stops the run);
  2. rewrites every `#include "old/path"` to `#include "new/path"` in every C++ source of the
     tree (tracked or not, build folders excluded), and every other mention of an old path (in
     comments, CMake lists, the README) to its new path; schema files are left as they are, since
     the installer keeps a checksum of each applied one;
  3. formats the files it rewrote with clang-format, so that include blocks stay sorted.

Running it twice changes nothing. With --includes-only it skips step 1: for sources added after
the moves that still include a header by its old path.

  tools/relayout/relayout.py [--includes-only] [--no-format] [--mapping FILE] [--root DIR]
"""

import argparse
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc", ".ipp")
TEXT_SUFFIXES = SOURCE_SUFFIXES + (".md", ".txt", ".cmake", ".py", ".sh")
SKIPPED_DIRS = {".git", "build", "node_modules"}
INCLUDE = re.compile(r'^(\s*#\s*include\s*")([^"]+)(")', re.MULTILINE)


def read_mapping(path):
    moves = []
    with open(path, encoding="utf-8") as fh:
        for number, line in enumerate(fh, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) != 2:
                sys.exit(f"{path}:{number}: expected 'old new', got {line!r}")
            moves.append((parts[0], parts[1]))
    olds = {old for old, _ in moves}
    for old, new in moves:
        if new in olds:
            sys.exit(f"{path}: {new} is both a new and an old path; moves must not chain")
    return moves


def move_files(root, moves):
    moved = 0
    for old, new in moves:
        old_abs, new_abs = os.path.join(root, old), os.path.join(root, new)
        if os.path.exists(old_abs) and os.path.exists(new_abs):
            sys.exit(f"both {old} and {new} exist: merge them by hand, then run again")
        if not os.path.exists(old_abs):
            continue
        os.makedirs(os.path.dirname(new_abs), exist_ok=True)
        subprocess.run(["git", "mv", old, new], cwd=root, check=True)
        moved += 1
        # A folder the moves emptied goes too.
        folder = os.path.dirname(old_abs)
        while folder != root and os.path.isdir(folder) and not os.listdir(folder):
            os.rmdir(folder)
            folder = os.path.dirname(folder)
    return moved


def source_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build")]
        for name in files:
            if name.endswith(TEXT_SUFFIXES) or name == "CMakeLists.txt":
                yield os.path.join(folder, name)


def rewrite_includes(root, moves, mapping_path):
    renamed = dict(moves)
    # An old path mentioned anywhere, as a whole path: not part of a longer name or path.
    olds = sorted(renamed, key=len, reverse=True)
    mention = re.compile(r"(?<![\w/.-])(" + "|".join(re.escape(o) for o in olds) + r")(?![\w/-])")
    changed = []
    skipped = {os.path.abspath(mapping_path), os.path.abspath(__file__)}
    for path in source_files(root):
        if os.path.abspath(path) in skipped:
            continue
        with open(path, encoding="utf-8", errors="surrogateescape") as fh:
            text = fh.read()
        new_text = INCLUDE.sub(
            lambda m: m.group(1) + renamed.get(m.group(2), m.group(2)) + m.group(3), text)
        new_text = mention.sub(lambda m: renamed[m.group(1)], new_text)
        if new_text != text:
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as fh:
                fh.write(new_text)
            if path.endswith(SOURCE_SUFFIXES):
                changed.append(path)
            else:
                print(f"mentions rewritten in {os.path.relpath(path, root)}")
    return changed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--includes-only", action="store_true",
                        help="only rewrite includes; move no file")
    parser.add_argument("--no-format", action="store_true",
                        help="do not run clang-format on the rewritten files")
    parser.add_argument("--mapping", default=os.path.join(here, "mapping.txt"))
    parser.add_argument("--root", default=None, help="the checkout (default: the git top level)")
    args = parser.parse_args()

    root = args.root or subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True,
                                       capture_output=True, text=True).stdout.strip()
    moves = read_mapping(args.mapping)
    moved = 0 if args.includes_only else move_files(root, moves)
    changed = rewrite_includes(root, moves, args.mapping)
    if changed and not args.no_format:
        for start in range(0, len(changed), 200):
            subprocess.run(["clang-format", "-i", *changed[start:start + 200]], check=True)
    print(f"{moved} files moved, includes or mentions rewritten in {len(changed)} C++ files")


if __name__ == "__main__":
    main()
