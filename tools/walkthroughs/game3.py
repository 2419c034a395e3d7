"""Writes tools/walkthroughs/game3.script (game 3 from the selection page through the ending) and
tools/screens/game3.script (the same walk with screenshots): python3 tools/walkthroughs/game3.py [--out DIR]"""
import os, sys
from collections import deque
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art", "game3"))
sys.path.insert(0, os.path.join(HERE, ".."))
import generated
from window import ANS9, PATHS9
from puzzles import START4, START16, START9

G = "AppRoot/gmaemc3/gameMc"
ME = "tools/walkthroughs/game3.py"
out = []
SHOTS = False
shot_dir = "/tmp/screens/game3"

def cmd(s): out.append(s)
def note(s): out.append("")
def comment(s): out.append("# " + s)
def wait(ms): cmd("wait %d" % ms)
SHOT_N = [0]
def shot(name):
    if SHOTS:
        SHOT_N[0] += 1
        cmd("screenshot %s/%02d-%s.png" % (shot_dir, SHOT_N[0], name))

class Panel:
    def __init__(self): self.held, self.top = [], 0
    def row(self, n): return self.held.index(n) - self.top
    def boxes(self): return max(len(self.held), 4)
    def pickup(self, n):
        self.held.append(n)
        self.top = 0 if len(self.held) <= 4 else len(self.held) - 4
    def remove(self, n):
        if n not in self.held: return
        self.held.remove(n)
        m = len(self.held)
        last_row = self.boxes() - 1 - self.top
        if m < 4 or last_row <= 3:
            self.top = 0 if m <= 4 else m - 4
    def show(self, n):
        while self.row(n) < 0:
            cmd("click-on %s/inventary/downclip/indown" % G); wait(300); self.top -= 1
        while self.row(n) > 3:
            cmd("click-on %s/inventary/upclip/inup" % G); wait(300); self.top += 1

P = Panel()

def go(route, ms=400):
    cmd("click-on %s/%s" % (G, route)); wait(ms)

def back(ms=400): go("downbtn", ms)

def take(path, item):
    cmd("click-on %s/%s" % (G, path)); wait(850); P.pickup(item)

def drag(item, target, ms=400):
    P.show(item)
    cmd("drag %s/inventary/i%d %s/%s" % (G, item, G, target)); wait(ms)
    P.remove(item)

def look(item, name=None):
    """Opens the item's close-up in the inspection window and closes it again."""
    P.show(item)
    cmd("press-on %s/inventary/i%d" % (G, item))
    cmd("release 400 240"); wait(300)
    if name: shot(name)
    cmd("click-on %s/iner/closeBtn" % G); wait(300)

def press(path, times=1, ms=80):
    for _ in range(times):
        cmd("press-on %s/%s" % (G, path)); cmd("release 1 479"); wait(ms)

def opened(view, name):
    shot(name)

def code(view, presses):
    for k, n in enumerate(presses, start=1):
        if n: press("%s/dd%d" % (view, k), n)

def answer_presses(answer): return [a - 1 for a in answer]

def swap_solution(start):
    """Pairs of pieces to tap so every piece k reaches its slot k (start[k-1] = slot of piece k)."""
    slot_of = {k: s for k, s in enumerate(start, start=1)}
    piece_at = {s: k for k, s in slot_of.items()}
    pairs = []
    for k in range(1, len(start) + 1):
        if slot_of[k] != k:
            other = piece_at[k]
            pairs.append((k, other))
            sk = slot_of[k]
            slot_of[k], slot_of[other] = k, sk
            piece_at[k], piece_at[sk] = k, other
    return pairs

def adjacent_solution():
    goal = tuple(ANS9)
    start = tuple(START9)
    edges = [(a, b) for a in PATHS9 for b in PATHS9[a] if a < b]
    prev = {start: None}
    q = deque([start])
    while q:
        s = q.popleft()
        if s == goal: break
        for a, b in edges:
            t = list(s); t[a - 1], t[b - 1] = t[b - 1], t[a - 1]; t = tuple(t)
            if t not in prev: prev[t] = (s, a, b); q.append(t)
    path = []
    s = goal
    while prev[s]:
        p, a, b = prev[s]
        path.append((p[a - 1], p[b - 1]))   # the pieces standing on slots a and b before the swap
        s = p
    return path[::-1]

