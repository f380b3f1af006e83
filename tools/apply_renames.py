#!/usr/bin/env python3
"""Applies the rename table of docs/renames.md to a tree: C++ sources, content data and tools.

The table lists every type, method, field and operation that was renamed, old name beside new. Run it
on a checkout, a branch or a folder of scene data written with the old names:
    tools/apply_renames.py                 (the whole repository)
    tools/apply_renames.py path/to/data    (only the files below that folder)
    tools/apply_renames.py --table other.md [path]   (another table of the same form)

C++: identifiers are renamed as tokens outside string literals. In comments a one-word name ("Play",
"Bullet") is renamed only where it reads as code (followed by "(" or after "::", "." or "->"), so prose
keeps its words. Inside string literals only component type names are renamed (a whole string that is
a type name, and a path's ":Type" suffix), plus data field names in raw JSON strings.
Reflection calls whose written name equals the member become BW_FIELD / BW_OPERATION.
JSON: component types, their fields (per type, bases included), button and animation-event calls and
":Type" suffixes of object paths. Texts are spliced in place, so the files keep their layout.
Files named after a renamed type are moved (git mv) with their includes.
Run it on names that are still old: on a tree it already renamed it would rename again the few old
names that stand for something new now (a local `ec` of std::from_chars, say). Scene data is safe to
run twice.
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "docs", "renames.md")
CPP_DIRS = ["engine", "game", "tests", "bench"]
CPP_EXT = (".h", ".cpp")
JSON_DIRS = ["content", "tests/fixtures"]
PY_FILES = ["tools/make_levels.py"]

# Save-file and preference texts: never renamed, even where a member of that name is.
KEPT_TEXTS = {
    "equippedID", "allWeapons", "perstigeMode", "weaponSetup", "currentLevel", "available",
    "unlockedOrder", "backLog", "instanceID", "InitialAmroryDataReset", "playerColor",
    "playerColorLimitInclusive",
}
# Library names keep their own spelling (glClearColor, SDL_Color).
FOREIGN = re.compile(r"^(gl[A-Z]|GL_|SDL_|bt[A-Z]|dt[A-Z]|rc[A-Z]|stbtt|al[A-Z])")


class Table:
    def __init__(self, rows):
        self.types = {}      # old -> new
        self.members = {}    # (class, old) -> new; class "" for free functions and constants
        self.tokens = {}     # old -> new, for every C++ token that changes
        self.files = {}      # old path -> new path
        self.kind_of = {}    # old token -> kind
        self.bases = {}      # class (new name) -> base classes (new names)
        self.spellings = []  # (old, new) word parts, e.g. ("color", "colour")
        self.data_keys = set()  # JSON keys of content that a spelling changes
        self.data = {}       # (type, old data name) -> new: reflected fields and operations
        self.game_only = set()  # tokens of game members: engine names of the same text stay
        # Member names that tests also use for a library's or the engine's own names: there they
        # are renamed only where reached through a game object or class.
        self.guarded = set()
        self.game_classes = set()
        types = {old: new for kind, old, new, _ in rows if kind == "type"}
        old_type = {new: old for old, new in types.items()}
        self.game_classes.update(types)
        self.game_classes.update(types.values())
        for kind, old, new, where in rows:
            where = types.get(where, where)
            if kind == "spelling":
                self.spellings.append((old, new))
                continue
            if kind == "data":
                self.data[(where, old)] = new
                continue
            if kind == "file":
                self.files[old] = new
                continue
            if kind == "type":
                self.types[old] = new
            else:
                self.members[(where, old)] = new
                if where and not where.startswith("engine:"):
                    self.game_only.add(old)
                    self.game_classes.update((where, old_type.get(where, where)))
            previous = self.tokens.get(old)
            if previous and previous != new:
                sys.exit(f"{TABLE}: '{old}' is renamed both to '{previous}' and to '{new}'")
            self.tokens[old] = new
            self.kind_of[old] = kind

    def spell(self, name):
        """One spelling per word: a name with "color" or "armor" in it takes the British form."""
        if FOREIGN.match(name):
            return name
        for old, new in self.spellings:
            name = name.replace(old, new)
        return name

    def token(self, name, in_engine=False):
        if in_engine and name in self.game_only:
            return self.spell(name)
        return self.tokens.get(name) or self.spell(name)

    def data_name(self, cls, old):
        """The new data name of a field or operation of `cls` (or of its bases), or None."""
        seen = set()
        pending = [cls]
        while pending:
            c = pending.pop()
            if c in seen:
                continue
            seen.add(c)
            if (c, old) in self.data:
                return self.data[(c, old)]
            pending.extend(self.bases.get(c, []))
        return None

    def any_data_name(self, old):
        """The new name of an operation called without a target type, where every type agrees."""
        names = {new for (_, o), new in self.data.items() if o == old}
        return names.pop() if len(names) == 1 else None


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 4 or cells[0] in ("kind", "") or set(cells[0]) <= set("-: "):
                continue
            kind, old, new, where = (c.strip("`") for c in cells)
            rows.append((kind, old, new, where))
    return Table(rows)


# --- C++ ---------------------------------------------------------------------------------------

CPP_TOKEN = re.compile(
    r'(?P<raw>R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)")'
    r'|(?P<str>"(?:\\.|[^"\\\n])*")'
    r"|(?P<chr>'(?:\\.|[^'\\\n])+')"
    r"|(?P<line>//[^\n]*)"
    r"|(?P<block>/\*(?:.|\n)*?\*/)"
    r"|(?P<num>\b\d[\w.']*)"
    r"|(?P<id>\b[A-Za-z_]\w*\b)")
WORD = re.compile(r"\b[A-Za-z_]\w*\b")


def one_word(name):
    return sum(ch.isupper() for ch in name) <= 1 and "_" not in name


def rename_comment(text, table):
    def sub(m):
        old = m.group(0)
        new = table.tokens.get(old)
        if not new:
            return table.spell(old)
        if one_word(old):
            before = text[max(0, m.start() - 2):m.start()]
            after = text[m.end():m.end() + 1]
            if not (after == "(" or before.endswith(("::", ".", "->", "`"))):
                return old
        return new
    return WORD.sub(sub, text)


def rename_string(text, table, raw):
    body = text
    if text[1:-1] in table.data_keys:
        return f'"{table.spell(text[1:-1])}"'
    for old, new in table.types.items():
        # A one-word string ("Weapon") is as likely an object's name as a type's.
        if not one_word(old):
            body = body.replace(f'"{old}"', f'"{new}"')
        body = re.sub(rf"(:){re.escape(old)}(?=[\"/])", rf"\1{new}", body)
    if raw:
        for old, new in table.types.items():
            body = re.sub(rf'("type":\s*"){re.escape(old)}"', rf'\g<1>{new}"', body)

        def key(m):
            old = m.group(1)
            if old in KEPT_TEXTS:
                return m.group(0)
            new = table.tokens.get(old)
            if new and table.kind_of[old] in ("field", "method"):
                return f'"{new}"'
            if old in table.data_keys:
                return f'"{table.spell(old)}"'
            return m.group(0)
        body = re.sub(r'"([A-Za-z_]\w*)"', key, body)
    return body


REFLECT_BLOCK = re.compile(r"BW_REFLECT\((\w+)\)\s*\{")
REGISTRATION = re.compile(r'^(field|operation)\(\s*"(\w+)",\s*&(\w+)::(\w+)\s*\)$', re.S)


def reflect_blocks(text):
    """(type, start, end) of each BW_REFLECT body, braces excluded."""
    for m in REFLECT_BLOCK.finditer(text):
        line_start = text.rfind("\n", 0, m.start()) + 1
        if text[line_start:m.start()].lstrip().startswith("//"):
            continue
        depth, i = 1, m.end()
        while depth:
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        yield m.group(1), m.end(), i - 1


def chain_calls(body):
    """The calls of a registration body: `type.a(...).b(...); type.c(...)` -> ["a(...)", ...]."""
    calls, depth, current = [], 0, ""
    i = 0
    while i < len(body):
        ch = body[i]
        if depth == 0 and body.startswith("type.", i):
            i += len("type.")
            continue
        if depth == 0 and ch in ".;":
            if current.strip():
                calls.append(" ".join(current.split()))
            current = ""
        else:
            depth += {"(": 1, ")": -1, "<": 0}.get(ch, 0)
            current += ch
        i += 1
    if current.strip():
        calls.append(" ".join(current.split()))
    return calls


def registrations(text):
    """(type, kind, written name, member) of every field and operation registered by name."""
    for cls, start, end in reflect_blocks(text):
        for call in chain_calls(text[start:end]):
            m = REGISTRATION.match(call)
            if m:
                yield cls, m.group(1), m.group(2), m.group(4)


def names_member(kind, written, member, table):
    """Whether a registration's written name is its member's own (before or after renaming); an
    operation written with a capital ("SetTrigger" for setTrigger) counts as its method's name."""
    names = {written, table.tokens.get(written)}
    if kind == "operation":
        names.add(written[:1].lower() + written[1:])
    return member in names


