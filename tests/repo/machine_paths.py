"""Fails when a file of the repository names a path that exists on one machine only: a home or
work folder, a mount point, a Windows drive. Paths every machine has (/usr/share/..., /tmp) pass.
python3 tests/repo/machine_paths.py [REPO]"""
import os
import re
import subprocess
import sys

REPO = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
# Not after a word, a dot or a variable (so URLs and ${HOME}/... pass).
MACHINE = re.compile(r"(?<![\w.}$])/(?:home|Users|work|root|mnt|media|srv)/[\w.-]+"
                     r"|(?<![\w])[A-Za-z]:\\\\?[\w]")


def files():
    listed = subprocess.run(["git", "-C", REPO, "ls-files", "-z"], capture_output=True, text=True)
    if listed.returncode == 0:
        return [f for f in listed.stdout.split("\0") if f]
    out = []  # a source archive without git: every file but the build trees
    for folder, dirs, names in os.walk(REPO):
        dirs[:] = [d for d in dirs if d not in (".git", "build", "out")]
        out += [os.path.relpath(os.path.join(folder, n), REPO) for n in names]
    return out


found = 0
for rel in files():
    try:
        with open(os.path.join(REPO, rel), encoding="utf-8") as f:
            lines = f.readlines()
    except (UnicodeDecodeError, OSError):
        continue  # pictures and other binary files
    for n, line in enumerate(lines, 1):
        for m in MACHINE.finditer(line):
            print("%s:%d: names a machine's path: %s" % (rel, n, m.group(0)))
            found += 1
print("%d machine paths" % found)
sys.exit(1 if found else 0)
