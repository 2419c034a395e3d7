# Writes tools/walkthroughs/game1.script (game 1 from the selection page to its ending) and
# tools/screens/game1.script (the same walk with screenshots). It models the panel so that an
# item out of view is scrolled to first. Run: python3 tools/walkthroughs/game1.py [--out DIR]
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import generated
G = "AppRoot/gmaemc1/gameMc"
out = []
shots = [0]
def c(line): out.append(line)
def shot(name, ms=0):
    shots[0] += 1
    if ms: c(f"wait {ms}")
    out.append(("SHOT", f"screenshot /tmp/screens/g1-{shots[0]:02d}-{name}.png"))
def wait(ms): c(f"wait {ms}")
def note(text): c(""); c("# " + text)

held = []      # item numbers in panel order
offset = [0]   # index of the item on row 0
def boxes(): return max(4, len(held))
def scroll_to(n):
    i = held.index(n)
    while i - offset[0] > 3:
        assert boxes() - 1 - offset[0] > 3
        c(f"click-on {G}/inventary/upclip/inup"); wait(300); offset[0] += 1
    while i - offset[0] < 0:
        c(f"click-on {G}/inventary/downclip/indown"); wait(300); offset[0] -= 1
def picked(n):
    held.append(n)
    offset[0] = max(0, len(held) - 4)
def removed(n):
    held.remove(n)
    last_row = boxes() - 1 - offset[0]
    if last_row < 4: offset[0] = max(0, len(held) - 4)

def take(path, n, ms=900):
    c(f"click-on {G}/{path}"); wait(ms); picked(n)
def use(n, target, ms=400):
    scroll_to(n)
    c(f"drag {G}/inventary/i{n} {G}/{target}"); wait(ms); removed(n)
def look(n):
    scroll_to(n)
    c(f"click-on {G}/inventary/i{n}"); wait(300)
def close():
    c(f"click-on {G}/iner/closeBtn"); wait(300)
def go(path, ms=400):
    c(f"click-on {G}/{path}"); wait(ms)
def press(path, times=1, ms=60):
    for _ in range(times):
        c(f"click-on {G}/{path}"); wait(ms)
def code(view, answer, prefix="dd"):
    for k, a in enumerate(answer, 1):
        if a > 1: press(f"{view}/{prefix}{k}", a - 1)

c("# Plays game 1, The Clockmaker's Study, from the selection page to its ending and back to")
c("# the selection page, where the room's cup shows its score. Run it on an empty data directory:")
c("#   ./build/default/src/app/escape-trio --headless --data-dir \"$(mktemp -d)\" \\")
c("#       --script tools/walkthroughs/game1.script")
c("# Written by walking the game; every step names the object a player would press or drag.")
note("The app's opening animation, then the study's door on the selection page.")
wait(9000)
c("press-on AppRoot/no1"); wait(200)
c("click-on AppRoot/gmaemc1/Playgame1"); wait(200)
c("click-on AppRoot/gmaemc1/Playgame2"); wait(4600)
note("The clockmaker's letter waits for Begin.")
shot("letter", 0)
c(f"click-on {G}/conshet/con"); wait(1600)
shot("study")
out.append(("SHOT", f"click-on {G}/credits")); out.append(("SHOT", "wait 300"))
shot("credits")
out.append(("SHOT", f"click-on {G}/iner/closeBtn")); out.append(("SHOT", "wait 300"))

note("Study: the puzzle box's sixteen tiles, dealt at random. Whatever the deal, pressing tile A,")
note("then slot Y twice, then tile B leaves B on slot Y. Tile 16 is parked on slot 1 first, so the")
note("board cannot come out solved early; tiles 2-15 then go home, and one last swap of slots 1")
note("and 16 finishes it.")
go("pz5/hits", 300)
shot("picture-puzzle-dealt")
def slot(k):
    r, col = divmod(k - 1, 4)
    return 110 + col * 68 + 32, 96 + r * 68 + 32
