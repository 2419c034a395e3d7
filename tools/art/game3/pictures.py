"""Pictures cut into tiles: the great door's 16-star mosaic and the compass rose of the altar."""
from common import *

def clip_poly(pts, x0, y0, x1, y1):
    def clip(pts, inside, inter):
        out = []
        for i in range(len(pts)):
            cur, prev = pts[i], pts[i - 1]
            if inside(cur):
                if not inside(prev): out.append(inter(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(inter(prev, cur))
        return out
    def ix(x):
        return lambda p, q: (x, p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0]))
    def iy(y):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]), y)
    for inside, inter in [(lambda p: p[0] >= x0, ix(x0)), (lambda p: p[0] <= x1, ix(x1)),
                          (lambda p: p[1] >= y0, iy(y0)), (lambda p: p[1] <= y1, iy(y1))]:
        if not pts: break
        pts = clip(pts, inside, inter)
    return pts

def clip_seg(a, b, x0, y0, x1, y1):
    # Liang-Barsky
    dx, dy = b[0] - a[0], b[1] - a[1]
    t0, t1 = 0.0, 1.0
    for p, q in [(-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])]:
        if p == 0:
            if q < 0: return None
        else:
            t = q / p
            if p < 0: t0 = max(t0, t)
            else: t1 = min(t1, t)
    if t0 >= t1: return None
    return (a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)

