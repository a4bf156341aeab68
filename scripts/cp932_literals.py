#!/usr/bin/env python3
"""Writes the program's constant texts one way, in UTF-8 as "部屋"_cp932
(platform/cp932_literal.h), which the compiler turns into the CP932 bytes.
It finds
  - the texts written as hex-escaped bytes ("\\x95\\x94\\x89\\xae"): a CP932
    text becomes "…"_cp932, a UTF-8 one is written as it is;
  - the constant texts converted at run time: a call of qv::Utf8ToCp932
    (in the tests, also of a one-line converter named in TEST_CONVERTERS)
    whose whole argument is a string literal (or adjacent ones, with or
    without u8). It becomes "…"_cp932 where the text's const char array
    serves as it is (a whole argument, an initialiser or assigned value, a
    value appended with += or returned; `.c_str()` after the call goes), and
    std::string("…"_cp932) where it would not (an operand of + or ?:, a
    member call, an `auto` variable, an argument of gtest's comparisons,
    where two pointers compare as addresses, or of a helper that deduces a
    type). A call whose argument joins a literal to more is listed and left.

    python3 scripts/cp932_literals.py            # list what it would change
    python3 scripts/cp932_literals.py --write    # change the sources

With --write it also
  - adds each text, with the bytes it had, to tests/platform/cp932_texts.txt,
    which tests/platform/cp932_literal_test.cpp converts again and compares
    (for a converted text, the bytes qv::Utf8ToCp932 gave);
  - turns `constexpr char kName[] = "..."` into `constexpr auto& kName =
    "..."_cp932` (an array cannot be initialised from the literal's array);
  - drops a comment that only repeats the text (on the literal's line or on
    the line above the statement);
  - includes platform/cp932_literal.h where a file now needs it, in place of
    platform/cp932.h where nothing of that is used any more.

It reads the files git tracks. The bytes are decoded with Python's cp932
codec and encoded again with the C library's converter (the table the
compiler uses, and the one qv::Utf8ToCp932 converts with): a text whose
bytes would not come back the same (a character of the NEC and IBM rows, a
byte sequence that is no CP932 text) or that CP932 cannot hold is listed and
left alone, as are the conversion's own tests. A call `return`ed from a
lambda without a declared type would change the lambda's type: read what it
changed, and build.
"""
import argparse
import ctypes
import ctypes.util
import pathlib
import re
import subprocess
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
DUMP = ROOT / "tests" / "platform" / "cp932_texts.txt"
INCLUDE = '#include "platform/cp932_literal.h"'
# The conversion itself and its own tests keep their bytes.
LEFT_ALONE = {
    "platform/cp932.cpp",
    "platform/cp932_literal.h",
    "platform/cp932_table.h",
    "tests/platform/cp932_test.cpp",
    "tests/platform/cp932_literal_test.cpp",
}

# ---- the C library's CP932 converter


class Iconv:
    def __init__(self, to, frm):
        self.libc = ctypes.CDLL(ctypes.util.find_library("c"))
        self.libc.iconv_open.restype = ctypes.c_void_p
        self.libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.libc.iconv.restype = ctypes.c_size_t
        self.libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                                    ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                                    ctypes.POINTER(ctypes.c_size_t)]
        self.cd = self.libc.iconv_open(to.encode(), frm.encode())

    def __call__(self, data):
        inbuf = ctypes.create_string_buffer(data, len(data))
        size = len(data) * 4 + 8
        outbuf = ctypes.create_string_buffer(size)
        inp, inleft = ctypes.c_char_p(ctypes.addressof(inbuf)), ctypes.c_size_t(len(data))
        outp, outleft = ctypes.c_char_p(ctypes.addressof(outbuf)), ctypes.c_size_t(size)
        self.libc.iconv(self.cd, None, None, None, None)
        r = self.libc.iconv(self.cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp),
                            ctypes.byref(outleft))
        if r == ctypes.c_size_t(-1).value:
            return None
        return outbuf.raw[:size - outleft.value]


TO_CP932 = Iconv("CP932", "UTF-8")

# ---- C++ string literals

