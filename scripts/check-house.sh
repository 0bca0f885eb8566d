#!/bin/bash
# Checks the house rules on the sources and prints one line for each break:
#   - an include or a CMake link from a folder to one beside it or above it
#     in the layer table (src/layers.txt), in src/<folder>/ and in its tests
#     in tests/<folder>/ (tests/<room>/, a system room's tests, keeps the
#     rules of src/<room>/);
#   - a Qt Gui or Widgets header or target in a core folder;
#   - QStandardPaths, getpwuid, getpwnam, getpwent, statx, lstat, fstatat,
#     QDesktopServices, QDir::homePath or homePath() of a QDir, or a read of
#     the HOME variable (getenv, qgetenv, qEnvironmentVariable with or
#     without a default, value("HOME") of a process environment), in src/
#     outside the system layers, those below foundation (comments and
#     string literals aside);
#   - an include that climbs out of its folder with '..', in src/, tests/
#     and bench/ (a path from src/ or tests/ names what it includes);
#   - an include through a macro (#include NAME) in src/ and in a room's
#     tests: the file it includes is known only to the compiler;
#   - a CMake link whose target's name a variable makes (trevant_${...}) in
#     src/<folder>/ and tests/<folder>/: the build checks it when it
#     configures, but this check cannot read it;
#   (an include is read as the preprocessor reads it: a byte-order mark at
#   the file's start left out, lines ending in a backslash (white space
#   after it allowed) joined to the next, comments as white space, spaces,
#   tabs, form feeds and vertical tabs as white space, '%:' for '#', and its
#   path made plain: "./trash/X.h" and "trash//X.h" are trash/X.h);
#   (every C++ source counts: .h, .hpp, .hxx, .cpp, .cc, .cxx, .inl, .ipp
#   and .in templates);
#   - a README layer table that says otherwise than src/layers.txt;
# and, from a throwaway folder it configures afresh as scripts/build.sh
# does (building nothing):
#   - every break the build's own layer check refuses when it configures
#     (cmake/TrevantTargets.cmake: each link of each target of a room and of
#     its tests, resolved to its target);
#   - a CMake file of src/ whose targets link other folders than its files
#     include (each file counts for the nearest CMake file above it);
#   - a target of src/ that CMake makes depend on a folder beside or above
#     its own, by whatever route (CMake's file API);
#   - a build-step figure in README.md or docs/*.md ("N build steps", with
#     the `ninja -t commands [TARGET]` that lists them in the same
#     sentence) that is not what Ninja lists, or that names no command.
# Exit status 0 when the tree keeps the rules, 1 when it breaks one.
#
# Usage: scripts/check-house.sh [--root DIR]   check the tree (default: this checkout)
#        scripts/check-house.sh --readme-table  print the README's layer table
#        scripts/check-house.sh --self-test     break each rule once in a small
#                                              fixture tree and check that it is caught;
#                                              and run the configured checks on a small
#                                              CMake project made with the build's own
#                                              functions (cmake/TrevantTargets.cmake)
#                                              for each kind of break they must refuse
#                                              and of tree they must pass
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$0" "$@" <<'PY'
import concurrent.futures
import functools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The system services that only the system layers (below foundation) may use.
PLATFORM_ONLY = re.compile(r"\b(QStandardPaths|getpw(?:uid|nam)(?:_r)?|getpwent(?:_r)?|statx|lstat|fstatat(?:64)?|"
                           r"QDesktopServices|QDir\s*::\s*home(?:Path)?)\b")
# A read of the HOME variable (the home folder is the session's, read once
# by the platform): the C library's and Qt's readers, with or without a
# default, and a value of a process environment ("HOME" written bare or in
# one of Qt's literal wrappers).
HOME_NAME = (r'(?:(?:QStringLiteral|QLatin1String(?:View)?|QByteArrayLiteral|QString|QByteArray)\s*\(\s*)?'
             r'(?:u8|u|L)?"HOME"(?:_s|_L1|_ba)?(?:\s*\))?')
HOME_VARIABLE = re.compile(r'(?:\b(?:(?:std::|::)?(?:secure_)?getenv|qgetenv|qEnvironmentVariable(?:IsSet|IsEmpty)?)'
                           r'|(?:\.|->)\s*value)\s*\(\s*' + HOME_NAME + r'\s*[,)]')
# QDir's home through an instance: a temporary (QDir().homePath()) or a
# variable, parameter or member declared as a QDir.
QDIR_TEMPORARY_HOME = re.compile(r"\bQDir\s*(?:\([^;]*?\)|\{[^;]*?\})\s*\.\s*home(?:Path)?\s*\(")
QDIR_VARIABLE = re.compile(r"\bQDir\b\s*(?:const\b\s*)?[&*]*\s*([A-Za-z_]\w*)\s*[;=({,)]")
# The folders whose includes may not climb out with "..".
INCLUDING_TOPS = ("src", "tests", "bench")
# Qt's display modules: their headers and targets stay out of core folders.
GUI_MODULES = ["QtGui", "QtWidgets", "QtSvg", "QtSvgWidgets", "QtOpenGL", "QtOpenGLWidgets", "QtPrintSupport"]
GUI_TARGET = re.compile(r"\bQt[56]?::(Gui|Widgets|Svg|SvgWidgets|OpenGL|OpenGLWidgets|PrintSupport)\b")
# A directive that includes a file, once lines are joined and comments
# left out ('%:' is the digraph of '#'): what follows it.
# White space is what the preprocessor takes for it: spaces, tabs, form feeds
# and vertical tabs.
INCLUDE_DIRECTIVE = re.compile(r'^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(?:include(?:_next)?|import)\b[ \t\f\v]*(.*)$', re.M)
INCLUDED_PATH = re.compile(r'"([^"]+)"|<([^>]+)>')
# A link whose name CMake makes from a variable.
MADE_LINK = re.compile(r"\btrevant_\$")
SOURCE_SUFFIXES = (".h", ".hpp", ".hxx", ".cpp", ".cc", ".cxx", ".inl", ".ipp", ".in")
README_BEGIN = "<!-- layer table: scripts/check-house.sh --readme-table -->"
README_END = "<!-- end of the layer table -->"


def read_layers(root):
    """The layer table: [(kind, [folders])], lowest first."""
    layers = []
    with open(os.path.join(root, "src/layers.txt")) as table:
        for line in table:
            words = line.split("#", 1)[0].split()
            if words:
                layers.append((words[0], words[1:]))
    return layers


