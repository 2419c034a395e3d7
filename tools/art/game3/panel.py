from common import *

PANEL_AT = (697, 40.5)
PANEL_SCALE = 1.55
BG = "#0e1236"
LOOKS = [("#f3d27a", "#8e6420"), ("#e6ecff", "#7a84b0"), ("#ffb0c8", "#a0406a"), ("#9ff0e8", "#2a8a86"), ("#d0b8ff", "#5a3aa8")]

def arrow_look(up, top, bottom):
    if up:
        pts = [(29, -20), (49, 1), (9, 1)]
    else:
        pts = [(9, 256), (49, 256), (29, 277)]
    ys = [p[1] for p in pts]
    return [rr(6, min(ys) - 3, 46, max(ys) - min(ys) + 6, 8, "#ffffff08"),
            poly(pts, grad(0, min(ys), 0, max(ys), (0, top), (1, bottom)), st("#00000060", 1))]

def panel_symbols():
    out = {}
    out["g3_box"] = sym(shapes=[rr(0, 0, 58, 58, 9, vgrad(0, 58, "#ffffff10", "#ffffff04"), st("#e8c76a90", 1.4))],
                        layers=[layer(name="ghost", shape=star(29, 29, 9, "#e8c76a12"), mouseEnabled=False)],
                        comment="An inventory slot (58 x 58 panel units: rows 60 apart); its faint star shows while it is empty.")
    for up in (True, False):
        nm = "g3_scroll_up" if up else "g3_scroll_down"
        # The upper arrow shows earlier items (the column moves down), the lower one later items.
        btn = "indown" if up else "inup"
        layers = [layer(shapes=arrow_look(up, t, b), span=[k + 1, k + 1]) for k, (t, b) in enumerate(LOOKS)]
        area = [4, -23, 50, 28] if up else [4, 252, 50, 28]
        layers.append(layer(name=btn, shape=rect(*area), handCursor=True))
        out[nm] = sym(frames=5, stops=[1, 2, 3, 4, 5], layers=layers,
                      comment=("Scroll button holder, one look per frame (the run's palno)." if up else None))
    layers = [layer(shape=rect(-11, -40, 82, 340, BG))]
    layers.append(layer(shape=line([(-10.3, -40), (-10.3, 300)], GOLD, 2)))
    for n in range(1, 49):
        y = [10, 70, 130, 190][n - 1] if n <= 4 else 250
        layers.append(layer(name="box%d" % n, symbol="g3_box", at=[0, y]))
    for n in range(1, 43):
        layers.append(layer(name="i%d" % n, symbol="g3_item%d" % n, at=[29, 40], visible=False))
    cover = lambda y, h: [rect(-11, y, 82, h, BG), line([(-10.3, y), (-10.3, y + h)], GOLD, 2)]
    layers.append(layer(name="cover_top", shapes=cover(-400, 409) + [line([(-4, 6), (62, 6)], "#e8c76a60", 1)]))
    layers.append(layer(name="cover_bottom", shapes=cover(249, 1000) + [line([(-4, 252), (62, 252)], "#e8c76a60", 1)]))
    # Named as in the other games: "upclip" holds "inup", "downclip" holds "indown".
    layers.append(layer(name="downclip", symbol="g3_scroll_up", **cls("PaletteClip")))
    layers.append(layer(name="upclip", symbol="g3_scroll_down", **cls("PaletteClip")))
    out["g3_panel"] = sym(layers=layers, comment="The inventory panel: 48 boxes, 42 items, covers above and below the four\nvisible rows, and the two scroll buttons.")
    return out

