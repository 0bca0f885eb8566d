#!/bin/bash
# Checks that every source file compiles on its own: that each .cpp file in
# src/, tests/ and bench/, and each header in them, includes what it uses.
# It configures build-includes/ (a folder of its own, kept between runs, and
# made afresh for a pass that may write a record) with precompiled headers
# and unity batches off, and runs the compiler with
# -fsyntax-only over each file with the flags of its target, several at a
# time; nothing is built or linked. A header is checked with the flags of a
# .cpp file that includes it, directly or through other headers (one of its
# own folder first), or of a .cpp file of its folder when none does. A test
# that includes the moc output of its own file gets it from moc first.
# Prints each file that fails with the compiler's words; exit status 0 when
# every file compiles, 1 otherwise. A .cpp file of the tree that no target
# compiles, and a header that neither a compiled file includes nor a folder
# of it (or above it) holds a compiled file of, has no flags to be checked
# with: it fails too, as one that does not compile.
#
# Usage: scripts/check-includes.sh [FILES]   every file (the full pass), or
#                                            the files given
#        scripts/check-includes.sh --changed the files changed since the
#                                            last full pass, and those that
#                                            include them (what CI runs)
#        ... --list                          prints the files it would
#                                            check, one a line, and checks
#                                            none
#        scripts/check-includes.sh --self-test
#                                            shows in a throwaway repository
#                                            what --changed chooses
#
# A full pass that finds every file compiling on a clean checkout (no file
# changed or added since its last commit), in the script's own folder that
# this run configured afresh, writes that commit into
# .ci/includes-checked-at, with its proof (a digest of the commit, its tree
# and this script); committing that file, and nothing else, right on that
# commit moves the point --changed measures from. --changed reads the
# record as the commits that wrote it left it, newest first, and measures
# from the first that counts: written by the commit right after the one it
# names, with that commit's proof. A record typed, copied or written for
# another commit moves nothing: the files changed since the record before
# it are checked. So does an uncommitted record. --changed takes every file
# changed since that commit, committed or not, and every file that includes
# one of them (as "X.h" or <folder/X.h>; headers are .h, .hpp, .hxx, .inl
# and .ipp files), directly or through other headers: no other file can
# fail for their sake. It runs the full pass instead when a change reaches
# every file's flags or headers: a CMake file, a configured template (.in),
# the layer table (which decides each target's precompiled-header kind),
# the package list or this script; and when no record in this clone's
# history counts.
#
# Why a commit recorded in the repository: CI runs on a fresh clone of
# main, which keeps no earlier build or run to compare with, and main's last
# commit may be a merge or the last of several fast-forwarded commits, so
# neither HEAD^ nor a merge-base with main covers every file a submission
# changed. A recorded commit is in every clone, and what changed since it
# is checked by every run until the next full pass moves it, however many
# submissions landed meanwhile.
#
# CMAKE_BUILD_PARALLEL_LEVEL sets how many compilers run at once (default:
# one per core); BUILD_DIR the folder (default: build-includes). A folder
# configured otherwise than the script configures its own (a unity build,
# whose compile commands name its batches instead of the files; precompiled
# headers, which hide a missing include) is refused: its passes would prove
# nothing. A pass in a folder BUILD_DIR names writes no record, however it
# was configured.
set -euo pipefail
cd "$(dirname "$0")/.."
# The configuration of the check's build folder (no flags of the
# environment's CXXFLAGS either: an -include there would hide a missing one).
CONFIGURATION=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVANT_PCH=OFF -DTREVANT_UNITY=OFF -DTREVANT_CCACHE=OFF
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_CXX_FLAGS=)