def readme_table(layers):
    rows = ["| layer | kind | folders |", "|---|---|---|"]
    for number, (kind, folders) in reversed(list(enumerate(layers, 1))):
        rows.append(f"| {number} | {kind} | {', '.join(f'`{f}`' for f in folders)} |")
    return rows


def without_comments_and_strings(text, keep_strings=False):
    """C++ text with comments and (unless `keep_strings`) string and
    character literals blanked, line breaks kept so that line numbers stay
    right."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            # One space to the preprocessor, whatever it spans.
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(" " + "\n" * text.count("\n", i, j))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = ")" + text[i + 2:open_paren] + '"'
            j = text.find(delimiter, open_paren)
            j = n if j < 0 else j + len(delimiter)
            out.append(text[i:j] if keep_strings else '""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1] if keep_strings else c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


# A backslash that ends a line, white space after it allowed (GCC joins
# such a line too, and only warns).
LINE_CONTINUATION = re.compile(r"\\[ \t\f\v]*$")


def read_source(path):
    """The text of a source as the compiler reads it: UTF-8, a byte-order
    mark at its start left out."""
    with open(path, encoding="utf-8-sig", errors="replace") as source:
        return source.read()


def joined_lines(text):
    """`text` with each line that ends in a backslash joined to the next, as
    the preprocessor joins them before anything else; the line breaks taken
    out are put back after the joined line, so that line numbers stay
    right."""
    physical = text.split("\n")
    logical, at = [], 0
    while at < len(physical):
        line, joined = physical[at], 0
        while LINE_CONTINUATION.search(line) and at + 1 < len(physical):
            at += 1
            joined += 1
            line = LINE_CONTINUATION.sub("", line) + physical[at]
        logical.append(line + "\n" * joined)
        at += 1
    return "\n".join(logical)


def includes(text):
    """(line, what) for each include of the C++ text: what is the path
    written between quotes or angle brackets, made plain ("./a//b.h" is
    "a/b.h", a '..' kept), or None for an include through a macro."""
    code = without_comments_and_strings(joined_lines(text), keep_strings=True)
    for match in INCLUDE_DIRECTIVE.finditer(code):
        line = code.count("\n", 0, match.start()) + 1
        written = INCLUDED_PATH.match(match.group(1))
        if not written:
            yield line, None, match.group(1).strip()
            continue
        path = written.group(1) or written.group(2)
        yield line, path, os.path.normpath(path)


def home_lookups(code, code_with_strings):
    """(line, what) of each read of the home folder that `code` (comments and
    strings blanked) and `code_with_strings` (comments blanked) make around
    the platform: the HOME variable, or QDir's home through an instance."""
    def line_of(text, match):
        return text.count("\n", 0, match.start()) + 1

    found = {(line_of(code_with_strings, match), 'the HOME variable')
             for match in HOME_VARIABLE.finditer(code_with_strings)}
    found |= {(line_of(code, match), "QDir().homePath()") for match in QDIR_TEMPORARY_HOME.finditer(code)}
    for name in {match.group(1) for match in QDIR_VARIABLE.finditer(code)}:
        called = re.compile(r"\b" + re.escape(name) + r"\s*(?:\.|->)\s*home(?:Path)?\s*\(")
        found |= {(line_of(code, match), "QDir().homePath()") for match in called.finditer(code)}
    return found


def files_under(folder, suffixes):
    for base, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith(suffixes):
                yield os.path.join(base, name)


@functools.lru_cache(maxsize=None)
def qt_gui_headers():
    """The class headers of Qt's display modules (<QWidget>, <QColor>...)."""
    include_dir = ""
    try:
        include_dir = subprocess.run(["pkg-config", "--variable=includedir", "Qt6Core"], capture_output=True,
                                     text=True).stdout.strip()
    except FileNotFoundError:
        pass
    headers = set()
    for module in GUI_MODULES:
        folder = os.path.join(include_dir, module) if include_dir else ""
        if folder and os.path.isdir(folder):
            headers.update(name for name in os.listdir(folder) if name.startswith("Q") and "." not in name)
    if not headers:
        sys.exit("check-house: cannot find Qt's Gui headers (pkg-config Qt6Core; run scripts/install-deps.sh)")
    return headers


