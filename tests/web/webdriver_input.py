# SPDX-License-Identifier: GPL-3.0-or-later
"""The mouse and the keys as W3C WebDriver input actions, which WebDriver BiDi (Firefox) and
classic WebDriver (WebKit) take alike: a driver gives _perform(*sources), sending them its way."""

KEYS = {"F1": "\ue031", "F5": "\ue035", "F10": "\ue03a", "Escape": "\ue00c", "Enter": "\ue007",
        "Down": "\ue015", "c": "c", "l": "l", "p": "p", "s": "s"}
MODIFIERS = {"Control": "\ue009", "Shift": "\ue008"}


class Input:
    keys = frozenset(KEYS)

    def _pointer(self, kind, *actions):
        self._perform({"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                       "actions": list(actions)})

    def move(self, x, y):
        self._pointer("mouse", {"type": "pointerMove", "x": x, "y": y})

    def _press(self, x, y, button):
        self._pointer("mouse", {"type": "pointerMove", "x": x, "y": y},
                      {"type": "pointerDown", "button": button},
                      {"type": "pointerUp", "button": button})

    def click(self, x, y):
        self._press(x, y, 0)

    def right_click(self, x, y):
        self._press(x, y, 2)

    def key(self, name, *modifiers):
        """A key pressed and released, with the modifiers named (Control, Shift) held."""
        held = [MODIFIERS[m] for m in modifiers]
        self._perform({"type": "key", "id": "keyboard", "actions": (
            [{"type": "keyDown", "value": k} for k in held]
            + [{"type": "keyDown", "value": KEYS[name]}, {"type": "keyUp", "value": KEYS[name]}]
            + [{"type": "keyUp", "value": k} for k in reversed(held)])})
