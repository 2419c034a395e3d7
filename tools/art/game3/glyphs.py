from common import *

def rot(pts, a, cx=0, cy=0):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in pts]

def arrow_glyph(k, cx, cy, size):
    """Compass arrow k (1 = north, then clockwise by 45 degrees): a gold comet-headed arrow."""
    s = size / 60
    shaft = [(-4, 20), (4, 20), (4, -6), (-4, -6)]
    head = [(0, -24), (13, -4), (-13, -4)]
    a = (k - 1) * 45
    P = lambda pts: [(cx + x * s, cy + y * s) for x, y in rot(pts, a)]
    tail = rot([(0, 24)], a)[0]
    return [poly(P(shaft), "#e8c76a", st("#5a3a10", 1)), poly(P(head), "#f3d27a", st("#5a3a10", 1)),
            circ(cx + tail[0] * s, cy + tail[1] * s, 4 * s, "#fff4d8")]

EMOJI_SETS = {
    "weather": ["☀️", "⛅", "☁️", "🌧️", "⛈️", "🌨️", "🌪️", "🌫️"],
    "zodiac": ["♈", "♉", "♊", "♋", "♌", "♍", "♎", "♏", "♐", "♑", "♒", "♓"],
    "sky": ["✨", "🌙", "⭐", "☄️", "🪐", "🌍", "🌠", "🌈"],
    "gem": ["🔴", "🟠", "🟡", "🟢", "🔵", "🟣"],
    "moon": ["🌑", "🌒", "🌓", "🌔", "🌕", "🌖", "🌗", "🌘"],
    "door": [None, "☀️", "🌙", "⭐", "🪐", "☄️"],
}
COUNTS = {"arrow": 8, "weather": 8, "zodiac": 12, "sky": 8, "gem": 6, "moon": 8, "door": 6, "digit": 9, "lamp": 2, "pips": 8}

PIP_LAYOUT = {1: [(0, 0)], 2: [(-1, 0), (1, 0)], 3: [(-1, 1), (0, -1), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
              5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
              7: [(-1, -1), (1, -1), (-1, 0), (0, 0), (1, 0), (-1, 1), (1, 1)],
              8: [(-1, -1), (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1)]}

def glyph(kind, k, cx, cy, size):
    """Symbol k of a cell kind, centred on (cx, cy), about `size` across."""
    if kind == "arrow": return arrow_glyph(k, cx, cy, size)
    if kind in EMOJI_SETS:
        g = EMOJI_SETS[kind][k - 1]
        if g is None: return [circ(cx, cy, size * 0.08, "#e8c76a40")]
        if kind == "moon":
            return [circ(cx, cy, size * 0.4, "#b8c4ff30"), emc(g, cx, cy, size * 0.78)]
        return [emc(g, cx, cy, size * 0.78)]
    if kind == "digit":
        return [text(str(k), cx - size / 2, cy - size * 0.36, size, size * 0.72, int(size * 0.62), "#f3d27a", True)]
    if kind == "lamp":
        if k == 1: return [star(cx, cy, size * 0.4, "#3a3566", st("#6a6498", 2))]
        return [circ(cx, cy, size * 0.46, "#ffe9a840"), star(cx, cy, size * 0.42, "#ffd860", st("#fff4d8", 2))]
    if kind == "pips":
        sp = size * 0.26
        out = []
        for px, py in PIP_LAYOUT[k]:
            out.append(star(cx + px * sp, cy + py * sp, size * 0.12, "#fff0b0", st("#c9a24a", 1)))
        return out
    raise ValueError(kind)

def dial_back(size, kind):
    """The round brass dial a cell symbol sits on (origin top-left)."""
    r = size / 2
    face = "#0b0f30" if kind not in ("digit",) else "#151038"
    return [circ(r + 1.5, r + 2.5, r, "#00000070"), circ(r, r, r, BRASS(0, size), st("#5a3a10", 2)),
            circ(r, r, r - 6, vgrad(6, size - 6, "#202670", face), st("#00000060", 1.5))]

def cell_symbol(kind, size=72):
    n = COUNTS[kind]
    layers = [layer(shapes=dial_back(size, kind))]
    for k in range(1, n + 1):
        layers.append(layer(shapes=glyph(kind, k, size / 2, size / 2, size * 0.8), span=[k, k]))
    return sym(frames=n, stops=list(range(1, n + 1)), layers=layers)

def glyph_symbols():
    out = {}
    for kind in COUNTS:
        out["g3_cell_" + kind] = cell_symbol(kind)
        if kind == "arrow":
            out["g3_cell_" + kind]["_comment"] = ("Code-lock cells: one symbol per frame; a press steps a cell on.\n"
                                                 "arrow 1-8: compass points from north, clockwise.")
    return out