def check(root):
    problems = []
    layers = read_layers(root)
    layer_of = {folder: number for number, (_, folders) in enumerate(layers, 1) for folder in folders}
    core = {folder for kind, folders in layers if kind == "core" for folder in folders}
    gui_headers = qt_gui_headers()

    for number, (kind, folders) in enumerate(layers, 1):
        if kind not in ("core", "gui"):
            problems.append(f"src/layers.txt: layer {number} has the kind '{kind}', not core or gui")
    for folder in layer_of:
        if not os.path.isdir(os.path.join(root, "src", folder)):
            problems.append(f"src/layers.txt names {folder}, which is no folder of src/")
    for entry in sorted(os.listdir(os.path.join(root, "src"))):
        if os.path.isdir(os.path.join(root, "src", entry)) and entry not in layer_of:
            problems.append(f"src/{entry} is in no layer of src/layers.txt")

    for top in INCLUDING_TOPS:
        for path in files_under(os.path.join(root, top), SOURCE_SUFFIXES):
            text = read_source(path)
            name = os.path.relpath(path, root)
            # A room's tests keep its rules.
            in_room = top == "src" or (top == "tests" and name.split(os.sep)[1] in layer_of)
            for line, written, plain in includes(text):
                if written is None:
                    if in_room:
                        problems.append(f"{name}:{line}: includes through the macro {plain}: name the file, "
                                        "so that the layers can be checked")
                elif ".." in re.split(r"[/\\]", written):
                    problems.append(f"{name}:{line}: includes {written}, which climbs "
                                    "out of its folder with '..' (name it by its path from src/ or tests/)")

    # The system layers: every layer below foundation's.
    system = {folder for folder, number in layer_of.items() if number < layer_of.get("foundation", 0)}
    for top in ("src", "tests"):
        for folder in sorted(layer_of):
            base = os.path.join(root, top, folder)
            if not os.path.isdir(base):
                continue
            for path in files_under(base, SOURCE_SUFFIXES):
                name = os.path.relpath(path, root)
                text = read_source(path)
                for line, written, included in includes(text):
                    if written is None:
                        continue
                    first = included.split("/", 1)[0]
                    if "/" in included and first in layer_of and first != folder and layer_of[first] >= layer_of[folder]:
                        where = "beside" if layer_of[first] == layer_of[folder] else "above"
                        problems.append(f"{name}:{line}: includes {included}, but {first} is {where} {folder} in src/layers.txt")
                    elif folder in core and (first in GUI_MODULES or included in gui_headers):
                        problems.append(f"{name}:{line}: includes <{included}> of Qt's Gui or Widgets in the core folder {folder}")
                if top == "src" and folder not in system:
                    code = without_comments_and_strings(text)
                    uses = {(code.count("\n", 0, match.start()) + 1, match.group(1)) for match in PLATFORM_ONLY.finditer(code)}
                    uses |= home_lookups(code, without_comments_and_strings(text, keep_strings=True))
                    for line, used in sorted(uses):
                        problems.append(f"{name}:{line}: uses {used} outside the system layers (call their wrapper)")
            for path in files_under(base, ("CMakeLists.txt", ".cmake")):
                name = os.path.relpath(path, root)
                with open(path) as lists:
                    for line_number, line in enumerate(lists, 1):
                        line = line.split("#", 1)[0]
                        if MADE_LINK.search(line):
                            problems.append(f"{name}:{line_number}: links a target whose name a variable makes "
                                            "(name it, so that the layers can be checked)")
                        for match in re.finditer(r"\btrevant_([a-z]+)\b", line, re.I):
                            linked = match.group(1).lower()
                            if linked in layer_of and linked != folder and layer_of[linked] >= layer_of[folder]:
                                where = "beside" if layer_of[linked] == layer_of[folder] else "above"
                                problems.append(f"{name}:{line_number}: links trevant_{linked}, but {linked} is {where} {folder} in src/layers.txt")
                        if folder in core:
                            for match in GUI_TARGET.finditer(line):
                                problems.append(f"{name}:{line_number}: links {match.group(0)} in the core folder {folder}")

    with open(os.path.join(root, "README.md")) as readme:
        text = readme.read()
    begin, end = text.find(README_BEGIN), text.find(README_END)
    if begin < 0 or end < begin:
        problems.append(f"README.md: no layer table between '{README_BEGIN}' and '{README_END}'")
    else:
        shown = [row for row in text[begin + len(README_BEGIN):end].splitlines() if row.strip()]
        if shown != readme_table(layers):
            problems.append("README.md: the layer table differs from src/layers.txt (scripts/check-house.sh --readme-table prints it)")
    return problems


# What a fresh `scripts/build.sh` configures with.
FRESH_CONFIGURATION = ["-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DTREVANT_WERROR=OFF"]
# The pages whose build-step figures are held against what Ninja lists.
FIGURE_PAGES = ["README.md", "docs"]
# A build-step figure: a count, then "build steps" or "steps"; the Ninja
# command that lists those steps follows in the same sentence.
STEP_FIGURE = re.compile(r"\b(\d{1,3}(?:,\d{3})+|\d+)\s+(?:build\s+)?steps?\b")
STEP_COMMAND = re.compile(r"`ninja\s+-t\s+commands((?:\s+[^\s`]+)*)\s*`")
SENTENCE_END = re.compile(r"[.!?](?:\s|$)")
CODE_SPAN = re.compile(r"`[^`]*`")
# Where the build writes the folders that each CMake file of src/ links
# (cmake/TrevantTargets.cmake).
ROOM_LINKS_FILE = "trevant-room-links.txt"


def figure_pages(root):
    pages = []
    for place in FIGURE_PAGES:
        path = os.path.join(root, place)
        if os.path.isfile(path):
            pages.append(path)
        elif os.path.isdir(path):
            pages += sorted(os.path.join(path, name) for name in os.listdir(path) if name.endswith(".md"))
    return pages


def step_figures(root):
    """(page, line, figure, targets) for each build-step figure of the
    pages: targets is what the Ninja command of its sentence names (empty
    for the whole tree), None when the sentence names no command."""
    for path in figure_pages(root):
        with open(path, encoding="utf-8") as page:
            text = page.read()
        for match in STEP_FIGURE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            rest = text[match.end():]
            command = STEP_COMMAND.search(rest)
            targets = None
            if command:
                between = rest[:command.start()]
                if not SENTENCE_END.search(CODE_SPAN.sub("", between)) and not STEP_FIGURE.search(between):
                    targets = command.group(1).split()
            yield os.path.relpath(path, root), line, int(match.group(1).replace(",", "")), targets


def figure_problems(root, steps_of):
    """A line for each build-step figure of README.md and docs/ that is not
    what `steps_of(targets)` counts (a number, or why there is none)."""
    problems = []
    for page, line, figure, targets in step_figures(root):
        if targets is None:
            problems.append(f"{page}:{line}: gives {figure} build steps without the command that lists them in "
                            f"the same sentence: write '{figure} build steps ... (`ninja -t commands TARGET` ...)', "
                            "so that the figure can be checked")
            continue
        counted = steps_of(tuple(targets))
        if counted != figure:
            command = " ".join(["ninja -t commands", *targets])
            problems.append(f"{page}:{line}: says {figure} build steps, but `{command}` lists {counted} "
                            "from a fresh configure")
    return problems


def ninja_steps(build, targets):
    """How many commands Ninja runs for `targets` (all it builds when none)
    in the configured folder `build`, or why it cannot tell."""
    run = subprocess.run(["ninja", "-C", build, "-t", "commands", *targets], capture_output=True, text=True)
    if run.returncode != 0:
        return f"nothing ({' '.join(run.stderr.split())})"
    return len(run.stdout.splitlines())


def configure_errors(said):
    """The messages of the errors CMake printed, one line each."""
    messages = []
    for block in re.split(r"^CMake Error", said, flags=re.M)[1:]:
        words = []
        for line in block.splitlines()[1:]:
            if line.startswith("Call Stack") or (words and not line.strip()):
                break
            words += line.split()
        messages.append(" ".join(words) or " ".join(block.split())[:300])
    return messages or [" ".join(said.split())[-300:]]


def room_of(place, layer_of):
    """The folder of the layer table that a place of the tree ("src/x/y",
    "tests/x") belongs to, with its top: (top, folder), or (None, None)."""
    parts = place.split("/")
    if len(parts) >= 2 and parts[0] in ("src", "tests") and parts[1] in layer_of:
        return parts[0], parts[1]
    return None, None