# --self-test: a throwaway repository of a few files, its full passes
# recorded, shows what --changed chooses after each kind of change.
self_test() {
  local failures=0
  fixture=$(mktemp -d "${TMPDIR:-/tmp}/check-includes-self-test.XXXXXX")
  trap 'rm -rf -- "$fixture"' EXIT
  mkdir -p "$fixture/scripts" "$fixture/src/a" "$fixture/src/b" "$fixture/.ci"
  cp -- scripts/check-includes.sh "$fixture/scripts/"
  cd "$fixture"
  cat > CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(fixture CXX)
if(TREVANT_UNITY)
  set(CMAKE_UNITY_BUILD ON)
endif()
add_library(a STATIC src/a/A.cpp)
target_include_directories(a PUBLIC src)
add_library(b STATIC src/b/B.cpp)
target_link_libraries(b PUBLIC a)
CMAKE
  printf 'build-includes/\nbuild-unity/\nbuild-forced/\n' > .gitignore
  printf '#pragma once\ninline int detail() { return 1; }\n' > src/a/Detail.inl
  printf '#pragma once\n#include "a/Detail.inl"\ninline int a() { return detail(); }\n' > src/a/A.h
  printf '#include "a/A.h"\nint useA() { return a(); }\n' > src/a/A.cpp
  printf '#pragma once\n#include <a/A.h>\ninline int b() { return a(); }\n' > src/b/B.h
  printf '#include "b/B.h"\nint useB() { return b(); }\n' > src/b/B.cpp
  git init -q && git config user.email self-test@localhost && git config user.name self-test
  commit() { git add -A && git commit -q -m "$1"; }
  # A full pass, and its record committed.
  recorded_pass() {
    scripts/check-includes.sh > /dev/null 2>&1 && commit "The full pass's record"
  }
  expect() {
    local chosen
    chosen=$(scripts/check-includes.sh --changed --list 2>/dev/null | tr '\n' ' ')
    if [[ $chosen == "$2 " ]]; then
      echo "self-test: $1: as expected"
    else
      echo "self-test: $1: chose [$chosen], expected [$2 ]"
      failures=$((failures + 1))
    fi
  }
  commit "Five files" && recorded_pass
  expect "nothing changed since the recorded pass" ""
  printf '// changed\n' >> src/a/A.h && commit "A header changes"
  expect "a header included as <folder/X.h> brings its includers" "src/a/A.cpp src/a/A.h src/b/B.cpp src/b/B.h"
  recorded_pass
  printf '// changed\n' >> src/a/Detail.inl && commit "An .inl file changes"
  expect "an .inl file is a header" "src/a/A.cpp src/a/A.h src/a/Detail.inl src/b/B.cpp src/b/B.h"
  recorded_pass
  printf '#pragma once\ninline Missing bad();\n' > src/a/Bad.h && commit "A header that does not compile"
  git rev-parse HEAD > .ci/includes-checked-at && commit "A record no pass wrote"
  expect "a record written by hand proves nothing" "src/a/Bad.h"
  if scripts/check-includes.sh --changed > /dev/null 2>&1; then
    echo "self-test: the header that does not compile passed --changed"
    failures=$((failures + 1))
  fi
  # A folder that compiles in batches lists the batches, not the files: a
  # pass there would check none of them.
  cmake -S . -B build-unity -G Ninja -DTREVANT_UNITY=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
  refused() {
    if BUILD_DIR=build-unity scripts/check-includes.sh "$@" > /dev/null 2>&1 || [[ -n $(git status --porcelain) ]]; then
      echo "self-test: a pass in a unity build folder ($*) was not refused, or wrote a record"
      failures=$((failures + 1))
    else
      echo "self-test: a pass in a unity build folder (${*:-full}): refused"
    fi
  }
  refused
  refused --list
  refused --changed --list
  expect "a refused pass moves nothing" "src/a/Bad.h"
  # A header that no compiled file includes, in a folder with no compiled
  # file in it or above it, has no flags: it fails, and no record is made.
  git rm -q src/a/Bad.h && mkdir -p src/c && printf '#pragma once\ninline int c() { return 3; }\n' > src/c/Lonely.h
  commit "A header no target compiles"
  # A full pass that must fail on the file $2 and write no record.
  failing_pass() {
    local said
    said=$(scripts/check-includes.sh 2>&1) && said=passed
    if [[ $said != *"$2: "* || -n $(git status --porcelain) ]]; then
      echo "self-test: $1: $said"
      failures=$((failures + 1))
    else
      echo "self-test: $1: fails the pass"
    fi
  }
  failing_pass "a header with no flags" src/c/Lonely.h
  # So does a .cpp file no target compiles.
  git rm -q src/c/Lonely.h && printf 'int lonely() { return 4; }\n' > src/a/Lonely.cpp && commit "A source no target compiles"
  failing_pass "a source no target compiles" src/a/Lonely.cpp
  # A header that compiles only with a file the flags force in: a pass that
  # may record makes the script's own folder afresh, so a setting given to
  # it by hand since is gone; a pass in another folder records nothing.
  git rm -q src/a/Lonely.cpp && printf '#pragma once\ninline int needs() { return detail(); }\n' > src/a/Needs.h
  commit "A header that uses what it does not include"
  local forced="-O2 -g -DNDEBUG -include $PWD/src/a/Detail.inl"
  cmake build-includes -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$forced" > /dev/null
  failing_pass "a forced include given to the own folder by hand" src/a/Needs.h
  cmake -S . -B build-forced -G Ninja "${CONFIGURATION[@]}" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$forced" > /dev/null 2>&1
  local said
  said=$(BUILD_DIR=build-forced scripts/check-includes.sh 2>&1) || true
  if [[ -n $(git status --porcelain) ]]; then
    echo "self-test: a pass in another folder wrote a record: $said"
    failures=$((failures + 1))
  else
    echo "self-test: a pass in another folder writes no record"
  fi
  echo "self-test: $failures case(s) not as expected"
  (( failures == 0 ))
}
if [[ ${1:-} == --self-test ]]; then
  self_test
  exit
