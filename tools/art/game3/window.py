from common import *
from glyphs import glyph
from items import item_shapes
import pictures

ANIMALS = ["🦁", "🦀", "🐂", "🐟", "🦂", "🐏", "🐐", "🦢", "🐻"]
ANS9 = [9, 6, 2, 7, 8, 5, 3, 1, 4]          # slot i holds piece ANS9[i-1]
PATHS9 = {1: [2, 4, 5], 2: [1, 3], 3: [2, 5, 6], 4: [1, 7], 5: [1, 3, 7, 9], 6: [3, 9], 7: [4, 5, 8], 8: [7, 9], 9: [5, 6, 8]}
PLANETS5 = [("#b8b8c8", "#5a5a70", "Mercury"), ("#ffe08a", "#b08a2a", "Venus"), ("#6ad0ff", "#1a6a4a", "Earth"),
            ("#ff7a5a", "#8a2a10", "Mars"), ("#ffc890", "#a0602a", "Jupiter")]
CHIME_ORDER = [4, 2, 5, 1, 3]
DOOR_CODE = {2: 4, 7: 2, 9: 5, 14: 6, 16: 3}       # pz20: cell -> symbol frame (others 1)
GEM_OF_CELL = {2: "🔴", 7: "🔵", 9: "🟢", 14: "🟣", 16: "🟡"}
COUNT_DIALS = ["🌒", "🌓", "🌖", "🌘"]
COUNT_ANS = [4, 6, 2, 5]

def planet(cx, cy, r, k):
    top, bottom, _ = PLANETS5[k - 1]
    sh = [circ(cx, cy, r, grad(cx - r, cy - r, cx + r, cy + r, (0, top), (1, bottom)), st("#00000080", 1.5))]
    if k == 5:
        sh += [ell(cx - r * 0.9, cy - r * 0.35, r * 1.8, r * 0.22, "#8a4a2060"), ell(cx - r * 0.8, cy + r * 0.15, r * 1.6, r * 0.2, "#8a4a2060")]
    if k == 3:
        sh += [ell(cx - r * 0.6, cy - r * 0.5, r * 0.7, r * 0.5, "#3a9a4ac0"), ell(cx + r * 0.05, cy + r * 0.1, r * 0.6, r * 0.55, "#3a9a4ac0")]
    sh.append(circ(cx - r * 0.35, cy - r * 0.35, r * 0.25, "#ffffff50"))
    return sh