def read_room_links(build):
    """{place of a CMake file of src/: the folders its targets link}, as the
    build resolved them."""
    linked = {}
    with open(os.path.join(build, ROOM_LINKS_FILE)) as listing:
        for line in listing:
            place, _, folders = line.partition(":")
            if place.strip():
                linked[place.strip()] = set(folders.split())
    return linked


def room_link_problems(root, layer_of, linked):
    """A line for each CMake file of src/ whose targets link other folders
    than its files include (its own folder aside). Its files are those
    below it that no CMake file further down holds."""
    problems = []
    for place in sorted(linked):
        _, folder = room_of(place, layer_of)
        used = {}
        for path in files_under(os.path.join(root, place), SOURCE_SUFFIXES):
            name = os.path.relpath(path, root)
            holder = max((other for other in linked if name.startswith(other + "/")), key=len)
            if holder != place:
                continue
            for line, written, included in includes(read_source(path)):
                first = included.split("/", 1)[0] if written else None
                if first in layer_of and first != folder and "/" in included:
                    used.setdefault(first, []).append(f"{name}:{line}")
        for missing in sorted(set(used) - linked[place]):
            where = used[missing]
            more = f" and {len(where) - 1} more" if len(where) > 1 else ""
            problems.append(f"{place}/CMakeLists.txt: its files include {missing} ({where[0]}{more}), but it links "
                            f"nothing of src/{missing}: add trevant_{missing} to its links")
        for unused in sorted(linked[place] - set(used)):
            problems.append(f"{place}/CMakeLists.txt: links src/{unused}, but none of its files includes "
                            f"{unused}/...: take trevant_{unused} out of its links")
    return problems


def resolved_link_problems(build, layer_of):
    """A line for each target of src/ that the configured build makes
    depend, however its links were written, on a target of a folder beside
    or above its own, or on the tests' support: CMake's own answer (its file
    API), every link evaluated and followed through."""
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    indexes = sorted(name for name in os.listdir(reply) if name.startswith("index-"))
    with open(os.path.join(reply, indexes[-1])) as index:
        codemodel_file = json.load(index)["reply"]["codemodel-v2"]["jsonFile"]
    with open(os.path.join(reply, codemodel_file)) as codemodel:
        configuration = json.load(codemodel)["configurations"][0]
    places = [directory["source"] for directory in configuration["directories"]]
    targets = {target["id"]: (target["name"], places[target["directoryIndex"]], target["jsonFile"])
               for target in configuration["targets"]}
    problems = []
    for name, place, json_file in targets.values():
        top, folder = room_of(place, layer_of)
        if top != "src":
            continue
        with open(os.path.join(reply, json_file)) as target_file:
            dependencies = json.load(target_file).get("dependencies", [])
        for dependency in dependencies:
            other, other_place, _ = targets[dependency["id"]]
            other_top, other_folder = room_of(other_place, layer_of)
            if other_folder and other_folder != folder and layer_of[other_folder] >= layer_of[folder]:
                problems.append(f"{place}: {name} depends on {other} of {other_place}, which is not below "
                                f"{folder} in src/layers.txt (as the configured build resolves its links)")
            elif other_place == "tests/support" or other_place.startswith("tests/support/"):
                problems.append(f"{place}: {name} depends on {other} of the tests' support")
    return problems


def configured_check(root):
    """The rules only the configured build can tell, in a throwaway folder
    configured afresh as `scripts/build.sh` configures one (nothing is
    built): the build's own layer check of every link; each CMake file of
    src/ linking exactly the folders its files include; no target of src/
    reaching a folder beside or above by whatever route; every build-step
    figure of README.md and docs/ as Ninja lists it."""
    layer_of = {folder: number for number, (_, folders) in enumerate(read_layers(root), 1) for folder in folders}
    with tempfile.TemporaryDirectory(prefix="check-house-build.") as build:
        query = os.path.join(build, ".cmake", "api", "v1", "query")
        os.makedirs(query)
        open(os.path.join(query, "codemodel-v2"), "w").close()
        run = subprocess.run(["cmake", "-S", root, "-B", build, *FRESH_CONFIGURATION], capture_output=True, text=True)
        if run.returncode != 0:
            return [f"configure: {message}" for message in configure_errors(run.stdout + run.stderr)]
        problems = room_link_problems(root, layer_of, read_room_links(build))
        problems += resolved_link_problems(build, layer_of)
        problems += figure_problems(root, functools.lru_cache(maxsize=None)(lambda targets: ninja_steps(build, targets)))
    return problems


