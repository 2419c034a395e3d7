"""Writes assets/game3/*.json: python3 build.py [OUT_DIR] [--no-classes] [--debug-nav]."""
import sys, os, importlib
sys.path.insert(0, os.path.dirname(__file__))
from lib import *
import common, items, panel, glyphs, window, puzzles

OUT = sys.argv[1] if len(sys.argv) > 1 else "/work/main/assets/game3"
CFG["classes"] = "--no-classes" not in sys.argv
os.makedirs(OUT, exist_ok=True)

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

write_file(os.path.join(OUT, "engine.json"),
           "Game 3, \"The Star Observatory\": the engine symbol with its seven scenes, the inventory panel\n"
           "and the back button. Scene pieces are in pg1.json ... pg7.json, close-ups in window.json and\n"
           "puzzles.json. See docs/game3.md.",
           dict(dict(game3=game), **common.common_symbols(), **panel.panel_symbols()), templates=common.TEMPLATES)
write_file(os.path.join(OUT, "items.json"), "Game 3: the 42 item pictures and the pickup flight clip.", items.item_symbols())
write_file(os.path.join(OUT, "window.json"), "Game 3: the inspection window and its close-ups.", window.window_symbols())
write_file(os.path.join(OUT, "cells.json"), "Game 3: the cells of the code locks, one symbol per frame.", glyphs.glyph_symbols())
write_file(os.path.join(OUT, "puzzles.json"), "Game 3: the close-up views of the locks, the popups and their boards.", puzzles.puzzle_symbols())
for name, s in scene_syms.items():
    write_file(os.path.join(OUT, name + ".json"), "Game 3, scene %s." % name, s)
print("written", OUT)
