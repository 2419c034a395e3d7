from common import *
from parts import *
from glyphs import glyph

CLUE7 = [5, 3, 4, 7]
CHALK = ["#ff9a9a", "#9ad0ff", "#b0f0a0", "#ffe08a"]
SEQ6 = [2, 1, 2, 1, 2, 1]   # pz6: moon, sun, moon, sun, moon, sun (button 1 sun, 2 moon)

def bg():
    sh = room("#1a1a48", "#302860", 330, "#3a2a3a", "#1a1018")
    # pegboard with tools
    sh += [rect(452, 222, 216, 96, "#2a2250", st("#00000060", 1))]
    for k in range(40):
        sh.append(circ(462 + (k % 10) * 22, 232 + (k // 10) * 22, 1.5, "#00000060"))
    for x, g in [(476, "🔧"), (512, "🪚"), (548, "🔨"), (584, "📐"), (620, "🔬"), (650, "📏")]:
        sh.append(emc(g, x, 270, 30))
    # the workbench
    sh += [rect(20, 262, 390, 16, vgrad(262, 278, "#8a6a4a", "#5a3a2a"), st("#00000080", 1.5)),
           rect(30, 278, 14, 150, "#4a3020"), rect(386, 278, 14, 150, "#4a3020")]
    # the chalk slate (the safe's code)
    sh += [line([(254, 180), (236, 190)], "#8e6420", 1.5), line([(254, 180), (272, 190)], "#8e6420", 1.5), circ(254, 180, 2, BRASS(178, 182)),
           rr(200, 190, 108, 58, 4, "#20302a", st("#8e6420", 3)), text("for the safe", 200, 192, 108, 12, 10, "#c8d8c8")]
    for i, (k, c) in enumerate(zip(CLUE7, CHALK)):
        sh.append(text(str(k), 206 + i * 25, 204, 24, 36, 30, c, True))
    # a hanging lamp
    sh += [line([(320, 0), (320, 30)], "#8e6420", 2), poly([(300, 30), (340, 30), (352, 48), (288, 48)], BRASS(30, 48)), ell(300, 44, 40, 12, "#ffe9a8")]
    sh += [poly([(288, 48), (352, 48), (420, 240), (220, 240)], "#ffe9a80c")]
    return sym(shapes=sh, comment="Scene pg4, the instrument workshop.")

def safe():
    """pz18: a wall safe with four number wheels in chalk colours (two frames: open, items 22 and 34)."""
    body = [rect(0, 0, 130, 120, vgrad(0, 120, "#5a5a80", "#2a2a48"), st("#00000080", 2))]
    door = [rect(8, 8, 114, 104, vgrad(8, 112, "#6a6a90", "#3a3a58"), st("#00000080", 1.5)), circ(65, 92, 9, BRASS(83, 101)),
            line([(65, 92), (72, 86)], "#5a3a10", 2)]
    wheels = []
    for i, c in enumerate(CHALK):
        x = 20 + i * 24
        wheels += [rr(x, 40, 18, 28, 3, "#1a1440", st(c, 2)), text("1", x, 44, 18, 20, 16, c, True)]
    lay = [layer(shapes=body), layer(shapes=door + wheels, span=[1, 1]),
           layer(shapes=[rect(8, 8, 114, 104, "#0a0614")], span=[2, 2]),
           layer(shapes=[rect(-50, 8, 58, 104, vgrad(8, 112, "#6a6a90", "#3a3a58"), st("#00000080", 1.5))], span=[2, 2]),
           hot("hits", 0, 0, 130, 120, span=[1, 1], cls=None),
           pickup("obj", 22, 42, 60, [2, 2], 0.75), pickup("obj1", 34, 92, 60, [2, 2], 0.75)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def blackboard():
    """board1: a dusty blackboard; the sponge wipes it (lock 2, unlock 15, rests on 16) and shows the
    order of the sun and moon music box."""
    f = 16
    lay = [layer(shapes=[rr(-8, -8, 236, 136, 6, "#6a4a2a", st("#00000080", 2)), rect(0, 0, 220, 120, "#1e3a2e")])]
    marks = []
    for i, k in enumerate(SEQ6):
        cx = 24 + i * 34
        marks += [circ(cx, 56, 15, "#ffffff14"), emc("☀️" if k == 1 else "🌙", cx, 56, 26)]
    marks.append(text("music box", 0, 90, 220, 18, 14, "#d0e8d0"))
    lay.append(layer(shapes=marks))
    dust = [rect(0, 0, 220, 120, "#b8b0a0e8")] + [ell(8 + k * 35, 14 + (k % 3) * 30, 64, 30, "#d8d0c0") for k in range(5)]
    dust.append(text("dusty", 0, 48, 220, 24, 18, "#7a7060", True))
    lay.append(layer(shapes=dust, span=[1, f - 1], keys=[{"at": 2, "tween": True}, {"at": 15, "alpha": 0}]))
    lay.append(layer(shapes=[emc("🧽", 0, 0, 36)], at=[40, 60], span=[2, 15], keys=[{"at": 2, "tween": True}, {"at": 8, "x": 180, "y": 40, "tween": True}, {"at": 15, "x": 110, "y": 90}]))
    return sym(frames=f, stops=[1, f], layers=lay)

def musicbox():
    """pz6: the sun and moon music box (two frames: open, items 6 and 30)."""
    lid = [rr(-4, -2, 128, 20, 6, vgrad(-2, 18, "#9274e0", "#4b2f91"), st("#00000080", 1.5))]
    lay = [layer(shapes=[rect(0, 16, 120, 44, vgrad(16, 60, "#6a5aa0", "#2a1e50"), st("#00000080", 1.5)), rect(0, 16, 120, 5, BRASS(16, 21))]),
           layer(shapes=lid + [circ(40, 40, 12, "#fff4d840"), emc("☀️", 40, 40, 20), circ(80, 40, 12, "#fff4d840"), emc("🌙", 80, 40, 20)], span=[1, 1]),
           layer(shapes=[rect(4, 20, 112, 12, "#0a0614")], span=[2, 2]),
           layer(shapes=lid, span=[2, 2], at=[0, -24], rotation=-8),
           hot("hits", -4, -2, 128, 62, span=[1, 1], cls=None),
           pickup("obj", 6, 40, 28, [2, 2], 0.6), pickup("obj1", 30, 80, 28, [2, 2], 0.6)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def powerbox():
    """pz11: the power box with three lens sockets (obj26-obj28). Full: frame 2, the switch panel
    can be opened; frame 3 once all its lamps are lit."""
    body = [rr(0, 0, 124, 150, 8, vgrad(0, 150, "#4a4a70", "#22223a"), st(GOLD3, 2)),
            text("POWER", 0, 8, 124, 18, 14, GOLD2, True)]
    sockets = [(30, 56), (62, 56), (94, 56)]
    colours = ["#ff4040", "#40d060", "#4080ff"]
    for (x, y), c in zip(sockets, colours):
        body += [circ(x, y, 16, "#0b0f30", st(c, 3))]
    lay = [layer(shapes=body)]
    for n, (x, y) in zip([26, 27, 28], sockets):
        lay.append(layer(name="obj%d" % n, symbol="g3_item%d" % n, at=[x, y], scale=0.75, visible=False))
    lamps = lambda lit: [circ(30 + i * 32, 104, 9, ("#ffe060" if lit else "#3a3566"), st("#00000080", 1)) for i in range(3)]
    lay.append(layer(shapes=lamps(False), span=[1, 2]))
    lay.append(layer(shapes=[rr(20, 122, 84, 20, 5, "#9274e0", st(GOLD2, 1.5)), text("panel", 20, 124, 84, 16, 13, "#fff4d6", True)], span=[2, 2]))
    # The glow behind the lit lamps, not over them.
    lay.append(layer(shapes=[ell(14, 90, 96, 28, "#ffe06030")] + lamps(True), span=[3, 3]))
    lay.append(hot("hits", 0, 0, 124, 150, span=[2, 3], cls=None))
    return sym(frames=3, stops=[1, 2, 3], layers=lay)

def chocbox():
    """chacholate: the astronomer's chocolate box with three shaped hollows (obj29-obj31); when full
    its false bottom opens (two frames) on the route map."""
    body = [rr(0, 0, 150, 58, 6, vgrad(0, 58, "#8a4a2a", "#4a2410"), st("#2a1408", 2)), text("cocoa", 0, 2, 150, 12, 10, "#ffd8b0")]
    holes = [(30, 34), (75, 34), (120, 34)]
    from lib import star_pts, crescent_pts
    body += [poly(star_pts(30, 34, 16), "#2a1408"), poly(crescent_pts(75, 34, 15), "#2a1408"), circ(120, 34, 11, "#2a1408"),
             ell(104, 31, 32, 6, None, st("#2a1408", 2))]
    lay = [layer(shapes=body)]
    for n, (x, y) in zip([29, 30, 31], holes):
        lay.append(layer(name="obj%d" % n, symbol="g3_item%d" % n, at=[x, y], scale=0.72, visible=False, span=[1, 1]))
    lay.append(layer(shapes=[rect(6, 14, 138, 40, "#1a0a04")], span=[2, 2]))
    lay.append(pickup("obj", 4, 75, 34, [2, 2], 0.7))
    return sym(frames=2, stops=[1, 2], layers=lay)

def cupboard():
    """boxs4: a cupboard screwed shut at its corners; the screwdriver opens it (lock 2, unlock 9,
    rests on 10) with the aqua crystal and the W plate inside."""
    f = 10
    body = [rect(0, 0, 140, 110, vgrad(0, 110, "#5a3a2a", "#2a1810"), st("#00000080", 2))]
    panel = [rect(6, 6, 128, 98, vgrad(6, 104, "#7a5a3a", "#4a3020"), st("#00000080", 1.5))] + \
            [circ(x, y, 5, "#c0c0d0", st("#404050", 1)) for x, y in [(16, 16), (124, 16), (16, 94), (124, 94)]] + \
            [line([(x - 3, y), (x + 3, y)], "#404050", 1.5) for x, y in [(16, 16), (124, 16), (16, 94), (124, 94)]]
    lay = [layer(shapes=body), layer(shapes=[rect(6, 6, 128, 98, "#120a08")]),
           layer(shapes=panel, span=[1, f], keys=[{"at": 2, "tween": True}, {"at": 6, "y": -12, "tween": True}, {"at": 9, "x": 150, "y": 14, "rotation": 8}]),
           pickup("obj", 17, 44, 60, [f, f], 0.75), pickup("obj1", 25, 96, 60, [f, f], 0.75)]
    return sym(frames=f, stops=[1, f], layers=lay)

def scene():
    syms = {"g3_bg_pg4": bg(), "g3_safe": safe(), "g3_blackboard": blackboard(), "g3_musicbox": musicbox(),
            "g3_powerbox": powerbox(), "g3_chocbox": chocbox(), "g3_cupboard": cupboard()}
    F = [5, 5]
    lay = [
        layer(symbol="g3_bg_pg4", span=F),
        L(name="pz18", symbol="g3_safe", at=[30, 80], span=F, behave="PZ18"),
        L(name="board1", symbol="g3_blackboard", at=[190, 50], span=F, behave="BOARD1"),
        L(name="pz11", symbol="g3_powerbox", at=[470, 50], span=F, behave="PZ11"),
        L(name="chacholate", symbol="g3_chocbox", at=[50, 206], span=F, behave="CHACHOLATE"),
        L(name="pz6", symbol="g3_musicbox", at=[322, 204], span=F, behave="PZ6"),
        L(name="boxs4", symbol="g3_cupboard", at=[236, 300], span=F, behave="BOXS4"),
    ]
    from puzzles import view_layers
    lay += view_layers(5)
    return syms, lay