# Each case breaks one rule in a copy of the tree: the file (made when it is
# not there), the text added at its end, and a part of the line the check
# must print (None: it must pass).
SELF_TEST_CASES = [
    ("src/scan/CModel.cpp", '#include "diagram/RadialController.h"\n', "includes diagram/RadialController.h, but diagram is above scan"),
    ("src/scan/CModel.cpp", '#include "tasks/DataStorage.h"\n', "includes tasks/DataStorage.h, but tasks is beside scan"),
    ("src/diagram/DiagramCommands.cpp", '#include "promo/PromoManager.h"\n', "but promo is beside diagram"),
    ("tests/tasks/DataStorageTest.cpp", '#include "operations/RemovePerformer.h"\n', "but operations is above tasks"),
    ("src/scan/CMakeLists.txt", "target_link_libraries(trevant_scan PUBLIC trevant_tasks)\n", "links trevant_tasks, but tasks is beside scan"),
    ("src/diagram/CMakeLists.txt", "target_link_libraries(trevant_diagram PUBLIC trevant_shell)\n", "links trevant_shell, but shell is above diagram"),
    ("src/foundation/Bundle.cpp", "#include <QColor>\n", "includes <QColor> of Qt's Gui or Widgets in the core folder foundation"),
    ("src/tasks/DataStorage.cpp", "#include <QtWidgets/QWidget>\n", "in the core folder tasks"),
    ("tests/scan/CMakeLists.txt", "target_link_libraries(test_scan PRIVATE Qt6::Widgets)\n", "links Qt6::Widgets in the core folder scan"),
    ("src/promo/PromoManager.cpp", "static QString at() { return QStandardPaths::writableLocation(QStandardPaths::HomeLocation); }\n", "uses QStandardPaths outside the system layers"),
    ("src/tasks/DataStorage.cpp", "static auto* owner() { return ::getpwuid(0); }\n", "uses getpwuid outside the system layers"),
    ("src/scan/CModel.cpp", "static int look(const char* p, struct stat* s) { return ::lstat(p, s); }\n", "uses lstat outside the system layers"),
    ("src/access/AccessChecker.cpp", "struct statx probeBuffer;\n", "uses statx outside the system layers"),
    ("src/windows/AboutFactory.cpp", "static bool go() { return QDesktopServices::openUrl(QUrl()); }\n", "uses QDesktopServices outside the system layers"),
    ("src/operations/SystemFilesChecker.cpp", "static QString homeFolder() { return QDir::homePath(); }\n", "uses QDir::homePath outside the system layers"),
    ("src/appstyle/PathWithoutIconsAndNotClickableView.cpp", "static QDir homeDir() { return QDir::home(); }\n", "uses QDir::home outside the system layers"),
    ("src/shell/ScanFolderPanel.cpp", 'static QByteArray sessionHome() { return qgetenv("HOME"); }\n', "uses the HOME variable outside the system layers"),
    ("src/tasks/standins/osascript.cpp", 'static const char* sessionHome() { return std::getenv("HOME"); }\n', "uses the HOME variable outside the system layers"),
    ("src/scan/UserInfo.cpp", 'static QString sessionHome() { return qEnvironmentVariable( "HOME" ); }\n', "uses the HOME variable outside the system layers"),
    ("src/scan/UserInfo.cpp", 'static QString sessionHome() { return qEnvironmentVariable("HOME", QString()); }\n', "uses the HOME variable outside the system layers"),
    ("src/shell/ScanFolderPanel.cpp", 'static QString sessionHome() { return QProcessEnvironment::systemEnvironment().value("HOME"); }\n', "uses the HOME variable outside the system layers"),
    ("src/operations/SystemFilesChecker.cpp", 'static QString homeOf(const QProcessEnvironment& environment) { return environment.value(QStringLiteral("HOME"), {}); }\n', "uses the HOME variable outside the system layers"),
    ("src/operations/SystemFilesChecker.cpp", "static QString homeFolder() { return QDir().homePath(); }\n", "uses QDir().homePath() outside the system layers"),
    ("src/scan/FFoldersController.cpp", "static QString homeOf(const QDir& folder) { return folder.homePath(); }\n", "uses QDir().homePath() outside the system layers"),
    ("src/access/AccessChecker.cpp", "static QString homeThere() { QDir* there = nullptr; return there->home().path(); }\n", "uses QDir().homePath() outside the system layers"),
    ("src/tasks/DataStorage.cpp", 'static auto* account() { return ::getpwnam("root"); }\n', "uses getpwnam outside the system layers"),
    ("src/scan/UserInfo.cpp", "static auto* nextAccount() { return ::getpwent(); }\n", "uses getpwent outside the system layers"),
    ("src/scan/CModel.cpp", "static int look(int at, struct stat* s) { return ::fstatat(at, \"a\", s, 0); }\n", "uses fstatat outside the system layers"),
    ("src/diagram/DiagramCommands.cpp", '#include "../shell/CSTreeController.h"\n', "includes ../shell/CSTreeController.h, which climbs out of its folder"),
    ("src/diagram/DiagramCommands.cpp", '#include "desktop/../shell/CSTreeController.h"\n', "climbs out of its folder with '..'"),
    ("tests/uikit/FinderRevealTest.cpp", '#include "../support/FakeFileManager.h"\n', "climbs out of its folder with '..'"),
    ("tests/support/TempDir.cpp", "#include <../support/TempDir.h>\n", "climbs out of its folder with '..'"),
    ("src/layers.txt", "gui  extras\n", "names extras, which is no folder of src/"),
    # Every kind of C++ source is read, not only .h and .cpp.
    ("src/scan/TreeParts.inl", '#include "diagram/RadialController.h"\n', "TreeParts.inl:1: includes diagram/RadialController.h, but diagram is above scan"),
    ("src/scan/TreeParts.ipp", '#include "diagram/RadialController.h"\n', "TreeParts.ipp:1: includes diagram/RadialController.h, but diagram is above scan"),
    ("src/scan/TreeParts.cc", '#include "diagram/RadialController.h"\n', "TreeParts.cc:1: includes diagram/RadialController.h, but diagram is above scan"),
    ("src/scan/TreeParts.cxx", '#include "diagram/RadialController.h"\n', "TreeParts.cxx:1: includes diagram/RadialController.h, but diagram is above scan"),
    ("src/scan/TreeParts.hxx", "#include <QWidget>\n", "TreeParts.hxx:1: includes <QWidget> of Qt's Gui or Widgets in the core folder scan"),
    ("src/foundation/Order.inl", "static QString homeFolder() { return QDir::homePath(); }\n", "Order.inl:1: uses QDir::homePath outside the system layers"),
    ("README.md", "", "the layer table differs from src/layers.txt"),
    # Mentions in comments and texts, and platform's own use, are fine.
    ("src/scan/CModel.cpp", "// lstat and statx go through the platform.\nstatic const char* kWords = \"getpwuid\";\n", None),
    ("src/desktop/UserFolders.cpp", "static QString home() { return QStandardPaths::writableLocation(QStandardPaths::HomeLocation); }\n", None),
    ("src/desktop/UserDatabase.cpp", "static QString homeHere() { return QDir::homePath(); }\n", None),
    ("src/desktop/UserFolders.cpp", 'static QByteArray homeVariable() { return qgetenv("HOME"); }\n', None),
    ("src/scan/CModel.cpp", '// getenv("HOME") and QDir().homePath() go through the platform.\nstatic const char* kHomeName = "HOME";\n', None),
    # Giving a child process a HOME is no read of ours.
    ("src/tasks/DataStorage.cpp", 'static void give(QProcessEnvironment& child, const QString& home) { child.insert("HOME", home); }\n', None),
    # Our own homePath() and a QDir's other members are no home look-ups.
    ("src/scan/TWalkerSkipList.cpp", "static QString homeOfUser() { return UserInfo().homePath(); }\n", None),
    ("src/scan/FFoldersController.cpp", "static QString nameOf(const QDir& folder) { return folder.dirName(); }\n", None),
    ("tests/diagram/ClickTest.cpp", '#include "FakeFileManager.h"\n#include "desktop/FileManagerReveal.h"\n', None),
    # A system room's tests keep its rules: the rooms below it, nothing beside or above.
    ("tests/trash/RoomsTest.cpp", '#include "transfer/Any.h"\n#include "rootfiles/Any.h"\n#include "runtime/Any.h"\n', None),
    ("tests/rootfiles/RoomsTest.cpp", '#include "foundation/Bundle.h"\n', "includes foundation/Bundle.h, but foundation is above rootfiles"),
    ("tests/transfer/RoomsTest.cpp", '#include "trash/Any.h"\n', "includes trash/Any.h, but trash is above transfer"),
    ("tests/transfer/RoomsTest.cpp", '#include "network/Any.h"\n', "includes network/Any.h, but network is beside transfer"),
    ("tests/rootstart/RoomsTest.cpp", "#include <QWidget>\n", "in the core folder rootstart"),
    ("tests/rootfiles/CMakeLists.txt", "target_link_libraries(test_rootfiles PRIVATE trevant_foundation)\n", "links trevant_foundation, but foundation is above rootfiles"),
    ("tests/transfer/CMakeLists.txt", "trevant_add_tests(transfer CORE DEPENDS trevant_trash)\n", "links trevant_trash, but trash is above transfer"),
    # tests/support is no room: its own tests may use what it uses.
    ("tests/support/tests/RoomsTest.cpp", '#include "trash/Any.h"\n#include "runtime/Any.h"\n', None),
    # Only the system layers call the system.
    ("src/runtime/Any.cpp", "static auto* owner() { return ::getpwuid(0); }\n", None),
    ("src/foundation/Bundle.cpp", "static auto* owner() { return ::getpwuid(0); }\n", "uses getpwuid outside the system layers"),
    ("src/shell/CMakeLists.txt", "target_link_libraries(trevant_shell PUBLIC trevant_promo)\n", None),
    # An include is read as the preprocessor reads it.
    ("src/rootfiles/Any.cpp", '#include "./trash/Any.h"\n', "includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '#include "trash//Any.h"\n', "includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '#include /* the trash */ "trash/Any.h"\n', "Any.cpp:1: includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '#include \\\n  "trash/Any.h"\n', "Any.cpp:1: includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '# \\\ninclude "trash/Any.h"\n', "includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '%:include "trash/Any.h"\n', "includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '%: include <QWidget>\n', "includes <QWidget> of Qt's Gui or Widgets in the core folder rootfiles"),
    ("src/rootfiles/Any.cpp", '#include_next <trash/Any.h>\n', "includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '#define TRASH_HEADER "trash/Any.h"\n#include TRASH_HEADER\n', "Any.cpp:2: includes through the macro TRASH_HEADER"),
    ("src/rootfiles/Any.cpp", '// #include "trash/Any.h"\n/* #include "trash/Any.h" */\nstatic const char* kText = "#include \\"trash/Any.h\\"";\n', None),
    ("src/rootfiles/Any.cpp", '\f#include "trash/Any.h"\n', "Any.cpp:1: includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '#\vinclude "trash/Any.h"\n', "Any.cpp:1: includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '#include\f"trash/Any.h"\n', "Any.cpp:1: includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Any.cpp", '#include \\ \t\n  "trash/Any.h"\n', "Any.cpp:1: includes trash/Any.h, but trash is above rootfiles"),
    ("src/rootfiles/Marked.cpp", '\ufeff#include "trash/Any.h"\n', "Marked.cpp:1: includes trash/Any.h, but trash is above rootfiles"),
    ("src/trash/Marked.cpp", '\ufeff#include "rootfiles/Any.h"\n// \f#include "shell/Any.h"\n', None),
    # A room's tests keep its rules; tests/support is no room.
    ("tests/rootfiles/AnyTest.cpp", '#include QT_STRINGIFY(rootfiles/Any.h)\n', "AnyTest.cpp:1: includes through the macro QT_STRINGIFY"),
    ("tests/support/Any.cpp", '#include QT_STRINGIFY(support/Any.h)\n', None),
    ("src/rootfiles/Any.cpp", '#include "../rootfiles/Any.h"\n', "climbs out of its folder with '..'"),
    # A link whose name is made from a variable cannot be read here.
    ("src/rootfiles/CMakeLists.txt", "set(x trash)\ntrevant_add_library(rootfiles DEPENDS trevant_${x})\n", "links a target whose name a variable makes"),
]


def self_test_fixture(root, folder):
    """A small tree that keeps every rule: the layer table, an empty folder
    for each of its folders and a README with its copy of the table. Each
    case adds its one file (or changes the table or the README)."""
    layers = read_layers(root)
    os.makedirs(os.path.join(folder, "tests"))
    for _, folders in layers:
        for name in folders:
            os.makedirs(os.path.join(folder, "src", name))
    shutil.copy(os.path.join(root, "src/layers.txt"), os.path.join(folder, "src"))
    with open(os.path.join(folder, "README.md"), "w") as readme:
        readme.write("\n".join(["# Fixture", README_BEGIN, *readme_table(layers), README_END, ""]))


# The project cases run the checks of the configured build on a small CMake
# project that adds the folders of the layer table as the build does, with
# the build's own functions (cmake/TrevantTargets.cmake): each folder's
# CMakeLists.txt makes its library of what is in it, and a case writes the
# files it names (a CMake file, a source, a page), and gives a part of the
# line the check must print (None: it must pass).
def room_links(folder, depends):
    return {f"src/{folder}/CMakeLists.txt": f"trevant_add_library({folder} DEPENDS {depends})\n"}


TESTS_OF_ROOTFILES = {
    "tests/CMakeLists.txt": "add_subdirectory(support)\nadd_subdirectory(rootfiles)\n",
    "tests/support/CMakeLists.txt": "add_library(trevant_testmain_core INTERFACE)\n",
    "tests/rootfiles/AnyTest.cpp": "",
}
STAND_INS = {
    "src/tasks/CMakeLists.txt": "trevant_add_library(tasks)\nadd_subdirectory(standins)\n",
    "src/tasks/standins/CMakeLists.txt": "add_executable(standin StandIn.cpp)\ntarget_link_libraries(standin PRIVATE trevant_files)\n",
}
QT_RESOURCE_LINK = ("$<$<AND:$<NOT:$<BOOL:$<TARGET_PROPERTY:_qt_finalizer_mode>>>,"
                    "$<NOT:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,STATIC_LIBRARY>>>:"
                    "$<TARGET_OBJECTS:$<TARGET_NAME:trevant_rootfiles_images>>>")
PROJECT_CASES = [
    ("a link beside, first", room_links("rootfiles", "trevant_trash trevant_transfer"),
     "src/rootfiles links trevant_trash, which is not below it"),
    ("a link beside, last", room_links("rootfiles", "trevant_transfer trevant_trash"),
     "src/rootfiles links trevant_trash, which is not below it"),
    ("after Qt", room_links("rootfiles", "trevant_transfer Qt6::Core trevant_trash"),
     "src/rootfiles links trevant_trash, which is not below it"),
    ("after Threads", room_links("rootfiles", "Threads::Threads trevant_trash"),
     "src/rootfiles links trevant_trash, which is not below it"),
    ("a name a variable makes", room_links("rootfiles", "trevant_files trevant_${beside}"),
     "src/rootfiles links trevant_trash, which is not below it"),
    ("inside an expression", room_links("rootfiles", "$<BUILD_INTERFACE:trevant_trash>"),
     "src/rootfiles links trevant_trash, which is not below it"),
    ("no target", room_links("rootfiles", "trevant_files trevant_${nothing}"),
     "src/rootfiles links trevant_, which is no library of a folder"),
    ("itself", room_links("files", "trevant_runtime trevant_files"), "src/files links trevant_files, which is not below it"),
    ("Widgets in the core", room_links("foundation", "Qt6::Core Qt6::Widgets"),
     "src/foundation is a core folder and links Qt6::Widgets"),
    # Links resolved to their targets, wherever and however they are written.
    ("a name an expression makes", room_links("rootfiles", "$<LOWER_CASE:TREVANT_TRASH>"),
     "src/rootfiles links $<LOWER_CASE:TREVANT_TRASH>: $<LOWER_CASE:...> makes a name"),
    ("a name glued to an expression", room_links("rootfiles", "trev$<1:ant_trash>"),
     "src/rootfiles links trev$<1:ant_trash>: an expression glued to the letters beside it"),
    ("a property's value", room_links("rootfiles", "$<TARGET_PROPERTY:trevant_transfer,TRASH_NAME>"),
     "src/rootfiles links $<TARGET_PROPERTY:trevant_transfer,TRASH_NAME>: $<TARGET_PROPERTY:...> gives a property's value"),
    ("an interface link written in another folder",
     {"src/trash/CMakeLists.txt": "trevant_add_library(trash)\ntarget_link_libraries(trevant_rootfiles INTERFACE trevant_trash)\n",
      "src/rootfiles/Any.cpp": ""},
     "src/rootfiles links trevant_trash, which is not below it"),
    ("an alias", {"src/trash/CMakeLists.txt": "trevant_add_library(trash)\nadd_library(Trash::Library ALIAS trevant_trash)\n",
                  **room_links("rootfiles", "Trash::Library")},
     "src/rootfiles links Trash::Library (an alias of trevant_trash), which is not below it"),
    ("a test program", {**TESTS_OF_ROOTFILES,
                        "tests/rootfiles/CMakeLists.txt": "trevant_add_tests(rootfiles CORE DEPENDS trevant_rootfiles trevant_trash)\n"},
     "tests/rootfiles links trevant_trash, which is not below it"),
    ("a test program, through an alias",
     {**TESTS_OF_ROOTFILES, "src/trash/CMakeLists.txt": "trevant_add_library(trash)\nadd_library(Trash::Library ALIAS trevant_trash)\n",
      "tests/rootfiles/CMakeLists.txt": "trevant_add_tests(rootfiles CORE DEPENDS trevant_rootfiles Trash::Library)\n"},
     "tests/rootfiles links Trash::Library (an alias of trevant_trash), which is not below it"),
    ("the tests' support from src/", {**TESTS_OF_ROOTFILES, "tests/CMakeLists.txt": "add_subdirectory(support)\n",
                                      **room_links("rootfiles", "trevant_testmain_core")},
     "src/rootfiles links trevant_testmain_core, which is the tests' support"),
    ("a target of no folder", {"bench/CMakeLists.txt": "add_library(bench_helper INTERFACE)\n",
                               **room_links("rootfiles", "bench_helper")},
     "src/rootfiles links bench_helper, which is no library of a folder of src/layers.txt (it is made in 'bench')"),
    # What the build's own check takes as a package's is followed through by
    # CMake's answer of what each target depends on.
    ("an imported target that links upward",
     {"bench/CMakeLists.txt": "add_library(Hidden INTERFACE IMPORTED GLOBAL)\n"
                              "set_target_properties(Hidden PROPERTIES INTERFACE_LINK_LIBRARIES trevant_trash)\n",
      **room_links("rootfiles", "Hidden"), "src/rootfiles/Any.cpp": "", "src/trash/Any.cpp": ""},
     "src/rootfiles: trevant_rootfiles depends on trevant_trash of src/trash, which is not below rootfiles"),
    ("links below, included", {**room_links("foundation", "trevant_trash Qt6::Core trevant_rootfiles Threads::Threads trevant_runtime"),
                               "src/foundation/Any.cpp": '#include "trash/Any.h"\n#include "rootfiles/Any.h"\n#include "runtime/Any.h"\n'},
     None),
    ("a GUI folder", {**room_links("shell", "Qt6::Widgets trevant_windows"), "src/shell/Any.cpp": '#include "windows/Any.h"\n'},
     None),
    ("Qt's resources", {**room_links("rootfiles", QT_RESOURCE_LINK),
                        "src/rootfiles/Images.cpp": "",
                        "src/rootfiles/CMakeLists.txt": "add_library(trevant_rootfiles_images OBJECT Images.cpp)\n"
                                                        f"trevant_add_library(rootfiles DEPENDS {QT_RESOURCE_LINK})\n"},
     None),
    ("a test program that links below", {**TESTS_OF_ROOTFILES,
                                         "tests/rootfiles/CMakeLists.txt": "trevant_add_tests(rootfiles CORE DEPENDS trevant_rootfiles trevant_files)\n"},
     None),
    # Each CMake file links exactly what its files include.
    ("an include of a folder not linked", {"src/transfer/ItemMover.cpp": '#include "mounts/FileSystemQuirks.h"\n'},
     "src/transfer/CMakeLists.txt: its files include mounts (src/transfer/ItemMover.cpp:1), but it links nothing of src/mounts"),
    ("an include the preprocessor reads", {"src/trash/Any.cpp": '%: include \\\n "runtime/PathBytes.h"\n'},
     "src/trash/CMakeLists.txt: its files include runtime (src/trash/Any.cpp:1)"),
    ("a link nothing includes", room_links("accessview", "trevant_scan"),
     "src/accessview/CMakeLists.txt: links src/scan, but none of its files includes scan/"),
    ("a folder with its own CMake file", {**STAND_INS, "src/tasks/standins/StandIn.cpp": '#include "files/A.h"\n#include "runtime/B.h"\n'},
     "src/tasks/standins/CMakeLists.txt: its files include runtime (src/tasks/standins/StandIn.cpp:2)"),
    ("a folder without one", {"src/tasks/packer/Packer.cpp": '#include "files/A.h"\n'},
     "src/tasks/CMakeLists.txt: its files include files (src/tasks/packer/Packer.cpp:1)"),
    ("each CMake file as its files", {**STAND_INS, "src/tasks/standins/StandIn.cpp": '#include "files/A.h"\n#include "tasks/B.h"\n'},
     None),
    # The build-step figures of the pages, as Ninja lists them from a fresh configure.
    ("a figure as Ninja lists it", {"src/runtime/Any.cpp": "",
                                    "README.md": "Ninja runs 2 build steps for it (`ninja -t commands trevant_runtime`).\n"},
     None),
    ("a new source file", {"src/runtime/Any.cpp": "", "src/runtime/More.cpp": "",
                           "README.md": "Ninja runs 2 build steps for it (`ninja -t commands trevant_runtime`).\n"},
     "README.md:1: says 2 build steps, but `ninja -t commands trevant_runtime` lists 3"),
    ("the whole tree", {"src/runtime/Any.cpp": "", "docs/building.md": "# Building\n\nThe whole tree takes 1,000 build steps\n(`ninja -t commands`).\n"},
     "docs/building.md:3: says 1000 build steps, but `ninja -t commands` lists"),
    ("a figure with no command", {"README.md": "Ninja runs 222 build steps for what `./run` builds.\n"},
     "README.md:1: gives 222 build steps without the command that lists them"),
    ("the command in another sentence", {"src/runtime/Any.cpp": "",
                                         "docs/building.md": "The 2 steps took long. `ninja -t commands trevant_runtime` lists them.\n"},
     "docs/building.md:1: gives 2 build steps without the command"),
]
PROJECT_FIXTURE = """cmake_minimum_required(VERSION 3.16)
project(layers CXX)
set(TREVANT_PCH OFF)
set(TREVANT_UNITY OFF)
include({targets})
foreach(imported Qt6::Core Qt6::Widgets Threads::Threads)
  add_library(${{imported}} INTERFACE IMPORTED)
endforeach()
set(beside trash)
add_subdirectory(src)
foreach(more tests bench)
  if(EXISTS ${{PROJECT_SOURCE_DIR}}/${{more}}/CMakeLists.txt)
    add_subdirectory(${{more}})
  endif()
endforeach()
"""


def project_case(root, scratch, number, files):
    """The configured checks' lines on the fixture project with `files`."""
    project = os.path.join(scratch, f"project{number}")
    os.makedirs(os.path.join(project, "src"))
    with open(os.path.join(project, "CMakeLists.txt"), "w") as lists:
        lists.write(PROJECT_FIXTURE.format(targets=os.path.join(root, "cmake/TrevantTargets.cmake")))
    for name in ("layers.txt", "CMakeLists.txt"):
        shutil.copy(os.path.join(root, "src", name), os.path.join(project, "src"))
    for _, folders in read_layers(root):
        for name in folders:
            os.makedirs(os.path.join(project, "src", name))
            with open(os.path.join(project, "src", name, "CMakeLists.txt"), "w") as lists:
                lists.write(f"trevant_add_library({name})\n")
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(project, path)), exist_ok=True)
        with open(os.path.join(project, path), "w", encoding="utf-8") as written:
            written.write(text)
    return configured_check(project)