def paths9(ox, oy, pitch, colour="#e8c76a", width=4):
    sh = []
    pos = lambda s: (ox + ((s - 1) % 3) * pitch, oy + ((s - 1) // 3) * pitch)
    for a, ns in PATHS9.items():
        for b in ns:
            if a < b: sh.append(line([pos(a), pos(b)], colour, width))
    return sh

def lamp_grid(ox, oy, pitch, size):
    sh = []
    for k in range(16):
        sh += glyph("lamp", 2 if k < 10 else 1, ox + (k % 4) * pitch, oy + (k // 4) * pitch, size)
    return sh

def big_item(n, cx, cy, scale=3.2):
    return layer(symbol="g3_item%d" % n, at=[cx, cy], scale=scale)

def window_symbols():
    out = {}
    F = lambda f: [f, f]
    layers = []
    back = lambda f0, f1: layer(shapes=[rect(0, 0, 672, 480, "#03041ae8"),
                                        rr(12, 10, 648, 460, 18, vgrad(10, 470, "#1c1f58", "#120d30"), st(GOLD, 3)),
                                        rr(22, 20, 628, 440, 12, None, st("#e8c76a50", 1.5))], span=[f0, f1])
    layers.append(back(2, 10))
    title = lambda t, f: layer(shape=text(t, 40, 26, 560, 34, 24, GOLD2, True), span=F(f))
    # 2: the letter
    layers += [title("A letter", 2), layer(shapes=[
        rr(150, 70, 372, 360, 8, vgrad(70, 430, "#fbf1d6", "#e8d6a6"), st("#8e6420", 2)),
        text("My dear visitor,", 176, 92, 320, 26, 19, "#4a2c10", True, "left"),
        text("the dome seals itself at dusk and", 176, 130, 330, 24, 17, "#4a2c10", False, "left"),
        text("opens only at dawn, through the", 176, 156, 330, 24, 17, "#4a2c10", False, "left"),
        text("great door. Every lock in this house", 176, 182, 330, 24, 17, "#4a2c10", False, "left"),
        text("answers to the sky: look closely at", 176, 208, 330, 24, 17, "#4a2c10", False, "left"),
        text("what you find, and the stars will", 176, 234, 330, 24, 17, "#4a2c10", False, "left"),
        text("tell you every code.", 176, 260, 330, 24, 17, "#4a2c10", False, "left"),
        text("The great door wants its sixteen", 176, 300, 330, 24, 17, "#4a2c10", False, "left"),
        text("tiles as the star card shows.", 176, 326, 330, 24, 17, "#4a2c10", False, "left"),
        text("— Astra, keeper of the dome", 176, 376, 320, 26, 17, "#6a3a10", True, "right"),
        emc("⭐", 480, 100, 30)], span=F(2))]
    # 3: the almanac: the chime order and the compass rose
    sh = [rr(40, 70, 592, 360, 10, vgrad(70, 430, "#f3ead2", "#dccca0"), st("#8e6420", 2)),
          line([(336, 84), (336, 416)], "#8e642060", 2),
          text("The planet chimes", 60, 84, 260, 26, 19, "#4a2c10", True),
          text("The compass stone", 352, 84, 260, 26, 19, "#4a2c10", True)]
    for i, k in enumerate(CHIME_ORDER):
        y = 140 + i * 56
        sh += [text(str(i + 1) + ".", 70, y - 14, 40, 28, 20, "#4a2c10", True, "right")] + planet(150, y, 22, k)
        sh += [text(PLANETS5[k - 1][2], 184, y - 12, 130, 26, 18, "#4a2c10", False, "left")]
    sh += pictures.rose_whole(378, 134, 1.2)  # within the page's right half
    layers += [title("The almanac", 3), layer(shapes=sh, span=F(3))]
    # 4: the star card: the great door's mosaic
    # the 320 x 320 picture with an even 16 margin all round, centred in the window
    layers += [title("The star card", 4), layer(shapes=[rr(160, 72, 352, 352, 10, "#120d30", st(GOLD, 3))] +
                                                   pictures.mosaic().whole(176, 88, 1.0, grid=4) +
                                                   [text("The great door, as it should be", 160, 432, 352, 22, 15, "#c8bff0")], span=F(4))]
    # 5: the route map
    sh = [rr(150, 66, 372, 360, 10, vgrad(66, 426, "#efe2c0", "#d8c69a"), st("#8e6420", 2))] + paths9(236, 140, 100, "#c9962a", 6)
    for s in range(1, 10):
        sh.append(circ(236 + ((s - 1) % 3) * 100, 140 + ((s - 1) // 3) * 100, 16, "#4a2c10"))
    sh.append(text("Tiles trade places only along the gold paths.", 150, 432, 372, 22, 15, "#c8bff0"))
    layers += [title("The route map", 5), layer(shapes=sh, span=F(5))]
    # 6: the lamp card
    sh = [rr(176, 70, 320, 340, 10, vgrad(70, 410, "#f3ead2", "#dccca0"), st("#8e6420", 2)),
          text("The orrery door, lit:", 196, 84, 280, 24, 16, "#4a2c10", True)] + lamp_grid(246, 150, 60, 54)
    layers += [title("The lamp card", 6), layer(shapes=sh, span=F(6))]
    # 7: the moon notebook: the four dials and how often to turn each
    sh = [rr(90, 70, 492, 350, 10, vgrad(70, 420, "#f3ead2", "#dccca0"), st("#8e6420", 2)),
          text("Turn each moon dial, without a break:", 90, 84, 492, 26, 18, "#4a2c10", True)]
    for i, (g, n) in enumerate(zip(COUNT_DIALS, COUNT_ANS)):
        y = 150 + i * 66
        sh += [circ(170, y, 26, "#1a1440", st("#8e6420", 3)), emc(g, 170, y, 40)]
        for j in range(n):
            sh.append(circ(230 + j * 40, y, 12, "#c9962a", st("#4a2c10", 2)))
        sh.append(text("× %d" % n, 480, y - 14, 80, 28, 22, "#4a2c10", True, "left"))
    layers += [title("The moon notebook", 7), layer(shapes=sh, span=F(7))]
    # 8: the colour legend
    sh = [rr(186, 70, 300, 350, 10, vgrad(70, 420, "#f3ead2", "#dccca0"), st("#8e6420", 2)),
          text("Gem  =  sign", 186, 84, 300, 26, 19, "#4a2c10", True)]
    legend = [(GEM_OF_CELL[c], DOOR_CODE[c]) for c in sorted(DOOR_CODE)]
    for i, (gem, f) in enumerate(legend):
        y = 150 + i * 56
        sh += [emc(gem, 270, y, 40), text("=", 306, y - 16, 40, 32, 26, "#4a2c10", True), circ(400, y, 24, "#1a1440")]
        sh += glyph("door", f, 400, y, 44)
    layers += [title("The colour legend", 8), layer(shapes=sh, span=F(8))]
    # 9: combining the chart pieces
    layers += [title("The torn star chart", 9),
               layer(shape=text("Four quarters make one chart.", 40, 430, 592, 22, 15, "#c8bff0"), span=F(9)),
               L(name="pencil", symbol="g3_pencil", at=[336, 246], span=F(9), behave="PENCIL")]
    # 10: credits
    layers += [layer(shapes=[text("The Star Observatory", 40, 80, 592, 44, 34, GOLD2, True),
                             text("a room of Escape Trio", 40, 130, 592, 28, 20, INK),
                             emc("🔭", 336, 210, 80),
                             text("Pictures drawn with shapes and Noto Color Emoji.", 40, 276, 592, 26, 18, INK),
                             text("Thank you for playing!", 40, 320, 592, 30, 22, GOLD2, True)], span=F(10))]
    layers.append(layer(name="closeBtn", symbol="g3_exit", at=[604, 18], span=[2, 10], handCursor=True, mouseChildren=False))
    out["g3_window"] = sym(frames=10, labels={"end": 10}, stops=[1], layers=layers,
                           comment="The inspection window: frame 1 closed; 2-8 the close-ups of items 1-7;\n9 the torn star chart (pieces 8-11); 10 the credits.")
    # the chart: four quarter slots, complete on frame 2 with four constellations of 3, 5, 7 and 2 stars
    R = 150
    quarters = {8: (180, -1, -1), 9: (270, 1, -1), 10: (90, -1, 1), 11: (0, 1, 1)}
    lay = [layer(shapes=[circ(0, 0, R + 8, "#00000060"), circ(0, 0, R, "#ffffff08", st("#e8c76a80", 2)),
                         line([(-R, 0), (R, 0)], "#e8c76a60", 2), line([(0, -R), (0, R)], "#e8c76a60", 2)], span=[1, 1])]
    for n, (a0, sx, sy) in quarters.items():
        pts = [(0, 0)] + arc_pts(0, 0, R, R, a0, a0 + 90, 18)
        lay.append(layer(name="obj%d" % n, span=[1, 1], visible=False,
                         shapes=[poly(pts, vgrad(-R, R, "#27307a", "#120d30"), st(GOLD, 2.5))]))
    full = [circ(0, 0, R + 14, "#ffe9a818"), circ(0, 0, R, vgrad(-R, R, "#27307a", "#120d30"), st(GOLD, 3)),
            line([(-R, 0), (R, 0)], "#e8c76a40", 1.5), line([(0, -R), (0, R)], "#e8c76a40", 1.5)]
    for i, (n, (a0, sx, sy)) in enumerate(quarters.items()):
        cx, cy = sx * 70, sy * 70
        k = [3, 5, 7, 2][i]
        from glyphs import PIP_LAYOUT
        pts = [(cx + px * 120 * 0.26, cy + py * 120 * 0.26) for px, py in PIP_LAYOUT[k]]
        full += [circ(cx, cy, 50, "#ffffff08")] + [line([a, b], "#e8c76a70", 1.5) for a, b in zip(pts, pts[1:])]
        full += glyph("pips", k, cx, cy, 120)
        full.append(text(["I", "II", "III", "IV"][i], cx + sx * 40 - 18, cy - sy * 52 - 12, 36, 24, 18, GOLD2, True))
    lay.append(layer(shapes=full, span=[2, 2]))
    out["g3_pencil"] = sym(frames=2, stops=[1, 2], layers=lay,
                           comment="The torn star chart (pencil): slots obj8-obj11; frame 2 the whole chart,\nwhose four constellations give the star lock's code.")
    return out
