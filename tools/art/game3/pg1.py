from common import *
from parts import *
from glyphs import glyph

CLUE4 = [2, 6, 4, 3]   # pz7's arrows: NE, SW, SE, E

def bg():
    sh = room("#0e1238", "#27205a", 345)
    for x in [-60, 110, 230, 450, 570, 740]:
        sh.append(line([(340, -60), (x, 335)], "#c9a24a30", 5))
    # the shutter in the dome, open on the night
    sh += [poly([(298, 0), (382, 0), (374, 196), (306, 196)], vgrad(0, 196, "#03051a", "#1a1448"), st(GOLD3, 3))]
    sh += [circ(318, 24, 1.6, STAR), circ(352, 54, 1.3, STAR), circ(334, 102, 2, STAR), circ(362, 140, 1.3, STAR),
           circ(322, 172, 1.5, STAR), circ(370, 16, 1.2, STAR), circ(344, 80, 1, STAR)]
    # the hatch and ladder up to the roof terrace
    sh += [ell(222, 14, 74, 26, "#03051a", st(GOLD3, 3)), ell(230, 18, 58, 16, vgrad(18, 34, "#1a1448", "#3b2466"))]
    for x in (236, 276):
        sh.append(line([(x, 30), (x + (x - 256) * 0.25, 338)], "#8e6420", 6))
    for k in range(9):
        y = 56 + k * 32
        sh.append(line([(236 + (y - 30) * -0.016, y), (276 + (y - 30) * 0.016, y)], "#c9a24a", 4))
    sh += [rr(196, 300, 46, 26, 5, "#1a1440e0", st(GOLD3, 1.5)), text("↑ roof", 196, 304, 46, 18, 12, GOLD2, True)]
    # the telescope's tripod (the telescope itself is a layer above)
    sh += [line([(334, 300), (284, 424)], "#6e4e18", 8), line([(334, 300), (392, 424)], "#6e4e18", 8),
           line([(334, 300), (336, 436)], "#8e6420", 8), line([(300, 388), (372, 388)], "#6e4e18", 4)]
    # the clue: four comets painted on the dome wall
    sh += [rr(396, 50, 150, 66, 8, "#0b0f30", st(GOLD, 2)), text("the four comets", 396, 94, 150, 18, 12, "#c8bff0")]
    for i, k in enumerate(CLUE4):
        sh += glyph("arrow", k, 420 + i * 34, 74, 34)
    # the desk in front of the telescope
    sh += [rect(252, 392, 206, 14, vgrad(392, 406, "#5a4a8a", "#3a2a6a"), st(GOLD3, 1.5)),
           rect(262, 406, 186, 66, WOOD(406, 472), st("#00000080", 1.5)),
           rect(272, 414, 80, 34, "#00000030", st("#00000060", 1))]
    return sym(shapes=sh, layers=[layer(symbol="g3_telescope", at=[334, 300], rotation=-72, scale=0.92)],
               comment="Scene pg1, the great dome (the hub).")

