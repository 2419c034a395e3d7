"""Writes assets/game3/*.json: python3 tools/art/game3/build.py [--out DIR] [--no-classes] [--debug-nav]
(--out: write under DIR instead of the repository; the last two are for looking at the art only)."""
import sys, os, importlib
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from lib import *
import common, items, panel, glyphs, window, puzzles
import generated

CFG["classes"] = "--no-classes" not in sys.argv
ME = "tools/art/game3/build.py"

scene_mods = [importlib.import_module(m) for m in ["pg1", "pg2", "pg3", "pg4", "pg5", "pg6", "pg7"] if os.path.exists(os.path.join(os.path.dirname(__file__), m + ".py"))]
engine_layers = []
scene_syms = {}
for m in scene_mods:
    s, l = m.scene()
    scene_syms[m.__name__] = s
    engine_layers += l
# --debug-nav (for looking at the art only): hotspots on the dome straight to every scene
if "--debug-nav" in sys.argv:
    for k in [2, 3, 4, 6, 7]:
        engine_layers.append(layer(name="pg%d" % k, shape=rect(60 + k * 40, 0, 30, 20, "#ff00ff"), span=[2, 2]))
# The back button sits on each scene just above its background: a close-up opened over the scene
# covers it, so the player cannot walk away from an open close-up.
with_back = []
for l in engine_layers:
    with_back.append(l)
    bg = l.get("symbol", "")
    if bg.startswith("g3_bg_pg") and bg != "g3_bg_pg1":
        frame = int(bg[len("g3_bg_pg"):]) + 1
        with_back.append(layer(name="downbtn", symbol="g3_back", at=[8, 422], span=[frame, frame],
                               handCursor=True, mouseChildren=False))
engine_layers = with_back
engine_layers.append(layer(name="inventary", symbol="g3_panel", at=list(panel.PANEL_AT), scale=panel.PANEL_SCALE))
engine_layers.append(layer(name="iner", symbol="g3_window"))
game = sym(cls="EscapeGame", frames=8, labels={"pg%d" % k: k + 1 for k in range(1, 8)}, stops=list(range(1, 9)),
           layers=engine_layers, comment="The engine of game 3: frame 1 starts the game, pg1-pg7 are the scenes.")

# The great door of the last scene is the game's ending; it has a file of its own, as in every game.
ending = {"g3_pz9": scene_syms["pg7"].pop("g3_pz9")}

def out(name, header, symbols, templates=None):
    write_file(os.path.join("assets", "game3", name), generated.header(ME, comment="") + "\n" + header, symbols, templates)

out("engine.json", "Game 3, \"The Star Observatory\": the engine symbol with its seven scenes. Scene pieces are in\n"
    "pg1.json ... pg7.json, the panel in panel.json, close-ups in window.json and puzzles.json. See docs/game3.md.",
    dict(game3=game))
out("common.json", "Game 3: the templates and pieces its files share, the back and close buttons.",
    common.common_symbols(), templates=common.TEMPLATES)
out("panel.json", "Game 3: the inventory panel and its scroll buttons.", panel.panel_symbols())
out("items.json", "Game 3: the 42 item pictures and the pickup flight clip.", items.item_symbols())
out("window.json", "Game 3: the inspection window and its close-ups.", window.window_symbols())
out("puzzles.json", "Game 3: the cells of the code locks (one symbol per frame), the close-up views of the locks,\n"
    "the popups and their boards.", dict(glyphs.glyph_symbols(), **puzzles.puzzle_symbols()))
for name, s in scene_syms.items():
    out(name + ".json", "Game 3, scene %s." % name, s)
out("ending.json", "Game 3: the great door of the last scene (pz9), its close-up and the ending.", ending)