SIMPLE_ESCAPES = {"n": 10, "t": 9, "r": 13, "0": 0, "\\": 92, '"': 34, "'": 39, "?": 63, "a": 7, "b": 8,
                  "f": 12, "v": 11}


def decode_literal(body):
    """The bytes of an ordinary string literal's body, and whether a byte of
    0x80 or more came from an escape."""
    out = bytearray()
    escaped_high = False
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            j = i + 2
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            value = int(body[i + 2:j], 16)
            i = j
        elif e in "01234567":
            j = i + 1
            while j < len(body) and j < i + 4 and body[j] in "01234567":
                j += 1
            value = int(body[i + 1:j], 8)
            i = j
        elif e in "uU":
            j = i + (6 if e == "u" else 10)
            out += chr(int(body[i + 2:j], 16)).encode("utf-8")
            i = j
            continue
        elif e in SIMPLE_ESCAPES:
            value = SIMPLE_ESCAPES[e]
            i += 2
        else:
            raise ValueError("unknown escape \\" + e)
        if value > 0xFF:
            raise ValueError("escape beyond a byte")
        if value >= 0x80:
            escaped_high = True
        out.append(value)
    return bytes(out), escaped_high


def encode_literal(text):
    """An ordinary string literal's body for a UTF-8 text."""
    out = []
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif ch == "\r":
            out.append("\\r")
        elif ord(ch) < 0x20 or ord(ch) == 0x7F:
            out.append("\\x%02x" % ord(ch))
        elif ch == "\ufffd" or unicodedata.category(ch) in ("Cc", "Cf", "Co", "Cn", "Zl", "Zp"):
            out.append("\\u%04X" % ord(ch))
        else:
            out.append(ch)
    return "".join(out)


TOKEN = re.compile(
    r'//[^\n]*'                      # line comment
    r'|/\*.*?\*/'                    # block comment
    r'|R"([^()\\ ]{0,16})\(.*?\)\1"'  # raw string
    r"|(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*'"  # character literal
    r'|(?:u8|u|U|L)"(?:\\.|[^"\\\n])*"'  # prefixed string
    r'|"(?:\\.|[^"\\\n])*"(?:_\w+)?'  # ordinary string (with a suffix)
    r'|^[ \t]*#[ \t]*include[^\n]*',  # include line
    re.S | re.M)


class Group:
    """Adjacent ordinary string literals: one text."""

    def __init__(self, start, end, parts):
        self.start, self.end, self.parts = start, end, parts


def literal_groups(source):
    groups = []
    current = None
    last_end = None
    for m in TOKEN.finditer(source):
        tok = m.group(0)
        plain = tok.startswith('"')
        if plain and current is not None and source[last_end:m.start()].strip() == "":
            current.parts.append(tok)
            current.end = m.end()
        else:
            if current is not None:
                groups.append(current)
            current = Group(m.start(), m.end(), [tok]) if plain else None
        last_end = m.end()
    if current is not None:
        groups.append(current)
    return groups


def group_text(group):
    """(bytes, text, suffix) of a hex-escaped text (the suffix "_cp932" for a
    CP932 text, "" for a UTF-8 one), or None; raises ValueError with the
    reason for one that is left as it is."""
    data = bytearray()
    escaped_high = False
    for part in group.parts:
        if not part.endswith('"'):
            return None  # already has a suffix
        b, high = decode_literal(part[1:-1])
        data += b
        escaped_high |= high
    if not escaped_high:
        return None
    data = bytes(data)
    try:
        # Bytes that read as UTF-8 are a UTF-8 text (a path, a toolkit's
        # label), written as it is.
        return data, data.decode("utf-8"), ""
    except UnicodeDecodeError:
        pass
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError:
        raise ValueError("no CP932 text")
    if any(ord(c) < 0x20 and c not in "\n\t" for c in text):
        raise ValueError("control characters")
    again = TO_CP932(text.encode("utf-8"))
    if again is None:
        raise ValueError("no CP932 text")
    if again != data:
        raise ValueError("would come back as other bytes (a character of two rows)")
    return data, text, "_cp932"


# ---- comments that repeat a text


def normalise(s):
    return re.sub(r'[\s"「」“”\'`]', "", s).rstrip(".。")


