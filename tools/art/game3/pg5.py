from common import *
from parts import *
from glyphs import glyph
from window import DOOR_CODE, GEM_OF_CELL

PZ5_CODE = [7, 4, 9, 6, 3]

def bg():
    sh = [rect(0, 0, 680, 480, vgrad(0, 480, "#060a24", "#3b2466", (0.55, "#181650")))] + starfield(0, 0, 680, 320, 90, 11)
    sh += [poly(crescent_pts(560, 70, 34, 0.7), "#fff4d8")]   # a crescent moon
    # the dome behind the terrace
    sh += [poly([(430, 330)] + arc_pts(560, 330, 130, 120, 180, 360, 30) + [(690, 330)], vgrad(210, 330, "#2e3478", "#161a45"), st(GOLD3, 2)),
           poly([(548, 212), (572, 212), (574, 330), (546, 330)], "#060a24")]
    # the parapet and the terrace floor
    sh += [rect(0, 330, 680, 150, vgrad(330, 480, "#3a3060", "#1a1434"))]
    for k in range(15):
        x = 10 + k * 46
        sh += [rect(x, 296, 14, 40, vgrad(296, 336, "#8a84b0", "#4a4470"))]
    sh += [rect(0, 288, 680, 12, vgrad(288, 300, "#b0aad0", "#6a6490")), rect(0, 332, 680, 8, "#6a6490")]
    for k in range(8):
        sh.append(line([(0, 360 + k * 18 + k * k * 2), (680, 360 + k * 18 + k * k * 2)], "#00000030", 1.5))
    # the closed hatch under the tortoise
    sh += [ell(70, 392, 150, 44, "#2a2448", st("#8a84b0", 2)), line([(145, 392), (145, 436)], "#8a84b0", 2)]
    return sym(shapes=sh, comment="Scene pg5, the roof terrace.")

def hatch():
    """pg6: the open hatch with stairs down (shown once the tortoise has moved off it)."""
    return sym(shapes=[ell(70, 392, 150, 44, "#05040c", st("#8a84b0", 2)),
                       rect(112, 400, 66, 6, "#3a3060"), rect(116, 410, 58, 6, "#2a2448"), rect(120, 420, 50, 5, "#1a1434"),
                       text("stairs down", 70, 438, 150, 16, 12, "#c8bff0")])

def tortoise():
    """torts: a brass tortoise on the hatch; wound up, it walks off to the left (plays once)."""
    f = 24
    shell = [ell(0, 0, 120, 70, BRASS(0, 70), st("#5a3a10", 2)), ell(14, 8, 92, 50, None, st("#8e642080", 2)),
             poly(star_pts(60, 32, 14, 0.5, 6), "#8e642080"), circ(60, 32, 6, "#1a1440", st(GOLD, 1.5))]
    head = [ell(-30, 30, 40, 26, BRASS(30, 56), st("#5a3a10", 1.5)), circ(-18, 38, 3, "#1a1440")]
    legs = [ell(6, 56, 24, 18, "#b8862f"), ell(90, 56, 24, 18, "#b8862f")]
    body = legs + head + shell
    # It walks back across the floor and stops at the parapet's foot, feet on the floor (y 346).
    lay = [layer(shapes=[ell(-4, 62, 128, 16, "#00000040")] + body, at=[70, 340], span=[1, f],
                 keys=[{"at": 2, "tween": True}, {"at": f, "x": 24, "y": 300, "scale": 0.62}])]
    return sym(frames=f, stops=[1], layers=lay)

