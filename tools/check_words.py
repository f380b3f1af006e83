#!/usr/bin/env python3
"""Fails when a misspelt or American word comes back into the tree's names, comments or data.

Words are matched inside identifiers too ("healthButtonCliked"), case-insensitively. Stored texts
keep their spelling (preference keys, save-file fields, file names the game writes): they are listed
in ALLOWED and pass wherever they stand.
    tools/check_words.py            (the tracked files of the repository; exit 1 on a hit)
    tools/check_words.py FILE...    (only these files)
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Wrong spelling -> the one the tree uses.
MISSPELT = {
    "cliked": "clicked",
    "peice": "piece",
    "ammount": "amount",
    "layour": "layout",
    "spcial": "special",
    "indivisual": "individual",
    "nevmesh": "navmesh",
    "navmehs": "navmesh",
    "avarage": "average",
    "perstige": "prestige",
    "independed": "independent",
    "enemis": "enemies",
    "reasign": "reassign",
    "implemntation": "implementation",
    "wepaon": "weapon",
    "mathcing": "matching",
    "unlcoked": "unlocked",
    "gaurd": "guard",
    "worng": "wrong",
    "slcing": "slicing",
    "ajust": "adjust",
    "asjudt": "adjust",
    "interactivle": "interactable",
    "interactible": "interactable",
    "dasable": "disable",
    "challange": "challenge",
    "vibrationtatus": "vibration status",
    "inital": "initial",
    "tryshuiken": "try shuriken",
    "extention": "extension",
    "amror": "armour",
    "curretn": "current",
    "telp": "teleport",
    "timeddelay": "timed delay",
    "armor": "armour",
    "color": "colour",
}

# Stored texts that keep the spelling they were first written with: preference keys and key
# prefixes, save-file fields, the armoury file's name, a publisher event, an authored tag and a
# text on screen.
ALLOWED = {
    "curretnStreak", "perstigeMode", "InitialAmroryDataReset", "playerColor",
    "playerColorLimitInclusive", "colorProgress", "colorUnlocks", "ammountOfKeys",
    "FriendlyCashAmmount", "armoryData", "armoryData.json", "armoryData.json.corrupt",
    "ChallangeTicket", "ColorUnlockable", "ARMORY",
}
# Key families: a stored prefix with an id appended ("FriendlyCashAmmountTX").
ALLOWED_PREFIXES = ("FriendlyCashAmmount", "colorUnlocks")
# Debug log lines the game was designed with, kept word for word.
ALLOWED_LINES = [
    "NO EQUIPPED WEPAON MATHCING ID: ", "DISPLAY NEW SWORD UNLCOKED UI", "Early tryshuiken exit",
    "SLCING MODE", "something worng in walking cam", "SAFE GAURD IS CALLED!",
    "I DID HAVE TO REASIGN", "STARTED TELPDONEFIX", "NO GROUP WAS ASSIGNED, chose the navmehs one",
    "No implemntation for equipped sword", "HEALTH PER ARMOR: ", "Interactible SLiced called",
    "Unlocked Color",
]

# Where the old names are meant to stand, and what libraries spell their own way.
SKIPPED_FILES = {"docs/renames.md", "tools/check_words.py", "tools/apply_renames.py"}
# The checker's own test holds the words it must catch.
SKIPPED_FOLDERS = ("tests/fixtures/words/",)
FOREIGN = re.compile(r"\b(gl[A-Z]\w*|GL_\w+|SDL_\w+)\b")
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_.]*")


def tracked_files():
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "engine", "game", "tests", "bench",
                             "tools", "content", "docs", "scripts", "README.md"],
                            capture_output=True, text=True, check=True).stdout.split()
    return [f for f in listed if f not in SKIPPED_FILES and not f.startswith(SKIPPED_FOLDERS)
            and os.path.isfile(os.path.join(ROOT, f))]


def hits_in(line):
    for text in ALLOWED_LINES:
        line = line.replace(text, " ")
    for m in WORD.finditer(FOREIGN.sub(" ", line)):
        word = m.group(0).strip(".")
        if word in ALLOWED or any(word.startswith(key) for key in ALLOWED_PREFIXES):
            continue
        lower = word.lower()
        for wrong, right in MISSPELT.items():
            if wrong in lower:
                yield word, wrong, right


def main():
    found = 0
    for rel in sys.argv[1:] or tracked_files():
        try:
            with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
                lines = f.readlines()
        except UnicodeDecodeError:
            continue
        for number, line in enumerate(lines, 1):
            for word, wrong, right in hits_in(line):
                print(f"{rel}:{number}: '{word}' has '{wrong}' (the tree writes '{right}')")
                found += 1
    if found:
        print(f"{found} misspelt word{'s' if found != 1 else ''}; stored texts that must keep "
              "their spelling go in ALLOWED of tools/check_words.py", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
