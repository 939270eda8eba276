# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds of the web build: the page's accessibility tree in headless
Chromium, read and pressed through it as an assistive technology does, against the desktop
build's layout.
    python3 accessibility_test.py WEB_DIR LAYOUT_TOOL
WEB_DIR holds index.html and what it loads; LAYOUT_TOOL is tavelo_web_layout built for the
desktop."""

import re
import sys
import time
import unittest

import browser_test

FOODS = ["Command1(%d)" % i for i in range(45)]
TOTALS = ["LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu"]
FIGURES = ["Hdormir", "Mdormir", "Hmarche", "Mmarche", "Hvelo", "Mvelo", "Hequipe", "Mequipe",
           "monter"]
# How each figure is read: with its unit, never as a bare number.
MENU_UNITS = {"LblKCal": "%s kcal", "LblKJ": "%s kJ", "LblLip": "%s g de lipides",
              "LblProt": "%s g de protides", "LblGlu": "%s g de glucides"}
EQUIVALENT_UNITS = {"LblKCal": "%s kcal", "LblKJ": "%s kJ", "monter": "%s étages",
                    **{"H" + a: "%s h" for a in ("dormir", "marche", "velo", "equipe")},
                    **{"M" + a: "%s min" for a in ("dormir", "marche", "velo", "equipe")}}
BARE_NUMBER = re.compile(r"[-+]?[\d\s.,]*\d[\d\s.,]*")
MEAL_MENU = ["Imprimer le repas…", "Enregistrer le repas en PDF…", "Ouvrir un repas…",
             "Enregistrer le repas…", "Copier le repas", "Copier le lien du repas",
             "Montrer le code QR", "Aide", "À propos de Tavelo"]


class Tree:
    """One reading of the page's accessibility tree."""

    def __init__(self, browser):
        self.nodes = {n["nodeId"]: n for n in browser.call("Accessibility.getFullAXTree")["nodes"]}
        self.parent = {}
        for node in self.nodes.values():
            for child in node.get("childIds", []):
                self.parent[child] = node["nodeId"]

    @staticmethod
    def role(node):
        return node.get("role", {}).get("value")

    @staticmethod
    def value(node, field):
        return node.get(field, {}).get("value", "")

    @staticmethod
    def property(node, name):
        for p in node.get("properties", []):
            if p["name"] == name:
                return p["value"].get("value")
        return None

    def shown(self, node):
        return not node.get("ignored")

    def descendants(self, node):
        for child in node.get("childIds", []):
            if child in self.nodes:
                yield self.nodes[child]
                yield from self.descendants(self.nodes[child])

    def text(self, node):
        """What a screen reader reads of an element: its own text."""
        return "".join(self.value(n, "name") for n in self.descendants(node)
                       if self.role(n) == "StaticText")

    def buttons(self, within=None):
        nodes = self.descendants(within) if within else self.nodes.values()
        return {self.value(n, "name"): n for n in nodes
                if self.role(n) == "button" and self.shown(n)}

    def described(self, description):
        """The shown elements a screen reader describes so, in the page's order."""
        return [n for n in self.nodes.values()
                if self.shown(n) and self.value(n, "description") == description]

    def dialogs(self):
        return [n for n in self.nodes.values() if self.role(n) == "dialog" and self.shown(n)]

    def live_regions(self):
        """Each region a screen reader reads out as it changes: the outermost live elements."""
        def live(node):
            return self.property(node, "live") in ("polite", "assertive")
        return [n for n in self.nodes.values() if self.shown(n) and live(n)
                and not live(self.nodes.get(self.parent.get(n["nodeId"]), {}))]

    def paragraphs(self):
        return [self.text(n) for n in self.nodes.values()
                if self.role(n) == "paragraph" and self.shown(n)]

    def menu_items(self):
        return [self.value(n, "name") for n in self.nodes.values()
                if self.role(n) == "menuitem" and self.shown(n)]


def _eventually(condition, timeout=20):
    deadline = time.monotonic() + timeout
    while True:
        found = condition()
        if found or time.monotonic() > deadline:
            return found
        time.sleep(0.05)