def rocket():
    """toys: a toy rocket on its pad; the battery lights it (two frames): its hatch shows the white
    crystal and its display the weather chest's code."""
    body = [poly([(35, 0), (58, 40), (58, 110), (12, 110), (12, 40)], vgrad(0, 110, "#f0f0ff", "#a0a0c0"), st("#404070", 2)),
            poly([(12, 80), (0, 118), (12, 110)], "#e04040"), poly([(58, 80), (70, 118), (58, 110)], "#e04040"),
            circ(35, 56, 12, "#1a1440", st("#404070", 2)), rect(0, 118, 70, 12, "#4a4470", st("#00000080", 1))]
    pad = [rect(-20, 130, 110, 22, vgrad(130, 152, "#5a5480", "#2a2448"), st("#00000080", 1.5)),
           rr(-12, 134, 94, 14, 3, "#0b0f30")]
    # The flame burns under the pad, clear of the code on the pad's display.
    lay = [layer(shapes=[poly([(14, 148), (56, 148), (35, 186)], "#ffb34780"), poly([(24, 148), (46, 148), (35, 172)], "#ffe9a8a0")],
                 span=[2, 2]),
           layer(shapes=pad + body),
           layer(shapes=[rr(22, 88, 26, 16, 3, "#1a1440", st("#8a84b0", 1)), rect(46, 93, 3, 6, "#8a84b0")], span=[1, 1]),
           layer(shapes=[circ(35, 56, 12, "#ffe9a8")] +
                 [text(str(d), -10 + i * 18, 134, 16, 14, 13, "#7af0ff", True) for i, d in enumerate(PZ5_CODE)], span=[2, 2]),
           pickup("obj", 19, 35, 56, [2, 2], 0.5)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def weather_chest():
    """pz5: a sea chest with five number wheels (two frames: open, items 24 and 42)."""
    lid = [rr(-4, 0, 140, 26, 8, vgrad(0, 26, "#5a7a9a", "#2a4a6a"), st("#00000080", 1.5))]
    wheels = []
    for i in range(5):
        wheels += [rr(14 + i * 22, 40, 18, 26, 3, "#1a1440", st(GOLD3, 1.5)), text("1", 14 + i * 22, 44, 18, 20, 15, GOLD2, True)]
    lay = [layer(shapes=[rect(0, 22, 132, 56, vgrad(22, 78, "#3a5a7a", "#1a2a40"), st("#00000080", 1.5)), rect(0, 22, 132, 6, BRASS(22, 28))]),
           layer(shapes=lid + wheels, span=[1, 1]),
           layer(shapes=[rect(4, 28, 124, 14, "#0a0614")], span=[2, 2]),
           layer(shapes=lid, span=[2, 2], at=[0, 0], rotation=-3),  # open, resting on the back edge
           hot("hits", -4, 0, 140, 78, span=[1, 1], cls=None),
           pickup("obj", 24, 44, 38, [2, 2], 0.6), pickup("obj1", 42, 90, 38, [2, 2], 0.6)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def altar():
    """pz13: the compass altar with four plate sockets (obj22-obj25, N E S W). Full: frame 2, its
    stone can be opened; frame 3 open with the candle."""
    top = [ell(0, 0, 160, 64, vgrad(0, 64, "#9a94c0", "#5a5480"), st("#2a2448", 2)), ell(10, 6, 140, 50, None, st("#e8c76a60", 2))]
    base = [rect(40, 32, 80, 70, vgrad(32, 102, "#6a6490", "#3a3460"), st("#2a2448", 2)), ell(30, 92, 100, 20, "#4a4470", st("#2a2448", 2))]
    sockets = {22: (80, 12), 23: (134, 32), 24: (80, 52), 25: (26, 32)}
    sh = []
    for n, (x, y) in sockets.items():
        sh += [poly([(x + 13 * math.cos(math.radians(30 + 60 * k)), y + 10 * math.sin(math.radians(30 + 60 * k))) for k in range(6)], "#1a1440"),
               text("NESW"[n - 22], x - 8, y - 7, 16, 14, 12, "#e8c76a90", True)]
    lay = [layer(shapes=base + top + sh)]
    for n, (x, y) in sockets.items():
        lay.append(layer(name="obj%d" % n, symbol="g3_item%d" % n, at=[x, y], scale=0.6, visible=False))
    lay.append(layer(shapes=[ell(50, 20, 60, 24, "#ffe9a830"), poly(star_pts(80, 32, 12, 0.4, 4), "#e8c76a")], span=[2, 2]))
    lay.append(layer(shapes=[ell(50, 20, 60, 24, "#0a0614")], span=[3, 3]))
    lay.append(hot("hits", 0, 0, 160, 64, span=[2, 2], cls=None))
    lay.append(pickup("obj", 32, 80, 28, [3, 3], 0.7))
    return sym(frames=3, stops=[1, 2, 3], layers=lay)

def easel():
    """win2click: a star board on an easel under a cloth; a tap pulls the cloth off (plays once) and
    shows gems on five of its sixteen squares."""
    f = 14
    board = [rect(0, 0, 140, 140, "#0b0f30", st(GOLD, 3))]
    for k in range(16):
        x, y = 6 + (k % 4) * 33, 6 + (k // 4) * 33
        board.append(rect(x, y, 30, 30, "#1c2470", st("#e8c76a40", 1)))
        if (k + 1) in GEM_OF_CELL:
            board.append(emc(GEM_OF_CELL[k + 1], x + 15, y + 15, 24))
    legs = [line([(30, 140), (10, 250)], "#6e4e18", 6), line([(110, 140), (130, 250)], "#6e4e18", 6), line([(70, 140), (70, 240)], "#6e4e18", 5)]
    cloth = [poly([(-10, -12), (150, -12), (156, 150), (120, 160), (70, 150), (20, 162), (-16, 150)], vgrad(-12, 160, "#8a2a4a", "#4a1028"), st("#2a0814", 2)),
             line([(40, -8), (30, 150)], "#ffffff20", 3), line([(100, -8), (110, 150)], "#ffffff20", 3)]
    lay = [layer(shapes=legs + board),
           layer(shapes=cloth, span=[1, f - 1], keys=[{"at": 2, "tween": True}, {"at": f - 1, "x": 160, "y": 90, "scaleX": 0.3, "scaleY": 0.6, "alpha": 0}]),
           hot("m", -16, -12, 172, 174, span=[1, 1], cls=None)]
    return sym(frames=f, stops=[1], layers=lay)

def scene():
    syms = {"g3_bg_pg5": bg(), "g3_hatch": hatch(), "g3_tortoise": tortoise(), "g3_rocket": rocket(),
            "g3_weather_chest": weather_chest(), "g3_altar": altar(), "g3_easel": easel()}
    F = [6, 6]
    lay = [
        layer(symbol="g3_bg_pg5", span=F),
        layer(name="pg6", symbol="g3_hatch", span=F, handCursor=True, mouseChildren=False),
        L(name="torts", symbol="g3_tortoise", span=F, behave="TORTS"),
        L(name="win2", symbol="g3_easel", at=[250, 60], span=F, behave="WIN2"),
        L(name="toys", symbol="g3_rocket", at=[470, 150], span=F, behave="TOYS"),
        L(name="pz13", symbol="g3_altar", at=[250, 330], span=F, behave="PZ13"),
        L(name="pz5", symbol="g3_weather_chest", at=[520, 380], span=F, behave="PZ5"),
    ]
    from puzzles import view_layers
    lay += view_layers(6)
    return syms, lay
