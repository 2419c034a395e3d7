"""Writes tools/walkthroughs/all.script: games 1, 2 and 3 played in one run, ending on "cong".
python3 tools/walkthroughs/join.py REPO_ROOT [--committed]  (--committed: the walkthroughs as last committed)"""
import sys, os

root = sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith("--") else "/work/main"
wt = os.path.join(root, "tools", "walkthroughs")

def read(n):
    if "--committed" in sys.argv:
        import subprocess
        return subprocess.run(["git", "-C", root, "show", "HEAD:tools/walkthroughs/game%d.script" % n],
                              capture_output=True, text=True, check=True).stdout
    return open(os.path.join(wt, "game%d.script" % n)).read()

def body(n):
    lines = read(n).rstrip("\n").split("\n")
    # every walkthrough ends on the selection page with a look at its cup; in the joined run the
    # last game ends on the congratulations page instead, where the cups are not shown
    while lines and (lines[-1].startswith("dump frame") or lines[-1].startswith("#") or not lines[-1].strip()):
        lines.pop()
    return lines

out = ["# Plays games 1, 2 and 3 in one run of the app: the third completed game leads to the",
       "# congratulations page (\"cong\") instead of the selection page. Written by",
       "# tools/walkthroughs/join.py from the three walkthroughs; run it on an empty data directory:",
       "#   ./build/default/src/app/escape-trio --headless --data-dir \"$(mktemp -d)\" \\",
       "#       --script tools/walkthroughs/all.script", ""]
for n in (1, 2, 3):
    out.append("# ---- game %d (tools/walkthroughs/game%d.script) ----" % (n, n))
    out += body(n)
    if n < 3:
        out.append("dump frame AppRoot/cup%d" % n)
    out.append("")
out.append("# All three rooms escaped: the congratulations page.")
out.append("dump frame AppRoot")
open(os.path.join(wt, "all.script"), "w").write("\n".join(out) + "\n")
