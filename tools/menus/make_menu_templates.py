# Writes the GUI templates of the main menu, skater selection and the upgrade store:
#   python3 tools/menus/make_menu_templates.py assets
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import *
import skateboard

ASSETS = sys.argv[1] if len(sys.argv) > 1 else "assets"

# ---------------------------------------------------------------- main menu
def logo():
    # The board of the loading screen, so that the menu opens on the logo the player has just seen.
    return obj("Logo", (0, 2.35, 0), None, [
        label("Title", "TARMIRO", (0, 1.05, -0.1), 0.95),
        label("Tagline", "SKATE THE ENDLESS STREET", (0, 0.25, -0.1), 0.3, color="#FFF4E0"),
        skateboard.drawing("Board", (0, -0.33, 0))])

def store_icon(y):
    # a shopping bag: body, handle, an up arrow for upgrades
    return obj("Bag", (0, y, -0.1), None, [
        obj("Handle", (0, 0.16, 0.01), [mesh("torus", (0.24, 0.05, 0.24), WHITE, 20)], rot=(90, 0, 0)),
        shape("Body", "quad", (0, -0.04, 0), (0.37, 0.32, 1), WHITE),
        triangle("Up", (0, -0.02, -0.01), 0.19, 0.13, BLUE, 0),
        shape("UpShaft", "quad", (0, -0.11, -0.01), (0.065, 0.1, 1), BLUE)])

def tutorial_icon(y):
    # a question mark in a ring
    return obj("Help", (0, y, -0.1), None, [
        shape("Ring", "disc", (0, 0, 0), (0.4, 0.4, 1), WHITE, 24),
        label("Mark", "?", (0, 0.0, -0.01), 0.34, color=BLUE)])

def calendar_icon():
    # a page of a wall calendar: two rings over a white sheet with a coloured header
    return obj("Calendar", (-1.6, 0, -0.1), None, [
        shape("Sheet", "quad", (0, -0.04, 0), (0.5, 0.46, 1), WHITE),
        shape("Header", "quad", (0, 0.13, -0.01), (0.5, 0.12, 1), RED),
        shape("RingL", "quad", (-0.13, 0.21, -0.02), (0.06, 0.14, 1), DARK),
        shape("RingR", "quad", (0.13, 0.21, -0.02), (0.06, 0.14, 1), DARK),
        label("Day", "1", (0, -0.1, -0.02), 0.26, color=DARK)])

# The daily street's button: its line below the title says whether today's street can be ridden yet
# (it is checked before it is offered) and, once a ride is kept, the day's best.
DAILY = "#7B5CD6"
daily_button = pill("btn_daily", (0, -0.97, 0), 4.4, 1.0, DAILY, [
    calendar_icon(),
    label("Label", "DAILY STREET", (0.3, 0.14, -0.1), 0.36),
    label("Status", "", (0.3, -0.24, -0.1), 0.19, color="#FFF4E0")], comps=[dimmed_look()])

# The two smaller buttons share a row, each half the width, a thumb's gap apart, the icon over the text.
half_w, half_h, half_x, half_y = 2.05, 1.05, 1.175, -2.315
main_children = [
    skyline(),
    logo(),
    # the buttons keep a thumb's gap (0.3, more than 4 % of the width) between them
    pill("btn_play", (0, 0.55, 0), 4.4, 1.4, GREEN, [
        play_icon((-1.25, 0, -0.1), 1.2),
        label("Label", "PLAY", (0.4, 0, -0.1), 0.78)]),
    daily_button,
    pill("btn_store", (-half_x, half_y, 0), half_w, half_h, BLUE, [store_icon(0.17),
                                                                 label("Label", "UPGRADES", (0, -0.27, -0.1), 0.24)]),
    pill("btn_tutorial", (half_x, half_y, 0), half_w, half_h, BLUE, [tutorial_icon(0.17),
                                                                   label("Label", "HOW TO PLAY", (0, -0.27, -0.1), 0.24)]),
]
row_y, d, xs = -3.8, 0.85, [-2.34, -1.17, 0.0, 1.17, 2.34]
# the row keeps to the bottom edge; its lowest point (the shadows) is 0.62 above the designed edge
main_children.append(obj("Row", (0, row_y, 0), [anchor(-1, room_y=0.6)], [
    round_button("btn_options", (xs[0], 0, 0), d, BLUE, gear(BLUE)),
    round_button("btn_leaderboard", (xs[1], 0, 0), d, BLUE, podium()),
    round_button("btn_rate", (xs[2], 0, 0), d, BLUE, star(GOLD, 1.05)),
    round_button("btn_share", (xs[3], 0, 0), d, BLUE, share()),
    round_button("btn_sound", (xs[4], 0, 0), d, BLUE, speaker(0.85)),
]))
main = template("GuiMainMenu", {"type": "GuiMainMenu",
    "btn_sound": ref("Row/btn_sound"), "btn_options": ref("Row/btn_options"), "btn_play": ref("btn_play"),
    "btn_leaderboard": ref("Row/btn_leaderboard"), "btn_rate": ref("Row/btn_rate"), "btn_share": ref("Row/btn_share"),
    "btn_store": ref("btn_store"), "noSound": ref("Row/btn_sound/NoSound"), "btn_tutorial": ref("btn_tutorial"),
    "btn_daily": ref("btn_daily"), "_dailyStatus": ref("btn_daily/Status"),
    "_dailyChecking": "CHECKING TODAY'S STREET...", "_dailyUnavailable": "NO STREET TODAY",
    "_dailyReady": "RIDE TODAY'S STREET", "_dailyBest": "BEST"},
    main_children)
