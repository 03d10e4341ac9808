"""HUD building blocks, in the 1920 x 1080 reference screen, origin bottom left."""

from . import palette as colour
from .blocks import call, comp, obj


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
                pivot=list(pivot or anchor), anchoredPosition=list(pos), sizeDelta=list(size))


def stretch(inset=0):
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                anchoredPosition=[0, 0], sizeDelta=[-2 * inset, -2 * inset])


def image(color):
    return comp("Image", color=list(color))


def text(value, size=48, color=colour.WHITE, align="Center"):
    return comp("Text", text=value, fontSize=size, color=list(color), alignment=align)


def label(name, value, placement, size=48, color=colour.WHITE, active=True):
    return obj(name, [placement, text(value, size, color)], active=active)


def panel(name, placement, color, children=(), active=False, extra=()):
    return obj(name, [placement, image(color), *extra], children, active=active)


def hud_call(method, arg=None):
    return call("/GameHUD", "GameHudController", method, arg)


def keyed(caption, key):
    """The caption with the key that presses its button on the line under it: the window presses a shown
    button whose caption ends in a key's name in brackets."""
    return "%s\n(%s)" % (caption, key)


def button(name, caption, on_click, placement, color=colour.BUTTON, caption_size=52, active=True, children=(),
           ink=colour.INK):
    return obj(name, [placement, image(color), comp("Button", onClick=list(on_click))],
               [obj("Label", [stretch(), text(caption, caption_size, ink)]), *children], active=active)