def place(b, y, a):
    sx, sy = slot(y)
    c(f"click-on {G}/pz50/board/m{a}"); wait(40)
    c(f"click {sx} {sy}"); wait(260)
    c(f"click {sx} {sy}"); wait(40)
    c(f"click-on {G}/pz50/board/m{b}"); wait(260)
place(16, 1, 15)
for y in range(2, 16):
    place(y, y, 1)
x1, y1 = slot(1); x16, y16 = slot(16)
c(f"click {x1} {y1}"); wait(40)
c(f"click {x16} {y16}"); wait(900)
shot("puzzle-box-open")
take("pz5/obj", 37)

note("Hall of Clocks: the crate and the cuckoo clock.")
go("pg5")
shot("hall-of-clocks")
use(37, "boxes1", 1500)
shot("crate-open")
take("boxes1/obj", 21); take("boxes1/obj1", 31)
go("cuckoo/m", 800)
shot("cuckoo-open")
take("cuckoo/obj", 39)

note("Study: the workshop door's dots, as the hall's tapestry shows them.")
go("downbtn")
go("doorlock/hits", 300)
shot("door-lock")
code("doorlock", [3, 6, 2, 4] * 4)
wait(1000)
shot("study-door-open")
go("doorlock/pg2")

note("Workshop: the red key opens the music room door; up the ladder to the attic.")
shot("workshop")
use(39, "doors1", 900)
go("pg4")
shot("attic")
use(31, "sirpi", 400)
take("sirpi/obj", 24); take("sirpi/obj1", 38)
go("skylight/m", 800)
shot("skylight-open")

note("Hall of Clocks: the green key opens the orrery room (the Roman plaque).")
go("downbtn"); go("downbtn"); go("pg5")
use(38, "doors", 900)
go("doors/pg6")
shot("orrery-room")

note("Music room: the Roman safe holds the card of days and nights.")
go("downbtn"); go("doorlock/pg2"); go("doors1/pg3")
shot("music-room")
go("pz1/hits", 300)
shot("roman-safe")
code("pz10", [5, 7, 3, 9]); wait(500)
take("pz1/obj", 4)
look(4); shot("card-days-nights"); close()

note("Attic: the day-and-night chest, as the card shows it.")
go("pg2"); go("pg4")
go("pz8/hits", 300)
shot("day-night-chest")
code("pz80", [2, 1, 2, 1, 1, 2, 2, 2]); wait(500); removed(4)
take("pz8/obj", 32)

note("Study: the sunflower draws the butterfly off the blue key.")
go("downbtn"); go("downbtn")
use(32, "butterfly", 400)
shot("butterfly-flower")
take("butterfly/obj", 42)

note("Orrery room: the blue key opens the entrance hall; all four rimmed clocks are seen now.")
go("pg5"); go("doors/pg6")
use(42, "doors3", 900)
go("doors3/pg7")
shot("entrance-hall")
go("downbtn"); go("pg5"); go("doors/pg6")
go("pz9/hits", 300)
shot("clock-dials")
code("pz90", [4, 2, 5, 3]); wait(1000)
take("pz9/obj", 20); take("pz9/obj1", 34)

note("Study: the compass opens the globe; the moon fills the hall's night window.")
go("downbtn")
use(34, "lands", 1000)
shot("globe-open")
take("lands/obj", 28)
go("pg5"); go("doors/pg6"); go("doors3/pg7")
use(28, "stars", 900)
shot("night-window-moon")
take("stars/obj", 33)

note("Hall of Clocks: the feather dusts the portrait; the handle opens the tool cabinet.")
go("downbtn"); go("pg5")
use(33, "dusts", 2600)
shot("portrait-clean")
take("dusts/obj", 41)
go("downbtn"); go("doorlock/pg2")
use(41, "box1d", 1300)
shot("tool-cabinet-open")
take("box1d/obj", 19); take("box1d/obj1", 22)

