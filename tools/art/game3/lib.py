"""Helpers that build game-3 art as JSON (written out by write_file)."""
import json, math
import generated

def _s(d, fill, stroke, extra=None):
    if fill is not None: d["fill"] = fill
    if stroke is not None: d["stroke"] = stroke
    if extra: d.update(extra)
    return d

def st(colour, width=1):
    return {"colour": colour, "width": width}

def grad(x0, y0, x1, y1, *stops):
    return {"from": [x0, y0], "to": [x1, y1], "stops": [list(s) for s in stops]}

def vgrad(y0, y1, c0, c1, *mid):
    stops = [(0, c0)] + list(mid) + [(1, c1)]
    return grad(0, y0, 0, y1, *stops)

def rect(x, y, w, h, fill=None, stroke=None, radius=None):
    d = {"rect": [r2(x), r2(y), r2(w), r2(h)]}
    if radius: d["radius"] = radius
    return _s(d, fill, stroke)

def rr(x, y, w, h, r, fill=None, stroke=None):
    return _s({"roundRect": [r2(x), r2(y), r2(w), r2(h), r]}, fill, stroke)

def ell(x, y, w, h, fill=None, stroke=None):
    return _s({"ellipse": [r2(x), r2(y), r2(w), r2(h)]}, fill, stroke)

def circ(cx, cy, r, fill=None, stroke=None):
    return ell(cx - r, cy - r, 2 * r, 2 * r, fill, stroke)

def poly(pts, fill=None, stroke=None):
    return _s({"polygon": [[r2(x), r2(y)] for x, y in pts]}, fill, stroke)

def line(pts, colour, width=1):
    return {"line": [[r2(x), r2(y)] for x, y in pts], "stroke": st(colour, width)}

def text(t, x, y, w, h, size=16, fill="#e3dcf7", bold=False, align="centre"):
    d = {"text": t, "box": [r2(x), r2(y), r2(w), r2(h)], "size": size}
    if bold: d["bold"] = True
    if align != "left": d["align"] = align
    d["fill"] = fill
    return d

def emoji(g, x, y, w, h=None):
    return {"emoji": g, "box": [r2(x), r2(y), r2(w), r2(w if h is None else h)]}

def emc(g, cx, cy, size):
    return emoji(g, cx - size / 2, cy - size / 2, size)

def r2(v):
    if isinstance(v, str): return v
    v = round(v, 1)
    return int(v) if v == int(v) else v

def star_pts(cx, cy, r, inner=0.45, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        rad = r if k % 2 == 0 else r * inner
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts

def star(cx, cy, r, fill, stroke=None, inner=0.45, n=5):
    return poly(star_pts(cx, cy, r, inner, n), fill, stroke)

def arc_pts(cx, cy, rx, ry, a0, a1, steps=24):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]

def crescent_pts(cx, cy, r, cut=0.55, steps=20):
    # outer arc on the left, inner arc back: a crescent opening to the right
    outer = arc_pts(cx, cy, r, r, 90, 270, steps)
    inner = arc_pts(cx + r * cut * 0.5, cy, r * (1 - cut * 0.35), r * 0.92, 270, 90, steps)[::-1]
    return outer + inner[::-1]

def layer(**kw):
    d = {}
    for k in ["name", "symbol", "use", "with", "shape", "shapes", "span", "at", "scale", "scaleX", "scaleY",
              "rotation", "alpha", "visible", "keys", "class", "params", "mouseEnabled", "mouseChildren",
              "handCursor"]:
        if k in kw and kw[k] is not None:
            v = kw[k]
            if k == "at": v = [r2(v[0]), r2(v[1])]
            d[k] = v
    extra = set(kw) - set(d) - {k for k in kw if kw[k] is None}
    if extra: raise ValueError("unknown layer keys %s" % extra)
    return d

def sym(frames=None, stops=None, labels=None, shapes=None, layers=None, cls=None, comment=None, **kw):
    d = {}
    if comment: d["_comment"] = comment
    if cls: d["class"] = cls
    if frames and frames != 1: d["frames"] = frames
    if labels: d["labels"] = labels
    if stops: d["stops"] = stops
    for k, v in kw.items(): d[k] = v
    if shapes: d["shapes"] = shapes
    if layers: d["layers"] = layers
    return d

def _dump(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

def _write_entry(out, name, body, indent):
    pad = " " * indent
    if "_comment" in body:
        for c in body["_comment"].split("\n"):
            out.append(pad + "// " + c)
    keys = [k for k in body if k not in ("_comment", "shapes", "layers")]
    lists = [k for k in ("shapes", "layers") if k in body]
    if not lists and len(_dump({k: body[k] for k in keys})) < 150:
        out.append(pad + _dump(name) + ": " + _dump({k: body[k] for k in keys}) + ",")
        return
    out.append(pad + _dump(name) + ": {")
    parts = []
    head = ", ".join(_dump(k) + ": " + _dump(body[k]) for k in keys)
    if head: parts.append([pad + "  " + head])
    for k in lists:
        items = body[k]
        block = [pad + "  " + _dump(k) + ": ["]
        for i, it in enumerate(items):
            block.append(pad + "    " + _dump(it) + ("," if i + 1 < len(items) else ""))
        block.append(pad + "  ]")
        parts.append(block)
    for i, p in enumerate(parts):
        if i + 1 < len(parts): p[-1] += ","
        out.extend(p)
    out.append(pad + "},")

def write_file(path, header, symbols, templates=None):
    out = []
    for c in header.split("\n"):
        out.append("// " + c)
    out.append("{")
    sections = []
    if templates: sections.append(("templates", templates))
    sections.append(("symbols", symbols))
    for si, (sec, entries) in enumerate(sections):
        out.append("  " + _dump(sec) + ": {")
        start = len(out)
        for name, body in entries.items():
            _write_entry(out, name, body, 4)
        # strip trailing comma of the last entry
        for i in range(len(out) - 1, start - 1, -1):
            if out[i].endswith(","):
                out[i] = out[i][:-1]
                break
        out.append("  }" + ("," if si + 1 < len(sections) else ""))
    out.append("}")
    generated.write(path, "\n".join(out) + "\n")

CFG = {"classes": False}

def cls(name, params=None):
    """Behaviour of a placement, once the behaviours exist."""
    if not CFG["classes"]:
        return {}
    d = {"class": name}
    if params:
        d["params"] = {k: (v if isinstance(v, str) else ("true" if v is True else str(v))) for k, v in params.items()}
    return d

def L(**kw):
    """layer() plus an optional behaviour: L(..., behave=("Name", {params}))."""
    b = kw.pop("behave", None)
    d = layer(**kw)
    if b:
        if b in ("PaletteClip", "HotspotClip", "InertClip"):
            d.update(cls(b))
        else:
            from behaviours import B
            name, params = B[b]
            d.update(cls(name, params))
    return d
