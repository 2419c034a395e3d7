from common import *
from parts import *
from glyphs import glyph
from window import COUNT_DIALS, PLANETS5, planet

CLUE8 = [3, 5, 2]   # the moon clock: first quarter, full, waxing crescent

def bg():
    sh = room("#10143c", "#221c50", 350, "#2a2448", "#120e24")
    # three framed moon paintings (the moon clock's code)
    for i, k in enumerate(CLUE8):
        x = 70 + i * 96
        sh += [rr(x, 34, 80, 80, 6, BRASS(34, 114), st("#5a3a10", 1.5)), rect(x + 7, 41, 66, 66, "#0b0f30")]
        sh += glyph("moon", k, x + 40, 74, 60)
    sh += [text("I", 70, 116, 80, 16, 13, GOLD2, True), text("II", 166, 116, 80, 16, 13, GOLD2, True), text("III", 262, 116, 80, 16, 13, GOLD2, True)]
    # the stairs up to the terrace (the way back), a faint arch on the left wall edge
    # a round rug with a ring of moons, and two sconces
    sh += [ell(150, 380, 380, 80, "#1c1440", st("#e8c76a60", 3)), ell(190, 392, 300, 56, None, st("#e8c76a30", 2))]
    for k in range(8):
        a = math.radians(k * 45)
        sh.append(poly(crescent_pts(340 + 160 * math.cos(a), 420 + 34 * math.sin(a), 8, 0.7), "#e8c76a70"))
    for x in (388,):
        sh += [rect(x - 6, 170, 12, 20, BRASS(170, 190)), poly([(x - 10, 170), (x + 10, 170), (x + 6, 150), (x - 6, 150)], "#fff4d8c0")]
    return sym(shapes=sh, layers=[glow(388, 160, 60, "#ffe9a8")],
               comment="Scene pg6, the moon gallery.")

def moon_door():
    w, h = 160, 236
    passage = [rr(0, 0, w, h, 6, vgrad(0, h, "#1a1448", "#060a24"))] + starfield(6, 6, w - 12, h - 60, 24, 9) + \
              [poly([(10, h), (w - 10, h), (w - 40, h - 70), (40, h - 70)], "#2a2060")]
    deco = []
    leaf_deco = [line([(72, 0), (72, h - 16)], "#00000080", 3), circ(36, 130, 6, BRASS(124, 136)), circ(108, 130, 6, BRASS(124, 136))]
    return door_clip(19, w, h, vgrad(0, h, "#5a5490", "#2a2458"), "pg7", vgrad(-8, h, "#d8d8f0", "#6a6a90"), passage, deco, (),
                     label_end="ends", opener=False, leaf_deco=leaf_deco)

def mask_plaque():
    """masks: two round mask mounts over the door (slots obj20, obj21); frame 2: their eyes light."""
    sh = [rr(0, 0, 160, 70, 10, vgrad(0, 70, "#3a3472", "#1c1a4a"), st(GOLD, 2)), circ(45, 35, 26, "#0b0f30", st("#e8c76a80", 2)),
          circ(115, 35, 26, "#0b0f30", st("#e8c76a80", 2)), text("☀", 30, 20, 30, 30, 20, "#e8c76a40", True), text("☾", 100, 20, 30, 30, 20, "#e8c76a40", True)]
    lay = [layer(shapes=sh),
           layer(name="obj20", symbol="g3_item20", at=[45, 35], scale=1.05, visible=False),
           layer(name="obj21", symbol="g3_item21", at=[115, 35], scale=1.05, visible=False),
           layer(shapes=[circ(45, 35, 34, "#ffe06024"), circ(115, 35, 34, "#e0f0ff24")], span=[2, 2])]
    return sym(frames=2, stops=[1, 2], layers=lay)

def moon_clock():
    """The moon clock: three moon dials set directly on the wall (a board without opener); when
    right it lights up once and rests lit."""
    f = 14
    sh = [rr(0, 0, 230, 96, 10, vgrad(0, 96, "#2e3478", "#161a45"), st(GOLD, 2)), text("moon clock", 0, 2, 230, 14, 11, "#c8bff0")]
    lay = [layer(shapes=sh)]
    for i in range(3):
        lay.append(layer(name="dd%d" % (i + 1), symbol="g3_cell_moon", at=[14 + i * 72, 18], scale=0.9, span=[1, 1]))
    lay.append(layer(shapes=[rr(0, 0, 230, 96, 10, "#fff4d830")], span=[2, f], alpha=0,
                     keys=[{"at": 2, "tween": True}, {"at": 8, "alpha": 1, "tween": True}, {"at": f, "alpha": 0.5}]))
    lit = []
    for i, k in enumerate(CLUE8):
        lit += [circ(46 + i * 72, 50, 30, "#fff4d840")] + glyph("moon", k, 46 + i * 72, 50, 60)
    lay.append(layer(shapes=lit, span=[2, f]))
    return sym(frames=f, stops=[1], layers=lay)

