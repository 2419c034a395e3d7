# Writes assets/game1/views.json: the lock close-ups laid out on their cards, and the puzzle box
# picture cut into sixteen tiles. Run: python3 tools/art/game1/views.py [--out DIR]
import json
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import generated
out = {}
def card(title, w, h, span):
    return {"use": "g1_zoom_card", "with": {"title": title, "w": w, "h": h}, "span": span}
def hint(text, y, span=[2,2]):
    return {"span": span, "shapes": [{"text": text, "size": 15, "align": "centre", "box": [90, y, 500, 20], "fill": "#f0dfc0"}]}
def exitbtn(w, h, span):
    return {"name": "exitbtn", "symbol": "g1_exit_btn", "at": [340 + w//2 - 40, 244 - h//2 - 14], "span": span,
            "handCursor": True, "mouseChildren": False}
def solved(w, h, text):
    return {"span": [3, 3], "shapes": [
        {"text": "✔", "size": 60, "bold": True, "align": "centre", "box": [240, 190, 200, 70], "fill": "#8ae09a"},
        {"text": text, "size": 18, "align": "centre", "box": [120, 270, 440, 24], "fill": "#f0dfc0"}]}

def code_view(name, title, cell, cells, hinttext, rows=1, rims=None, legend=None):
    n = len(cells) if cells else 0
    per = n // rows
    width = per * 68 - 12
    w = max(380, width + 100)
    h = 190 + (rows - 1) * 68 + 40
    layers = [card(title, w, h, [2, 3])]
    top = 244 - ((rows - 1) * 68 + 56) / 2 + 4
    for k in range(n):
        r, c = divmod(k, per)
        x = 340 - width / 2 + c * 68
        y = top + r * 68
        sym = cell if rims is None else rims[k]
        layers.append({"name": f"dd{k+1}", "symbol": sym, "at": [round(x), round(y)], "span": [2, 2]})
    if legend:
        layers.append({"symbol": "g1_legend_" + legend, "at": [340, round(244 + h / 2 - 30)], "span": [2, 2]})
    else:
        layers.append(hint(hinttext, round(244 + h / 2 - 40)))
    layers.append(solved(w, h, "It is open."))
    layers.append(exitbtn(w, h, [2, 3]))
    out[name] = {"frames": 3, "stops": [1, 2, 3], "layers": layers}

code_view("g1_pz10", "The wall safe", "g1_cell_roman", [1]*4, "Tap a numeral to change it.")
code_view("g1_pz30", "The iron safe", "g1_cell_keys", [1]*4, "Tap a key to change it.")
code_view("g1_pz40", "The workbench safe", "g1_cell_brass", [1]*4, "Tap a wheel to turn it.")
code_view("g1_pz60", "The weather box", "g1_cell_weather", [1]*9, "", rows=3, legend="weather")
code_view("g1_pz70", "The gramophone", "g1_cell_music", [1]*5, "", legend="music")
code_view("g1_pz80", "The day-and-night chest", "g1_cell_sunmoon", [1]*8, "", legend="sunmoon")
code_view("g1_pz90", "The four clock dials", None, [1]*4, "Tap a dial to move its hand.",
          rims=["g1_cell_hour_red", "g1_cell_hour_green", "g1_cell_hour_blue", "g1_cell_hour_gold"])

# The music box's bells.
w, h = 560, 280
layers = [card("The music box's bells", w, h, [2, 3]),
          {"span": [2, 2], "shapes": [{"rect": [90, 150, 500, 10], "radius": 4, "fill": "#c9a24a", "stroke": {"colour": "#5a3c10", "width": 1.5}}]}]
for k in range(5):
    layers.append({"name": f"dd{k+1}", "symbol": f"g1_bellbtn{k+1}", "at": [148 + k * 96, 156], "span": [2, 2]})
layers.append(hint("Ring the bells in the right order.", 244 + h // 2 - 40))
layers.append(solved(w, h, "The music box plays."))
layers.append(exitbtn(w, h, [2, 3]))
out["g1_pz20"] = {"frames": 3, "stops": [1, 2, 3], "layers": layers}

# The puzzle box's picture: a clock face in 16 tiles, drawn by clipping its parts to each tile.
import math
S = 256
def lerp(a, b, t): return a + (b - a) * t
def hexc(c): return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in c)
def col(h): return tuple(int(h[i:i+2], 16) for i in (1, 3, 5))
bgTop, bgBot = col("#7a4a2a"), col("#2a160a")
def clip(poly, x0, y0, x1, y1):
    def cut(pts, inside, inter):
        res = []
        for i in range(len(pts)):
            a, b = pts[i - 1], pts[i]
            ia, ib = inside(a), inside(b)
            if ib:
                if not ia: res.append(inter(a, b))
                res.append(b)
            elif ia: res.append(inter(a, b))
        return res
    def ix(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))
    def iy(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    p = poly
    for inside, inter in [(lambda q: q[0] >= x0, ix(x0)), (lambda q: q[0] <= x1, ix(x1)),
                          (lambda q: q[1] >= y0, iy(y0)), (lambda q: q[1] <= y1, iy(y1))]:
        if not p: break
        p = cut(p, inside, inter)
    return p
def circle(cx, cy, r, n=72):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]
def quad(cx, cy, ang, r0, r1, wd):
    dx, dy = math.sin(ang), -math.cos(ang)
    px, py = -dy * wd / 2, dx * wd / 2
    return [(cx + dx * r0 + px, cy + dy * r0 + py), (cx + dx * r1 + px, cy + dy * r1 + py),
            (cx + dx * r1 - px, cy + dy * r1 - py), (cx + dx * r0 - px, cy + dy * r0 - py)]
parts = [(circle(128, 128, 116), "#2e1a08"), (circle(128, 128, 112), "#e0b85a"), (circle(128, 128, 100), "#8e6420"),
         (circle(128, 128, 94), "#fbf1da")]
for hr in range(12):
    a = hr * math.pi / 6
    parts.append((quad(128, 128, a, 74 if hr % 3 else 66, 90, 6 if hr % 3 else 9), "#3a2410"))
parts.append((quad(128, 128, -2 * math.pi / 12 * 2, -8, 52, 11), "#2e1a08"))   # hour hand at 10
parts.append((quad(128, 128, 2 * math.pi / 12 * 2, -10, 80, 7), "#2e1a08"))    # minute hand at 2
parts.append((quad(128, 128, math.pi * 0.9, -14, 84, 2.5), "#a8321e"))           # second hand
parts.append((circle(128, 128, 9), "#b8862f"))
for (cx, cy, c) in [(18, 18, "#c0392b"), (238, 18, "#3c8c4a"), (18, 238, "#2f6db5"), (238, 238, "#8e44ad")]:
    parts.append((circle(cx, cy, 12), c))
    parts.append((circle(cx, cy, 5), "#2e1a08"))
def tile_shapes(r, c, size=64):
    x0, y0 = c * 64, r * 64
    t0, t1 = y0 / S, (y0 + 64) / S
    shapes = [{"rect": [0, 0, 64, 64], "fill": {"from": [0, 0], "to": [0, 64], "stops": [
        [0, hexc([lerp(bgTop[i], bgBot[i], t0) for i in range(3)])], [1, hexc([lerp(bgTop[i], bgBot[i], t1) for i in range(3)])]]}}]
    for poly, fill in parts:
        p = clip(poly, x0, y0, x0 + 64, y0 + 64)
        if len(p) >= 3:
            shapes.append({"polygon": [[round(px - x0, 1), round(py - y0, 1)] for px, py in p], "fill": fill})
    shapes.append({"rect": [0, 0, 64, 64], "fill": "none", "stroke": {"colour": "#00000060", "width": 1.5}})
    return shapes
for k in range(16):
    r, c = divmod(k, 4)
    out[f"g1_clocktile{k+1}"] = {"shapes": tile_shapes(r, c)}
# The whole picture, for the goal thumbnail and the solved board.
pic = []
for k in range(16):
    r, c = divmod(k, 4)
    pic.append({"symbol": f"g1_clocktile{k+1}", "at": [c * 64, r * 64]})
out["g1_clockpicture"] = {"layers": pic}
# The board: slots h1..h16 on a 68 px grid, tiles m1..m16 dealt onto them.
board = [{"shapes": [{"roundRect": [-8, -8, 280, 280, 10], "fill": "#1a0d06", "stroke": {"colour": "#c9a24a", "width": 2}}], "span": [1, 2]}]
for k in range(16):
    r, c = divmod(k, 4)
    board.append({"name": f"h{k+1}", "at": [c * 68, r * 68], "span": [1, 1],
                  "shapes": [{"rect": [0, 0, 64, 64], "fill": "#ffffff10"}]})
for k in range(16):
    r, c = divmod(k, 4)
    board.append({"name": f"m{k+1}", "symbol": f"g1_clocktile{k+1}", "at": [c * 68, r * 68], "span": [1, 1]})
board.append({"symbol": "g1_clockpicture", "at": [4, 4], "span": [2, 2]})
out["g1_clockboard"] = {"frames": 2, "stops": [1, 2], "layers": board}
w, h = 560, 392   # its top just below the page buttons
out["g1_pz50"] = {"frames": 2, "stops": [1, 2], "layers": [
    card("The puzzle box's picture", w, h, [2, 2]),
    {"name": "board", "symbol": "g1_clockboard", "at": [110, 100], "span": [2, 2], "class": "SwapPuzzle",
     "params": {"solved": "clickNum12_Corrected", "tiles": "16", "shuffled": "true", "form": "nested"}},
    {"span": [2, 2], "shapes": [{"text": "It should look like this:", "size": 14, "align": "centre", "box": [404, 114, 160, 40], "fill": "#f0dfc0"}]},
    {"symbol": "g1_clockpicture", "at": [420, 156], "scale": 0.5, "span": [2, 2]},
    {"span": [2, 2], "shapes": [{"text": "Tap two tiles to swap them.", "size": 15, "align": "centre", "box": [90, 406, 500, 20], "fill": "#f0dfc0"}]},
    exitbtn(w, h, [2, 2])]}

doc = {"symbols": out}
s = json.dumps(doc, ensure_ascii=False, indent=1)
hdr = (generated.header("tools/art/game1/views.py") + "\n"
       "// Game 1's puzzle views over the scenes: the code locks pz10, pz30, pz40, pz60, pz70, pz80 and\n"
       "// pz90, the music box's bells pz20, and the puzzle box's picture pz50 (a close-up holding the\n"
       "// sixteen-tile board). Made by laying each lock's cells out on a close-up card.\n")
generated.write("assets/game1/views.json", hdr + s + "\n")
