from common import *
from parts import *
from glyphs import glyph
from pg2 import chest

CLUE6 = [5, 3, 10, 7]   # pz14's signs: Leo, Gemini, Capricorn, Libra

def bg():
    sh = room("#121640", "#2a2260", 350)
    # a ring of the zodiac on the wall, faint
    sh += [ell(120, 40, 300, 250, None, st("#e8c76a20", 3)), ell(150, 65, 240, 200, None, st("#e8c76a14", 2))]
    # the clue: a banner of four signs hanging from the ceiling rail
    sh += [line([(180, 6), (480, 6)], GOLD3, 4)]
    for i, k in enumerate(CLUE6):
        x = 200 + i * 72
        sh += [line([(x + 24, 6), (x + 24, 14)], GOLD3, 2), poly([(x, 14), (x + 48, 14), (x + 48, 70), (x + 24, 82), (x, 70)], "#3a2466", st(GOLD, 2))]
        sh += glyph("zodiac", k, x + 24, 44, 40)
    sh += [ell(200, 400, 260, 40, "#00000040")]
    return sym(shapes=sh, comment="Scene pg3, the orrery room.")

def orrery():
    """balls: the orrery with three empty planet rings (slots obj12-obj14); frame 2: it runs."""
    sh = [rect(116, 150, 18, 100, BRASS(150, 250)), ell(70, 240, 110, 26, BRASS(240, 266), st("#5a3a10", 1.5)),
          ell(25, 95, 200, 70, None, st("#e8c76a80", 2)), ell(55, 108, 140, 44, None, st("#e8c76a60", 2))]
    lay = [layer(shapes=sh)]
    sockets = [(36, 124), (200, 118), (125, 160)]
    for (x, y) in sockets:
        lay.append(layer(shapes=[line([(125, 128), (x, y)], "#c9a24a", 3), circ(x, y, 18, "#0b0f30", st(GOLD, 2)), circ(x, y, 12, None, st("#e8c76a50", 1.5))]))
    lay.append(layer(shapes=[circ(125, 128, 22, grad(105, 108, 145, 148, (0, "#fff4a0"), (1, "#ff9a20")), st("#a0601a", 1.5))]))
    # Any planet fills any free ring and the ring then shows its own planet, so each ring carries a
    # faint picture of the planet it shows, and the player sets each where it is drawn.
    for n, (x, y) in zip([12, 13, 14], sockets):
        lay.append(layer(symbol="g3_item%d" % n, at=[x, y], scale=0.85, alpha=0.38))
        lay.append(layer(name="obj%d" % n, symbol="g3_item%d" % n, at=[x, y], scale=0.85, visible=False))
    lay.append(layer(shapes=[circ(125, 128, 60, "#ffd27a18"), circ(125, 128, 36, "#ffd27a20")], span=[2, 2]))
    return sym(frames=2, stops=[1, 2], layers=lay)

def vault_door():
    w, h = 130, 236
    passage = [rr(0, 0, w, h, 6, vgrad(0, h, "#1a1448", "#060a24"))] + starfield(6, 6, w - 12, h - 60, 20, 7) + \
              [poly([(10, h), (w - 10, h), (w - 30, h - 60), (30, h - 60)], "#2a2060")]
    deco = [text("Gate hall", -8, -30, w + 16, 20, 14, GOLD2, True)]
    leaf_deco = [circ(57, 100, 36, None, st("#e8c76a70", 3)), circ(57, 100, 10, BRASS(90, 110)),
                 line([(57, 64), (57, 136)], "#e8c76a50", 2), line([(21, 100), (93, 100)], "#e8c76a50", 2)]
    return door_clip(19, w, h, vgrad(0, h, "#3a3472", "#1c1a4a"), "pg7", BRASS(-8, h), passage, deco, (), label_end="ends",
                     opener=False, leaf_deco=leaf_deco)

