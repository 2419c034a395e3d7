"""Close-up views of the locks, the popups and their boards."""
from common import *
from glyphs import glyph, COUNTS
from window import ANIMALS, ANS9, PATHS9, paths9, planet, COUNT_DIALS, CHIME_ORDER, DOOR_CODE
import pictures
from pg4 import CHALK

HINT_CODE = "Tap a dial to turn it to its next sign. Close the view to start again."

# code views: name -> (title, cell kind, cells, answer, layout)
CODE_VIEWS = {
    "pz10": ("The gem box", "gem", 3, [3, 5, 2]),
    "pz20": ("The library door", "door", 16, [1, 4, 1, 1, 1, 1, 2, 1, 5, 1, 1, 1, 1, 6, 1, 3]),
    "pz30": ("The weather drawer", "weather", 4, [6, 3, 5, 4]),
    "pz40": ("The orrery door", "lamp", 16, [2] * 10 + [1] * 6),
    "pz50": ("The terrace chest", "digit", 5, [7, 4, 9, 6, 3]),
    "pz70": ("The comet box", "arrow", 4, [2, 6, 4, 3]),
    "pz120": ("The star chest", "lamp", 5, [2, 1, 2, 1, 2]),
    "pz140": ("The zodiac cabinet", "zodiac", 4, [5, 3, 10, 7]),
    "pz160": ("The constellation lock", "pips", 4, [3, 5, 7, 2]),
    "pz180": ("The workshop safe", "digit", 4, [5, 3, 4, 7]),
    "pz190": ("The sky cabinet", "sky", 5, [4, 2, 8, 3, 6]),
}

