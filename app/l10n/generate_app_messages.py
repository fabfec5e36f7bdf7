#!/usr/bin/env python3
"""Checks the message tables against the English one and writes the AppMessages class.

Usage: generate_app_messages.py ENGLISH_TABLE HEADER SOURCE [CHECKED_TABLE ...]

Every checked table must hold exactly the keys of the English table, each message with the
English number of arguments. Any fault is printed with its file, line and key, and the exit
status is 1; nothing is written then.
"""

import re
import sys
import unicodedata
from pathlib import Path

KEY_PATTERN = re.compile(r"[A-Za-z0-9_]+")
PLACEHOLDER_PATTERN = re.compile(r"\{([0-9]+)\}")
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", "{": "{", "}": "}"}
CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "import", "inline", "int", "long", "module", "mutable", "namespace", "new",
    "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected",
    "public", "register", "reinterpret_cast", "requires", "return", "short", "signed",
    "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
    "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union",
    "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
}


class TableError(Exception):
    pass


def parse_text(text):
    """Splits an escaped text into literal pieces and argument positions (ints)."""
    parts = []
    literal = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            if i + 1 >= len(text) or text[i + 1] not in ESCAPES:
                raise TableError("unknown escape " + text[i:i + 2])
            literal.append(ESCAPES[text[i + 1]])
            i += 2
        elif c == "{":
            match = PLACEHOLDER_PATTERN.match(text, i)
            if not match:
                raise TableError("unescaped '{'")
            if literal:
                parts.append("".join(literal))
                literal = []
            parts.append(int(match.group(1)))
            i = match.end()
        elif c == "}":
            raise TableError("unescaped '}'")
        elif c == "\t":
            raise TableError("unescaped tab")
        else:
            literal.append(c)
            i += 1
    if literal:
        parts.append("".join(literal))
    return parts


def argument_count(parts):
    positions = sorted(p for p in parts if isinstance(p, int))
    if positions != list(range(len(positions))):
        raise TableError("argument positions must be {0} to {n-1}, each once")
    return len(positions)


def read_table(path):
    """Returns the entries of a table file in file order: (key, parts, line number)."""
    entries = []
    seen = {}
    errors = []
    data = Path(path).read_bytes()
    try:
        content = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise SystemExit(f"{path}: not UTF-8 ({error})")
    for number, line in enumerate(content.split("\n"), start=1):
        line = line.removesuffix("\r")
        if not line or line.startswith("#"):
            continue
        key, tab, text = line.partition("\t")
        where = f"{path}:{number}: {key}"
        if not tab or not KEY_PATTERN.fullmatch(key):
            errors.append(f"{where}: expected a key, a tab and a text")
            continue
        if key in seen:
            errors.append(f"{where}: duplicate key (first on line {seen[key]})")
            continue
        seen[key] = number
        if not text:
            errors.append(f"{where}: empty text")
            continue
        if unicodedata.normalize("NFC", text) != text:
            errors.append(f"{where}: text is not in NFC")
        try:
            parts = parse_text(text)
            argument_count(parts)
        except TableError as error:
            errors.append(f"{where}: {error}")
            continue
        entries.append((key, parts, number))
    return entries, errors


def check_against_english(path, entries, english_counts):
    errors = []
    keys = {key for key, _, _ in entries}
    for key, parts, number in entries:
        if key not in english_counts:
            errors.append(f"{path}:{number}: {key}: extra key")
        elif argument_count(parts) != english_counts[key]:
            errors.append(f"{path}:{number}: {key}: takes {argument_count(parts)} arguments, "
                          f"the English message {english_counts[key]}")
    for key in english_counts:
        if key not in keys:
            errors.append(f"{path}: {key}: missing key")
    return errors


def cpp_string(text):
    out = []
    for c in text:
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        else:
            out.append(c)
    return 'u"' + "".join(out) + '"_s'


def member_name(key):
    return key + "_" if key in CPP_KEYWORDS else key


PARAMETER_NAMES = {1: ["value"], 2: ["first", "second"]}


def parameter_names(count):
    return PARAMETER_NAMES.get(count, [f"argument{i}" for i in range(count)])


def write_class(entries, header_path, source_path):
    declarations = []
    definitions = []
    for key, parts, _ in entries:
        name = member_name(key)
        count = argument_count(parts)
        if count == 0:
            declarations.append(f"  QString {name}() const;")
            definitions.append(
                f"QString AppMessages::{name}() const {{\n"
                f"  return catalogue_->lookupMessage({cpp_string(parts[0])}, {cpp_string(key)});\n"
                f"}}\n")
            continue
        names = parameter_names(count)
        parameters = ", ".join(f"const MessageArgument& {n}" for n in names)
        english = " + ".join(
            cpp_string(p) if isinstance(p, str) else f"{names[p]}.text" for p in parts)
        arguments = ", ".join(f"{n}.text" for n in names)
        declarations.append(f"  QString {name}({parameters}) const;")
        definitions.append(
            f"QString AppMessages::{name}({parameters}) const {{\n"
            f"  return catalogue_->lookupMessage({english}, {cpp_string(key)}, {{{arguments}}});\n"
            f"}}\n")
    header = f"""// Generated from the English message table; do not edit.
#pragma once

#include <QString>

#include "l10n/message_argument.h"

class MessageCatalogue;

// The catalogue object through which screens fetch their texts: one member per message key,
// each answering the current locale's text with the English text as default. It keeps no
// locale of its own, so an object made before a locale switch answers in the new locale.
class AppMessages {{
 public:
  explicit AppMessages(MessageCatalogue& catalogue) : catalogue_(&catalogue) {{}}

{chr(10).join(declarations)}

 private:
  MessageCatalogue* catalogue_;
}};
"""
    source = f"""// Generated from the English message table; do not edit.
#include "l10n/app_messages.h"

#include "l10n/message_catalogue.h"

using namespace Qt::StringLiterals;

{chr(10).join(definitions)}"""
    write_file(header_path, header)
    write_file(source_path, source)


def write_file(path, content):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(content, encoding="utf-8")


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    english_path, header_path, source_path, *checked = argv[1:]
    english, errors = read_table(english_path)
    english_counts = {key: argument_count(parts) for key, parts, _ in english}
    keys = [key for key, _, _ in english]
    if keys != sorted(keys, key=lambda k: k.encode("utf-16-be")):
        errors.append(f"{english_path}: keys are not in ascending order")
    for path in checked:
        entries, table_errors = read_table(path)
        errors += table_errors + check_against_english(path, entries, english_counts)
    if errors:
        for error in errors:
            print(error, file=sys.stderr)
        return 1
    write_class(english, header_path, source_path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