def clockwork():
    """boxs2: a clockwork cabinet with a gear socket; the gear sets its wheels turning (lock 2,
    unlock 42) and its drawer opens on 43."""
    f = 43
    lay = [layer(shapes=[rect(0, 0, 150, 170, WOOD(0, 170), st(GOLD3, 2)), rect(-4, -8, 158, 10, BRASS(-8, 2)),
                         rect(10, 10, 130, 100, "#0b0f30", st("#00000080", 1.5)), rect(10, 120, 130, 40, WOOD(120, 160), st("#00000080", 1.5))])]
    for (x, y, r, sp) in [(48, 58, 30, 1), (100, 48, 20, -1.5), (104, 88, 16, 2)]:
        teeth = []
        for k in range(10):
            a = math.radians(k * 36)
            teeth.append(poly([(x + (r + 5) * math.cos(a - 0.12), y + (r + 5) * math.sin(a - 0.12)),
                               (x + (r + 5) * math.cos(a + 0.12), y + (r + 5) * math.sin(a + 0.12)),
                               (x + r * math.cos(a + 0.2), y + r * math.sin(a + 0.2)), (x + r * math.cos(a - 0.2), y + r * math.sin(a - 0.2))], "#c9a24a"))
        g = teeth + [circ(x, y, r, BRASS(y - r, y + r), st("#5a3a10", 1)), circ(x, y, r * 0.3, "#5a3a10")]
        gg = [dict(s) for s in g]
        # shapes drawn around the origin so the layer can turn
        def shift(s):
            s = json_copy(s)
            if "polygon" in s: s["polygon"] = [[p[0] - x, p[1] - y] for p in s["polygon"]]
            if "ellipse" in s: s["ellipse"] = [s["ellipse"][0] - x, s["ellipse"][1] - y, s["ellipse"][2], s["ellipse"][3]]
            return s
        lay.append(layer(shapes=[shift(s) for s in g], at=[x, y], span=[1, f], keys=[{"at": 2, "tween": True}, {"at": 42, "rotation": 360 * sp}]))
    lay.append(layer(shapes=[circ(40, 140, 14, "#0b0f30", st(GOLD, 1.5)), text("gear", 60, 133, 40, 14, 10, "#c8bff0", False, "left")], span=[1, 1]))
    lay.append(layer(shapes=[emc("⚙️", 40, 140, 26)], span=[2, f]))
    lay.append(layer(shapes=[rect(10, 150, 130, 30, "#120a24", st("#00000080", 1)), rect(10, 176, 130, 12, WOOD(176, 188))], span=[f, f]))
    lay.append(pickup("obj", 10, 60, 160, [f, f], 0.6))
    lay.append(pickup("obj1", 38, 104, 160, [f, f], 0.6))
    return sym(frames=f, stops=[1, f], layers=lay)

def json_copy(s):
    import json
    return json.loads(json.dumps(s))

def terra_globe():
    """lands: a terrestrial globe with a compass-shaped socket on its stand; it opens (lock 2, unlock
    10, rests on 11) with the rose crystal and the almanac inside."""
    f = 11
    base = [rect(40, 126, 30, 40, BRASS(126, 166)), ell(14, 160, 82, 16, BRASS(160, 176), st("#5a3a10", 1.5)),
            circ(55, 150, 12, "#0b0f30", st(GOLD, 1.5))]
    lower = [poly([(5, 62)] + arc_pts(55, 62, 50, 50, 0, 180, 20)[::-1][::-1] + [(105, 62)], vgrad(62, 112, "#2a7ab0", "#144a80"), st("#0b0f30", 1.5)),
             ell(30, 70, 30, 20, "#3a9a4a"), ell(66, 80, 24, 16, "#3a9a4a")]
    upper = [poly([(5, 62)] + arc_pts(55, 62, 50, 50, 180, 360, 20) + [(105, 62)], vgrad(12, 62, "#4aa0e0", "#2a7ab0"), st("#0b0f30", 1.5)),
             ell(24, 30, 36, 22, "#3a9a4a"), ell(64, 40, 26, 14, "#3a9a4a")]
    lay = [layer(shapes=base), layer(shapes=[ell(5, 56, 100, 14, "#0a0614")], span=[2, f]), layer(shapes=lower),
           layer(shapes=upper, span=[1, f], keys=[{"at": 2, "tween": True}, {"at": 10, "y": -46, "rotation": -12}]),
           layer(shapes=[ell(0, 56, 110, 14, None, st("#c9a24a", 3))]),
           layer(shapes=[emc("🧭", 55, 150, 22)], span=[2, f]),
           pickup("obj", 16, 40, 60, [f, f], 0.6), pickup("obj1", 2, 76, 60, [f, f], 0.6)]
    return sym(frames=f, stops=[1, f], layers=lay)