write(ASSETS + "/templates/GuiMainMenu.json", main)

# ---------------------------------------------------------------- top bar shared by selection and store
def top_bar():
    # the bar keeps to the top edge; its buttons reach 0.575 below the designed edge
    return obj("TopBar", (0, 4.0, 0), [anchor(1, room_y=0.475)], [
        round_button("btn_back", (-2.2, 0, 0), 0.85, BLUE, arrow(-1, 0.9)),
        coin_stock("Value", (0, 0, 0), "CoinStock"),
        round_button("btn_sound", (2.2, 0, 0), 0.85, BLUE, speaker(0.8))])

# ---------------------------------------------------------------- skater selection
# The action button (play, buy or coming soon) and the store button below it keep to the bottom edge
# together, a thumb's gap apart; the store button's shadow ends 0.245 above the designed edge.
ACTION_Y = -3.0
BOTTOM = anchor(-1, room_y=0.145)
price_row = obj("Price", (0.25, 0, -0.1), None, [coin("CoinIcon", (0.0, 0, 0), 0.42),
                                                 label("Value", "0", (0.28, 0, 0), 0.48, "left")])
sel_children = [
    top_bar(),
    label("Heading", "CHOOSE YOUR SKATER", (0, 3.15, -0.1), 0.4),
    round_button("btn_prev", (-2.05, 0.9, 0), 1.0, BLUE, chevron(-1)),
    round_button("btn_next", (2.05, 0.9, 0), 1.0, BLUE, chevron(1)),
    obj("Name", (0, -1.6, 0), None, [
        label("First", "", (0, 0.05, -0.1), 0.62),
        label("Second", "", (0, -0.52, -0.1), 0.38, color="#FFF4E0")]),
    obj("Locked", (0, 0, 0), None, [
        padlock("Padlock", (1.3, 2.2, -0.3), 1.0, GOLD),
        pill("btn_buy", (0, ACTION_Y, 0), 3.6, 1.15, GREEN, [
            label("Label", "BUY", (-0.85, 0, -0.1), 0.5), price_row], comps=[BOTTOM, dimmed_look()])]),
    obj("Blocked", (0, 0, 0), None, [
        padlock("Padlock", (1.3, 2.2, -0.3), 1.0, "#8A8F99"),
        obj("Soon", (0, ACTION_Y, 0), [BOTTOM], pill_face(3.6, 1.15, "#5A5F6B") + [
            label("Label", "COMING SOON", (0, 0, -0.1), 0.44)])], active=False),
    pill("btn_play", (0, ACTION_Y, 0), 3.6, 1.15, GREEN, [
        play_icon((-0.9, 0, -0.1), 1.0), label("Label", "PLAY", (0.3, 0, -0.1), 0.62)], comps=[BOTTOM]),
    pill("btn_store", (0, -4.3, 0), 3.0, 0.75, BLUE, [label("Label", "UPGRADES", (0, 0, -0.1), 0.36)], comps=[BOTTOM]),
]
sel = template("GuiSkaterSelection", {"type": "GuiSkaterSelection",
    "btn_sound": ref("TopBar/btn_sound"), "btn_back": ref("TopBar/btn_back"), "btn_play": ref("btn_play"),
    "btn_next": ref("btn_next"), "btn_prev": ref("btn_prev"), "btn_buy": ref("Locked/btn_buy"),
    "btn_store": ref("btn_store"), "noSound": ref("TopBar/btn_sound/NoSound"), "_coins": ref("TopBar/CoinStock/Value"),
    "_nombre": ref("Name/First"), "_nombre2": ref("Name/Second"), "_candado": ref("Locked"),
    "_candadoBloqueado": ref("Blocked"), "_valor": ref("Locked/btn_buy/Price/Value")}, sel_children)