def mix(c0, c1, t):
    a = [int(c0[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(a[i] + (b[i] - a[i]) * t) for i in range(3))

def sky_colour(y, stops):
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if p0 <= y <= p1:
            return mix(c0, c1, (y - p0) / (p1 - p0))
    return stops[-1][1]

class Picture:
    """A picture made of polygons, lines, dots and glyphs, in a size x size square."""
    def __init__(self, size, sky):
        self.size, self.sky = size, sky
        self.polys, self.lines, self.dots, self.glyphs = [], [], [], []

    def tile(self, x0, y0, w, h, ox=0, oy=0):
        """Shapes of the piece (x0, y0, w, h), moved so the piece's corner is at (ox, oy)."""
        x1, y1 = x0 + w, y0 + h
        S = self.size
        sh = [rect(ox, oy, w, h, vgrad(oy, oy + h, sky_colour(y0 / S, self.sky), sky_colour(y1 / S, self.sky)))]
        mv = lambda pts: [(x - x0 + ox, y - y0 + oy) for x, y in pts]
        for pts, fill in self.polys:
            c = clip_poly(pts, x0, y0, x1, y1)
            if len(c) >= 3: sh.append(poly(mv(c), fill))
        for (a, b), colour, width in self.lines:
            s = clip_seg(a, b, x0, y0, x1, y1)
            if s: sh.append(line(mv(list(s)), colour, width))
        for cx, cy, r, fill in self.dots:
            if x0 + r <= cx <= x1 - r and y0 + r <= cy <= y1 - r:
                sh.append(circ(cx - x0 + ox, cy - y0 + oy, r, fill))
        for g, cx, cy, s in self.glyphs:
            if x0 + s / 2 <= cx <= x1 - s / 2 and y0 + s / 2 <= cy <= y1 - s / 2:
                sh.append(emc(g, cx - x0 + ox, cy - y0 + oy, s))
        return sh

    def whole(self, ox, oy, scale=1.0, grid=None):
        """The whole picture at (ox, oy), scaled; `grid` draws the tile lines."""
        S = self.size
        sc = lambda pts: [(ox + x * scale, oy + y * scale) for x, y in pts]
        sky = vgrad(oy, oy + S * scale, self.sky[0][1], self.sky[-1][1], *self.sky[1:-1])
        sh = [rect(ox, oy, S * scale, S * scale, sky)]
        for pts, fill in self.polys:
            c = clip_poly(pts, 0, 0, S, S)
            if len(c) >= 3: sh.append(poly(sc(c), fill))
        for (a, b), colour, width in self.lines: sh.append(line(sc([a, b]), colour, max(1, width * scale)))
        for cx, cy, r, fill in self.dots: sh.append(circ(ox + cx * scale, oy + cy * scale, r * scale, fill))
        for g, cx, cy, s in self.glyphs: sh.append(emc(g, ox + cx * scale, oy + cy * scale, s * scale))
        if grid:
            for k in range(1, grid):
                t = S * scale * k / grid
                sh.append(line([(ox + t, oy), (ox + t, oy + S * scale)], "#00000070", 1.5))
                sh.append(line([(ox, oy + t), (ox + S * scale, oy + t)], "#00000070", 1.5))
        sh.append(rect(ox, oy, S * scale, S * scale, None, st(GOLD, 2)))
        return sh

def mosaic():
    """The great door's mosaic: dawn over the dome, the moon, a constellation and a comet. 320 x 320."""
    p = Picture(320, [(0, "#060a24"), (0.45, "#2a1f6a"), (0.78, "#a0507a"), (1, "#ffb070")])
    # the moon, top left, spanning four tiles
    p.polys.append((crescent_pts(92, 86, 52, 0.6, 28), "#fff0c0"))
    # sun rising behind the dome, bottom
    p.polys.append((arc_pts(200, 330, 70, 70, 180, 360, 30), "#ffd27a"))
    # the dome silhouette and its shutter
    dome = [(40, 320)] + arc_pts(160, 320, 120, 96, 180, 360, 30) + [(280, 320)]
    p.polys.append((dome, "#181238"))
    p.polys.append(([(150, 226), (170, 226), (172, 320), (148, 320)], "#e8c76a"))
    p.polys.append(([(0, 300), (320, 300), (320, 320), (0, 320)], "#0c0820"))
    # a constellation across the top right
    pts = [(170, 40), (214, 62), (252, 48), (292, 80), (270, 128), (226, 118), (214, 62)]
    for a, b in zip(pts, pts[1:]): p.lines.append(((a, b), "#e8c76ac0", 2))
    for x, y in pts[:6]: p.polys.append((star_pts(x, y, 7), "#fff4d8"))
    # a comet crossing the middle
    p.polys.append(([(40, 200), (150, 150), (156, 160), (46, 206)], "#9fd0ff60"))
    p.polys.append((star_pts(156, 154, 9), "#e6f4ff"))
    for x, y, r in [(30, 150, 1.8), (110, 190, 1.5), (230, 170, 2), (300, 196, 1.6), (60, 250, 1.4), (140, 20, 1.8), (20, 30, 1.5), (300, 20, 2)]:
        p.dots.append((x, y, r, "#fff4d8"))
    p.glyphs.append(("🪐", 268, 210, 34))
    p.glyphs.append(("✨", 50, 120, 24))
    p.glyphs.append(("🌟", 200, 196, 26))
    p.glyphs.append(("💫", 104, 262, 22))
    return p

def rose():
    """The compass rose of the altar: 180 x 180, cut in four."""
    p = Picture(180, [(0, "#1c2470"), (1, "#0e1238")])
    for (qx, qy), c in zip([(0, 0), (90, 0), (0, 90), (90, 90)], ["#1f3f8a", "#4a2f91", "#1f6a6a", "#8a3a5a"]):
        p.polys.append(([(qx, qy), (qx + 90, qy), (qx + 90, qy + 90), (qx, qy + 90)], c))
    p.polys.append((arc_pts(90, 90, 84, 84, 0, 360, 36), "#0e1238a0"))
    p.polys.append((star_pts(90, 90, 80, 0.22, 4, -90), "#e8c76a"))
    p.polys.append((star_pts(90, 90, 52, 0.3, 4, -45), "#9274e0"))
    p.polys.append(([(90, 10), (100, 80), (90, 90), (80, 80)], "#ff8a6a"))
    p.dots.append((90, 90, 9, "#fff4d8"))
    return p


def rose_tile(k, ox=0, oy=0):
    """Quarter k (1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right) of the rose, 90 x 90."""
    x0, y0 = ((k - 1) % 2) * 90, ((k - 1) // 2) * 90
    return rose().tile(x0, y0, 90, 90, ox, oy)

def rose_whole(ox, oy, scale=1.0):
    return rose().whole(ox, oy, scale, grid=2)