def data_renames(texts, table, game_files):
    """(new type, old data name) -> new data name, for every registration whose data name changes:
    game types take their members' new names; elsewhere only names that were the member's."""
    renames = {}
    for path, text in texts:
        for cls, kind, written, member in registrations(text):
            new_member = table.token(member, in_engine=path not in game_files)
            if written in KEPT_TEXTS:
                continue
            if path in game_files or names_member(kind, written, member, table):
                new_name = new_member
            else:
                new_name = table.spell(written) if written in table.data_keys else written
            if new_name != written:
                renames[(table.types.get(cls, cls), written)] = new_name
    return renames


def rewrite_reflection(text, table, in_game):
    """One statement per registration; BW_FIELD / BW_OPERATION where data and member share a name.
    In game code the member's name is the data's (content is renamed to match)."""
    out, pos = [], 0
    for cls, start, end in reflect_blocks(text):
        if "//" in text[start:end]:
            continue  # written by hand since: left as it is
        statements = []
        for call in chain_calls(text[start:end]):
            m = REGISTRATION.match(call)
            if (m and (in_game or names_member(m.group(1), m.group(2), m.group(4), table))
                    and m.group(2) not in KEPT_TEXTS):
                macro = "BW_FIELD" if m.group(1) == "field" else "BW_OPERATION"
                statements.append(f"    {macro}({m.group(4)});")
            elif call.startswith("BW_"):
                statements.append(f"    {call};")
            else:
                statements.append(f"    type.{call};")
        out.append(text[pos:start])
        out.append("\n" + "\n".join(statements) + "\n")
        pos = end
    out.append(text[pos:])
    return "".join(out)