note("Orrery room: three stars for the star chart.")
go("downbtn"); go("pg5"); go("doors/pg6")
use(19, "stars/obj19"); use(20, "stars/obj20"); use(21, "stars/obj21", 600)
shot("star-chart-full")
take("stars/obj", 6); take("stars/obj1", 25)
out.append(("SHOT", f"click-on {G}/inventary/i6")); out.append(("SHOT", "wait 300"))
shot("notebook-page-safe")
out.append(("SHOT", f"click-on {G}/iner/closeBtn")); out.append(("SHOT", "wait 300"))

note("Attic: the iron safe's keys, as the raised blind shows them.")
go("downbtn"); go("doorlock/pg2"); go("pg4")
go("pz3/hits", 300)
shot("iron-safe")
code("pz30", [5, 10, 2, 7]); wait(500); removed(6)
take("pz3/obj", 23); take("pz3/obj1", 29)

note("Entrance hall: three masks for the theatre clock.")
go("downbtn"); go("downbtn"); go("pg5"); go("doors/pg6"); go("doors3/pg7")
use(22, "masks/obj22"); use(23, "masks/obj23"); use(24, "masks/obj24", 600)
shot("theatre-clock-full")
take("masks/obj", 18); take("masks/obj1", 2)

note("Music room: the pendulum sets the mantel clock going; its drawer holds the animal card.")
go("downbtn"); go("doorlock/pg2"); go("doors1/pg3")
use(2, "boxesd1", 1100)
shot("mantel-clock-going")
take("boxesd1/obj", 7)
look(7); shot("card-animals"); close()

note("Attic: the toy chest's animals, as the card shows them.")
go("pg2"); go("pg4")
go("toychest/hits", 300)
shot("toy-chest")
code("toychest", [3, 5, 2, 7]); wait(500); removed(7)
take("toychest/obj", 30); take("toychest/obj1", 36)

note("Hall of Clocks: two maple leaves for the clock tree.")
go("downbtn"); go("downbtn"); go("pg5")
use(29, "leafs/obj29"); use(30, "leafs/obj30", 600)
shot("clock-tree-in-leaf")
take("leafs/obj", 17); take("leafs/obj1", 5)
look(5); shot("card-owls"); close()

note("Orrery room: the weather house, owls to the night side and roosters to the day side.")
go("doors/pg6")
go("weatherhouse/hits", 300)
shot("weather-house")
for a, b in [(3, 4), (2, 4), (1, 4), (3, 5), (2, 5), (1, 5), (3, 6), (2, 6), (1, 6)]:
    c(f"click-on {G}/weatherhouse/board/m{a}"); wait(40)
    c(f"click-on {G}/weatherhouse/board/m{b}"); wait(380)
wait(400); removed(5)
shot("weather-house-open")
take("weatherhouse/obj", 27); take("weatherhouse/obj1", 35)

note("Workshop: the sponge cleans the blackboard, which gives the workbench safe's wheels.")
go("downbtn"); go("doorlock/pg2")
use(35, "board1", 1100)
shot("blackboard-clean")
go("pz4/hits", 300)
shot("workbench-safe")
code("pz40", [8, 3, 9, 5]); wait(500)
take("pz4/obj", 8); take("pz4/obj1", 1)

note("The cake's close-up: the candle lights and the bells' order appears.")
look(1)
shot("cake")
use(36, "iner/cakes", 2300)
shot("cake-lit")
close()

note("Orrery room: the music box's bells in the cake's order; its sheet names five instruments.")
go("downbtn"); go("pg5"); go("doors/pg6")
go("pz2/hits", 300)
shot("bells")
for b in [5, 3, 2, 1, 4]:
    press(f"pz20/dd{b}", 1, 150)
wait(3000); removed(1)
shot("music-box-sheet")

