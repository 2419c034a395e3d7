from lib import *

GOLD = "#e8c76a"; GOLD2 = "#f3d27a"; GOLD3 = "#c9a24a"; DARKGOLD = "#8e6420"; INK = "#1a1440"
BRASS = vgrad(-22, 22, "#ffe69a", "#8e6420", (0.5, "#e0b85a"))

def key_shapes(bow, metal, dark, bow_extra=()):
    # a key along +x: bow on the left, bit on the right
    sh = [rect(-4, -3.5, 26, 7, metal, st(dark, 1.2)),
          poly([(14, 3), (14, 12), (18, 12), (18, 8), (22, 8), (22, 3)], metal, st(dark, 1.2))]
    return bow + sh + list(bow_extra)

def item_shapes(n):
    """Item N's picture, centred on the origin, about 44 units across."""
    E = lambda g, s=44: [emc(g, 0, 0, s)]
    if n == 1: return E("✉️")
    if n == 2: return E("📔")
    if n == 3:
        sh = [rr(-18, -20, 36, 40, 4, vgrad(-20, 20, "#232a70", "#120d30"), st(GOLD, 2))]
        for i in range(4):
            for j in range(4):
                sh.append(rect(-14 + i * 7.5, -16 + j * 7.5, 6.5, 6.5, "#ffffff18"))
        sh.append(star(0, 0, 11, GOLD2, st("#8e6420", 1)))
        return sh
    if n == 4: return E("🗺️")
    if n == 5:
        sh = [rr(-18, -20, 36, 40, 4, "#f3ead2", st("#8e6420", 2))]
        for k in range(16):
            i, j = k % 4, k // 4
            sh.append(circ(-10.5 + i * 7, -10.5 + j * 7, 2.8, "#e0a800" if k < 10 else "#5a5470"))
        return sh
    if n == 6: return [emc("📓", 0, 0, 44), emc("🌙", 6, -4, 18)]
    if n == 7:
        sh = [rr(-18, -20, 36, 40, 4, "#f3ead2", st("#8e6420", 2))]
        for k, c in enumerate(["#e0443a", "#3a7be0", "#3fb060", "#9a52d8", "#e8b020"]):
            sh.append(circ(-9, -13 + k * 6.5, 2.6, c))
            sh.append(line([(-4, -13 + k * 6.5), (12, -13 + k * 6.5)], "#8e6420", 1.5))
        return sh
    if 8 <= n <= 11:
        # one quarter of a round star chart
        q = n - 8
        a0 = [180, 270, 90, 0][q]
        ox, oy = [(14, 14), (-14, 14), (14, -14), (-14, -14)][q]
        pts = [(ox, oy)] + arc_pts(ox, oy, 34, 34, a0, a0 + 90, 12)
        sh = [poly(pts, vgrad(-22, 22, "#27307a", "#120d30"), st(GOLD, 2))]
        sx, sy = (ox + (-1 if ox > 0 else 1) * 17, oy + (-1 if oy > 0 else 1) * 14)
        sh += [circ(sx - 5, sy + 3, 2.2, "#fff4d8"), circ(sx + 4, sy - 4, 2.2, "#fff4d8"),
               line([(sx - 5, sy + 3), (sx + 4, sy - 4)], "#e8c76a90", 1.2)]
        return sh
    if n == 12:
        return [circ(0, 0, 18, grad(-12, -12, 12, 12, (0, "#ffa070"), (1, "#8a2010")), st("#4a1008", 1.5)),
                ell(-8, -4, 10, 4, "#c0502860"), ell(2, 6, 12, 4, "#c0502860"), circ(-7, -8, 4, "#ffffff50")]
    if n == 13:
        return [circ(0, 0, 18, grad(-12, -12, 12, 12, (0, "#9ae0ff"), (1, "#1a4a9a")), st("#0a2050", 1.5)),
                ell(-14, -3, 28, 4, "#ffffff30"), ell(-12, 6, 22, 3, "#ffffff20"), circ(-7, -8, 4, "#ffffff60")]
    if n == 14: return E("🪐")
    if 15 <= n <= 19:
        c = ["#ffd24a", "#ff8ab0", "#5ee0e0", "#b48cff", "#f0f4ff"][n - 15]
        return [poly([(0, -21), (12, -8), (8, 18), (-8, 18), (-12, -8)], grad(-12, -21, 12, 18, (0, "#ffffff"), (0.35, c), (1, c)), st("#3a2a60", 1.5)),
                line([(0, -21), (-4, -8), (0, 18)], "#ffffff70", 1), line([(-12, -8), (12, -8)], "#ffffff70", 1),
                line([(0, -21), (4, -8), (0, 18)], "#3a2a6040", 1)]
    if n == 20: return E("🌞")
    if n == 21: return E("🌝")
    if 22 <= n <= 25:
        letter = "NESW"[n - 22]
        hexp = [(20 * math.cos(math.radians(30 + 60 * k)), 20 * math.sin(math.radians(30 + 60 * k))) for k in range(6)]
        return [poly(hexp, BRASS, st("#5a3a10", 2)), circ(0, 0, 13, "#1a1440"),
                text(letter, -12, -11, 24, 22, 20, GOLD2, True)]
    if 26 <= n <= 28:
        c = ["#ff4040", "#40d060", "#4080ff"][n - 26]
        return [circ(0, 0, 19, BRASS, st("#5a3a10", 1.5)), circ(0, 0, 14, c + "c0", st("#00000060", 1)),
                ell(-9, -10, 9, 6, "#ffffffa0"), rect(-3, 17, 6, 6, "#8e6420")]
    if n == 29:
        return [star(0, 1, 21, grad(0, -20, 0, 20, (0, "#a0622e"), (1, "#4a2410")), st("#2a1408", 1.5)),
                star(0, 1, 12, "#7a4420"), circ(-5, -6, 2.5, "#ffffff50")]
    if n == 30:
        return [poly(crescent_pts(0, 0, 20), grad(0, -20, 0, 20, (0, "#a0622e"), (1, "#4a2410")), st("#2a1408", 1.5)),
                circ(-10, -6, 2.5, "#ffffff50")]
    if n == 31:
        return [ell(-21, -4, 42, 10, "#6a3a18", st("#2a1408", 1.2)),
                circ(0, 0, 13, grad(0, -13, 0, 13, (0, "#a0622e"), (1, "#4a2410")), st("#2a1408", 1.5)),
                poly([(-21, 1), (-12, 4), (12, 4), (21, 1), (13, 6), (-13, 6)], "#6a3a18"), circ(-5, -5, 2.5, "#ffffff50")]
    if n == 32: return E("🕯️")
    if n == 33: return E("🧭")
    if n == 34: return E("⚙️")
    if n == 35: return E("🧽")
    if n == 36: return E("🪶")
    if n == 37: return E("🗝️")
    if n == 38: return E("🔋")
    if n == 39:
        # a wind-up key: two round wings and a square stem
        return [ell(-22, -16, 18, 32, BRASS, st("#5a3a10", 1.5)), ell(-4, -16, 18, 32, BRASS, st("#5a3a10", 1.5)),
                circ(-13, 0, 4, "#5a3a10"), circ(5, 0, 4, "#5a3a10"),
                rect(12, -4, 10, 8, "#c9a24a", st("#5a3a10", 1.2)), rect(19, -6, 4, 12, "#8e6420")]
    if n == 40:
        metal = BRASS
        return key_shapes([star(-12, 0, 11, metal, st("#5a3a10", 1.5)), circ(-12, 0, 3.5, "#1a1440")], metal, "#5a3a10")
    if n == 41: return E("🪛")
    if n == 42:
        metal = vgrad(-22, 22, "#ffffff", "#8890b0")
        return key_shapes([poly(crescent_pts(-13, 0, 11), metal, st("#404870", 1.5))], metal, "#404870")
    raise ValueError(n)