def member_access(text, at, table):
    """True where the name at `at` is reached through an object or a game class (`x.name`,
    `p->name`, `GameManager::name`), not a library's name of the same text (googletest's SetUp)."""
    before = text[:at].rstrip()
    if before.endswith((".", "->")):
        return True
    if before.endswith("::"):
        qualifier = re.search(r"(\w+)\s*::$", before)
        return bool(qualifier) and qualifier.group(1) in table.game_classes
    return False


def rename_cpp(text, table, in_engine, in_tests, in_game):
    out = []
    pos = 0
    for m in CPP_TOKEN.finditer(text):
        out.append(text[pos:m.start()])
        pos = m.end()
        tok = m.group(0)
        if m.group("id"):
            if in_tests and tok in table.guarded and not member_access(text, m.start(), table):
                out.append(tok)
            else:
                out.append(table.token(tok, in_engine))
        elif m.group("raw"):
            out.append(rename_string(tok, table, raw=True))
        elif m.group("str"):
            out.append(rename_string(tok, table, raw=False))
        elif m.group("line") or m.group("block"):
            out.append(rename_comment(tok, table))
        else:
            out.append(tok)
    out.append(text[pos:])
    text = "".join(out)
    for old, new in table.files.items():
        for prefix in ("game/", "engine/", "tests/", "bench/"):
            if old.startswith(prefix):
                text = text.replace(f'#include "{old}"', f'#include "{new}"')
    return rewrite_reflection(text, table, in_game)