def comment_repeats(comment, texts):
    """Whether a comment's words are only the texts (quoted or not)."""
    body = comment.strip()
    if not body.startswith("//"):
        return False
    body = re.sub(r"\s*(?:\(CP932\)|in code page 932|in CP932)(?:, byte by byte)?\.?$", "", body[2:].strip())
    if not body:
        return False
    quoted = re.findall(r'"((?:[^"\\]|\\.)*)"', body)
    candidates = {normalise(encode_literal(t)) for t in texts} | {normalise(t) for t in texts}
    if normalise(body) in candidates:
        return True
    if quoted and re.sub(r'"((?:[^"\\]|\\.)*)"', "", body).strip(" ,、/") == "":
        return all(normalise(q) in candidates for q in quoted)
    pieces = [p for p in re.split(r"\s*[,、/]\s*", body) if p]
    return bool(pieces) and all(normalise(p) in candidates for p in pieces)


# `constexpr char kName[] =` before a text: an array cannot be initialised
# from the literal's array, so the name becomes a reference to it.
DECLARATION = re.compile(
    r"(?P<lead>^[ \t]*(?:(?:inline|static|extern)\s+)*)(?:(?:constexpr|const)\s+)+char\s+"
    r"(?P<name>\w+)\s*\[\s*\w*\s*\]\s*=(?P<gap>\s*)\Z", re.M)
MAX_COLUMNS = 120


# ---- constant texts converted at run time

# A call of the run-time conversion. Its argument is looked at: a string
# literal (or adjacent ones, with or without u8) is a constant text.
CONVERSION = re.compile(r"(?<![\w:])(?:(?:::)?qv::)?Utf8ToCp932\s*\(")
# The names the tests gave their own one-line converters of a UTF-8 text
# (std::string Sjis(const char* utf8) { return qv::Utf8ToCp932(utf8); }): a
# call of one in a file under TESTS is read as a call of Utf8ToCp932.
TESTS = "tests/"
TEST_CONVERTERS = ("Sjis", "Cp932")
TEST_CONVERSION = re.compile(r"(?<![\w:.>])(?:(?:(?:::)?qv::)?Utf8ToCp932|%s)\s*\(" % "|".join(TEST_CONVERTERS))


def conversion(path):
    """The calls of a run-time conversion in the file at `path`."""
    return TEST_CONVERSION if path.startswith(TESTS) else CONVERSION
STRING = re.compile(r'(?:u8)?"((?:\\.|[^"\\\n])*)"')
# The names declared by platform/cp932.h: a file that uses none of them after
# the rewrite includes platform/cp932_literal.h instead.
CP932_HEADER = '#include "platform/cp932.h"'
CP932_NAMES = re.compile(r"\b(?:CutCp932|Cp932ToUtf16|Cp932ToUtf8|Utf16ToCp932|Utf8ToCp932|Utf8ToUtf16|"
                         r"Utf16ToUtf8|IsSjisLeadByte|kDecodeReplacement|kEncodeReplacement)\b")
# Calls whose arguments a const char array would change: gtest's comparisons
# (two pointers compare as addresses) and the helpers that deduce a type.
DEDUCING = re.compile(r"^(?:EXPECT_|ASSERT_)|^(?:std::)?(?:make_pair|make_tuple|pair|tuple|make_optional)$")


def masked(source):
    """The source with the insides of comments and literals blanked, so that
    brackets and names are only the code's."""
    out = list(source)
    for m in TOKEN.finditer(source):
        if m.group(0).lstrip().startswith("#"):
            continue
        for i in range(m.start(), m.end()):
            if out[i] != "\n":
                out[i] = " "
    return "".join(out)


def enclosing(code, at):
    """The bracket that holds position `at` of the masked code and the name
    before it ("" for none)."""
    depth = 0
    for i in range(at - 1, -1, -1):
        c = code[i]
        if c in ")]}":
            depth += 1
        elif c in "([{":
            if depth == 0:
                name = re.search(r"[\w:]*\s*$", code[:i]).group(0).strip()
                return c, name
            depth -= 1
        elif c == ";" and depth == 0:
            break
    return "", ""