note("Entrance hall: the gramophone's instruments; the hammer opens the boarded cupboard.")
go("doors3/pg7")
go("pz7/hits", 300)
shot("gramophone")
code("pz70", [3, 6, 2, 8, 5]); wait(500)
take("pz7/obj", 16); take("pz7/obj1", 40)
use(40, "boards2", 900)
shot("cupboard-open")
take("boards2/obj", 26)

note("Study: three ants for the ant hill, which digs out a gear and a watering can.")
go("downbtn")
use(25, "ants/obj25"); use(26, "ants/obj26"); use(27, "ants/obj27", 600)
shot("ant-hill-dug")
take("ants/obj", 10); take("ants/obj1", 14)

note("Orrery room: the watering can makes the plant grow.")
go("pg5"); go("doors/pg6")
use(14, "pots", 2400)
shot("plant-grown")
take("pots/obj", 9); take("pots/obj1", 13)

note("The torn note: the first half goes in by itself, the second is dragged onto it.")
look(8)

shot("torn-note")
scroll_to(9)
c(f"drag {G}/inventary/i9 {G}/iner/papers"); wait(600); removed(9)
shot("note-mended")
close()

note("Entrance hall: the weather box, as the mended note shows it.")
go("doors3/pg7")
go("pz6/hits", 300)
shot("weather-box")
code("pz60", [5, 4, 7, 2, 6, 8, 3, 1, 4]); wait(1000)
removed(8)
take("pz6/obj", 11); take("pz6/obj1", 15)

note("Music room: four tulips for the vase; the curtain and the fruit sideboard.")
go("downbtn"); go("doorlock/pg2"); go("doors1/pg3")
use(15, "flowers/obj15"); use(16, "flowers/obj16"); use(17, "flowers/obj17"); use(18, "flowers/obj18", 600)
shot("vase-full")
take("flowers/obj", 3)
out.append(("SHOT", f"click-on {G}/inventary/i3")); out.append(("SHOT", "wait 300"))
shot("notebook-page-fruit")
out.append(("SHOT", f"click-on {G}/iner/closeBtn")); out.append(("SHOT", "wait 300"))
go("curtain/m", 600)
shot("curtain-open")
go("sideboard/hits", 300)
shot("fruit-sideboard")
code("sideboard", [3, 7, 5, 9, 2, 6]); wait(1200)
removed(3)
shot("sideboard-open")
take("sideboard/obj", 12)

note("Entrance hall: the four gears start the front door's clock, and the door opens.")
go("downbtn"); go("pg5"); go("doors/pg6"); go("doors3/pg7")
use(10, "maindoors/obj10"); use(11, "maindoors/obj11"); use(12, "maindoors/obj12"); shot("front-door-gears")
use(13, "maindoors/obj13", 300)
shot("ending-doors", 1500)
shot("ending-dawn", 2200)
shot("ending-title", 1500)
wait(2800)
wait(4000)  # the last picture stays a while before the page goes
note("Back on the selection page, the study's cup shows the score.")
c("dump frame AppRoot/cup1")
assert held == [], held
shot("selection-with-cup")
walk = [l for l in out if not isinstance(l, tuple)]
ME = "tools/walkthroughs/game1.py"
generated.write("tools/walkthroughs/game1.script", "\n".join([generated.header(ME, "#")] + walk) + "\n")
screens = []
for l in out:
    screens.append(l[1] if isinstance(l, tuple) else l)
head = [generated.header(ME, "#"),
        "# Screenshots of every scene and close-up of game 1, The Clockmaker's Study, taken while",
        "# playing it through (the walkthrough's steps with pictures in between). Run it on an empty",
        "# data directory; it writes /tmp/screens/g1-*.png:",
        "#   mkdir -p /tmp/screens",
        "#   ./build/default/src/app/escape-trio --headless --data-dir \"$(mktemp -d)\" \\",
        "#       --script tools/screens/game1.script"]
generated.write("tools/screens/game1.script", "\n".join(head + screens[5:]) + "\n")
