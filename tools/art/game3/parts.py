"""Reusable pieces of the scenes: doors, lids, hotspots, pickups."""
from common import *

def pickup(name, item, x, y, span, scale=1.0):
    """A takeable object obj/obj1: the item's picture."""
    return layer(name=name, symbol="g3_item%d" % item, at=[x, y], span=span, scale=scale, handCursor=True, mouseChildren=False)

def door_clip(frames, w, h, leaf_fill, route, frame_fill, passage, deco=(), lock_layers=(), label_end=None,
              opener=True, leaf_deco=()):
    """A door that swings open on its left hinge over frames 2..frames-1 and rests open on the last
    frame, where the hotspot `route` leads through. Origin top-left, w x h."""
    lay = []
    # surround and passage
    lay.append(layer(shapes=[rr(-8, -8, w + 16, h + 12, 10, frame_fill, st("#00000080", 2))] + list(deco)))
    lay.append(layer(shapes=passage))
    leaf = [rr(0, 0, w - 16, h - 16, 6, leaf_fill, st("#00000090", 2))] + list(leaf_deco)
    lay.append(layer(name="leaf", shapes=leaf, at=[8, 8], span=[1, frames],
                     keys=[{"at": 2, "tween": True}, {"at": frames - 1, "scaleX": 0.1}]))
    lay += list(lock_layers)
    if opener:
        lay.append(hot("hits", 8, 8, w - 16, h - 16, span=[1, 1], cls=None))
    lay.append(hot(route, 8, 8, w - 16, h - 16, span=[frames, frames]))
    labels = {label_end: frames} if label_end else None
    return sym(frames=frames, stops=[1, frames], labels=labels, layers=lay)