def zodiac_cab():
    """pz14: a cabinet with four zodiac dials (two frames: open, items 14 and 40)."""
    lay = [layer(shapes=[rect(0, 0, 140, 110, WOOD(0, 110), st(GOLD3, 2)), rect(-4, -8, 148, 10, BRASS(-8, 2))]),
           layer(shapes=[rect(8, 10, 124, 90, vgrad(10, 100, "#4a3a7a", "#3a2a6a"), st("#00000080", 1.5)),
                         rr(14, 38, 112, 34, 4, "#0b0f30", st(GOLD3, 1.2))] + sum([glyph("zodiac", 1, 30 + i * 27, 55, 24) for i in range(4)], []), span=[1, 1]),
           layer(shapes=[rect(8, 10, 124, 90, "#120a24")], span=[2, 2]),
           layer(shapes=[rect(-40, 10, 46, 90, vgrad(10, 100, "#4a3a7a", "#3a2a6a"), st("#00000080", 1.5))], span=[2, 2]),
           hot("hits", 0, 0, 140, 110, span=[1, 1], cls=None),
           pickup("obj", 14, 44, 56, [2, 2], 0.75), pickup("obj1", 40, 96, 56, [2, 2], 0.75)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def gem_box():
    """pz1: a small box with three gem dials (two frames: open, items 8 and 15)."""
    lid = [rr(-4, 0, 118, 22, 6, vgrad(0, 22, "#6a5aa0", "#3a2a6a"), st("#00000080", 1.5))]
    lay = [layer(shapes=[rect(0, 20, 110, 50, vgrad(20, 70, "#4a3a7a", "#1a1040"), st("#00000080", 1.5)), rect(0, 20, 110, 6, BRASS(20, 26))]),
           layer(shapes=lid + sum([glyph("gem", 1, 30 + i * 25, 46, 20) for i in range(3)], [circ(30, 46, 11, "#0b0f30"), circ(55, 46, 11, "#0b0f30"), circ(80, 46, 11, "#0b0f30")]), span=[1, 1]),
           layer(shapes=[rect(4, 24, 102, 14, "#0a0614")], span=[2, 2]),
           layer(shapes=lid, span=[2, 2], at=[0, 0], rotation=-3),  # open, resting on the back edge
           hot("hits", -4, 0, 118, 70, span=[1, 1], cls=None),
           pickup("obj", 8, 36, 30, [2, 2], 0.6), pickup("obj1", 15, 76, 30, [2, 2], 0.6)]
    return sym(frames=2, stops=[1, 2], layers=lay)

def scene():
    syms = {"g3_bg_pg3": bg(), "g3_orrery": orrery(), "g3_vault": vault_door(), "g3_clockwork": clockwork(),
            "g3_terra": terra_globe(), "g3_zodiac_cab": zodiac_cab(), "g3_gem_box": gem_box()}
    syms["g3_vault"]["_comment"] = "doors1: the vault door to the gate hall; opens 2-18, rests on 19 (\"ends\") with pg7."
    F = [4, 4]
    lay = [
        layer(symbol="g3_bg_pg3", span=F),
        L(name="doors1", symbol="g3_vault", at=[530, 108], span=F, behave="DOORS1"),
        L(name="balls", symbol="g3_orrery", at=[205, 140], span=F, behave="BALLS"),
        L(name="boxs2", symbol="g3_clockwork", at=[24, 210], span=F, behave="BOXS2"),
        L(name="lands", symbol="g3_terra", at=[410, 246], span=F, behave="LANDS"),
        L(name="pz14", symbol="g3_zodiac_cab", at=[34, 66], span=F, behave="PZ14"),
        L(name="pz1", symbol="g3_gem_box", at=[196, 408], span=F, behave="PZ1"),  # clear of the orrery's base
    ]
    from puzzles import view_layers
    lay += view_layers(4)
    return syms, lay