NAMES = {1: "the astronomer's letter", 2: "the almanac", 3: "the star card (the great door's mosaic)",
         4: "the route map", 5: "the lamp card", 6: "the moon notebook", 7: "the colour legend",
         8: "chart piece (north-west)", 9: "chart piece (north-east)", 10: "chart piece (south-west)",
         11: "chart piece (south-east)", 12: "the red planet", 13: "the blue planet", 14: "the ringed planet",
         15: "gold crystal", 16: "rose crystal", 17: "aqua crystal", 18: "violet crystal", 19: "white crystal",
         20: "the sun mask", 21: "the moon mask", 22: "plate N", 23: "plate E", 24: "plate S", 25: "plate W",
         26: "red lens", 27: "green lens", 28: "blue lens", 29: "star chocolate", 30: "moon chocolate",
         31: "planet chocolate", 32: "candle", 33: "compass", 34: "gear", 35: "sponge", 36: "feather",
         37: "old key", 38: "battery", 39: "wind-up key", 40: "star key", 41: "screwdriver", 42: "moon key"}

def item_symbols():
    out = {}
    for n in range(1, 43):
        out["g3_item%d" % n] = sym(shapes=item_shapes(n), comment="item %d: %s" % (n, NAMES[n]) if n in (1, 8, 12, 15, 20, 22, 26, 29, 32) else None)
    # flight clip: frame N shows item N, at the panel's scale so the landing matches the slot
    layers = [layer(symbol="g3_item%d" % n, span=[n, n], scale=1.55) for n in range(1, 43)]
    out["tweenMc3"] = sym(frames=42, stops=[1], layers=layers,
                          comment="Pickup flight: frame N shows item N (drawn at the panel's scale).")
    return out
