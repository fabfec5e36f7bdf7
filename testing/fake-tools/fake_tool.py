#!/usr/bin/env python3
"""Stand-in for a system tool: records its arguments and answers from a fixture directory.

Each call appends {"tool": name, "args": [...]} as one JSON line to the file named by
QUORVANE_FAKE_TOOLS_LOG. Answers come from $QUORVANE_FAKE_TOOLS_FIXTURES/<tool>.json: a list of
{"match": [regex per argument, or a single regex over the joined arguments],
 "stdout": text, "stderr": text, "exit": code}; the first rule that matches answers, and with no
rule the tool prints nothing and exits 0.
"""
import json
import os
import re
import sys


def matches(rule, args):
    pattern = rule.get("match")
    if pattern is None:
        return True
    if isinstance(pattern, str):
        return re.fullmatch(pattern, " ".join(args)) is not None
    return len(pattern) == len(args) and all(re.fullmatch(p, a) for p, a in zip(pattern, args))


def main():
    tool = os.path.basename(sys.argv[0])
    args = sys.argv[1:]
    log = os.environ.get("QUORVANE_FAKE_TOOLS_LOG")
    if log:
        with open(log, "a", encoding="utf-8") as f:
            f.write(json.dumps({"tool": tool, "args": args}) + "\n")
    fixtures = os.environ.get("QUORVANE_FAKE_TOOLS_FIXTURES")
    rules = []
    if fixtures:
        path = os.path.join(fixtures, tool + ".json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                rules = json.load(f)
    for rule in rules:
        if matches(rule, args):
            sys.stdout.write(rule.get("stdout", ""))
            sys.stderr.write(rule.get("stderr", ""))
            sys.exit(int(rule.get("exit", 0)))
    sys.exit(0)


if __name__ == "__main__":
    main()