def takes_the_array(code, start, end):
    """Whether the call at [start, end) of the masked code can be the text's
    const char array as it is: a whole argument, initialiser, assigned or
    appended value or returned value, not an operand, not a `auto` variable's
    value, not an argument of a comparison or of a type-deducing helper."""
    before = code[:start].rstrip()
    after = code[end:].lstrip()
    if not after or after[0] not in ",);}":
        return False
    if before.endswith("return") and not re.search(r"\w", before[-7:-6] or " "):
        return True
    if before.endswith("+="):
        return True
    if before.endswith("=") and not re.search(r"[=!<>+\-*/%&|^]=$", before):
        statement = re.split(r"[;{}]", before)[-1]
        return not re.search(r"\bauto\b", statement)
    if before.endswith(("(", ",", "{")):
        bracket, name = enclosing(code, start)
        if bracket == "{":
            return True
        if bracket == "(":
            return not DEDUCING.search(name.split("::")[-1] if name.startswith("std::") else name) \
                and not DEDUCING.search(name)
    return False


def constant_calls(path, source, report):
    """The source with each run-time conversion of a constant text written as
    the text's literal: "…"_cp932 where a const char array serves, else
    std::string("…"_cp932). Gives the source and the texts."""
    code = masked(source)
    out = []
    pos = 0
    texts = []
    for m in conversion(path).finditer(code):
        if m.start() < pos:
            continue
        line = source.count("\n", 0, m.start()) + 1
        i = m.end()
        parts = []
        while True:
            gap = re.match(r"\s*", source[i:]).end()
            lit = STRING.match(source, i + gap)
            if not lit:
                break
            parts.append(lit)
            i = lit.end()
        close = re.match(r"\s*\)", source[i:])
        if not parts:
            continue
        if not close:
            report.append("%s:%d: left as it is: a text with more than a literal: %s" %
                          (path, line, source[m.start():m.start() + 80].split("\n")[0]))
            continue
        end = i + close.end()
        try:
            data = b"".join(decode_literal(p.group(1))[0] for p in parts)
            text = data.decode("utf-8")
        except (ValueError, UnicodeDecodeError):
            report.append("%s:%d: left as it is: no UTF-8 text" % (path, line))
            continue
        cp932 = TO_CP932(data)
        if "\0" in text or cp932 is None:
            report.append("%s:%d: left as it is: %s: %s" % (
                path, line, "a NUL" if "\0" in text else "a character CP932 has not", dump_text(text)))
            continue
        # The literals as they were written (their bodies are the UTF-8 the
        # conversion took), without u8, the suffix on the last.
        literal = source[parts[0].start():parts[-1].end()]
        literal = re.sub(r'(?<![\w"])u8"', '"', literal) + "_cp932"
        c_str = re.match(r"\s*\.\s*c_str\s*\(\s*\)", code[end:])
        if c_str:
            end += c_str.end()
            written = literal
        elif takes_the_array(code, m.start(), end):
            written = literal
        else:
            written = "std::string(%s)" % literal
        out.append(source[pos:m.start()])
        texts.append((cp932, text, "_cp932", "".join(out).count("\n") + 1))
        out.append(written)
        pos = end
    if not texts:
        return source, []
    out.append(source[pos:])
    result = "".join(out)
    if CP932_HEADER in result and not CP932_NAMES.search(masked(result)):
        result = result.replace(CP932_HEADER + "\n", "" if INCLUDE in result else INCLUDE + "\n", 1)
    return result, texts