write(ASSETS + "/templates/GuiSkaterSelection.json", sel)

# ---------------------------------------------------------------- upgrade store
def magnet_icon():
    return obj("Icon", (0, 0, -0.1), None, [
        shape("LegL", "quad", (-0.22, 0.02, 0), (0.16, 0.5, 1), RED),
        shape("LegR", "quad", (0.22, 0.02, 0), (0.16, 0.5, 1), RED),
        shape("Bottom", "quad", (0, -0.17, 0), (0.6, 0.16, 1), RED),
        shape("TipL", "quad", (-0.22, 0.33, -0.01), (0.16, 0.14, 1), "#E6E9EE"),
        shape("TipR", "quad", (0.22, 0.33, -0.01), (0.16, 0.14, 1), "#E6E9EE")])

def multiplier_icon():
    return obj("Icon", (0, 0, -0.1), None, [shape("Badge", "disc", (0, 0, 0), (0.8, 0.8, 1), GREEN, 6),
                                            label("Text", "x2", (0, 0.0, -0.01), 0.42)])

def upgrade_card(card_name, button_name, pos, title, line, icon):
    card = "Cards/" + card_name + "/"
    segs = []
    for i in range(5):
        x = -1.2 + i * 0.6
        segs.append(shape("Slot%d" % i, "quad", (x, 0, 0), (0.5, 0.26, 1), "#1B1B2A66"))
        segs.append(shape("Level%d" % i, "quad", (x, 0, -0.01), (0.5, 0.26, 1), GREEN))
    bar = {"type": "UpgradeLevelBar",
           "_levels": [ref(card + "Segments/Level%d" % i) for i in range(5)],
           "_valor": ref(card + button_name + "/Price/Value"),
           "_upgraded": ref(card + button_name + "/Maxed")}
    price = obj("Price", (0.2, 0, -0.1), None, [coin("CoinIcon", (-0.05, 0, 0), 0.4),
                                                label("Value", "0", (0.22, 0, 0), 0.44, "left")])
    maxed = obj("Maxed", (0, 0, -0.3), None, pill_face(3.2, 0.95, "#2D995B", prefix="Max") + [
        star(GOLD, 0.8)[0] | {"position": [-1.15, 0, -0.1]},
        label("Label", "MAXED", (0.25, 0, -0.1), 0.46)], active=False)
    return obj(card_name, pos, None, [
        shape("Panel", "quad", (0, 0, 0.5), (5.2, 2.75, 1), "#1B1B2A66"),
        obj("Badge", (-1.95, 0.62, 0), [mesh("disc", (1.0, 1.0, 1), WHITE, 32)], [icon]),
        label("Title", title, (-1.25, 0.8, -0.1), 0.48, "left"),
        label("Line", line, (-1.25, 0.4, -0.1), 0.22, "left", "#FFF4E0"),
        obj("Segments", (0, -0.1, -0.05), None, segs),
        pill(button_name, (0, -0.82, -0.05), 3.2, 0.95, GREEN, [label("Label", "BUY", (-0.85, 0, -0.1), 0.44), price, maxed],
             comps=[bar, dimmed_look()])])

store_children = [
    skyline(),
    top_bar(),
    label("Heading", "UPGRADES", (0, 3.05, -0.1), 0.62),
    obj("Cards", (0, 0, 0), None, [
        upgrade_card("MagnetCard", "btn_buyIman", (0, 1.3, 0), "MAGNET", "PULLS COINS FOR LONGER", magnet_icon()),
        upgrade_card("MultiplierCard", "btn_buyMultiplicador", (0, -1.75, 0), "MULTIPLIER", "MORE COINS PER PICKUP",
                     multiplier_icon())]),
]
store = template("GuiStore", {"type": "GuiStore",
    "btn_sound": ref("TopBar/btn_sound"), "noSound": ref("TopBar/btn_sound/NoSound"), "btn_back": ref("TopBar/btn_back"),
    "btn_buyIman": ref("Cards/MagnetCard/btn_buyIman"),
    "btn_buyMultiplicador": ref("Cards/MultiplierCard/btn_buyMultiplicador"),
    "_coins": ref("TopBar/CoinStock/Value")}, store_children)
write(ASSETS + "/templates/GuiStore.json", store)

# ---------------------------------------------------------------- the board drawn on the loading screen
write(ASSETS + "/templates/SkateboardDrawing.json", skateboard.template())