fi

build_dir_given=${BUILD_DIR:+yes}
BUILD_DIR=${BUILD_DIR:-build-includes}
# A pass that may write a record (the full pass, and --changed, which may
# turn into one) runs in the script's own folder, configured afresh by this
# run: a folder configured by hand since (an -include in
# CMAKE_CXX_FLAGS_RELWITHDEBINFO, another compiler, a toolchain file) could
# let a file pass that does not compile on its own. The configure takes no
# compiler, flags or toolchain from the environment either.
own_folder_afresh=no
if [[ -z $build_dir_given && ($# -eq 0 || ($# -eq 1 && $1 == --changed)) ]]; then
  rm -rf -- "$BUILD_DIR"
  own_folder_afresh=yes
fi
# The folder's setting of each of CONFIGURATION's variables, as its cache
# keeps it.
configured_otherwise() {
  local setting name value kept
  for setting in "${CONFIGURATION[@]}"; do
    setting=${setting#-D}
    name=${setting%%=*} value=${setting#*=}
    kept=$(sed -n "s/^$name:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt")
    [[ ${kept^^} == "${value^^}" ]] || echo "$name=${kept:-(unset)}"
  done
}
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]]; then
  env -u CXX -u CXXFLAGS -u CMAKE_TOOLCHAIN_FILE cmake -S . -B "$BUILD_DIR" -G Ninja "${CONFIGURATION[@]}" >/dev/null
else
  otherwise=$(configured_otherwise | tr '\n' ' ')
  if [[ -n $otherwise ]]; then
    echo "$BUILD_DIR is configured with ${otherwise}where the check needs ${CONFIGURATION[*]}: give it a folder of its own (BUILD_DIR)." >&2
    exit 2
  fi
  # New files join the compile commands.
  cmake "$BUILD_DIR" >/dev/null
fi
exec python3 - "$BUILD_DIR" "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$own_folder_afresh" "$@" <<'PY'
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

build_dir, jobs, own_folder_afresh, wanted = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "yes", sys.argv[4:]
root = os.getcwd()
TOPS = ("src", "tests", "bench")
HEADER_SUFFIXES = (".h", ".hpp", ".hxx", ".inl", ".ipp")
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx")
MOC_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)\.moc"', re.M)
MOC = "/usr/lib/qt6/libexec/moc"
RECORD = ".ci/includes-checked-at"
# How many of the record's last writers are looked at for a proven one.
RECORD_HISTORY = 50
# Changes that reach the flags or the headers of every file.
FULL_PASS_CHANGES = re.compile(r"(^|/)CMakeLists\.txt$|\.cmake$|^cmake/|\.in$|^src/layers\.txt$"
                               r"|^scripts/install-deps\.sh$|^scripts/check-includes\.sh$")


def relative(path):
    return os.path.relpath(os.path.realpath(path), root)


def in_tree(path):
    return path.split(os.sep, 1)[0] in TOPS


def syntax_only(arguments):
    """The compile command turned into a syntax-only pass: no output, no
    dependency file."""
    out, skip = [], False
    for word in arguments:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word in ("-c", "-MD", "-MMD") or word.endswith(".cpp"):
            pass
        else:
            out.append(word)
    return out + ["-fsyntax-only"]


# A project header may be included as "X.h" or <folder/X.h>.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)


def included_names(path):
    with open(path, errors="replace") as text:
        return [quoted or angled for quoted, angled in INCLUDE.findall(text.read())]


def names_of(header):
    """The names a header answers to in an #include: its path under an
    include folder ("shell/X.h") or its bare name."""
    parts = header.split(os.sep)
    return [os.path.join(*parts[start:]) for start in range(1, len(parts))]


def includers(files):
    """{header: [files that include it by a name it answers to]}."""
    by_name = {}
    for path in files:
        if path.endswith(HEADER_SUFFIXES):
            for name in names_of(path):
                by_name.setdefault(name, []).append(path)
    found = {}
    for path in files:
        for name in included_names(path):
            for header in by_name.get(os.path.normpath(name), ()):
                if header != path:
                    found.setdefault(header, []).append(path)
    return found


def source_including(header, sources, found):
    """The .cpp file, nearest through the headers between, that includes
    `header`, one of its own folder first: its flags are those the header is
    built with (a test program's definitions, Qt Gui for a helper only GUI
    tests use)."""
    seen, layer = {header}, [header]
    while layer:
        users = sorted({user for name in layer for user in found.get(name, ()) if user not in seen})
        compiled = [user for user in users if user in sources]
        if compiled:
            own = [user for user in compiled if os.path.dirname(user) == os.path.dirname(header)]
            return (own or compiled)[0]
        seen.update(users)
        layer = users
    return None


def commands():
    """{file: (directory, arguments without the file)} for the .cpp files
    of the tree, and for each header the flags of a .cpp file that includes
    it (or, for a header nothing includes, of a .cpp file of its folder or
    the nearest folder above it); and the files of the tree given no flags
    so, each with why."""
    with open(os.path.join(build_dir, "compile_commands.json")) as listing:
        entries = json.load(listing)
    sources = {}
    for entry in entries:
        path = relative(os.path.join(entry["directory"], entry["file"]))
        if in_tree(path) and path not in sources:
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            sources[path] = (entry["directory"], syntax_only(arguments))
    folders = {}
    for path, command in sorted(sources.items()):
        folders.setdefault(os.path.dirname(path), command)
    tree = [os.path.join(folder, name) for top in TOPS for folder, _, names in os.walk(top) for name in names]
    tree_headers = [path for path in tree if path.endswith(HEADER_SUFFIXES)]
    unplaced = {path: "no target of the build compiles it" for path in tree
                if path.endswith(SOURCE_SUFFIXES) and path not in sources}
    found = includers(list(sources) + tree_headers)
    headers = {}
    for header in tree_headers:
        user = source_including(header, sources, found)
        if user:
            headers[header] = sources[user]
            continue
        near = os.path.dirname(header)
        while near and near not in folders:
            near = os.path.dirname(near)
        if near:
            headers[header] = folders[near]
        else:
            unplaced[header] = ("no compiled file includes it, and no folder of it or above it holds a compiled "
                                "file whose flags it could be checked with")
    return sources, headers, unplaced


def moc_folder(path, directory, arguments):
    """Runs moc for the "<name>.moc" a source includes; returns the folder
    to add to the include path, or None."""
    with open(path, errors="replace") as source:
        included = MOC_INCLUDE.findall(source.read())
    if not included:
        return None
    folder = os.path.join(root, build_dir, "moc", os.path.dirname(path))
    os.makedirs(folder, exist_ok=True)
    flags = [word for word in arguments if word.startswith(("-D", "-I"))]
    for name in included:
        subprocess.run([MOC, *flags, os.path.join(root, path), "-o", os.path.join(folder, name + ".moc")],
                       cwd=directory, check=True)
    return folder


def check(path, command):
    directory, arguments = command
    arguments = list(arguments)
    if path.endswith(HEADER_SUFFIXES):
        # Included into an empty file, as a .cpp file would include it.
        arguments += ["-include", os.path.join(root, path), "-x", "c++", "/dev/null"]
    else:
        extra = moc_folder(path, directory, arguments)
        if extra:
            arguments.append("-I" + extra)
        arguments.append(os.path.join(root, path))
    run = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
    return path, run.returncode, run.stderr


def git(*arguments):
    return subprocess.run(["git", *arguments], capture_output=True, text=True)


def proof_of(commit):
    """What a full pass that found every file of `commit` compiling writes
    beside it: a digest of the commit, its tree and the script that checked
    it. A commit typed or copied into the record has none."""
    tree = git("rev-parse", "--verify", "--quiet", f"{commit}^{{tree}}").stdout.strip()
    script = git("rev-parse", "--verify", "--quiet", f"{commit}:scripts/check-includes.sh").stdout.strip()
    return hashlib.sha256(f"every file compiles on its own at {commit} {tree} {script}".encode()).hexdigest()


def recorded_by(writer):
    """The record as the commit `writer` left it: (commit, proof)."""
    words = git("show", f"{writer}:{RECORD}").stdout.split()
    commit = words[0] if words else ""
    proof = words[2] if len(words) >= 3 and words[1] == "proof" else ""
    return commit, proof


def last_proven_pass():
    """(the newest full pass the record's history proves, None), or (None,
    why there is none). A record counts when the commit that wrote it has
    the recorded commit as its parent, so that nothing else came between the
    pass and its record, and it carries that pass's proof. A record that
    does not count (written by hand, or for an earlier commit) moves
    nothing: what changed since the record before it is checked."""
    writers = git("log", "--format=%H", "-n", str(RECORD_HISTORY), "HEAD", "--", RECORD).stdout.split()
    for writer in writers:
        commit, proof = recorded_by(writer)
        parents = git("rev-list", "--parents", "-n", "1", writer).stdout.split()[1:]
        if commit in parents and proof == proof_of(commit):
            return commit, None
    if not writers:
        return None, f"no commit of this clone's history wrote {RECORD}"
    return None, f"no record of a full pass among the last {len(writers)} commits that wrote {RECORD} is proven"


def changed_since_full_pass():
    """(the files changed since the last proven full pass, None), or (None,
    why a full pass is needed)."""
    commit, why = last_proven_pass()
    if commit is None:
        return None, why
    listed = git("diff", "--name-only", "--no-renames", commit, "--").stdout.split()
    listed += git("ls-files", "--others", "--exclude-standard").stdout.split()
    for path in listed:
        if FULL_PASS_CHANGES.search(path):
            return None, f"{path} changed since the last full pass ({commit[:12]})"
    return sorted(set(listed)), None


def with_includers(changed, files):
    """The changed files and every file that includes one of them, directly
    or through other headers; a header that is gone counts by its names."""
    included = {path: {os.path.normpath(name) for name in included_names(path)} for path in files}
    chosen, layer = set(), list(changed)
    while layer:
        following = []
        for path in layer:
            if path in chosen:
                continue
            chosen.add(path)
            if path.endswith(HEADER_SUFFIXES):
                names = set(names_of(path))
                following += [user for user, used in included.items() if used & names and user not in chosen]
        layer = following
    return chosen


def clean_checkout():
    return git("status", "--porcelain", "--untracked-files=normal").stdout.strip() == ""


listing = "--list" in wanted
wanted = [word for word in wanted if word != "--list"]
# What is said about the choice goes with the list to standard error.
say = (lambda text: print(text, file=sys.stderr)) if listing else print
sources, headers, unplaced = commands()
everything = {**sources, **headers}
full_pass = not wanted
if wanted == ["--changed"]:
    changed, why = changed_since_full_pass()
    if changed is None:
        say(f"A full pass: {why}.")
        wanted = []
    else:
        chosen = with_includers(changed, list(everything) + list(unplaced))
        everything = {path: command for path, command in everything.items() if path in chosen}
        unplaced = {path: why for path, why in unplaced.items() if path in chosen}
        say(f"{len(changed)} files changed since the last full pass; "
            f"{len(everything) + len(unplaced)} files of the tree are among them or include them.")
        wanted, full_pass = [], False
if wanted:
    chosen, named_unplaced = {}, {}
    for name in wanted:
        path = relative(name)
        if path in unplaced:
            named_unplaced[path] = unplaced[path]
        elif path in everything:
            chosen[path] = everything[path]
        else:
            sys.exit(f"{name}: not a source of the build")
    everything, unplaced = chosen, named_unplaced
# A file with no flags to check it with fails as one that does not compile.
failed = sorted(unplaced)
for path in failed:
    print(f"{path}: cannot be checked on its own: {unplaced[path]}", file=sys.stderr if listing else sys.stdout)
if listing:
    print("\n".join(sorted([*everything, *unplaced])))
    sys.exit(1 if failed else 0)
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for path, status, words in pool.map(lambda item: check(*item), sorted(everything.items())):
        if status != 0:
            failed.append(path)
            print(f"{path}: does not compile on its own\n{words}", end="" if words.endswith("\n") else "\n")
checked = len(everything) + len(unplaced)
print(f"{checked - len(failed)} of {checked} files compile on their own")
if full_pass and not failed and clean_checkout() and not own_folder_afresh:
    print(f"No record: the pass ran in {build_dir}, not in the script's own folder made afresh (leave BUILD_DIR "
          "unset for a pass that records).")
elif full_pass and not failed and clean_checkout():
    head = git("rev-parse", "HEAD").stdout.strip()
    with open(RECORD, "w") as record:
        record.write(f"{head}\nproof {proof_of(head)}\n")
    print(f"Recorded {head[:12]} in {RECORD} as the last full pass: commit it, and --changed measures from there.")
sys.exit(1 if failed else 0)
PY