def self_test_project(root, scratch):
    """Runs PROJECT_CASES, side by side; answers the number not as expected."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        runs = list(pool.map(lambda numbered: project_case(root, scratch, numbered[0], numbered[1][1]),
                             enumerate(PROJECT_CASES)))
    failures = 0
    for (what, _, expected), problems in zip(PROJECT_CASES, runs):
        if expected is None:
            ok = not problems
        else:
            ok = any(expected in problem for problem in problems)
        print(f"{'ok  ' if ok else 'FAIL'} {what}: {'; '.join(problems) or 'passes'}")
        failures += not ok
    return failures


def self_test(root):
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "tree")
        self_test_fixture(root, copy)
        clean = check(copy)
        if clean:
            print(f"self-test: the fixture itself breaks a rule: {clean[0]}")
            return 1
        for path, added, expected in SELF_TEST_CASES:
            target = os.path.join(copy, path)
            made = not os.path.exists(target)
            original = ""
            if not made:
                with open(target, encoding="utf-8") as original_file:
                    original = original_file.read()
            changed = original.replace("| `foundation` |", "| `foundation`, `scan` |") if path == "README.md" else original + added
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as broken:
                broken.write(changed)
            problems = check(copy)
            if made:
                os.remove(target)
            else:
                with open(target, "w", encoding="utf-8") as restored:
                    restored.write(original)
            if expected is None:
                ok = not problems
                seen = problems[0] if problems else "passes"
            else:
                ok = any(expected in problem for problem in problems)
                seen = "; ".join(problems) or "passes"
            print(f"{'ok  ' if ok else 'FAIL'} {path} +{added.strip() or 'changed table'!r}: {seen}")
            failures += not ok
        failures += self_test_project(root, scratch)
    cases = len(SELF_TEST_CASES) + len(PROJECT_CASES)
    print(f"self-test: {cases - failures} of {cases} cases as expected")
    return 1 if failures else 0


def main(argv):
    root = os.getcwd()
    args = argv[2:]
    if args[:1] == ["--root"] and len(args) == 2:
        root = os.path.abspath(args[1])
        args = []
    if args == ["--readme-table"]:
        print("\n".join(readme_table(read_layers(root))))
        return 0
    if args == ["--self-test"]:
        return self_test(root)
    if args:
        print(f"usage: {argv[1]} [--root DIR | --readme-table | --self-test]", file=sys.stderr)
        return 2
    problems = check(root)
    problems += configured_check(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


sys.exit(main(sys.argv))
PY
