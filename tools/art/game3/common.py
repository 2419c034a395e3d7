from lib import *
from lib import cls as cls_

GOLD = "#e8c76a"; GOLD2 = "#f3d27a"; GOLD3 = "#c9a24a"; STAR = "#fff4d8"; STAR2 = "#ffe9a8"
NAVY = "#0e1238"; NAVY2 = "#161a45"; NAVY3 = "#2e3478"; VIO = "#27205a"; INK = "#e3dcf7"; INK2 = "#ece6ff"
BRASS = lambda y0, y1: vgrad(y0, y1, "#ffe69a", "#8e6420", (0.45, "#e0b85a"))
WOOD = lambda y0, y1: vgrad(y0, y1, "#4a3a7a", "#2a1e50")
DARK = "#1a1440"

def _coef(c):
    c = round(c, 4)
    return "$r * %s" % c if c >= 0 else "0 - $r * %s" % (-c)

TEMPLATES = {
    # An invisible press area (its HotspotClip makes it transparent; the router uses its name).
    "g3t_hot": {"params": ["w", "h"], "shapes": [rect(0, 0, "$w", "$h")]},
    # A soft round light.
    "g3t_glow": {"params": ["r", "colour"], "shapes": [
        ell("0 - $r", "0 - $r", "$r * 2", "$r * 2", "${colour}0c"),
        ell("0 - $r * 0.75", "0 - $r * 0.75", "$r * 1.5", "$r * 1.5", "${colour}10"),
        ell("0 - $r * 0.5", "0 - $r * 0.5", "$r", "$r", "${colour}18"),
        ell("0 - $r * 0.28", "0 - $r * 0.28", "$r * 0.56", "$r * 0.56", "${colour}22")]},
    # A gold five-point star centred on the origin.
    "g3t_star": {"params": ["r", "colour"], "shapes": [poly([[_coef(math.cos(math.radians(-90 + k * 36)) * (1 if k % 2 == 0 else 0.45)),
                                                            _coef(math.sin(math.radians(-90 + k * 36)) * (1 if k % 2 == 0 else 0.45))]
                                                           for k in range(10)], "$colour")]},
}

def hot(name, x, y, w, h, span=None, cls="HotspotClip"):
    d = layer(name=name, use="g3t_hot", span=span, at=[x, y], handCursor=True)
    d["with"] = {"w": w, "h": h}
    if cls: d.update(cls_(cls))
    return d

def glow(x, y, r, colour, span=None, alpha=None):
    d = layer(use="g3t_glow", at=[x, y], span=span, alpha=alpha)
    d["with"] = {"r": r, "colour": colour}
    return d

def gstar(x, y, r, colour=GOLD, span=None):
    d = layer(use="g3t_star", at=[x, y], span=span)
    d["with"] = {"r": r, "colour": colour}
    return d

def starfield(x0, y0, w, h, n, seed, colour="#fff4d8", big=3.5):
    import random
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        r = rnd.choice([1, 1.2, 1.5, 2, 2.5, big])
        a = rnd.choice(["60", "90", "c0", "f0"])
        out.append(circ(x0 + rnd.random() * w, y0 + rnd.random() * h, r, colour + a))
    return out

def room(wall1, wall2, floory, floor1="#2e2452", floor2="#150f2e", trim=GOLD3, planks=True):
    sh = [rect(0, 0, 680, floory, vgrad(0, floory, wall1, wall2)),
          rect(0, floory, 680, 480 - floory, vgrad(floory, 480, floor1, floor2))]
    if planks:
        y = floory + 34
        while y < 480:
            sh.append(line([(0, y), (680, y)], "#00000040", 2)); y += 40 + (y - floory) * 0.25
        for k in range(9):
            x = 40 + k * 80
            sh.append(line([(340 + (x - 340) * 0.55, floory), (x + (x - 340) * 0.6, 480)], "#00000025", 2))
    sh.append(rect(0, floory - 10, 680, 12, vgrad(floory - 10, floory + 2, "#f3d27a", "#8e6420")))
    return sh

def back_button():
    # the back button: a violet disc with a gold down-arrow, bottom left of every scene but the hub
    return sym(shapes=[circ(27, 29, 25, "#00000070"), circ(26, 26, 25, vgrad(1, 51, "#9274e0", "#4b2f91"), st(GOLD2, 2.5)),
                       poly([(14, 20), (38, 20), (26, 36)], GOLD2), rect(21, 10, 10, 12, GOLD2)],
               comment="Back: goes to the scene this one was entered from.")

def exit_button():
    return sym(shapes=[circ(25, 27, 24, "#00000080"), circ(24, 24, 24, vgrad(0, 48, "#9274e0", "#4b2f91"), st(GOLD2, 2.5)),
                       line([(14, 14), (34, 34)], "#fff4d6", 5), line([(34, 14), (14, 34)], "#fff4d6", 5)],
               comment="Close button of the close-up views.")

def closeup_frame(title, hint=None, title_size=24):
    """Backdrop of a close-up: covers the scene area (0..680), a framed dark card."""
    sh = [rect(0, 0, 680, 480, "#03041af0"),
          rr(14, 10, 652, 460, 18, vgrad(10, 470, "#1c1f58", "#120d30"), st(GOLD, 3)),
          rr(24, 20, 632, 440, 12, None, st("#e8c76a50", 1.5))] + starfield(30, 70, 620, 350, 40, 3, "#fff4d8", 2)
    # a long title is set smaller so its left end stays clear of the page buttons
    size = title_size if len(title) <= 22 else min(title_size, 20)
    sh += [text(title, 60, 28, 560, 34, size, GOLD2, True)]
    if hint:
        sh.append(text(hint, 40, 428, 600, 24, 15, "#c8bff0"))
    return sh

def common_symbols():
    return {
        "g3_back": back_button(),
        "g3_exit": exit_button(),
    }
