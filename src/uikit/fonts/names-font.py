#!/usr/bin/python3
"""Makes the windows' copy of Inter: the same font without its contextual
alternates ('calt'), under a family name of its own.

Inter's contextual alternates draw what a name does not hold: an x between
digits as a multiplication sign ("1920x1080"), "->" as an arrow. Everything
else of the font stays: its glyphs, kerning, marks and other features, so
Qt shapes a name in it as it shapes one in Inter.

Inter is under the SIL Open Font License 1.1, which lets a modified copy be
made and bundled under a name of its own; the copy carries the copyright
notice and the licence in its name table.

Usage: names-font.py FAMILY LICENCE_FILE OUTPUT_FOLDER INPUT.otf...
  FAMILY        the copy's family name ("Trevant Sans")
  LICENCE_FILE  Debian's copyright file of fonts-inter, holding the OFL text
  OUTPUT_FOLDER where each input's copy is written, named after the family
"""

import os
import sys

from fontTools import subset  # noqa: F401  (adds prune_lookups to the layout tables)
from fontTools.ttLib import TTFont

COPYRIGHT = 0
FAMILY = 1
UNIQUE_ID = 3
FULL_NAME = 4
VERSION = 5
POSTSCRIPT_NAME = 6
TRADEMARK = 7
LICENSE = 13
TYPOGRAPHIC_FAMILY = 16
WWS_FAMILY = 21
ORIGINAL_FAMILY = "Inter"
DROPPED_FEATURE = "calt"


def ofl_text(copyright_file):
    """The OFL-1.1 paragraph of a Debian copyright file, as plain text."""
    lines, inside = [], False
    with open(copyright_file, encoding="utf-8") as source:
        for line in source:
            line = line.rstrip("\n")
            if line.startswith("License: OFL-1.1") and line.strip() == "License: OFL-1.1":
                inside = True
                continue
            if inside:
                if not line.startswith(" "):
                    break
                text = line[1:]
                lines.append("" if text == "." else text)
    if not lines:
        sys.exit(f"{copyright_file}: no OFL-1.1 licence text")
    return "SIL Open Font License, Version 1.1\n\n" + "\n".join(lines).strip() + "\n"


def drop_feature(font, tag):
    """Takes the feature out of every script and language of GSUB."""
    if "GSUB" not in font:
        return
    table = font["GSUB"].table
    records = table.FeatureList.FeatureRecord
    kept = [index for index, record in enumerate(records) if record.FeatureTag != tag]
    if len(kept) == len(records):
        sys.exit(f"the font has no '{tag}' feature to drop")
    new_index = {old: new for new, old in enumerate(kept)}
    table.FeatureList.FeatureRecord = [records[index] for index in kept]
    table.FeatureList.FeatureCount = len(kept)
    for script in table.ScriptList.ScriptRecord:
        systems = [record.LangSys for record in script.Script.LangSysRecord]
        if script.Script.DefaultLangSys:
            systems.append(script.Script.DefaultLangSys)
        for system in systems:
            system.FeatureIndex = [new_index[index] for index in system.FeatureIndex if index in new_index]
            system.FeatureCount = len(system.FeatureIndex)
            if system.ReqFeatureIndex != 0xFFFF:
                system.ReqFeatureIndex = new_index.get(system.ReqFeatureIndex, 0xFFFF)
    if getattr(table, "FeatureVariations", None):
        sys.exit("feature variations are not handled")
    # The lookups only that feature used go with it.
    font["GSUB"].prune_lookups()


def renamed(text, family):
    if text.startswith(ORIGINAL_FAMILY):
        return family + text[len(ORIGINAL_FAMILY):]
    return text


def rename(font, family, licence):
    postscript_family = family.replace(" ", "")
    names = font["name"]
    for record in list(names.names):
        text = record.toUnicode()
        if record.nameID in (FAMILY, FULL_NAME, TYPOGRAPHIC_FAMILY, WWS_FAMILY):
            record.string = renamed(text, family)
        elif record.nameID in (UNIQUE_ID, POSTSCRIPT_NAME):
            record.string = renamed(text, postscript_family)
        elif record.nameID == VERSION:
            record.string = text + f"; {family}: Inter without contextual alternates"
        elif record.nameID == LICENSE:
            record.string = licence
    # The trademark notice is of a name the copy does not bear.
    names.removeNames(nameID=TRADEMARK)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [renamed(name, postscript_family) for name in cff.fontNames]
        for top in cff.topDictIndex:
            top.FamilyName = renamed(top.FamilyName, family)
            top.FullName = renamed(top.FullName, family)
            if hasattr(top, "Notice"):
                del top.rawDict["Notice"]
                del top.Notice


def main(arguments):
    if len(arguments) < 4:
        sys.exit(__doc__)
    family, copyright_file, output_folder, inputs = arguments[0], arguments[1], arguments[2], arguments[3:]
    licence = ofl_text(copyright_file)
    os.makedirs(output_folder, exist_ok=True)
    for source in inputs:
        font = TTFont(source)
        if font["name"].getDebugName(FAMILY) is None or not font["name"].getDebugName(POSTSCRIPT_NAME).startswith(
                ORIGINAL_FAMILY):
            sys.exit(f"{source}: not a font of the {ORIGINAL_FAMILY} family")
        drop_feature(font, DROPPED_FEATURE)
        rename(font, family, licence)
        name = renamed(os.path.basename(source), family.replace(" ", ""))
        # Written whole under another name first: a stopped build leaves no
        # half font behind under the real one.
        target = os.path.join(output_folder, name)
        font.save(target + ".part")
        os.replace(target + ".part", target)


if __name__ == "__main__":
    main(sys.argv[1:])