def rewrite(path, source, report):
    """The source with its hex-escaped texts and its constant texts converted
    at run time rewritten, and the texts."""
    source, converted = constant_calls(path, source, report)
    found = []
    for g in literal_groups(source):
        try:
            t = group_text(g)
        except ValueError as e:
            line = source.count("\n", 0, g.start) + 1
            report.append("%s:%d: left as it is: %s: %s" % (path, line, e, " ".join(g.parts)[:100]))
            continue
        if t is not None:
            found.append((g, t))
    if not found:
        if converted and INCLUDE not in source:
            source = add_include(source)
        return source, converted
    out = []
    pos = 0
    texts = []
    for g, (data, text, suffix) in found:
        before = source[pos:g.start]
        decl = DECLARATION.search(before)
        if decl and suffix:
            lead = decl.group("lead").replace("extern ", "")
            gap = decl.group("gap") if "\n" in decl.group("gap") else " "
            before = before[:decl.start()] + lead + "constexpr auto& " + decl.group("name") + " =" + gap
        out.append(before)
        written = "".join(out)
        if suffix:
            out.append('"%s"%s' % (encode_literal(text), suffix))
        else:
            out.append(utf8_parts(source[g.start:g.end], g.parts))
        pos = g.end
        texts.append((data, text, suffix, written.count("\n") + 1))
    out.append(source[pos:])
    result = "".join(out)
    touched = {line for _, _, _, line in texts}
    result = tidy_comments(result, [t for _, t, _, _ in texts], touched)
    result = join_short_declarations(result)
    if INCLUDE not in result and (converted or any(suffix for _, _, suffix, _ in texts)):
        result = add_include(result)
    return result, converted + texts


def utf8_parts(written, parts):
    """A UTF-8 text's literals rewritten one by one where each is one, so
    that the lines stay as they were; else as one literal."""
    bodies = []
    for part in parts:
        b, _ = decode_literal(part[1:-1])
        try:
            bodies.append(encode_literal(b.decode("utf-8")))
        except UnicodeDecodeError:
            whole = b"".join(decode_literal(p[1:-1])[0] for p in parts)
            return '"%s"' % encode_literal(whole.decode("utf-8"))
    out = []
    pos = 0
    for part, body in zip(parts, bodies):
        at = written.index(part, pos)
        out.append(written[pos:at])
        out.append('"%s"' % body)
        pos = at + len(part)
    return "".join(out)


def line_comments(source):
    """Line number -> column of the line comment on it."""
    comments = {}
    for m in TOKEN.finditer(source):
        if m.group(0).startswith("//"):
            line = source.count("\n", 0, m.start()) + 1
            comments[line] = m.start() - (source.rfind("\n", 0, m.start()) + 1)
    return comments


def texts_in(line):
    found = []
    for m in TOKEN.finditer(line):
        tok = m.group(0)
        if tok.startswith('"'):
            body = tok[1:tok.rindex('"')]
            try:
                b, _ = decode_literal(body)
                found.append(b.decode("utf-8"))
            except (ValueError, UnicodeDecodeError):
                pass
    return found


def tidy_comments(source, texts, touched):
    """Drops the comments that only repeat a rewritten text: after it on its
    line, or on the lines above its statement."""
    lines = source.split("\n")
    comments = line_comments(source)
    drop = set()
    for number, column in comments.items():
        line = lines[number - 1]
        code, comment = line[:column], line[column:]
        if code.strip():
            if number not in touched:
                # After the code on the line above the text's own.
                if number + 1 in touched and comment_repeats(comment, texts_in(lines[number])):
                    lines[number - 1] = code.rstrip()
                continue
            body = comment[2:].strip()
            inside = any(ord(c) > 0x7F for c in body) and any(normalise(body) in normalise(t) for t in texts)
            if comment_repeats(comment, texts) or inside:
                lines[number - 1] = code.rstrip()
                continue
            lines[number - 1] = code.rstrip() + "  // " + without_text(body, texts)
            continue
        # A comment line above a statement with the texts: its words are
        # among the texts of the lines up to the next blank line or comment
        # (at most ten).
        following = []
        touches = False
        for k in range(number + 1, min(number + 11, len(lines) + 1)):
            nxt = lines[k - 1]
            if not nxt.strip() or k in comments and not nxt[:comments[k]].strip():
                break
            touches |= k in touched
            following += texts_in(nxt)
        if touches and comment_repeats(line, following):
            drop.add(number)
    return "\n".join(l for i, l in enumerate(lines, 1) if i not in drop)


def without_text(comment, texts):
    """A comment that begins with a text and goes on ("漢, 126 bytes",
    "ｸﾛｰｾﾞｯﾄ (half-width)"), without the text."""
    for t in sorted(texts, key=len, reverse=True):
        for form in ('"%s"' % t, t):
            if not comment.startswith(form):
                continue
            rest = comment[len(form):].strip()
            if rest[:1] in (",", ":", ";"):
                return rest[1:].strip()
            if rest.startswith("(") and rest.endswith(")"):
                return rest[1:-1].strip()
    return comment