# --- JSON ----------------------------------------------------------------------------------------

JSON_TOKEN = re.compile(r'"(?:\\.|[^"\\])*"|[{}\[\]:,]|[^\s{}\[\]:,"]+')


class Node:
    def __init__(self, kind):
        self.kind = kind       # "obj" or "arr"
        self.items = []        # obj: (key_token, value); arr: value
    # values are Node or (string_token) tuples: (start, end, text)


def parse_json(text):
    tokens = [(m.start(), m.end(), m.group(0)) for m in JSON_TOKEN.finditer(text)]
    pos = 0

    def value():
        nonlocal pos
        tok = tokens[pos]
        pos += 1
        if tok[2] == "{":
            node = Node("obj")
            while tokens[pos][2] != "}":
                key = tokens[pos]
                pos += 2  # key and ':'
                node.items.append((key, value()))
                if tokens[pos][2] == ",":
                    pos += 1
            pos += 1
            return node
        if tok[2] == "[":
            node = Node("arr")
            while tokens[pos][2] != "]":
                node.items.append(value())
                if tokens[pos][2] == ",":
                    pos += 1
            pos += 1
            return node
        return tok

    return value()


def unquote(tok):
    return tok[2][1:-1] if isinstance(tok, tuple) and tok[2].startswith('"') else None


def rename_json(text, table, path):
    try:
        root = parse_json(text)
    except IndexError:
        print(f"{path}: not JSON, left as it is", file=sys.stderr)
        return text
    edits = {}  # start -> (end, new text)

    def put(tok, new):
        edits[tok[0]] = (tok[1], f'"{new}"')

    def path_type(s):
        if ":" in s and s.startswith("/"):
            head, _, t = s.rpartition(":")
            return head, t
        return None, None

    def rename_keys(node, component):
        for key, val in node.items:
            name = unquote(key)
            new = None
            if name != "type" and name not in KEPT_TEXTS:
                # A struct held in a field has no type of its own: its names are matched alone.
                new = (table.data_name(component, name) if component
                       else table.any_data_name(name))
            new = new or (table.spell(name) if name in table.data_keys else None)
            if new and new != name:
                put(key, new)

    def walk(node, parent_key=None):
        if isinstance(node, tuple):
            s = unquote(node)
            if s is not None:
                head, t = path_type(s)
                if t in table.types:
                    put(node, f"{head}:{table.types[t]}")
            return
        if node.kind == "arr":
            for item in node.items:
                walk(item)
            return
        if parent_key == "overrides":
            # Keys name a component of the instance: "Type" or "Child/Path:Type".
            for key, val in node.items:
                head, _, t = unquote(key).rpartition(":")
                if t in table.types:
                    put(key, f"{head}:{table.types[t]}" if head else table.types[t])
                if isinstance(val, Node) and val.kind == "obj":
                    rename_keys(val, table.types.get(t, t))
                    for _, inner in val.items:
                        walk(inner)
            return
        keys = {unquote(k): v for k, v in node.items}
        own = unquote(keys.get("type")) if isinstance(keys.get("type"), tuple) else None
        component = None
        if own is not None:
            component = table.types.get(own, own)
            if own in table.types:
                put(keys["type"], component)
        call = keys.get("call")
        if isinstance(call, tuple) and unquote(call) is not None:
            target = unquote(keys.get("target")) if isinstance(keys.get("target"), tuple) else None
            _, target_type = path_type(target or "")
            old = unquote(call)
            if target_type:
                new = table.data_name(table.types.get(target_type, target_type), old)
            else:
                new = table.any_data_name(old)
            if new:
                put(call, new)
        rename_keys(node, component)
        for key, val in node.items:
            walk(val, unquote(key))

    walk(root)
    out = []
    pos = 0
    for start in sorted(edits):
        end, new = edits[start]
        out.append(text[pos:start])
        out.append(new)
        pos = end
    out.append(text[pos:])
    return "".join(out)


# --- Python tools --------------------------------------------------------------------------------