def pz2():
    w, h = 112, 222
    passage = [rr(0, 0, w, h, 6, vgrad(0, h, "#241a10", "#0a0604"))]
    for k in range(4):
        y = 40 + k * 44
        passage += [rect(10, y, w - 20, 6, "#5a3a20")]
        for j in range(6):
            passage.append(rect(14 + j * 14, y - 26, 10, 26, ["#7a2a20", "#2a5a7a", "#8a6a20", "#3a6a3a", "#6a3a7a", "#8a4a20"][(j + k) % 6]))
    passage.append(ell(20, h - 30, w - 40, 20, "#ffb34730"))
    deco = [text("Library", -8, -30, w + 16, 20, 14, GOLD2, True)]
    leaf_deco = [rr(12, 14, w - 40, 70, 4, None, st("#e8c76a60", 2)), rr(12, 120, w - 40, 70, 4, None, st("#e8c76a60", 2))]
    lock = [layer(shapes=[rr(26, 78, 60, 60, 6, "#0b0f30", st(GOLD, 2))] +
                  [rect(32 + (k % 4) * 13.5, 84 + (k // 4) * 13.5, 11, 11, "#e8c76a30") for k in range(16)], span=[1, 1])]
    return door_clip(14, w, h, vgrad(0, h, "#4a3a7a", "#2a1e50"), "pg2", BRASS(-8, h), passage, deco, lock, leaf_deco=leaf_deco)

def pz4():
    w, h = 112, 222
    passage = [rr(0, 0, w, h, 6, vgrad(0, h, "#101a3a", "#04060f")), circ(56, 90, 40, "#e8c76a20"), circ(56, 90, 10, "#ffd27a")]
    for a in range(0, 360, 60):
        passage.append(circ(56 + 30 * math.cos(math.radians(a)), 90 + 30 * math.sin(math.radians(a)), 4, "#9fb8ff"))
    deco = [text("Orrery", -8, -30, w + 16, 20, 14, GOLD2, True)]
    leaf_deco = [circ(48, 50, 26, None, st("#e8c76a60", 2)), circ(48, 50, 6, "#e8c76a60")]
    lock = [layer(shapes=[rr(24, 96, 64, 64, 6, "#0b0f30", st(GOLD, 2))] +
                  [circ(33 + (k % 4) * 15, 105 + (k // 4) * 15, 5, "#3a3566") for k in range(16)], span=[1, 1])]
    return door_clip(15, w, h, vgrad(0, h, "#3a3472", "#1c1a4a"), "pg3", BRASS(-8, h), passage, deco, lock, leaf_deco=leaf_deco)

def swan():
    """ducks: a clockwork swan with a feather missing from its wing; given the feather it lifts the
    wing (lock 2, unlock 9, rests on 10) off the red planet it was keeping."""
    lay = [layer(shapes=[rect(0, 124, 116, 40, WOOD(124, 164), st(GOLD3, 1.5)), rect(-6, 118, 128, 10, BRASS(118, 128)),
                         ell(10, 112, 96, 12, "#00000040")])]
    body = [poly([(20, 96), (30, 110), (60, 118), (92, 112), (110, 90), (116, 62), (100, 76), (80, 80), (48, 82), (28, 86)],
                 vgrad(60, 118, "#ffffff", "#c8c8e0"), st("#6a6a90", 1.5))]
    neck = [line([(30, 90), (18, 66), (18, 44), (26, 28), (36, 20)], "#6a6a90", 13), line([(30, 90), (18, 66), (18, 44), (26, 28), (36, 20)], "#f8f8ff", 10),
            circ(36, 18, 10, "#f8f8ff", st("#6a6a90", 1.5)), poly([(28, 14), (8, 20), (28, 24)], "#ff9a2a", st("#a0501a", 1)),
            circ(34, 14, 2.2, "#1a1440")]
    lay.append(layer(shapes=body + neck))
    lay.append(pickup("obj", 12, 80, 92, [10, 10], 0.8))
    wing = [poly([(0, 0), (26, -12), (56, -16), (64, -8), (52, 6), (24, 10)], vgrad(-16, 10, "#ffffff", "#dcdcf0"), st("#6a6a90", 1.5)),
            line([(18, 2), (40, -8)], "#a0a0c0", 1.2), line([(30, 6), (54, -6)], "#a0a0c0", 1.2)]
    gap = [(34, -10), (54, -14), (60, -8), (40, -4)]
    for a, b in zip(gap, gap[1:] + gap[:1]):
        for t in (0, 0.5):
            p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            q = (a[0] + (b[0] - a[0]) * (t + 0.3), a[1] + (b[1] - a[1]) * (t + 0.3))
            wing.append(line([p, q], "#c06010", 3))
    lay.append(layer(name="wing", shapes=wing, at=[44, 86], span=[1, 10],
                     keys=[{"at": 2, "tween": True}, {"at": 9, "rotation": -55}]))
    # a faint feather in the gap says what it wants
    lay.append(layer(shapes=[emc("🪶", 47, -14, 32)], at=[44, 86], span=[1, 1], alpha=0.6))
    lay.append(layer(shapes=[emc("🪶", 50, -12, 26)], at=[44, 86], span=[2, 10], keys=[{"at": 2, "tween": True}, {"at": 9, "rotation": -55}]))
    return sym(frames=10, stops=[1, 10], layers=lay)

def globe():
    """rounds1: a celestial globe with a keyhole; the old key opens it (two frames)."""
    base = [rect(30, 150, 50, 12, BRASS(150, 162)), poly([(48, 100), (62, 100), (66, 150), (44, 150)], "#6e4e18"),
            ell(10, 170, 90, 14, "#00000050"), rect(20, 158, 70, 16, BRASS(158, 174), st("#5a3a10", 1)),
            # the keyhole plate: a keyhole of the old key's shape, big enough to see
            rr(43, 157, 24, 18, 3, "#f3d27a", st("#5a3a10", 1.2)), circ(55, 163, 3.4, "#1a1440"),
            poly([(53, 164.5), (57, 164.5), (58.6, 172.5), (51.4, 172.5)], "#1a1440")]
    ring = [ell(0, 12, 110, 110, None, st("#c9a24a", 4))]
    top = [poly([(6, 67)] + arc_pts(55, 67, 49, 49, 180, 360, 20) + [(104, 67)], vgrad(18, 67, "#3a4aa0", "#1c2470"), st("#0b0f30", 1.5)),
           circ(36, 44, 2, STAR), circ(62, 32, 2.5, STAR), circ(80, 52, 2, STAR), line([(36, 44), (62, 32), (80, 52)], "#e8c76a90", 1.2)]
    bottom = [poly([(6, 67)] + arc_pts(55, 67, 49, 49, 0, 180, 20)[::-1][::-1] + [(104, 67)], vgrad(67, 116, "#1c2470", "#0e1238"), st("#0b0f30", 1.5)),
              circ(40, 88, 2, STAR), circ(70, 96, 2, STAR)]
    lay = [layer(shapes=base), layer(shapes=bottom), layer(shapes=ring, span=[1, 1]),
           layer(shapes=top, span=[1, 1]),
           layer(shapes=[ell(10, 60, 90, 16, "#000000a0")], span=[2, 2]),
           # lifted back on its hinge, clear of the Orrery door beside it
           layer(shapes=top, span=[2, 2], at=[-14, -34], rotation=-10),
           layer(shapes=ring, span=[2, 2]),
           pickup("obj", 9, 38, 66, [2, 2], 0.75), pickup("obj1", 33, 74, 66, [2, 2], 0.75)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def arrowbox():
    """pz7: a brass box on the desk with four arrow dials (two frames: opened, the moon mask and the
    wind-up key inside)."""
    lay = [layer(shapes=[rect(0, 26, 100, 40, BRASS(26, 66), st("#5a3a10", 1.5))])]
    lay.append(layer(shapes=[rect(-4, 14, 108, 16, BRASS(14, 30), st("#5a3a10", 1.5))] +
                     sum([glyph("arrow", 1, 20 + i * 20, 46, 18) for i in range(4)], []), span=[1, 1]))
    lay.append(layer(shapes=[rect(6, 34, 88, 28, "#1a1440")], span=[2, 2]))
    # open, the lid stands on the box's back edge, its inside face towards us
    lay.append(layer(shapes=[rect(-4, 8, 108, 18, BRASS(8, 26), st("#5a3a10", 1.5)), rect(2, 12, 96, 10, "#8e6420a0")], span=[2, 2]))
    lay.append(hot("hits", -4, 10, 108, 58, span=[1, 1], cls=None))
    lay.append(pickup("obj", 21, 28, 40, [2, 2], 0.8))
    lay.append(pickup("obj1", 39, 72, 42, [2, 2], 0.8))
    return sym(frames=2, stops=[1, 2], layers=lay)

def drawer():
    """win4click: the desk drawer (two frames: pulled out, the colour legend inside)."""
    lay = [layer(shapes=[rect(0, 0, 80, 34, WOOD(0, 34), st("#00000080", 1.5)), circ(40, 17, 5, BRASS(12, 22))], span=[1, 1]),
           layer(shapes=[rect(-6, 10, 92, 40, "#1a1030", st("#00000080", 1.5)), rect(-6, 40, 92, 14, WOOD(40, 54)), circ(40, 47, 5, BRASS(42, 52))], span=[2, 2]),
           hot("m", 0, 0, 80, 34, span=[1, 1], cls=None),
           pickup("obj", 7, 40, 26, [2, 2], 0.7)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def palette_sky():
    """The shutter's sky in one of five looks (the run's palno)."""
    looks = [("#3a7bd5", "#00d2ff"), ("#8e44ad", "#ff6fd8"), ("#11998e", "#38ef7d"), ("#ff512f", "#f09819"), ("#4b2f91", "#9274e0")]
    lay = []
    for k, (a, b) in enumerate(looks):
        lay.append(layer(shapes=[poly([(300, 60), (330, 40), (380, 70), (376, 110), (340, 96), (304, 120)], a + "40"),
                                 poly([(306, 130), (350, 112), (374, 140), (372, 176), (330, 166), (308, 190)], b + "30")], span=[k + 1, k + 1]))
    return sym(frames=5, stops=[1, 2, 3, 4, 5], layers=lay)

def credits_plate():
    return sym(shapes=[rr(0, 0, 84, 28, 6, BRASS(0, 28), st("#5a3a10", 1.5)), circ(16, 14, 8, "#2e1a08"),
                       text("i", 8, 6, 16, 16, 12, "#f3d27a", True), text("About", 26, 5, 54, 18, 13, "#2e1a08", True)])

def scene():
    syms = {"g3_bg_pg1": bg(), "g3_pz2": pz2(), "g3_pz4": pz4(), "g3_swan": swan(), "g3_globe": globe(),
            "g3_arrowbox": arrowbox(), "g3_drawer": drawer(), "g3_sky_palette": palette_sky(), "g3_credits": credits_plate()}
    syms["g3_pz2"]["_comment"] = "pz2: the library door (16-cell star lock); opens on 2-13, rests open on 14 with pg2."
    syms["g3_pz4"]["_comment"] = "pz4: the orrery door (16 lamps); opens on 2-14, rests open on 15 with pg3."
    F = [2, 2]
    lay = [
        layer(symbol="g3_bg_pg1", span=[1, 2]),
        L(name="skylook", symbol="g3_sky_palette", span=F, behave="PaletteClip"),
        hot("pg5", 222, 12, 76, 326, span=F),
        L(name="pz2", symbol="g3_pz2", at=[16, 118], span=F, behave="PZ2"),
        L(name="pz4", symbol="g3_pz4", at=[552, 118], span=F, behave="PZ4"),
        L(name="ducks", symbol="g3_swan", at=[140, 226], span=F, behave="DUCKS"),
        L(name="rounds1", symbol="g3_globe", at=[424, 218], span=F, behave="ROUNDS1"),
        L(name="pz7", symbol="g3_arrowbox", at=[334, 332], span=F, behave="PZ7"),
        L(name="win4", symbol="g3_drawer", at=[272, 414], span=F, behave="WIN4"),
        layer(name="credits", symbol="g3_credits", at=[586, 446], span=F, handCursor=True, mouseChildren=False),
    ]
    from puzzles import view_layers
    lay += view_layers(2)
    return syms, lay
