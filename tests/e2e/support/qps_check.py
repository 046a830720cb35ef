#!/usr/bin/env python3
# Checks the text dumps of the pseudo-language walk: DIR holds one SCREEN.jsonl per stop (the
# `texts` lines of that frame). A text holding a CJK character did not come from a catalogue; a
# text marked overflow does not fit its box. PENDING names the screens not converted yet: they
# must still fail, so that a screen that starts passing is taken out of the list. Prints every
# failing text by screen and the counts; exits 1 on a failure the list does not excuse.
import glob
import json
import os
import re
import sys

CJK = re.compile("[\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef\u3000-\u303f]")


def pending_screens(path):
    names = set()
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            line = line.split("#", 1)[0].strip()
            if line:
                names.add(line)
    return names


def main(out, pending_path):
    pending = pending_screens(pending_path)
    screens = texts = from_code = overflows = 0
    failing = {}
    walked = set()
    for path in sorted(glob.glob(os.path.join(out, "*.jsonl"))):
        screen = os.path.basename(path)[: -len(".jsonl")]
        walked.add(screen)
        screens += 1
        problems = []
        for line in open(path, encoding="utf-8"):
            shown = json.loads(line)
            texts += 1
            if CJK.search(shown["text"]):
                from_code += 1
                problems.append("from code: " + shown["text"])
            if shown.get("overflow"):
                overflows += 1
                problems.append("overflows its box: " + shown["text"])
        if problems:
            failing[screen] = problems
    unexcused = []
    for screen, problems in sorted(failing.items()):
        if screen not in pending:
            unexcused.append(screen)
        print(("PENDING " if screen in pending else "FAIL ") + screen + ": %d texts" % len(problems))
        for problem in problems:
            print("    " + problem)
    passing_pending = sorted(s for s in pending if s in walked and s not in failing)
    unknown_pending = sorted(s for s in pending if s not in walked)
    for screen in passing_pending:
        print("PASSES NOW, take it out of the pending list: " + screen)
    for screen in unknown_pending:
        print("NOT WALKED, take it out of the pending list: " + screen)
    print("walk: %d screens visited, %d texts checked, %d from code (CJK), %d overflowing; "
          "%d screens failing, %d of them pending" % (screens, texts, from_code, overflows, len(failing),
                                                      len(failing) - len(unexcused)))
    return 1 if unexcused or passing_pending or unknown_pending or screens == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
