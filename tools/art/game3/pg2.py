from common import *
from parts import *
from glyphs import glyph

CLUE5 = [6, 3, 5, 4]       # pz3's weather: snow, cloud, storm, rain
CLUE_PZ19 = [4, 2, 8, 3, 6]  # pz19's sky signs, shown by the magic lantern

def shelf(x, y, w, h, seed):
    import random
    rnd = random.Random(seed)
    sh = [rect(x, y, w, h, WOOD(y, y + h), st("#00000080", 2))]
    rows = 4
    for r in range(rows):
        yy = y + 10 + r * (h - 14) / rows
        bx = x + 8
        while bx < x + w - 14:
            bw = rnd.choice([8, 10, 12, 14])
            bh = rnd.choice([30, 34, 38, 40])
            c = rnd.choice(["#7a2a20", "#2a5a7a", "#8a6a20", "#3a6a3a", "#6a3a7a", "#8a4a20", "#3a3a8a"])
            sh.append(rect(bx, yy + (h - 14) / rows - 8 - bh, bw, bh, c, st("#00000060", 1)))
            bx += bw + 1
        sh.append(rect(x + 4, yy + (h - 14) / rows - 8, w - 8, 6, "#2a1e50"))
    return sh

def bg():
    sh = room("#161a45", "#2e2a66", 350, "#3a2a4a", "#1a1020")
    sh += [rect(270, 36, 216, 10, "#00000030")]  # the screen rod's shadow, just below and right of the rod
    sh += shelf(20, 60, 230, 270, 1)
    # the lectern with the observing log (the clue of the weather lock)
    sh += [poly([(76, 420), (116, 420), (106, 310), (86, 310)], WOOD(310, 420), st("#00000080", 1.5)),
           rect(62, 414, 68, 10, BRASS(414, 424)),
           poly([(18, 312), (174, 312), (182, 282), (10, 282)], "#4a3a2a", st("#00000080", 1.5)),
           poly([(16, 282), (94, 288), (94, 222), (20, 216)], "#f3ead2", st("#8e6420", 1.5)),
           poly([(98, 288), (176, 282), (172, 216), (98, 222)], "#f3ead2", st("#8e6420", 1.5)),
           rr(26, 192, 140, 22, 6, "#1a1440e0", st(GOLD3, 1)), text("observing log", 26, 195, 140, 16, 12, GOLD2, True)]
    for i, k in enumerate(CLUE5):
        cx = [38, 72, 120, 154][i]
        sh += [text(["I", "II", "III", "IV"][i], cx - 14, 226, 28, 14, 11, "#6a4a20", True)] + glyph("weather", k, cx, 258, 34)
    # the doorway to the workshop
    sh += [rr(566, 124, 104, 222, 8, BRASS(124, 346), st("#00000080", 2)), rr(574, 132, 88, 214, 6, vgrad(132, 346, "#2a2014", "#0a0604")),
           ell(586, 320, 64, 16, "#ffb34740"), emc("⚙️", 618, 230, 40), text("Workshop", 560, 100, 116, 20, 14, GOLD2, True)]
    return sym(shapes=sh, comment="Scene pg2, the chart library.")