def chimes():
    """pz8: the planet chimes, five planets on a stand (two frames: open, items 28 and 41)."""
    lay = [layer(shapes=[rect(0, 40, 150, 44, WOOD(40, 84), st(GOLD3, 1.5)), rect(-4, 36, 158, 8, BRASS(36, 44))]),
           layer(shapes=sum([planet(15 + i * 30, 22, 12, k + 1) for i, k in enumerate(range(5))], []) +
                 [line([(15 + i * 30, 34), (15 + i * 30, 40)], "#c9a24a", 2) for i in range(5)], span=[1, 1]),
           layer(shapes=[rect(6, 48, 138, 30, "#0a0614")], span=[2, 2]),
           hot("hits", -4, 0, 158, 84, span=[1, 1], cls=None),
           pickup("obj", 28, 50, 62, [2, 2], 0.6), pickup("obj1", 41, 100, 62, [2, 2], 0.6)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def moon_chest():
    """pz15: a chest with four moon dials (two frames: open, item 31)."""
    lid = [rr(-4, 0, 140, 24, 8, vgrad(0, 24, "#6a6aa0", "#3a3a70"), st("#00000080", 1.5))]
    dials = sum([[circ(24 + i * 28, 48, 11, "#0b0f30", st(GOLD3, 1.5)), emc(g, 24 + i * 28, 48, 16)] for i, g in enumerate(COUNT_DIALS)], [])
    lay = [layer(shapes=[rect(0, 20, 132, 52, vgrad(20, 72, "#4a4a80", "#1a1a40"), st("#00000080", 1.5)), rect(0, 20, 132, 6, BRASS(20, 26))]),
           layer(shapes=lid + dials, span=[1, 1]),
           layer(shapes=[rect(4, 26, 124, 14, "#0a0614")], span=[2, 2]),
           layer(shapes=lid, span=[2, 2], at=[0, -4], rotation=-2),  # open, standing on the back edge, clear of the chimes' stand
           hot("hits", -4, 0, 140, 72, span=[1, 1], cls=None),
           pickup("obj", 31, 66, 36, [2, 2], 0.65)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def star_lock():
    """pz16: a star-count lock on a pedestal (two frames: open, item 18)."""
    lay = [layer(shapes=[rect(40, 70, 40, 80, WOOD(70, 150)), rect(20, 146, 80, 10, BRASS(146, 156)),
                         rr(0, 0, 120, 76, 8, vgrad(0, 76, "#2e3478", "#161a45"), st(GOLD, 2))]),
           layer(shapes=[rr(8, 22, 104, 34, 4, "#0b0f30", st(GOLD3, 1.2))] + sum([glyph("pips", 1, 22 + i * 25, 39, 22) for i in range(4)], []), span=[1, 1]),
           layer(shapes=[rr(8, 10, 104, 56, 6, "#0a0614")], span=[2, 2]),
           hot("hits", 0, 0, 120, 76, span=[1, 1], cls=None),
           pickup("obj", 18, 60, 38, [2, 2], 0.75)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def case_clock():
    """win1click: a tall case clock; a tap opens its case (lock 2, unlock 22, rests on 23) on the red
    lens hanging where the pendulum was."""
    f = 23
    body = [rect(0, 0, 70, 230, vgrad(0, 230, "#5a3a3a", "#2a1818"), st("#00000080", 2)), circ(35, 40, 26, "#f3ead2", st(GOLD3, 3)),
            line([(35, 40), (35, 22)], "#2a1408", 2), line([(35, 40), (48, 46)], "#2a1408", 2), rect(10, 80, 50, 130, "#120a08")]
    pend = [line([(0, 0), (0, 90)], "#c9a24a", 2), circ(0, 96, 9, BRASS(87, 105))]
    door = [rect(10, 80, 50, 130, vgrad(80, 210, "#7a4a4a", "#4a2a2a"), st("#00000080", 1.5)), rr(18, 90, 34, 80, 4, "#ffffff18")]
    lay = [layer(shapes=body),
           layer(shapes=pend, at=[35, 84], span=[1, f], keys=[{"at": 2, "rotation": 0, "tween": True}, {"at": 12, "rotation": 28, "tween": True}, {"at": 22, "rotation": 90, "alpha": 0}]),
           layer(shapes=door, span=[1, f], keys=[{"at": 2, "tween": True}, {"at": 22, "scaleX": 0.1}], at=[0, 0]),
           hot("m", 0, 0, 70, 230, span=[1, 1], cls=None),
           pickup("obj", 26, 35, 150, [f, f], 0.75)]
    return sym(frames=f, stops=[1, f], layers=lay)

def scene():
    syms = {"g3_bg_pg6": bg(), "g3_moon_door": moon_door(), "g3_masks": mask_plaque(), "g3_moon_clock": moon_clock(),
            "g3_chimes": chimes(), "g3_moon_chest": moon_chest(), "g3_star_lock": star_lock(), "g3_case_clock": case_clock()}
    syms["g3_moon_door"]["_comment"] = "doors2: the silver door to the gate hall; opens 2-18, rests on 19 (\"ends\") with pg7."
    F = [7, 7]
    lay = [
        layer(symbol="g3_bg_pg6", span=F),
        L(name="doors2", symbol="g3_moon_door", at=[410, 110], span=F, behave="DOORS2"),
        L(name="masks", symbol="g3_masks", at=[410, 22], span=F, behave="MASKS"),
        L(name="moonclock", symbol="g3_moon_clock", at=[56, 150], span=F, behave="CLOCK12"),
        L(name="pz16", symbol="g3_star_lock", at=[300, 196], span=F, behave="PZ16"),
        L(name="pz8", symbol="g3_chimes", at=[110, 300], span=F, behave="PZ8"),
        L(name="pz15", symbol="g3_moon_chest", at=[120, 400], span=F, behave="PZ15"),
        L(name="win1", symbol="g3_case_clock", at=[596, 110], span=F, behave="WIN1"),
    ]
    from puzzles import view_layers
    lay += view_layers(7)
    return syms, lay
