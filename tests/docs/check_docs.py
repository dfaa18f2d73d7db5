#!/usr/bin/env python3
"""Every path and name the docs put in backticks exists in the tree, so that the docs stay true.

    check_docs.py SOURCE_DIR

Reads doc/*.md and CONTRIBUTING.md. What is checked, in backticks (`...`):
- a path (a token with a "/" in it, or the name of a file or folder at the top of the tree):
  it exists, from the top of the tree when it begins with one of the tree's top folders, else
  as the end of some path in the tree (`in_console/`, said of tests/windows). Paths that begin
  with a build folder (build*/), absolute paths and URLs are outside the tree: not checked.
- a name qualified by a layer's namespace (`posix_files::writeAll`): the layer's folder under
  src/ declares it, that is, names it without another qualifier before it.
- any other name (`DeferredDisplay`, `quorvath.keys.settled()`, `QUORVATH_CROSS=0`,
  `-fexceptions`, `quorvath.html`): each of its parts is a word of the tree's code, scripts or
  build files. A name of the standard library (`std::...`) is not checked.
Plain code text is not checked: a span with blanks (a command, an escape sequence), a text in
quotes, a placeholder in <...>, a fenced code block. But a path that begins with one of the
tree's top folders (`src/...`, `tests/...`) is checked wherever it stands, in backticks, in
code or in prose.
"""

import os
import re
import sys
from pathlib import Path

SKIPPED_DIRS = {".git", "node_modules"}
# A file's name, as opposed to a chain of names (`quorvath.keys.settled`).
FILE_NAME = re.compile(r"\.?[\w\-]+(\.[\w\-]+)*\.(cpp|h|js|mjs|json|html|css|sh|cmake|txt|md|in|py|"
                       r"exe|deb|zip|gz|wasm|webmanifest|png|svg|ico|6)|\.[\w\-]+")
CODE_SUFFIXES = {".cpp", ".h", ".js", ".mjs", ".json", ".html", ".css", ".sh", ".cmake", ".txt",
                 ".in", ".py", ".rc", ".webmanifest", ""}


def tree_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in files:
            yield Path(folder, name).relative_to(root)


class Tree:
    def __init__(self, root):
        self.root = root
        self.paths = set()
        self.folders = set()
        self.texts = {}
        for path in tree_files(root):
            self.paths.add(path.as_posix())
            for parent in path.parents:
                if parent != Path("."):
                    self.folders.add(parent.as_posix())
            if path.suffix == ".md" or path.suffix not in CODE_SUFFIXES:
                continue
            try:
                self.texts[path.as_posix()] = (root / path).read_text(encoding="utf-8")
            except (UnicodeDecodeError, OSError):
                pass
        self.top = {p.split("/")[0] for p in self.paths | self.folders}
        self.words = set()
        for text in self.texts.values():
            self.words.update(re.findall(r"[\w.\-]+", text))
            self.words.update(re.findall(r"\w+", text))
        self.layers = {p.split("/")[1] for p in self.folders if p.startswith("src/") and
                       p.count("/") == 1}

    def has_path(self, path):
        path = path.rstrip("/")
        if "*" in path:
            pattern = re.compile(re.escape(path).replace(r"\*", "[^/]*") + "$")
            return any(pattern.match(p) for p in self.paths | self.folders)
        if path.split("/")[0] in self.top:
            return path in self.paths or path in self.folders
        return any(p == path or p.endswith("/" + path) for p in self.paths | self.folders)

    def declares(self, layer, name):
        unqualified = re.compile(r"(?<![\w:])" + re.escape(name) + r"\b")
        return any(unqualified.search(text) for path, text in self.texts.items()
                   if path.startswith(f"src/{layer}/"))


def spans(markdown):
    """(text, is_fenced, line) for each backticked span."""
    fence = re.compile(r"^```[^\n]*\n(.*?)^```", flags=re.S | re.M)
    for block in fence.finditer(markdown):
        yield block.group(1), True, markdown.count("\n", 0, block.start()) + 1
    # Fenced blocks blanked, not removed, so that the lines still count right.
    prose = fence.sub(lambda block: re.sub(r"[^\n]", " ", block.group(0)), markdown)
    for match in re.finditer(r"(`+)(.+?)\1", prose, flags=re.S):
        yield match.group(2).strip(), False, prose.count("\n", 0, match.start()) + 1


def tree_paths_in(text, tree):
    for token in re.findall(r"[\w.\-/*]+", text):
        if "/" in token and token.split("/")[0] in tree.top:
            yield token.rstrip(".,;:")


def problems_of(span, fenced, tree):
    if fenced or re.search(r"\s", span):
        return  # plain code text; its tree paths are checked with every line's
    if re.search(r"://|[<>\"']", span) or span.startswith(("/", "~")):
        return
    if "/" in span:
        if span.split("/")[0].startswith("build"):
            return
        if not tree.has_path(span):
            yield f"no path {span}"
        return
    if span in tree.top:
        return
    name = re.sub(r"\(.*\)$", "", span)  # a call's parentheses and arguments
    name = re.sub(r"^-D", "", name)
    name = name.split("=")[0]  # a setting: the name set
    if not name:
        return
    if name.startswith("-") or FILE_NAME.fullmatch(name):
        # A flag, or a file's name: the tree holds a file of that name, or names it.
        if name not in tree.words and not any(p.split("/")[-1] == name for p in tree.paths):
            yield f"nothing in the tree is called {name}"
        return
    parts = name.split("::")
    if parts[0] == "std":
        return
    if len(parts) > 1 and parts[0] in tree.layers:
        if not tree.declares(parts[0], parts[-1]):
            yield f"src/{parts[0]}/ declares no {parts[-1]} (`{span}`)"
        return
    for part in re.split(r"::|\.", name):
        if part and part not in tree.words:
            yield f"nothing in the tree is called {part} (`{span}`)"


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    tree = Tree(root)
    docs = sorted((root / "doc").glob("*.md")) + [root / "CONTRIBUTING.md"]
    failures = 0
    for doc in docs:
        markdown = doc.read_text(encoding="utf-8")
        problems = []
        for span, fenced, line in spans(markdown):
            problems += [(line, problem) for problem in problems_of(span, fenced, tree)]
        for line, text in enumerate(markdown.split("\n"), 1):
            problems += [(line, f"no path {path}") for path in tree_paths_in(text, tree)
                         if not tree.has_path(path)]
        for line, problem in sorted(set(problems)):
            print(f"{doc.relative_to(root)}:{line}: {problem}")
            failures += 1
    if failures:
        print(f"{failures} names in the docs that the tree does not have")
        return 1
    print(f"every path and name in backticks in {len(docs)} docs is in the tree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
