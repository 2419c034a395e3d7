from common import *
from parts import *
from glyphs import glyph
from window import ANIMALS, ANS9
from pg2 import chest

CLUE9 = [2, 1, 2, 1, 2]   # pz12: lit, dark, lit, dark, lit

def bg():
    sh = room("#0c0f34", "#241c52", 360, "#2e2452", "#120c26")
    sh += starfield(0, 0, 680, 60, 14, 21)
    # pillars
    for x in (196, 464):
        sh += [rect(x, 40, 22, 320, vgrad(40, 360, "#3a3472", "#1c1a4a"), st("#00000060", 1)), rect(x - 4, 36, 30, 10, BRASS(36, 46))]
    # the beam over the door with five star medallions (the star chest's code)
    sh += [rect(200, 18, 282, 30, vgrad(18, 48, "#3a3472", "#1c1a4a"), st(GOLD3, 1.5))]
    for i, k in enumerate(CLUE9):
        sh += glyph("lamp", k, 262 + i * 40, 33, 26)
    # a star laid in the floor before the great door
    sh += [ell(190, 372, 300, 70, "#1c1440", st("#e8c76a70", 3)), poly(star_pts(340, 407, 120, 0.35, 8), "#e8c76a30")]
    sh += [ell(316, 398, 48, 18, "#e8c76a50")]
    return sym(shapes=sh, layers=[glow(207, 60, 50, "#ffe9a8"), glow(475, 60, 50, "#ffe9a8")], comment="Scene pg7, the gate hall.")

def wardrobe():
    """boxs3: a tall wardrobe with a crescent keyhole; the moon key opens it (lock 2, unlock 29,
    rests on 30) with the green lens and the old key inside."""
    f = 30
    w, h = 130, 210
    body = [rect(0, 0, w, h, vgrad(0, h, "#3a3a70", "#1a1a40"), st("#00000080", 2)), rect(-6, -10, w + 12, 12, BRASS(-10, 2)),
            rect(6, 6, w - 12, h - 12, "#0a0818")]
    shelf = [rect(10, 110, w - 20, 6, "#4a3a2a")]
    left = [rect(0, 0, w / 2 - 6, h - 12, vgrad(0, h, "#5a5a90", "#2a2a58"), st("#00000080", 1.5)), rr(8, 14, w / 2 - 22, 70, 4, None, st("#e8c76a50", 1.5))]
    right = [rect(-(w / 2 - 6), 0, w / 2 - 6, h - 12, vgrad(0, h, "#5a5a90", "#2a2a58"), st("#00000080", 1.5)), rr(-(w / 2 - 14), 14, w / 2 - 22, 70, 4, None, st("#e8c76a50", 1.5))]
    keyhole = [circ(w / 2 - 10, 112, 9, BRASS(103, 121)), poly(crescent_pts(w / 2 - 11, 112, 6), "#1a1440")]
    lay = [layer(shapes=body + shelf),
           pickup("obj", 27, 40, 90, [f, f], 0.75), pickup("obj1", 37, 90, 90, [f, f], 0.75),
           layer(shapes=left, at=[6, 6], span=[1, f], keys=[{"at": 2, "tween": True}, {"at": 29, "scaleX": 0.12}]),
           layer(shapes=right, at=[w - 6, 6], span=[1, f], keys=[{"at": 2, "tween": True}, {"at": 29, "scaleX": 0.12}]),
           layer(shapes=keyhole, span=[1, 1])]
    return sym(frames=f, stops=[1, f], layers=lay)