def cell_positions(n):
    if n == 16:
        return [(196 + (k % 4) * 76, 96 + (k // 4) * 76, 0.92) for k in range(16)]
    size = 92
    gap = 18
    total = n * size + (n - 1) * gap
    x0 = 340 - total / 2
    return [(x0 + k * (size + gap), 180, size / 72) for k in range(n)]

def exit_layer(span, x=612, y=18):
    return layer(name="exitbtn", symbol="g3_exit", at=[x, y], span=span, handCursor=True, mouseChildren=False)

FACES = {"pz10": ("#6a5aa0", "#2a1e50"), "pz20": ("#4a3a7a", "#2a1e50"), "pz30": ("#7a5a3a", "#3a2418"),
         "pz40": ("#3a3472", "#1c1a4a"), "pz50": ("#3a5a7a", "#1a2a40"), "pz70": ("#ffe69a", "#8e6420"),
         "pz120": ("#6a5aa0", "#2a1e50"), "pz140": ("#4a3a7a", "#2a1e50"), "pz160": ("#2e3478", "#161a45"),
         "pz180": ("#6a6a90", "#2a2a48"), "pz190": ("#4a3a7a", "#2a1e50")}

def face(pos, colours):
    """The face of the lock behind its dials, with four bolts."""
    xs = [x for x, _, _ in pos]; ys = [y for _, y, _ in pos]
    size = 72 * pos[0][2]
    x0, y0, x1, y1 = min(xs) - 26, min(ys) - 26, max(xs) + size + 26, max(ys) + size + 26
    sh = [rr(x0 + 4, y0 + 6, x1 - x0, y1 - y0, 16, "#00000060"),
          rr(x0, y0, x1 - x0, y1 - y0, 16, vgrad(y0, y1, colours[0], colours[1]), st(GOLD3, 3)),
          rr(x0 + 8, y0 + 8, x1 - x0 - 16, y1 - y0 - 16, 10, None, st("#ffffff20", 1.5))]
    for bx, by in [(x0 + 12, y0 + 12), (x1 - 12, y0 + 12), (x0 + 12, y1 - 12), (x1 - 12, y1 - 12)]:
        sh += [circ(bx, by, 5, BRASS(by - 5, by + 5), st("#5a3a10", 1))]
    return sh

def code_view(name, title, kind, n, answer):
    lay = [layer(shapes=closeup_frame(title, HINT_CODE if kind != "lamp" else "Tap a lamp to light it. Close the view to start again."), span=[2, 3])]
    pos = cell_positions(n)
    lay.append(layer(shapes=face(pos, FACES[name]), span=[2, 3]))
    if name == "pz180":
        for (x, y, s), c in zip(pos, CHALK):
            lay.append(layer(shapes=[circ(x + 36 * s, y + 36 * s, 36 * s + 7, None, st(c, 5))], span=[2, 3]))
    for k, (x, y, s) in enumerate(pos):
        lay.append(layer(name="dd%d" % (k + 1), symbol="g3_cell_" + kind, at=[x, y], scale=round(s, 3), span=[2, 2], handCursor=True))
    solved = []
    for k, (x, y, s) in enumerate(pos):
        size = 72 * s
        solved += [circ(x + size / 2, y + size / 2, size / 2, "#fff4d830", st(GOLD, 2))] + glyph(kind, answer[k], x + size / 2, y + size / 2, size * 0.8)
    solved.append(text("Open!", 40, 390 if n == 16 else 330, 600, 34, 26, GOLD2, True))
    lay.append(layer(shapes=solved, span=[3, 3]))
    lay.append(exit_layer([2, 3]))
    return sym(frames=3, stops=[1, 2, 3], layers=lay)

def press_button(shapes, r):
    """A press button that glows and swings once when played (12 frames, rests on 1), so a strike
    is seen."""
    return sym(frames=12, stops=[1], layers=[layer(shapes=shapes, span=[1, 1]),
                                             layer(shapes=[circ(0, 0, r + 14, "#fff4d8"), circ(0, 0, r + 6, "#ffe9a8")], span=[2, 12], alpha=0,
                                                   keys=[{"at": 2, "alpha": 0.85, "tween": True}, {"at": 12, "alpha": 0}]),
                                             layer(shapes=shapes, span=[2, 12],
                                                   keys=[{"at": 2, "scale": 1.18, "rotation": -10, "tween": True},
                                                         {"at": 6, "scale": 1.08, "rotation": 8, "tween": True},
                                                         {"at": 12, "scale": 1, "rotation": 0}])])

def seq_buttons():
    out = {}
    disc = lambda g: [circ(2, 3, 44, "#00000070"), circ(0, 0, 44, BRASS(-44, 44), st("#5a3a10", 2)), circ(0, 0, 36, "#1a1440"), emc(g, 0, 0, 52)]
    out["g3_btn_sun"] = press_button(disc("☀️"), 44)
    out["g3_btn_moon"] = press_button(disc("🌙"), 44)
    for k in range(1, 6):
        out["g3_btn_planet%d" % k] = press_button([circ(2, 3, 40, "#00000070"), circ(0, 0, 40, "#1a1440", st(GOLD3, 2))] + planet(0, 0, 30, k), 40)
    out["g3_btn_sun"]["_comment"] = "Buttons of the sequence locks: each glows once when pressed."
    return out

def seq_view_sun_moon():
    lay = [layer(shapes=closeup_frame("The sun and moon music box", "Press the sun and the moon in the right order."), span=[2, 3]),
           layer(shapes=[rr(150, 110, 380, 230, 20, vgrad(110, 340, "#6a5aa0", "#2a1e50"), st(GOLD, 3))], span=[2, 3]),
           layer(name="mc1", symbol="g3_btn_sun", at=[250, 225], span=[2, 2], handCursor=True),
           layer(name="mc2", symbol="g3_btn_moon", at=[430, 225], span=[2, 2], handCursor=True),
           layer(shapes=[emc("🎶", 340, 225, 80), text("Open!", 40, 360, 600, 34, 26, GOLD2, True)], span=[3, 3]),
           exit_layer([2, 3])]
    return sym(frames=3, stops=[1, 2, 3], layers=lay)

def seq_view_planets():
    lay = [layer(shapes=closeup_frame("The planet chimes", "Strike the planets in the right order."), span=[2, 3]),
           layer(shapes=[rect(70, 300, 540, 30, WOOD(300, 330), st(GOLD3, 2))] + [line([(110 + k * 115, 240), (110 + k * 115, 300)], "#c9a24a", 4) for k in range(5)], span=[2, 3])]
    for k in range(1, 6):
        lay.append(layer(name="mc%d" % k, symbol="g3_btn_planet%d" % k, at=[110 + (k - 1) * 115, 200], span=[2, 2], handCursor=True))
    from window import PLANETS5
    for k in range(1, 6):
        lay.append(layer(shape=text(PLANETS5[k - 1][2], 50 + (k - 1) * 115, 340, 120, 22, 16, INK), span=[2, 3]))
    lay.append(layer(shapes=sum([planet(110 + (k - 1) * 115, 200, 30, k) + [circ(110 + (k - 1) * 115, 200, 44, "#fff4d830")] for k in range(1, 6)], []) +
                     [text("Open!", 40, 380, 600, 34, 26, GOLD2, True)], span=[3, 3]))
    lay.append(exit_layer([2, 3]))
    return sym(frames=3, stops=[1, 2, 3], layers=lay)

def switch_view():
    lay = [layer(shapes=closeup_frame("The power panel", "Each switch lights its lamp."), span=[2, 3]),
           layer(shapes=[rr(140, 90, 400, 300, 16, vgrad(90, 390, "#4a4a70", "#22223a"), st(GOLD3, 3))], span=[2, 3])]
    for k in range(1, 4):
        x = 200 + (k - 1) * 140
        lay.append(layer(name="n%d" % k, symbol="g3_lamp", at=[x, 160], span=[2, 2]))
        lay.append(layer(name="m%d" % k, symbol="g3_switch", at=[x, 290], span=[2, 2], handCursor=True))
    sh = [circ(200 + k * 140, 160, 30, "#ffe060", st("#00000080", 2)) for k in range(3)]
    sh += [rr(220, 230, 240, 90, 10, "#0b0f30", st(GOLD, 2)), text("a code glows:", 220, 236, 240, 18, 14, INK)]
    sh += sum([glyph("gem", g, 280 + i * 60, 286, 44) for i, g in enumerate([3, 5, 2])], [])
    lay.append(layer(shapes=sh, span=[3, 3]))
    lay.append(exit_layer([2, 3]))
    return sym(frames=3, stops=[1, 2, 3], layers=lay)

def switch_parts():
    return {"g3_lamp": sym(frames=2, stops=[1, 2], layers=[layer(shapes=[circ(0, 0, 30, "#3a3566", st("#00000080", 2)), circ(-8, -8, 8, "#ffffff20")], span=[1, 1]),
                                                            layer(shapes=[circ(0, 0, 44, "#ffe06030"), circ(0, 0, 30, "#ffe060", st("#00000080", 2)), circ(-8, -8, 8, "#ffffff80")], span=[2, 2])],
                           comment="A lamp of the power panel: dark, lit."),
            "g3_switch": sym(frames=2, stops=[1, 2], layers=[
                layer(shapes=[rr(-34, -34, 68, 68, 10, BRASS(-34, 34), st("#5a3a10", 2)), rr(-20, -24, 40, 48, 6, "#1a1440")]),
                layer(shapes=[rr(-12, -20, 24, 24, 4, "#e04040"), text("OFF", -20, 8, 40, 14, 11, "#e8c76a", True)], span=[1, 1]),
                layer(shapes=[rr(-12, -4, 24, 24, 4, "#40d060"), text("ON", -20, -22, 40, 14, 11, "#e8c76a", True)], span=[2, 2])],
                comment="A switch of the power panel: off (1), thrown on (2).")}

def popup(name, title, hint, board_layer, at=(0, 0)):
    lay = [layer(shapes=closeup_frame(title, hint), span=[2, 2]), board_layer, exit_layer([2, 2])]
    return sym(frames=2, stops=[1, 2], layers=lay)

# the 4-tile compass stone: piece k starts on slot START4[k-1]
START4 = [4, 3, 1, 2]
# the great door: piece k starts on slot START16[k-1]
START16 = [6, 11, 16, 1, 13, 3, 9, 14, 2, 15, 5, 8, 12, 7, 4, 10]
# the constellation cabinet: slot i starts holding piece START9[i-1]
START9 = [1, 2, 3, 4, 5, 6, 7, 8, 9]

def swap_board(n, pitch, tile, ox, oy, tile_shapes, start, whole):
    side = int(round(n ** 0.5))
    lay = []
    slot = lambda s: (ox + ((s - 1) % side) * pitch, oy + ((s - 1) // side) * pitch)
    for s in range(1, n + 1):
        x, y = slot(s)
        lay.append(layer(name="h%d" % s, shape=rect(x + 2, y + 2, tile - 4, tile - 4, "#ffffff08", st("#e8c76a30", 1)), span=[1, 1]))
    for k in range(1, n + 1):
        x, y = slot(start[k - 1])
        lay.append(layer(name="m%d" % k, shapes=tile_shapes(k), at=[x, y], span=[1, 1], handCursor=True, mouseChildren=False))
    lay.append(layer(shapes=whole, span=[2, 2]))
    return sym(frames=2, stops=[1, 2], layers=lay)

def rose_board():
    return swap_board(4, 96, 90, 244, 96, lambda k: pictures.rose_tile(k) + [rect(0, 0, 90, 90, None, st("#00000080", 2))], START4,
                      pictures.rose_whole(244, 96, 186 / 180) + [text("The stone turns: the compass is whole.", 40, 300, 600, 24, 18, GOLD2, True)])

def mosaic_board():
    m = pictures.mosaic()
    def tile(k):
        x0, y0 = ((k - 1) % 4) * 80, ((k - 1) // 4) * 80
        return m.tile(x0, y0, 80, 80) + [rect(0, 0, 80, 80, None, st("#00000090", 2))]
    return swap_board(16, 84, 80, 172, 78, tile, START16, m.whole(172, 78, 332 / 320))

def animal_board():
    """Nine medallions on a 3 x 3 star map; gold paths join the slots that may trade."""
    P, ox, oy = 112, 228, 110
    lay = [layer(shapes=paths9(ox, oy, P, "#e8c76a90", 5))]
    for s in range(1, 10):
        x, y = ox + ((s - 1) % 3) * P, oy + ((s - 1) // 3) * P
        lay.append(layer(name="h%d" % s, shape=circ(x, y, 40, "#0b0f30", st("#e8c76a80", 2))))
    for slot_i, piece in enumerate(START9, start=1):
        x, y = ox + ((slot_i - 1) % 3) * P, oy + ((slot_i - 1) // 3) * P
        lay.append(layer(name="m%d" % piece, shapes=[circ(0, 0, 36, vgrad(-36, 36, "#3a4aa0", "#1c2470"), st(GOLD, 2.5)),
                                                     emc(ANIMALS[piece - 1], 0, 0, 50)], at=[x, y], handCursor=True, mouseChildren=False))
    return sym(layers=lay)

def count_dial(k):
    g = COUNT_DIALS[k - 1]
    face = [circ(2, 3, 52, "#00000070"), circ(0, 0, 52, BRASS(-52, 52), st("#5a3a10", 2)), circ(0, 0, 42, "#1a1440"), emc(g, 0, 0, 50)]
    pointer = [poly([(-5, -50), (5, -50), (0, -40)], "#fff4d8")]
    return sym(frames=8, stops=[1], layers=[layer(shapes=face),
                                            layer(shapes=pointer, keys=[{"at": 1, "tween": True}, {"at": 8, "rotation": 315}]),
                                            layer(shapes=[circ(0, 0, 52, "#fff4d8")], span=[2, 8], alpha=0, keys=[{"at": 2, "alpha": 0.35, "tween": True}, {"at": 8, "alpha": 0}])])

def count_board():
    lay = []
    for k in range(1, 5):
        lay.append(layer(name="mc%d" % k, symbol="g3_dial%d" % k, at=[130 + (k - 1) * 140, 230], span=[1, 1], handCursor=True))
        # the dial's tally: its run so far, ticked once it holds (filled in by the lock)
        lay.append(layer(name="run%d" % k, shapes=[text(" ", 80 + (k - 1) * 140, 292, 100, 28, 22, GOLD2, True)], span=[1, 1]))
    lay.append(layer(shapes=sum([[circ(130 + k * 140, 230, 60, "#fff4d830"), emc(COUNT_DIALS[k], 130 + k * 140, 230, 60)] for k in range(4)], []) +
                     [text("The chest unlocks.", 40, 330, 600, 30, 22, GOLD2, True)], span=[2, 2]))
    return sym(frames=2, stops=[1, 2], layers=lay)

def puzzle_symbols():
    out = {}
    for name, (title, kind, n, ans) in CODE_VIEWS.items():
        out["g3_view_" + name] = code_view(name, title, kind, n, ans)
    out["g3_view_pz10"]["_comment"] = "Split code-lock views: frame 1 closed, 2 the dials and exitbtn, 3 shown when opened solved."
    out.update(seq_buttons())
    out["g3_view_pz60"] = seq_view_sun_moon()
    out["g3_view_pz80"] = seq_view_planets()
    out.update(switch_parts())
    out["g3_view_pz110"] = switch_view()
    out["g3_board_rose"] = rose_board()
    out["g3_board_mosaic"] = mosaic_board()
    out["g3_board_animals"] = animal_board()
    for k in range(1, 5):
        out["g3_dial%d" % k] = count_dial(k)
    out["g3_board_count"] = count_board()
    out["g3_pz130"] = popup("pz130", "The compass stone", "Tap two tiles to swap them.",
                            L(name="board", symbol="g3_board_rose", span=[2, 2], behave="BOARD130"))
    out["g3_pz150"] = popup("pz150", "The moon dials", "Turn each dial the right number of times, in one go.",
                            L(name="board", symbol="g3_board_count", span=[2, 2], behave="BOARD150"))
    out["g3_pz170"] = popup("pz170", "The constellation cabinet", "Tap two neighbours on a gold path to swap them.",
                            L(name="board", symbol="g3_board_animals", span=[2, 2], behave="BOARD170"))
    out["g3_pz90"] = popup("pz90", "The great door", "Tap two tiles to swap them.",
                           L(name="board", symbol="g3_board_mosaic", span=[2, 2], behave="BOARD90"))
    return out

VIEW_SCENE = {"pz10": 4, "pz20": 2, "pz30": 3, "pz40": 2, "pz50": 6, "pz60": 5, "pz70": 2, "pz80": 7, "pz110": 5,
              "pz120": 8, "pz130": 6, "pz140": 4, "pz150": 7, "pz160": 7, "pz170": 8, "pz180": 5, "pz190": 3}

def view_layers(frame):
    """The views and popups that stand on the scene frame `frame`, above the scene's clips."""
    out = []
    for name, f in VIEW_SCENE.items():
        if f != frame: continue
        sym_name = ("g3_view_" if name not in ("pz130", "pz150", "pz170") else "g3_") + name
        out.append(L(name=name, symbol=sym_name, span=[f, f], behave="VIEW_" + name))
    return out
