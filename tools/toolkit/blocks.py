"""The pieces every content file is made of: objects, components, responses, template instances.

Each returns the plain dict the JSON file holds (docs/content-format.md), so a generator can still
reach into one before it is written.
"""

import math


def _object(head, name, tag, active, position, rotation, scale):
    o = dict(head)
    if name:
        o["name"] = name
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    transform = _transform(position, rotation, scale)
    if transform:
        o["transform"] = transform
    return o


def _with(o, components=(), children=()):
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def obj(name, components=(), children=(), active=True, tag=None, position=None, rotation=None, scale=None):
    return _with(_object({}, name, tag, active, position, rotation, scale), components, children)


def instance(template, name=None, overrides=None, components=(), children=(), active=True, tag=None,
             position=None, rotation=None, scale=None):
    """A copy of the template at content/resources/`template`.json; `overrides` maps a path down from
    the copy's root ("." for the root) to changes: name, tag, active, transform, "Type.field": value,
    "Type.enabled", and the components and children to add there."""
    o = _object({"template": template}, name, tag, active, position, rotation, scale)
    if overrides:
        o["overrides"] = overrides
    return _with(o, components, children)


def _transform(position, rotation, scale):
    t = {}
    if position is not None:
        t["position"] = list(position)
    if rotation is not None:
        t["rotation"] = list(rotation)
    if scale is not None:
        t["scale"] = list(scale)
    return t


def comp(type_, enabled=True, **fields):
    c = {"type": type_}
    if not enabled:
        c["enabled"] = False
    c["fields"] = fields
    return c


def call(target, component, method, arg=None):
    """A response calling `method` of the one `component` on `target`."""
    r = {"target": target, "component": component, "method": method}
    if arg is not None:
        r["arg"] = arg
    return r


def set_active(target, on):
    # A response on the object itself: no component named.
    return {"target": target, "method": "SetActive", "arg": on}


def raise_event(asset):
    return {"target": "asset:" + asset, "method": "OnRaise"}


def find(tree, path):
    """The object at `path` (names joined by "/") below `tree`."""
    for name in path.split("/"):
        tree = next(o for o in tree["children"] if o.get("name") == name)
    return tree


def component_of(o, type_):
    """The fields of the one `type_` component on `o`."""
    return next(c for c in o["components"] if c["type"] == type_)["fields"]


# --- visuals and physics -----------------------------------------------------------------------------------

def mesh(primitive, color, texture=None):
    fields = {"primitive": primitive, "color": list(color)}
    if texture:
        fields["texture"] = texture
    return comp("MeshRenderer", **fields)


def hidden_mesh(primitive, color):
    # Drawn once something switches it on.
    return comp("MeshRenderer", enabled=False, primitive=primitive, color=list(color))


def ground_mesh(color, texture=None):
    # A flat thing lying on the ground: nothing is below it to take its shadow, and leaving it out of the
    # sun's shadow maps spares the renderer filling the whole map with the ground's depth.
    fields = {"primitive": "Plane", "color": list(color), "castShadows": False}
    if texture:
        fields["texture"] = texture
    return comp("MeshRenderer", **fields)


def part(name, primitive, color, position, scale, rotation=None, texture=None):
    """One visible piece of a machine or a building."""
    return obj(name, [mesh(primitive, color, texture)], position=position, rotation=rotation, scale=scale)


def material_asset(color, texture=None):
    """A shared material: a colour, with a named pattern or picture over it."""
    fields = {"color": list(color)}
    if texture:
        fields["mainTexture"] = texture
    return {"type": "Material", "fields": fields}


def box_collider(size, center=(0, 0, 0), trigger=False):
    fields = {"size": list(size), "center": list(center)}
    if trigger:
        fields["isTrigger"] = True
    return comp("BoxCollider", **fields)


def particles(name, color, position=(0, 0, 0), rate=40, active=False, loop=True, duration=5, children=()):
    return obj(name, [comp("ParticleSystem", loop=loop, duration=duration, emissionRate=rate, color=list(color))],
               children, position=position, active=active)


# --- sound --------------------------------------------------------------------------------------------------

def sound_asset(synth, length):
    return {"type": "AudioClip", "fields": {"synth": synth, "length": length}}


def audio(clip=None, volume=1.0, loop=False, play_on_enable=False):
    fields = {"volume": volume}
    if clip:
        fields["clip"] = "asset:" + clip
    if loop:
        fields["loop"] = True
    if play_on_enable:
        fields["playOnEnable"] = True
    return comp("AudioSource", **fields)


def sound(name, clip, loop=False, active=True):
    return obj(name, [audio(clip, 0.8, loop=loop, play_on_enable=loop)], active=active)


# --- placing things ------------------------------------------------------------------------------------------

def ahead(position, yaw, distance, side=0.0):
    """The point `distance` along the heading `yaw` (degrees) from `position`, `side` to its right."""
    r = math.radians(yaw)
    x, y, z = position
    return (round(x + distance * math.sin(r) + side * math.cos(r), 2), y,
            round(z + distance * math.cos(r) - side * math.sin(r), 2))


def look_at(eye, target):
    """The camera rotation (pitch, yaw, 0) from `eye` towards `target`."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (round(pitch, 1), round(yaw % 360, 1), 0)


def along(eye, pitch, yaw, distance=40):
    """The point a camera at `eye` turned (pitch, yaw) looks at, `distance` away."""
    p, y = math.radians(pitch), math.radians(yaw)
    return (round(eye[0] + distance * math.cos(p) * math.sin(y), 3), round(eye[1] - distance * math.sin(p), 3),
            round(eye[2] + distance * math.cos(p) * math.cos(y), 3))


def heading(frm, to):
    """The yaw (degrees) from `frm` towards `to`, on the ground."""
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])) % 360, 1)


def at_height(point, y):
    return (point[0], y, point[2])


def midpoint(a, b):
    return tuple(round((p + q) / 2, 2) for p, q in zip(a, b))