def lotus():
    """lotus: a lotus lamp with five crystal sockets (obj15-obj19); full, it blooms alight (two
    frames) and holds the star chocolate and the sponge."""
    sh = [ell(10, 120, 130, 24, "#00000050"), rect(60, 90, 30, 36, BRASS(90, 126)), ell(30, 120, 90, 16, BRASS(120, 136))]
    petals = []
    for k in range(5):
        a = -150 + k * 30
        cx, cy = 75 + 56 * math.cos(math.radians(a)), 88 + 56 * math.sin(math.radians(a))
        petals.append(poly([(75, 92), (cx + 12 * math.cos(math.radians(a + 90)), cy + 12 * math.sin(math.radians(a + 90))),
                            (cx + 22 * math.cos(math.radians(a)), cy + 22 * math.sin(math.radians(a))),
                            (cx - 12 * math.cos(math.radians(a + 90)), cy - 12 * math.sin(math.radians(a + 90)))],
                           vgrad(20, 92, "#ff9ac8", "#a03a7a"), st("#5a1a40", 1.5)))
    sockets = []
    for k in range(5):
        a = -150 + k * 30
        sockets.append((75 + 50 * math.cos(math.radians(a)), 88 + 50 * math.sin(math.radians(a))))
    lay = [layer(shapes=sh + petals + [circ(x, y, 12, "#2a0a20", st("#ffffff40", 1)) for x, y in sockets] + [ell(50, 82, 50, 20, vgrad(82, 102, "#ffb0d8", "#a03a7a"))])]
    # Any crystal may sit in any socket, so a filled socket shows the lamp's own light rather
    # than one crystal's colour.
    for n, (x, y) in zip(range(15, 20), sockets):
        lay.append(layer(name="obj%d" % n, symbol="g3_lotus_light", at=[x, y], scale=0.55, visible=False))
    lay.append(layer(shapes=[circ(75, 70, 80, "#ffe9f418"), circ(75, 70, 50, "#ffe9f420"), circ(75, 88, 22, "#fff4d8")], span=[2, 2]))
    lay.append(pickup("obj", 29, 50, 132, [2, 2], 0.6))
    lay.append(pickup("obj1", 35, 100, 132, [2, 2], 0.6))
    return sym(frames=2, stops=[1, 2], layers=lay)

def lotus_light():
    """A crystal set in the lotus: the same cut as the loose crystals, glowing with moonlight."""
    return sym(shapes=[circ(0, 0, 26, "#fff4d830"), circ(0, 0, 18, "#fff4d850"),
                       poly([(0, -21), (12, -8), (8, 18), (-8, 18), (-12, -8)],
                            grad(-12, -21, 12, 18, (0, "#ffffff"), (0.5, "#fff1c0"), (1, "#ffd88a")), st("#a07a30", 1.5)),
                       line([(0, -21), (-4, -8), (0, 18)], "#ffffffa0", 1), line([(-12, -8), (12, -8)], "#ffffffa0", 1)])