def build():
    if SHOTS:
        comment("Screenshots of game 3: every scene, close-up and clue, on the way through the game into")
        comment("/tmp/screens/game3/ (see docs/game3.md). Run it on an empty data directory:")
        comment("  mkdir -p /tmp/screens/game3")
        comment("  ./build/default/src/app/escape-trio --headless --data-dir \"$(mktemp -d)\" \\")
        comment("      --script tools/screens/game3.script")
    else:
        comment("Game 3, \"The Star Observatory\", from the selection page through the ending and back.")
        comment("Run it headless on an empty data directory (see docs/game3.md):")
        comment("  ./build/default/src/app/escape-trio --headless --data-dir \"$(mktemp -d)\" \\")
        comment("      --script tools/walkthroughs/game3.script")
    note("")
    comment("The intro, then the third door, a new game and how to play.")
    wait(9000)
    cmd("press-on AppRoot/no3"); wait(200)
    cmd("click-on AppRoot/gmaemc3/Playgame1"); wait(200)
    cmd("click-on AppRoot/gmaemc3/Playgame2"); wait(600)
    shot("dome")

    note(""); comment("The dome: the comet box (arrows as the four comets on the wall), the desk drawer.")
    press("pz7/hits"); wait(100); shot("comet-box")
    code("pz70", answer_presses([2, 6, 4, 3])); wait(500)
    take("pz7/obj", 21); take("pz7/obj1", 39)
    cmd("click-on %s/win4/m" % G); wait(200)
    take("win4/obj", 7)
    look(7, "legend")

    note(""); comment("The roof terrace: wind the tortoise, pull the cloth off the star board.")
    go("pg5"); shot("terrace")
    drag(39, "torts", 1300)
    cmd("click-on %s/win2/m" % G); wait(900); shot("terrace-open")
    back()

    note(""); comment("The library door: the gems of the star board, read with the colour legend.")
    press("pz2/hits"); wait(100); shot("library-door")
    code("pz20", [0, 3, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0, 0, 5, 0, 2]); wait(1000)
    P.remove(7)
    go("pz2/pg2"); shot("library")
    press("pz3/hits"); wait(100); shot("pz3-closeup")
    code("pz30", answer_presses([6, 3, 5, 4])); wait(500)
    take("pz3/obj", 5)
    look(5, "lamp-card")
    back()

    note(""); comment("The orrery door: the ten lamps of the lamp card.")
    press("pz4/hits"); wait(100); shot("pz4-closeup")
    code("pz40", [1] * 10 + [0] * 6); wait(1100)
    P.remove(5)
    go("pz4/pg3"); shot("orrery-room")
    press("pz14/hits"); wait(100); shot("pz14-closeup")
    code("pz140", answer_presses([5, 3, 10, 7])); wait(500)
    take("pz14/obj", 14); take("pz14/obj1", 40)
    back()

    note(""); comment("The library chest (star key), then the workshop safe (the chalk slate).")
    go("pz2/pg2")
    drag(40, "box1", 800)
    take("box1/obj", 20); take("box1/obj1", 23)
    go("pg4"); shot("workshop")
    press("pz18/hits"); wait(100); shot("pz18-closeup")
    code("pz180", answer_presses([5, 3, 4, 7])); wait(500)
    take("pz18/obj", 22); take("pz18/obj1", 34)
    back(); back()

    note(""); comment("The clockwork cabinet takes the gear.")
    go("pz4/pg3")
    drag(34, "boxs2", 2300)
    take("boxs2/obj", 10); take("boxs2/obj1", 38)
    back()

    note(""); comment("The toy rocket takes the battery; its pad shows the terrace chest's code.")
    go("pg5")
    drag(38, "toys", 300)
    take("toys/obj", 19)
    press("pz5/hits"); wait(100); shot("pz5-closeup")
    code("pz50", answer_presses([7, 4, 9, 6, 3])); wait(500)
    take("pz5/obj", 24); take("pz5/obj1", 42)

    note(""); comment("Down the hatch to the moon gallery: the two masks, the moon clock, the case clock.")
    go("pg6"); shot("moon-gallery")
    drag(20, "masks/obj20", 300)
    drag(21, "masks/obj21", 1300)
    code("moonclock", answer_presses([3, 5, 2])); wait(900); shot("moon-clock-lit")
    cmd("click-on %s/win1/m" % G); wait(1200)
    take("win1/obj", 26)
    go("doors2/pg7"); shot("gate-hall")

    note(""); comment("The gate hall: the star chest (the medallions over the door), the wardrobe, the shutters.")
    press("pz12/hits"); wait(100); shot("pz12-closeup")
    code("pz120", answer_presses([2, 1, 2, 1, 2])); wait(500)
    take("pz12/obj", 13); take("pz12/obj1", 36)
    drag(42, "boxs3", 1600)
    shot("wardrobe-open")
    take("boxs3/obj", 27); take("boxs3/obj1", 37)
    cmd("click-on %s/win3/m" % G); wait(900); shot("painting-open")
    back()

    note(""); comment("Back in the dome: the swan's feather, the globe's old key.")
    drag(36, "ducks", 800)
    take("ducks/obj", 12)
    drag(37, "rounds1", 300)
    take("rounds1/obj", 9); take("rounds1/obj1", 33)

    note(""); comment("The orrery room: the compass opens the globe; three planets start the orrery.")
    go("pz4/pg3")
    drag(33, "lands", 800)
    take("lands/obj", 16); take("lands/obj1", 2)
    drag(12, "balls/obj12", 300)
    drag(13, "balls/obj13", 300)
    drag(14, "balls/obj14", 1300); shot("orrery-running")
    look(2, "almanac")
    back()

    note(""); comment("The planet chimes, in the almanac's order.")
    go("pg5"); go("pg6")
    press("pz8/hits"); wait(100); shot("pz8-closeup")
    for b in [4, 2, 5, 1, 3]:
        press("pz80/mc%d" % b, 1, 120)
    wait(500)
    take("pz8/obj", 28); take("pz8/obj1", 41)
    back()

    note(""); comment("The workshop: the screwdriver, then the three lenses in the power box and its panel.")
    go("pz2/pg2"); go("pg4")
    drag(41, "boxs4", 800)
    take("boxs4/obj", 17); take("boxs4/obj1", 25)
    drag(26, "pz11", 300)
    drag(27, "pz11", 300)
    drag(28, "pz11", 600); shot("power-box")
    press("pz11/hits"); wait(100); shot("pz11-closeup")
    for b in [1, 2, 3]:
        press("pz110/m%d" % b)
    wait(500); shot("power-panel")
    press("pz110/exitbtn"); wait(200)
    back(); back()

    note(""); comment("The compass altar takes the four plates; its stone is the almanac's compass rose.")
    go("pg5")
    for n in [22, 23, 24, 25]:
        drag(n, "pz13", 300)
    wait(300)
    press("pz13/hits"); wait(100); shot("compass-stone")
    for a, b in swap_solution(START4):
        press("pz130/board/m%d" % a); press("pz130/board/m%d" % b); wait(300)
    wait(500)
    P.remove(2)
    take("pz13/obj", 32)
    back()

    note(""); comment("The magic lantern takes the candle and shows the sky cabinet's code.")
    go("pz2/pg2")
    drag(32, "boxs6", 900); shot("lantern")
    press("pz19/hits"); wait(100); shot("pz19-closeup")
    code("pz190", answer_presses([4, 2, 8, 3, 6])); wait(500)
    take("pz19/obj", 11); take("pz19/obj1", 1)
    look(1, "letter")
    P.remove(1)
    back()

    note(""); comment("The gem box: the code that glowed on the power panel.")
    go("pz4/pg3")
    press("pz1/hits"); wait(100); shot("pz1-closeup")
    code("pz10", answer_presses([3, 5, 2])); wait(500)
    take("pz1/obj", 8); take("pz1/obj1", 15)

    note(""); comment("The torn star chart: the first piece opens it, the other three are dragged in.")
    P.show(8)
    cmd("press-on %s/inventary/i8" % G); cmd("release 400 240"); wait(300)
    for n in [9, 10, 11]:
        drag(n, "iner/pencil", 300)
    wait(300); shot("star-chart")
    cmd("click-on %s/iner/closeBtn" % G); wait(300)
    back()

    note(""); comment("The constellation lock: the chart's star counts.")
    go("pg5"); go("pg6")
    press("pz16/hits"); wait(100); shot("pz16-closeup")
    code("pz160", answer_presses([3, 5, 7, 2])); wait(500)
    P.remove(8)
    take("pz16/obj", 18)
    go("doors2/pg7")

    note(""); comment("The lotus lamp takes the five crystals.")
    for n in [15, 16, 17, 18, 19]:
        drag(n, "lotus/obj%d" % n, 300)
    wait(300)
    shot("lotus-lit")
    take("lotus/obj", 29); take("lotus/obj1", 35)
    back()

    note(""); comment("The blackboard: the sponge shows the sun and moon order of the music box.")
    go("pz2/pg2"); go("pg4")
    drag(35, "board1", 1000); shot("blackboard")
    press("pz6/hits"); wait(100); shot("pz6-closeup")
    for b in [2, 1, 2, 1, 2, 1]:
        press("pz60/mc%d" % b, 1, 120)
    wait(500)
    take("pz6/obj", 6); take("pz6/obj1", 30)
    look(6, "moon-notebook")
    back(); back()

    note(""); comment("The moon chest: each dial turned as often as the notebook says.")
    go("pg5"); go("pg6")
    press("pz15/hits"); wait(100); shot("pz15-closeup")
    for d, n in enumerate([4, 6, 2, 5], start=1):
        press("pz150/board/mc%d" % d, n, 80)
    wait(500)
    P.remove(6)
    take("pz15/obj", 31)
    back()

    note(""); comment("The chocolate box takes its three chocolates and opens on the route map.")
    go("pz2/pg2"); go("pg4")
    for n in [29, 30, 31]:
        drag(n, "chacholate", 300)
    wait(300)
    shot("chocolate-box-open")
    take("chacholate/obj", 4)
    look(4, "route-map")
    back(); back()

    note(""); comment("The constellation cabinet: the animals as the shuttered painting shows them.")
    go("pz4/pg3"); go("doors1/pg7")
    press("pz17/hits"); wait(100); shot("animals")
    for a, b in adjacent_solution():
        press("pz170/board/m%d" % a); press("pz170/board/m%d" % b); wait(400)
    wait(900)
    P.remove(4)
    take("pz17/obj", 3)
    look(3, "star-card")

    note(""); comment("The great door: the sixteen tiles as the star card shows them; then the dawn.")
    press("pz9/hits"); wait(100); shot("great-door")
    for a, b in swap_solution(START16):
        press("pz9/pz90/board/m%d" % a); press("pz9/pz90/board/m%d" % b); wait(300)
    wait(400)
    wait(1500); shot("ending-doors")
    wait(2500); shot("ending-dawn")
    wait(2500); shot("ending-told")
    wait(2500)
    wait(4000)  # the last picture stays a while before the page goes
    shot("selection")
    cmd("dump frame AppRoot")
    cmd("dump frame AppRoot/cup3")

for SHOTS, target in ((False, "tools/walkthroughs/game3.script"), (True, "tools/screens/game3.script")):
    out, SHOT_N[0], P = [generated.header(ME, "#")], 0, Panel()
    build()
    generated.write(target, "\n".join(out) + "\n")