def desk():
    """pz3: a writing desk whose drawer has four weather dials (two frames: open, item 5 inside)."""
    lay = [layer(shapes=[rect(0, 0, 150, 12, vgrad(0, 12, "#6a5a9a", "#3a2a6a"), st(GOLD3, 1.5)),
                         rect(6, 12, 10, 84, WOOD(12, 96)), rect(134, 12, 10, 84, WOOD(12, 96)),
                         rect(16, 12, 118, 40, WOOD(12, 52), st("#00000060", 1))]),
           layer(shapes=[rr(26, 18, 98, 28, 4, "#0b0f30", st(GOLD3, 1.5))] + sum([glyph("weather", 1, 40 + i * 23, 32, 20) for i in range(4)], []), span=[1, 1]),
           layer(shapes=[rect(12, 30, 126, 36, "#1a1030", st("#00000080", 1)), rect(12, 58, 126, 12, WOOD(58, 70))], span=[2, 2]),
           hot("hits", 10, 10, 130, 46, span=[1, 1], cls=None),
           pickup("obj", 5, 75, 44, [2, 2], 0.7)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def lantern():
    """boxs6: a magic lantern and its screen; the candle lights it and the code appears on the screen
    (lock 2, unlock 15, rests on 16)."""
    # origin: screen top-left; projector below it
    scr = [rr(0, 0, 200, 124, 4, vgrad(0, 124, "#8a84b0", "#5a5480"), st("#3a3060", 3)), rect(-8, -8, 216, 10, BRASS(-8, 2)),
           line([(100, -8), (100, -40)], "#8e6420", 2)]
    proj = [rect(60, 226, 70, 46, BRASS(226, 272), st("#5a3a10", 1.5)), poly([(130, 236), (150, 228), (150, 270), (130, 262)], "#8e6420"),
            rect(80, 272, 30, 60, WOOD(272, 332)), rect(66, 330, 58, 8, BRASS(330, 338)), circ(95, 240, 8, "#1a1440"),
            rr(84, 230, 22, 20, 3, "#1a1440")] + [line([(91, 248), (91, 238)], "#e8c76a90", 1.5), line([(99, 248), (99, 238)], "#e8c76a90", 1.5),
            line([(91, 238), (99, 238)], "#e8c76a90", 1.5), line([(95, 236), (95, 232)], "#ffb34790", 2)]
    code = [rr(10, 10, 180, 104, 6, "#fff8d8")] + sum([glyph("sky", k, 30 + i * 35, 62, 36) for i, k in enumerate(CLUE_PZ19)], [])
    beam = [poly([(150, 246), (20, 124), (190, 124)], "#fff4c040")]
    lay = [layer(shapes=scr), layer(shapes=proj),
           layer(shapes=beam, span=[2, 16], alpha=0, keys=[{"at": 2, "tween": True}, {"at": 15, "alpha": 1}]),
           layer(shapes=code, span=[2, 16], alpha=0, keys=[{"at": 6, "tween": True}, {"at": 15, "alpha": 1}]),
           layer(shapes=[emc("🕯️", 95, 238, 18)], span=[2, 16])]
    return sym(frames=16, stops=[1, 16], layers=lay)

def cabinet5():
    """pz19: a cabinet with five sky dials (two frames: open, items 11 and 1 inside)."""
    lay = [layer(shapes=[rect(0, 0, 130, 100, WOOD(0, 100), st(GOLD3, 2)), rect(-4, -8, 138, 10, BRASS(-8, 2))]),
           layer(shapes=[rect(10, 12, 110, 76, vgrad(12, 88, "#4a3a7a", "#3a2a6a"), st("#00000080", 1.5)),
                         rr(14, 36, 102, 28, 4, "#0b0f30", st(GOLD3, 1.2))] + sum([glyph("sky", 1, 25 + i * 20, 50, 18) for i in range(5)], []), span=[1, 1]),
           layer(shapes=[rect(10, 12, 110, 76, "#120a24")], span=[2, 2]),
           # the door swung wide, seen nearly edge on: clear of the lantern beside the cabinet
           layer(shapes=[rect(-12, 10, 16, 80, vgrad(12, 88, "#4a3a7a", "#3a2a6a"), st("#00000080", 1.5))], span=[2, 2]),
           hot("hits", 0, 0, 130, 100, span=[1, 1], cls=None),
           pickup("obj", 11, 44, 50, [2, 2], 0.75), pickup("obj1", 1, 88, 50, [2, 2], 0.75)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def chest(frames, w, h, lock_shapes, items, colour="#4a3a7a"):
    """A chest whose lid lifts on 2..frames-1 and rests open on the last frame with its pickups."""
    body = [rect(0, h * 0.35, w, h * 0.65, vgrad(h * 0.35, h, colour, "#1a1040"), st("#00000080", 2)),
            rect(0, h * 0.35, w, 8, BRASS(h * 0.35, h * 0.35 + 8)), rect(w * 0.1, h * 0.35, 8, h * 0.65, "#c9a24a80"),
            rect(w * 0.9 - 8, h * 0.35, 8, h * 0.65, "#c9a24a80")]
    inside = [rect(6, h * 0.35 - 2, w - 12, 10, "#0a0614")]
    lid = [rr(0, 0, w, h * 0.36, 10, vgrad(0, h * 0.36, "#5a4a8a", colour), st("#00000080", 2)), rect(0, h * 0.3, w, 6, BRASS(h * 0.3, h * 0.36))]
    # open: the lid leans back on the chest's back edge, its lining towards us, over a dark inside
    top = h * 0.35
    open_lid = [poly([(8, top - 36), (w - 8, top - 36), (w - 2, top), (2, top)], vgrad(top - 36, top, "#6a5aa0", colour), st(GOLD3, 1.5)),
                poly([(16, top - 30), (w - 16, top - 30), (w - 11, top - 4), (11, top - 4)], "#2a1e50"),
                rect(8, top - 36, w - 16, 5, BRASS(top - 36, top - 31))]
    opening = [rect(6, top + 8, w - 12, 16, "#0a0614")]
    lay = [layer(shapes=inside), layer(shapes=body), layer(shapes=lock_shapes, span=[1, frames - 1]),
           layer(name="lid", shapes=lid, span=[1, frames - 1], keys=[{"at": 2, "tween": True}, {"at": frames - 1, "scaleY": 0.1, "y": h * 0.3}]),
           layer(shapes=open_lid + opening, span=[frames, frames])]
    for i, (nm, item, x, y) in enumerate(items):
        lay.append(pickup(nm, item, x, y, [frames, frames], 0.75))
    return sym(frames=frames, stops=[1, frames], layers=lay)

def scene():
    syms = {"g3_bg_pg2": bg(), "g3_desk": desk(), "g3_lantern": lantern(), "g3_cabinet5": cabinet5()}
    syms["g3_chest_star"] = chest(10, 124, 84, [rr(50, 40, 24, 26, 4, BRASS(40, 66), st("#5a3a10", 1)), star(62, 52, 7, "#1a1440")],
                                  [("obj", 20, 40, 38), ("obj1", 23, 86, 38)])
    F = [3, 3]
    lay = [
        layer(symbol="g3_bg_pg2", span=F),
        hot("pg4", 574, 132, 88, 214, span=F),
        L(name="boxs6", symbol="g3_lantern", at=[274, 40], span=F, behave="BOXS6"),
        L(name="pz3", symbol="g3_desk", at=[160, 338], span=F, behave="PZ3"),
        L(name="pz19", symbol="g3_cabinet5", at=[420, 210], span=F, behave="PZ19"),
        L(name="box1", symbol="g3_chest_star", at=[430, 374], span=F, behave="BOX1"),
    ]
    from puzzles import view_layers
    lay += view_layers(3)
    return syms, lay
