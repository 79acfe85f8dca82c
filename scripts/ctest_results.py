#!/usr/bin/env python3
"""What ctest's JUnit files (--output-junit) say, for the test scripts.

  ctest_results.py passes NAME=FILE...
      The passes of run-tests.sh: for each, its failed and its skipped
      tests (each skipped one with its reason); then, last, one closing
      line for each pass, "NAME: P passed, F failed, S skipped", or
      "NAME: no results (why)" when its file is missing or broken. Exits
      with 1 when a test failed or a pass has no results.

  ctest_results.py rounds FILE...
      The rounds of stress-tests.sh, one file each: for every test that
      failed, the rounds it failed in and the output of its first failure.
      Exits with 1 when a test failed in any round.

A test that ctest skipped (a skip return code or a skip message) counts as
skipped, never as passed. A test that did not run for another reason (its
fixture failed, a required file is missing) counts as failed, as ctest
itself counts it.
"""

import sys
import xml.etree.ElementTree as ElementTree

TRUNCATED = "[This part of the test output was removed"


def outcome(case):
    """'passed', 'failed' or 'skipped'."""
    if case.find("failure") is not None:
        return "failed"
    skipped = case.find("skipped")
    if case.get("status") == "disabled":
        return "skipped"
    if skipped is not None or case.get("status") == "notrun":
        message = skipped.get("message", "") if skipped is not None else ""
        return "skipped" if message.startswith("SKIP_") else "failed"
    return "passed"


def output(case):
    node = case.find("system-out")
    return (node.text or "") if node is not None else ""


def skip_reason(case):
    """The line that says why: a gtest skip's message, else the last line."""
    lines = [line.strip() for line in output(case).splitlines()]
    lines = [line for line in lines if line and not line.startswith(TRUNCATED)]
    for i, line in enumerate(lines[:-1]):
        if line.endswith(": Skipped"):
            return lines[i + 1]
    return lines[-1] if lines else "(no output)"


def cases(path):
    return ElementTree.parse(path).getroot().iter("testcase")


def report_pass(name, path):
    """Prints the pass's lists; its closing line, and whether it failed."""
    try:
        results = [(case.get("name"), outcome(case), case) for case in cases(path)]
    except FileNotFoundError:
        return f"{name}: no results ({path} is missing)", True
    except (OSError, ElementTree.ParseError) as error:
        return f"{name}: no results ({error})", True
    results.sort(key=lambda r: r[0])
    counts = {kind: 0 for kind in ("passed", "failed", "skipped")}
    for _, kind, _ in results:
        counts[kind] += 1
    for kind in ("failed", "skipped"):
        listed = [(test, case) for test, k, case in results if k == kind]
        if listed:
            print(f"{kind.capitalize()} in the {name} pass:")
        for test, case in listed:
            print(f"  {test}: {skip_reason(case)}" if kind == "skipped" else f"  {test}")
    line = (f"{name}: {counts['passed']} passed, {counts['failed']} failed, "
            f"{counts['skipped']} skipped")
    return line, counts["failed"] > 0


def report_passes(named_files):
    closing = []
    failed = False
    for named in named_files:
        name, _, path = named.partition("=")
        line, pass_failed = report_pass(name, path)
        closing.append(line)
        failed = failed or pass_failed
    for line in closing:
        print(line)
    return 1 if failed else 0


def report_rounds(paths):
    failures = {}  # test -> [rounds it failed in, first failure's output]
    rounds = 0
    for path in paths:
        try:
            results = list(cases(path))
        except (OSError, ElementTree.ParseError) as error:
            print(f"round {rounds + 1}: no results ({error})")
            failures.setdefault("(the round itself)", [0, str(error)])[0] += 1
            rounds += 1
            continue
        rounds += 1
        for case in results:
            if outcome(case) == "failed":
                entry = failures.setdefault(case.get("name"), [0, output(case)])
                entry[0] += 1
    for test, (count, first) in sorted(failures.items(), key=lambda f: (-f[1][0], f[0])):
        print(f"=== {test}: failed in {count} of {rounds} rounds; its first failure:")
        print(first.rstrip())
    print(f"stress: {len(failures)} tests failed in {rounds} rounds")
    return 1 if failures else 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "passes" and all("=" in a for a in argv[2:]):
        return report_passes(argv[2:])
    if len(argv) >= 3 and argv[1] == "rounds":
        return report_rounds(argv[2:])
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