def rename_python(text, table):
    def sub(m):
        old = m.group(1)
        if old in table.types:
            return f'"{table.types[old]}"'
        if old in KEPT_TEXTS:
            return m.group(0)
        new = table.any_data_name(old)
        if new:
            return f'"{new}"'
        if old in table.data_keys:
            return f'"{table.spell(old)}"'
        return m.group(0)
    return re.sub(r'"([A-Za-z_]\w*)"', sub, text)


# --- driver --------------------------------------------------------------------------------------

def shared_names(table):
    """Game member names that the engine or the test libraries also use for names of their own."""
    names = set()
    for path in walk_files(ROOT, ["engine"], CPP_EXT):
        with open(path, encoding="utf-8") as f:
            names.update(m.group(0) for m in CPP_TOKEN.finditer(f.read()) if m.group("id"))
    for library in ("gtest", "gmock", "benchmark"):
        for folder, _, files in os.walk(f"/usr/include/{library}"):
            for name in files:
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    names.update(WORD.findall(f.read()))
    return table.game_only & names


def record_data_renames(renames):
    """Adds the data names this run changed to the table, so old scene data can follow later."""
    if not renames:
        return
    with open(TABLE, "a", encoding="utf-8") as f:
        for (cls, old), new in sorted(renames.items()):
            f.write(f"| data | `{old}` | `{new}` | `{cls}` |\n")


def class_bases(files):
    bases = {}
    pattern = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{")
    for path in files:
        with open(path, encoding="utf-8") as f:
            for m in pattern.finditer(f.read()):
                names = re.findall(r"(?:public|protected|private)?\s*([\w:]+)", m.group(2))
                bases[m.group(1)] = [n.split("::")[-1] for n in names if n not in
                                     ("public", "protected", "private", "virtual")]
    return bases


def walk_files(top, dirs, exts):
    for d in dirs:
        base = os.path.join(top, d)
        if os.path.isfile(base):
            if base.endswith(exts):
                yield base
            continue
        for folder, _, names in os.walk(base):
            if "/build" in folder:
                continue
            for name in sorted(names):
                if name.endswith(exts):
                    yield os.path.join(folder, name)


def main():
    args = sys.argv[1:]
    table_path = TABLE
    if args[:1] == ["--table"]:
        table_path, args = args[1], args[2:]
    table = read_table(table_path)
    only = os.path.abspath(args[0]) if args else None

    def chosen(paths):
        return [p for p in paths if only is None or p.startswith(only)]

    json_files = chosen(list(walk_files(ROOT, JSON_DIRS, (".json",))))
    for path in json_files:
        with open(path, encoding="utf-8") as f:
            for key in re.findall(r'"([A-Za-z_]\w*)"\s*:', f.read()):
                if key not in KEPT_TEXTS and table.spell(key) != key:
                    table.data_keys.add(key)

    table.guarded = shared_names(table)
    cpp = chosen(list(walk_files(ROOT, CPP_DIRS, CPP_EXT)))
    texts = []
    for path in cpp:
        with open(path, encoding="utf-8") as f:
            texts.append((path, f.read()))
    game_files = {p for p, _ in texts if os.path.relpath(p, ROOT).startswith("game/")}
    found = data_renames(texts, table, game_files)
    record_data_renames({k: v for k, v in found.items() if k not in table.data})
    table.data.update(found)
    for path, text in texts:
        rel = os.path.relpath(path, ROOT)
        new = rename_cpp(text, table, rel.startswith("engine/"), rel.startswith(("tests/", "bench/")),
                         path in game_files)
        if new != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)

    table.bases = class_bases(walk_files(ROOT, ["engine", "game"], (".h",)))
    for path in json_files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = rename_json(text, table, path)
        if new != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)

    for rel in PY_FILES:
        path = os.path.join(ROOT, rel)
        if not chosen([path]):
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = rename_python(text, table)
        if new != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)

    for old, new in table.files.items():
        src, dst = os.path.join(ROOT, old), os.path.join(ROOT, new)
        if os.path.exists(src) and (only is None or src.startswith(only)):
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            subprocess.run(["git", "-C", ROOT, "mv", old, new], check=True)


if __name__ == "__main__":
    main()
