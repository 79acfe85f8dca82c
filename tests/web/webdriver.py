"""What the WebDriver engines (firefox.py, webkit.py) share: key events as
WebDriver key actions.

A WebDriver key action names a key by its value; the browser derives
KeyboardEvent.code from it by the US keyboard's layout. The tests name keys
by code and key, as a keyboard sends them, with the modifiers held (1 Alt,
2 Ctrl, 4 Meta, 8 Shift): a modifier that the test did not press itself is
pressed around the key.
"""

# The keys without a character of their own, by KeyboardEvent.code.
NAMED = {
    "Escape": "\ue00c", "Enter": "\ue006", "Backspace": "\ue003", "Tab": "\ue004",
    "Delete": "\ue017", "Insert": "\ue016", "Home": "\ue011", "End": "\ue010",
    "PageUp": "\ue00e", "PageDown": "\ue00f", "ArrowLeft": "\ue012", "ArrowUp": "\ue013",
    "ArrowRight": "\ue014", "ArrowDown": "\ue015", "Space": " ",
    "ShiftLeft": "\ue008", "ControlLeft": "\ue009", "AltLeft": "\ue00a", "MetaLeft": "\ue03d",
    "ShiftRight": "\ue050", "ControlRight": "\ue051", "AltRight": "\ue052",
    "MetaRight": "\ue053",
}
NAMED.update(("F%d" % n, chr(0xE031 + n - 1)) for n in range(1, 13))

# The keypad's keys with NumLock off, by the key they then carry.
KEYPAD_OFF = {
    "Numpad9": "\ue054", "Numpad3": "\ue055", "Numpad1": "\ue056", "Numpad7": "\ue057",
    "Numpad4": "\ue058", "Numpad8": "\ue059", "Numpad6": "\ue05a", "Numpad2": "\ue05b",
    "Numpad0": "\ue05c", "NumpadDecimal": "\ue05d",
}

MODIFIERS = [(8, "ShiftLeft", "ShiftRight"), (2, "ControlLeft", "ControlRight"),
             (1, "AltLeft", "AltRight"), (4, "MetaLeft", "MetaRight")]
MODIFIER_CODES = {code for _, left, right in MODIFIERS for code in (left, right)}


def key_value(code, key):
    """The WebDriver key value that gives this code and key."""
    if code.startswith("Numpad") and code[6:].isdigit() and key == code[6:]:
        return chr(0xE01A + int(key))
    if code in KEYPAD_OFF and len(key) > 1:
        return KEYPAD_OFF[code]
    if code in NAMED:
        return NAMED[code]
    if len(key) == 1:
        return key
    raise ValueError("no WebDriver key gives code %s, key %s" % (code, key))


class Keyboard:
    """The keys held, and the key actions of one key event."""

    def __init__(self):
        self.held = set()
        self.added = {}  # modifiers pressed around a key, by its code

    def actions(self, code, key, down, modifiers):
        value = key_value(code, key)
        if code in MODIFIER_CODES:
            (self.held.add if down else self.held.discard)(code)
            return [{"type": "keyDown" if down else "keyUp", "value": value}]
        if down:
            added = [left for bit, left, right in MODIFIERS
                     if modifiers & bit and left not in self.held and right not in self.held]
            self.added[code] = added
            return [{"type": "keyDown", "value": NAMED[m]} for m in added] + \
                [{"type": "keyDown", "value": value}]
        return [{"type": "keyUp", "value": value}] + \
            [{"type": "keyUp", "value": NAMED[m]} for m in self.added.pop(code, [])]