def star_chest():
    """pz12: a chest with five star lamps (two frames: open, items 13 and 36)."""
    lid = [rr(-4, 0, 150, 24, 8, vgrad(0, 24, "#6a5aa0", "#3a2a6a"), st("#00000080", 1.5))]
    lamps = sum([glyph("lamp", 1, 18 + i * 27, 46, 22) for i in range(5)], [])
    lay = [layer(shapes=[rect(0, 20, 142, 52, vgrad(20, 72, "#4a3a7a", "#1a1040"), st("#00000080", 1.5)), rect(0, 20, 142, 6, BRASS(20, 26))]),
           layer(shapes=lid + lamps, span=[1, 1]),
           layer(shapes=[rect(4, 26, 134, 14, "#0a0614")], span=[2, 2]),
           layer(shapes=lid, span=[2, 2], at=[0, -4]),  # open, standing on the back edge, below the great door
           hot("hits", -4, 0, 150, 72, span=[1, 1], cls=None),
           pickup("obj", 13, 46, 36, [2, 2], 0.6), pickup("obj1", 36, 96, 36, [2, 2], 0.6)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def mosaic_cab():
    """pz17: the constellation cabinet, whose nine animal tiles must be arranged (lock 2, unlock 13,
    rests open on 14 with the star card)."""
    f = 14
    body = [rect(0, 0, 140, 140, WOOD(0, 140), st(GOLD3, 2)), rect(-4, -8, 148, 10, BRASS(-8, 2)), rect(10, 10, 120, 120, "#0a0818")]
    front = [rect(0, 0, 120, 120, vgrad(0, 120, "#3a3472", "#1c1a4a"), st("#00000080", 1.5))]
    for s in range(9):
        front += [rr(8 + (s % 3) * 36, 8 + (s // 3) * 36, 32, 32, 4, "#0b0f30", st("#e8c76a60", 1))]
    # the tiles as the close-up deals them (slot i holds piece START9[i-1])
    from puzzles import START9
    front += [emc(ANIMALS[START9[s] - 1], 24 + (s % 3) * 36, 24 + (s // 3) * 36, 24) for s in range(9)]
    lay = [layer(shapes=body),
           pickup("obj", 3, 70, 70, [f, f], 0.9),
           layer(shapes=front, at=[10, 10], span=[1, f], keys=[{"at": 2, "tween": True}, {"at": 13, "scaleX": 0.1}]),
           hot("hits", 0, 0, 140, 140, span=[1, 1], cls=None)]
    return sym(frames=f, stops=[1, f], layers=lay)

def painting():
    """win3click: a shuttered painting; a tap opens the shutters (plays once) on the nine animals in
    their right places."""
    f = 14
    pic = [rect(0, 0, 150, 150, BRASS(0, 150), st("#5a3a10", 2)), rect(8, 8, 134, 134, "#0b0f30")]
    for s in range(9):
        x, y = 12 + (s % 3) * 44, 12 + (s // 3) * 44
        pic += [rr(x, y, 40, 40, 4, "#1c2470"), emc(ANIMALS[ANS9[s] - 1], x + 20, y + 20, 32)]
    sh_l = [rect(0, 0, 67, 134, vgrad(0, 134, "#6a4a3a", "#3a2418"), st("#00000080", 1.5))] + [line([(4, 10 + k * 16), (63, 10 + k * 16)], "#00000060", 3) for k in range(8)]
    sh_r = [rect(-67, 0, 67, 134, vgrad(0, 134, "#6a4a3a", "#3a2418"), st("#00000080", 1.5))] + [line([(-63, 10 + k * 16), (-4, 10 + k * 16)], "#00000060", 3) for k in range(8)]
    lay = [layer(shapes=pic),
           layer(shapes=sh_l, at=[8, 8], span=[1, f - 1], keys=[{"at": 2, "tween": True}, {"at": f - 1, "scaleX": 0.08}]),
           layer(shapes=sh_r, at=[142, 8], span=[1, f - 1], keys=[{"at": 2, "tween": True}, {"at": f - 1, "scaleX": 0.08}]),
           hot("m", 0, 0, 150, 150, span=[1, 1], cls=None)]
    return sym(frames=f, stops=[1], layers=lay)

def great_door():
    """pz9: the great door with its 16-tile mosaic (hits opens the close-up pz90). Its ending: the
    mosaic glows, the door opens on the dawn and the escape is told (200 frames)."""
    W, H = 240, 300
    f = 200
    sky = [rect(0, 0, W, H, vgrad(0, H, "#3b2466", "#ffb070", (0.5, "#c0608a")))]
    sun = [circ(0, 0, 40, "#ffe08a"), circ(0, 0, 54, "#ffe08a40")]
    hills = [poly([(0, H), (0, 230), (60, 210), (130, 236), (200, 206), (W, 222), (W, H)], "#2a1a40")]
    frame = [rr(-14, -14, W + 28, H + 14, 14, BRASS(-14, H), st("#5a3a10", 2))]
    leafL = [rect(0, 0, W / 2, H, vgrad(0, H, "#3a3472", "#1c1a4a"), st("#00000080", 2)), rr(12, 16, W / 2 - 24, 60, 6, None, st("#e8c76a60", 2)),
             circ(W / 2 - 14, 190, 6, BRASS(184, 196))]
    leafR = [rect(-W / 2, 0, W / 2, H, vgrad(0, H, "#3a3472", "#1c1a4a"), st("#00000080", 2)), rr(-W / 2 + 12, 16, W / 2 - 24, 60, 6, None, st("#e8c76a60", 2)),
             circ(-W / 2 + 14, 190, 6, BRASS(184, 196))]
    mos = [rr(40, 86, 160, 160, 6, "#0b0f30", st(GOLD, 3))]
    mos.append(text("the great door", 40, 250, 160, 18, 13, GOLD2, True))
    # the mosaic's tiles as its close-up deals them (piece k on slot START16[k-1])
    import pictures
    from puzzles import START16
    m = pictures.mosaic()
    fade = {"span": [1, 100], "keys": [{"at": 40, "tween": True}, {"at": 60, "alpha": 0}]}
    tiles = []
    for k in range(1, 17):
        s0 = START16[k - 1] - 1
        tiles.append(layer(shapes=m.tile(((k - 1) % 4) * 80, ((k - 1) // 4) * 80, 80, 80) + [rect(0, 0, 80, 80, None, st("#00000090", 3))],
                           at=[48 + (s0 % 4) * 37, 94 + (s0 // 4) * 37], scale=33 / 80, **fade))
    lay = [layer(shapes=frame), layer(shapes=sky),
           layer(shapes=sun, at=[120, 244], span=[2, f], keys=[{"at": 60, "tween": True}, {"at": 150, "y": 130}]),
           layer(shapes=hills),
           layer(shapes=leafL, at=[0, 0], span=[1, f], keys=[{"at": 40, "tween": True}, {"at": 100, "scaleX": 0.06}]),
           layer(shapes=leafR, at=[W, 0], span=[1, f], keys=[{"at": 40, "tween": True}, {"at": 100, "scaleX": 0.06}]),
           layer(shapes=mos, span=[1, 100], keys=[{"at": 40, "tween": True}, {"at": 60, "alpha": 0}]),
           *tiles,
           layer(shapes=[rr(40, 86, 160, 160, 6, "#ffe9a8")], span=[2, 60], alpha=0, keys=[{"at": 2, "tween": True}, {"at": 30, "alpha": 0.8, "tween": True}, {"at": 60, "alpha": 0}]),
           hot("hits", 40, 86, 160, 160, span=[1, 1], cls=None),
           # the telling of the escape, over the whole scene
           layer(shapes=[rect(-220, -70, 680, 480, vgrad(-70, 410, "#ffe9c0", "#ffb070"))], span=[110, f], alpha=0,
                 keys=[{"at": 110, "tween": True}, {"at": 150, "alpha": 0.92}]),
           layer(shapes=[text("Dawn!", -220, 40, 680, 60, 52, "#6a2a10", True),
                         text("You found the way out of the Star Observatory.", -220, 120, 680, 34, 24, "#4a2010"),
                         emc("🔭", 120, 250, 90), emc("🌅", 0, 250, 70), emc("⭐", 240, 250, 60)], span=[140, f], alpha=0,
                 keys=[{"at": 140, "tween": True}, {"at": 170, "alpha": 1}]),
           L(name="pz90", symbol="g3_pz90", at=[-220, -70], behave="PZ90")]
    return sym(frames=f, stops=[1], layers=lay)

def scene():
    syms = {"g3_bg_pg7": bg(), "g3_wardrobe": wardrobe(), "g3_lotus": lotus(), "g3_lotus_light": lotus_light(), "g3_star_chest": star_chest(),
            "g3_mosaic_cab": mosaic_cab(), "g3_painting": painting(), "g3_pz9": great_door()}
    F = [8, 8]
    lay = [
        layer(symbol="g3_bg_pg7", span=F),
        L(name="pz17", symbol="g3_mosaic_cab", at=[30, 70], span=F, behave="PZ17"),
        L(name="lotus", symbol="g3_lotus", at=[22, 250], span=F, behave="LOTUS"),
        L(name="win3", symbol="g3_painting", at=[500, 60], span=F, behave="WIN3"),
        L(name="boxs3", symbol="g3_wardrobe", at=[510, 230], span=F, behave="BOXS3"),
        L(name="pz12", symbol="g3_star_chest", at=[300, 400], span=F, behave="PZ12"),
        # last: its close-up pz90 and its ending lie over the whole hall
        L(name="pz9", symbol="g3_pz9", at=[220, 70], span=F, behave="PZ9"),
    ]
    from puzzles import view_layers
    lay += view_layers(8)
    return syms, lay