class AccessibilityTest(browser_test.PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.browser.call("Accessibility.enable")
        cls.browser.call("DOM.enable")
        cls.hamburger = browser_test.layout(",", [0])

    def setUp(self):
        self.browser.navigate("about:blank")
        self.page = browser_test.Page(self.browser, self.server.url, self.start["menu"])
        self.menu = self.start["menu"]["controls"]
        self.food = {name: self.menu[name]["text"] for name in FOODS}
        self.assertEqual(self.food["Command1(0)"], "hamburger")  # the layout's own captions
        self.tree = _eventually(self.tree_with_buttons)
        self.assertTrue(self.tree, "no food button in the accessibility tree")

    def tree_with_buttons(self, *names):
        tree = Tree(self.browser)
        wanted = names or [self.food["Command1(0)"]]
        return tree if all(name in tree.buttons() for name in wanted) else None

    def press(self, node):
        """A button's default action, as an assistive technology does it: its element clicked."""
        found = self.browser.call("DOM.resolveNode", backendNodeId=node["backendDOMNodeId"])
        self.browser.call("Runtime.callFunctionOn", objectId=found["object"]["objectId"],
                          functionDeclaration="function() { this.click(); }")

    def spoken_totals(self, controls):
        """The five totals of a layout as a screen reader is to read them."""
        return [MENU_UNITS[name] % controls[name]["text"] for name in TOTALS]

    def announced(self, wanted):
        """Waits for the page's one live region to say wanted; what it said last."""
        said = []

        def reached():
            tree = Tree(self.browser)
            said[:] = [tree.text(n).strip() for n in tree.live_regions()]
            return said == [wanted]

        _eventually(reached)
        return said

    def totals(self, tree):
        """The five totals as read from the tree: the two energies, then each nutrient."""
        energies = [tree.text(n) for n in tree.described("Total énergétique")]
        grams = [tree.text(n) for nutrient, rate in (("lipide", 38), ("protide", 17),
                                                     ("glucide", 17))
                 for n in tree.described("1g. de %s <=> %d KJ" % (nutrient, rate))]
        return energies + grams

    def wait_for_totals(self, wanted):
        seen = []

        def reached():
            seen[:] = self.totals(Tree(self.browser))
            return seen == wanted

        _eventually(reached)
        return seen

    def test_foods_and_other_buttons_are_named_buttons_out_of_sight(self):
        buttons = self.tree.buttons()
        for name in FOODS + ["Command2", "Command3", "Command4", "BtnMoins"]:
            self.assertIn(self.menu[name]["text"], buttons, name)
        self.assertIn("Quitter Tavelo", buttons)
        self.assertEqual(len(set(self.food.values())), 45)
        hamburger = buttons[self.food["Command1(0)"]]
        self.assertEqual(Tree.value(hamburger, "description"),
                         "Cliquer pour ajouter cet aliment à la liste")
        # Out of sight, clipped to one pixel, and out of the pointer's way: the canvas takes the
        # clicks where the hamburger is drawn.
        found = self.browser.call("DOM.resolveNode", backendNodeId=hamburger["backendDOMNodeId"])
        seen = self.browser.call(
            "Runtime.callFunctionOn", objectId=found["object"]["objectId"], returnByValue=True,
            functionDeclaration="""function() {
                let clip = this;
                while (clip && getComputedStyle(clip).overflow !== 'hidden')
                    clip = clip.parentElement;
                const r = clip && clip.getBoundingClientRect();
                return [clip ? r.width * r.height : null, getComputedStyle(this).pointerEvents];
            }""")
        area, pointer = seen["result"]["value"]
        self.assertIsNotNone(area, "nothing clips the buttons out of sight")
        self.assertLessEqual(area, 1)
        self.assertEqual(pointer, "none")
        x, y = self.page.at(browser_test.centre(self.menu["Command1(0)"]["rect"]))
        self.assertEqual(self.browser.evaluate(
            "document.elementFromPoint(%d, %d).tagName" % (x, y)), "CANVAS")

    def test_pressing_buttons_in_the_tree_changes_the_totals_read_out(self):
        self.assertEqual(self.totals(self.tree), self.spoken_totals(self.menu))
        [menu_list] = self.tree.described("Menu")
        self.assertEqual(self.tree.text(menu_list).strip(), "")

        self.press(self.tree.buttons()[self.food["Command1(0)"]])
        after = self.spoken_totals(self.hamburger["menu"]["controls"])
        self.assertEqual(after[0], "253,98 kcal")  # the browser is French
        self.assertEqual(self.wait_for_totals(after), after)
        tree = Tree(self.browser)
        [menu_list] = tree.described("Menu")
        self.assertEqual(tree.text(menu_list).strip(), "hamburger")
        # No figure of the window is read as a number alone: the bars' shares neither.
        bare = [text for text in tree.paragraphs() if BARE_NUMBER.fullmatch(text.strip())]
        self.assertEqual(bare, [])

        # The list follows each line: two more, then emptied, then one again.
        for food, lines in ((1, ["hamburger", self.food["Command1(1)"]]),
                            (0, ["hamburger", self.food["Command1(1)"], "hamburger"])):
            self.press(Tree(self.browser).buttons()[self.food["Command1(%d)" % food]])
            listed = _eventually(lambda: (lambda t: t if t == "\n".join(lines) else None)(
                (lambda tree: tree.text(tree.described("Menu")[0]).strip())(Tree(self.browser))))
            self.assertTrue(listed, "the menu list did not read %r" % lines)

        # The other buttons are pressed the same way: a new meal clears the totals.
        self.press(Tree(self.browser).buttons()[self.menu["Command3"]["text"]])
        start = self.spoken_totals(self.menu)
        self.assertEqual(self.wait_for_totals(start), start)
        tree = Tree(self.browser)
        self.assertEqual(tree.text(tree.described("Menu")[0]).strip(), "")
        self.press(tree.buttons()[self.food["Command1(2)"]])
        self.assertTrue(_eventually(lambda: (lambda tree: tree.text(
            tree.described("Menu")[0]).strip() == self.food["Command1(2)"])(Tree(self.browser))))

    def test_each_action_is_told_in_one_short_sentence_and_nothing_else_speaks(self):
        hamburger = self.hamburger["menu"]["controls"]["LblKCal"]["text"]
        fries = browser_test.layout(",", [1])["menu"]["controls"]["LblKCal"]["text"]
        equivalents = browser_test.layout(",", [0, 1])["equivalents"]["controls"]
        figure = {name: equivalents[name]["text"] for name in FIGURES + ["LblKCal"]}
        fries_name = self.food["Command1(1)"]
        steps = [
            ("a food", [self.food["Command1(0)"]], "Hamburger ajouté. %s kcal au total." % hamburger),
            ("another", [fries_name], None),  # its sentence is the same shape as the first's
            ("a food subtracted", [self.menu["BtnMoins"]["text"], self.food["Command1(0)"]],
             "Hamburger retiré. %s kcal au total." % fries),
            ("the food again", [self.food["Command1(0)"]], None),
            ("the equivalents", [self.menu["Command4"]["text"]],
             "Équivalences de %(LblKCal)s kcal : dormir %(Hdormir)s h %(Mdormir)s min, ou "
             "marcher %(Hmarche)s h %(Mmarche)s min." % figure),
            ("back", [equivalents["BtnQuit"]["text"]], "Retour au menu."),
            ("a new meal", [self.menu["Command3"]["text"]], "Menu remis à zéro."),
            ("a new meal again, the list empty", [self.menu["Command3"]["text"]],
             "Menu remis à zéro."),
        ]
        self.assertEqual(self.tree.live_regions()[0].get("role", {}).get("value"), "status")
        self.assertEqual(len(self.tree.live_regions()), 1)
        for step, presses, wanted in steps:
            for name in presses:
                button = _eventually(lambda: Tree(self.browser).buttons().get(name))
                self.assertTrue(button, "%s: no button %r" % (step, name))
                self.press(button)
            if wanted is None:
                time.sleep(0.5)
                continue
            said = self.announced(wanted)
            self.assertEqual(said, [wanted], step)
            self.assertLessEqual(len(wanted), 100, step)
            # The dialog that opened, the totals and the list changed: none of them speaks.
            tree = Tree(self.browser)
            self.assertEqual([Tree.role(n) for n in tree.live_regions()], ["status"], step)
            if step == "the equivalents":
                self.assertEqual(len(tree.dialogs()), 1)
                self.assertTrue(all(not Tree.property(n, "live") for n in tree.dialogs()))

    def test_meal_menu_entries_are_menu_items_pressed_through_the_tree(self):
        self.assertEqual(self.tree.menu_items(), [])
        self.browser.right_click(*self.page.at(browser_test.centre(self.menu["LblKCal"]["rect"])))
        items = _eventually(lambda: (lambda t: t if len(t) >= len(MEAL_MENU) else None)(
            Tree(self.browser).menu_items()))
        self.assertEqual(items, MEAL_MENU)
        tree = Tree(self.browser)
        [menu] = [n for n in tree.nodes.values() if Tree.role(n) == "menu" and tree.shown(n)]
        self.assertEqual([Tree.value(n, "name") for n in tree.descendants(menu)
                          if Tree.role(n) == "menuitem"], MEAL_MENU)

        # As a click on it: the menu goes, and the about box comes.
        [about] = [n for n in tree.nodes.values()
                   if Tree.role(n) == "menuitem" and Tree.value(n, "name") == MEAL_MENU[-1]]
        self.press(about)
        opened = _eventually(lambda: (lambda t: t if t.dialogs() and not t.menu_items()
                                      else None)(Tree(self.browser)))
        self.assertTrue(opened, "the about box did not open, or the menu stayed")

    def test_equivalents_window_shows_its_figures_and_keeps_the_menu_window_away(self):
        food = self.food["Command1(0)"]
        after = self.spoken_totals(self.hamburger["menu"]["controls"])
        self.press(self.tree.buttons()[food])
        self.assertEqual(self.wait_for_totals(after), after)
        hamburger = Tree(self.browser).buttons()[food]
        self.press(Tree(self.browser).buttons()[self.menu["Command4"]["text"]])

        equivalents = self.hamburger["equivalents"]["controls"]
        back = equivalents["BtnQuit"]["text"]

        def opened():
            tree = Tree(self.browser)
            dialogs = tree.dialogs()
            return (tree, dialogs[0]) if len(dialogs) == 1 and tree.buttons(dialogs[0]) else None

        tree, dialog = _eventually(opened)
        self.assertEqual(list(tree.buttons()), [back], "the menu window's buttons still show")
        texts = [tree.text(n) for n in tree.descendants(dialog) if tree.role(n) == "paragraph"]
        # What this meal is worth, each figure a text of its own with its unit, read right after
        # the sentence it is drawn in: the sleep hours and minutes after "dormir pendant … h …
        # min".
        spoken = {name: EQUIVALENT_UNITS[name] % equivalents[name]["text"]
                  for name in FIGURES + ["LblKCal", "LblKJ"]}
        for name, text in spoken.items():
            self.assertIn(text, texts, name)
        sentences = [("Label4", ["Hdormir", "Mdormir"]), ("Label2", ["Hmarche", "Mmarche"]),
                     ("Label5", ["monter"])]
        for sentence, figures in sentences:
            at = texts.index(equivalents[sentence]["text"])
            self.assertEqual(texts[at + 1:at + 1 + len(figures)],
                             [spoken[name] for name in figures], sentence)
        self.assertEqual(Tree.property(dialog, "modal"), True)

        # The menu window's hamburger, its element still in the page, out of the tree: pressed
        # meanwhile, it adds nothing, so that one more press after makes two hamburgers.
        self.press(hamburger)
        self.press(tree.buttons()[back])
        back_in_menu = _eventually(lambda: not Tree(self.browser).dialogs()
                                   and self.tree_with_buttons(food))
        self.assertTrue(back_in_menu, "the equivalents window stayed")
        self.press(Tree(self.browser).buttons()[food])
        twice = browser_test.layout(",", [0, 0])["menu"]["controls"]
        wanted = self.spoken_totals(twice)
        self.assertEqual(self.wait_for_totals(wanted), wanted)

    def test_quitting_through_the_tree_leaves_the_line_to_start_again(self):
        self.press(self.tree.buttons()["Quitter Tavelo"])
        self.assertTrue(_eventually(lambda: not self.browser.evaluate(
            "document.getElementById('ended').hidden")))
        tree = _eventually(lambda: (lambda t: t if not t.buttons() else None)(Tree(self.browser)))
        self.assertTrue(tree, "the windows' buttons stayed after the program ended")
        self.assertTrue(any(Tree.role(n) == "link" and Tree.value(n, "name") == "Relancer Tavelo"
                            for n in tree.nodes.values()))


if __name__ == "__main__":
    browser_test.WEB_DIR, browser_test.LAYOUT_TOOL = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1], verbosity=2)