def width(line):
    """Columns of a line, a wide character taking two."""
    return sum(2 if unicodedata.east_asian_width(c) in ("W", "F") else 1 for c in line)


def join_short_declarations(source):
    """`constexpr auto& k =` and its text on one line where they fit."""
    lines = source.split("\n")
    out = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.rstrip().endswith(" =") and "constexpr auto& " in line and i + 1 < len(lines) and \
                lines[i + 1].strip().startswith('"') and lines[i + 1].rstrip().endswith('_cp932;'):
            joined = line.rstrip() + " " + lines[i + 1].strip()
            if width(joined) <= MAX_COLUMNS:
                out.append(joined)
                i += 2
                continue
        out.append(line)
        i += 1
    return "\n".join(out)


def add_include(source):
    """The source with INCLUDE in the last block of quoted includes, in its
    order, or in a block of its own after the last include."""
    lines = source.split("\n")
    quoted = [i for i, l in enumerate(lines) if l.startswith('#include "')]
    anything = [i for i, l in enumerate(lines) if l.startswith("#include") or l.startswith("#pragma once")]
    block = []
    for i in reversed(quoted):
        if block and i != block[0] - 1:
            break
        block.insert(0, i)
    own_header_only = len(block) == 1 and block[0] == quoted[0] and anything[-1] > block[0]
    if not block or own_header_only:
        at = anything[-1] + 1 if anything else 0
        lines[at:at] = ["", INCLUDE]
        return "\n".join(lines)
    for i in block:
        if lines[i] > INCLUDE:
            lines.insert(i, INCLUDE)
            return "\n".join(lines)
    lines.insert(block[-1] + 1, INCLUDE)
    return "\n".join(lines)


# ---- the dump of the texts' bytes


def read_dump():
    entries = set()
    if DUMP.exists():
        for line in DUMP.read_text(encoding="utf-8").split("\n"):
            if line and not line.startswith("#"):
                hexbytes, text = line.split("\t", 1)
                entries.add((hexbytes, text))
    return entries


def write_dump(entries):
    header = ("# The program's texts with the CP932 bytes they had before they were written\n"
              "# in UTF-8, one a line: the bytes in hex, a tab, the text (\\n, \\r, \\t and \\\\\n"
              "# escaped). scripts/cp932_literals.py adds each text it rewrites from bytes\n"
              "# or from a run-time conversion (with the bytes the conversion gave);\n"
              "# the texts of the string table (res/resources.cpp) are here too.\n"
              "# tests/platform/cp932_literal_test.cpp encodes them again.\n")
    rows = sorted(entries, key=lambda e: (e[1], e[0]))
    DUMP.write_text(header + "".join("%s\t%s\n" % e for e in rows), encoding="utf-8")


def dump_text(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--write", action="store_true", help="change the sources and the dump")
    parser.add_argument("paths", nargs="*", help="files or folders (default: every tracked source)")
    args = parser.parse_args()
    files = subprocess.run(["git", "ls-files", "--", *(args.paths or ["."])], cwd=ROOT, check=True,
                           capture_output=True, text=True).stdout.split()
    files = [f for f in files if f.endswith((".cpp", ".h")) and f not in LEFT_ALONE]
    report = []
    entries = read_dump()
    changed = 0
    for f in files:
        path = ROOT / f
        source = path.read_text(encoding="utf-8")
        result, texts = rewrite(f, source, report)
        if not texts:
            continue
        changed += 1
        for data, text, suffix, line in texts:
            print("%s:%d: %s%s" % (f, line, dump_text(text), "" if suffix else "  (UTF-8)"))
            if suffix:
                entries.add((data.hex(), dump_text(text)))
        if args.write:
            path.write_text(result, encoding="utf-8")
    for r in report:
        print(r, file=sys.stderr)
    if args.write:
        write_dump(entries)
    print("%d files %s" % (changed, "changed" if args.write else "to change"), file=sys.stderr)


if __name__ == "__main__":
    main()
