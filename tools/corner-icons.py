#!/usr/bin/env python3
"""Draws the grown-ups' corner icons into assets/resources/Sprites/Corner/ (the output is committed).

Each icon sits on the round button the game's other buttons use: a darker flat shadow, an orange
disc with the thick dark-brown outline, a pale highlight arc; the symbol is dark brown with white.
"""

import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "resources", "Sprites", "Corner")
BROWN = "#5a3a22"

# The round button, 200 units across.
DISC = """<circle cx="100" cy="110" r="88" fill="{shadow}"/>
<circle cx="100" cy="98" r="88" fill="{fill}" stroke="#5a3a22" stroke-width="10"/>
<path d="M38 78 A66 66 0 0 1 100 32" fill="none" stroke="{light}" stroke-width="12" stroke-linecap="round"/>
"""
ORANGE = {"shadow": "#d9822b", "fill": "#ffb347", "light": "#ffe0a6"}
BLUE = {"shadow": "#3f7fb0", "fill": "#6cb6e8", "light": "#c4e6fb"}
GREY = {"shadow": "#8d7b6a", "fill": "#c9b8a4", "light": "#eee3d4"}

SYMBOLS = {
    # A pair of quavers.
    "Music": (ORANGE, f"""<g stroke="{BROWN}" stroke-width="9" stroke-linecap="round" fill="none">
<path d="M82 138 V62 L138 50 V124"/></g>
<ellipse cx="70" cy="140" rx="20" ry="15" fill="#ffffff" stroke="{BROWN}" stroke-width="8"/>
<ellipse cx="126" cy="126" rx="20" ry="15" fill="#ffffff" stroke="{BROWN}" stroke-width="8"/>"""),
    # A speaker with two waves.
    "Sounds": (ORANGE, f"""<path d="M46 80 H70 L102 54 V142 L70 116 H46 Z" fill="#ffffff" stroke="{BROWN}"
 stroke-width="8" stroke-linejoin="round"/>
<g stroke="{BROWN}" stroke-width="9" stroke-linecap="round" fill="none">
<path d="M120 78 Q134 98 120 118"/><path d="M138 62 Q162 98 138 134"/></g>"""),
    # A finger tapping a dot, with a ring around the tap.
    "EasyTouch": (ORANGE, f"""<circle cx="86" cy="66" r="26" fill="none" stroke="#ffffff" stroke-width="8"/>
<circle cx="86" cy="66" r="26" fill="none" stroke="{BROWN}" stroke-width="4"/>
<path d="M78 66 V126 L64 114 Q54 108 50 118 L82 156 H136 L144 112 Q146 98 132 96 L96 90 V66 Q96 56 87 56
 Q78 56 78 66 Z" fill="#ffffff" stroke="{BROWN}" stroke-width="8" stroke-linejoin="round"/>"""),
    # Four corners pointing out.
    "FullScreen": (ORANGE, f"""<rect x="56" y="60" width="88" height="76" rx="10" fill="#ffffff" stroke="{BROWN}"
 stroke-width="8"/>
<g stroke="{BROWN}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round" fill="none">
<path d="M40 70 V46 H64"/><path d="M136 46 H160 V70"/><path d="M160 126 V150 H136"/><path d="M64 150 H40 V126"/>
</g>"""),
    # A house with a turning arrow: build it again.
    "BuildAgain": (BLUE, f"""<path d="M58 96 L100 58 L142 96 V146 H58 Z" fill="#ffffff" stroke="{BROWN}" stroke-width="8"
 stroke-linejoin="round"/>
<path d="M84 146 V116 H116 V146" fill="#ffb347" stroke="{BROWN}" stroke-width="7" stroke-linejoin="round"/>
<path d="M44 84 A62 62 0 0 1 140 42" fill="none" stroke="{BROWN}" stroke-width="9" stroke-linecap="round"/>
<path d="M128 28 L148 44 L124 56 Z" fill="{BROWN}"/>"""),
    # A camera: pictures of the homes.
    "Pictures": (BLUE, f"""<rect x="42" y="66" width="116" height="78" rx="14" fill="#ffffff" stroke="{BROWN}"
 stroke-width="8"/>
<path d="M74 66 L84 50 H116 L126 66" fill="#ffffff" stroke="{BROWN}" stroke-width="8" stroke-linejoin="round"/>
<circle cx="100" cy="104" r="24" fill="#6cb6e8" stroke="{BROWN}" stroke-width="8"/>"""),
    # An open door with an arrow going out.
    "Quit": (GREY, f"""<path d="M56 46 H118 V150 H56 Z" fill="#ffffff" stroke="{BROWN}" stroke-width="8"
 stroke-linejoin="round"/>
<path d="M56 46 L96 60 V160 L56 150 Z" fill="#e09a3e" stroke="{BROWN}" stroke-width="7" stroke-linejoin="round"/>
<g stroke="{BROWN}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round" fill="none">
<path d="M118 98 H162"/><path d="M146 80 L164 98 L146 116"/></g>"""),
    # A small gear for the quiet corner button.
    "Settings": (GREY, f"""<g fill="#ffffff" stroke="{BROWN}" stroke-width="8" stroke-linejoin="round">
<path d="M92 40 H108 L112 58 L126 64 L142 54 L154 66 L144 82 L150 96 L168 100 V116 L150 120 L144 134 L154 150
 L142 162 L126 152 L112 158 L108 176 H92 L88 158 L74 152 L58 162 L46 150 L56 134 L50 120 L32 116 V100 L50 96
 L56 82 L46 66 L58 54 L74 64 L88 58 Z" transform="translate(100 108) scale(0.78) translate(-100 -108)"/>
</g>
<circle cx="100" cy="108" r="18" fill="{GREY['fill']}" stroke="{BROWN}" stroke-width="8"/>"""),
}

# Marks laid over a button.
MARKS = {
    # A red bar across: the switch is off.
    "Off": f"""<path d="M44 44 L156 156" stroke="{BROWN}" stroke-width="30" stroke-linecap="round"/>
<path d="M44 44 L156 156" stroke="#f0604d" stroke-width="16" stroke-linecap="round"/>""",
    # A green tick: tap again to confirm.
    "Confirm": f"""<circle cx="150" cy="50" r="44" fill="#3f9e4a"/>
<circle cx="150" cy="46" r="44" fill="#7bd36b" stroke="{BROWN}" stroke-width="8"/>
<path d="M128 46 L144 62 L172 32" fill="none" stroke="{BROWN}" stroke-width="18" stroke-linecap="round"
 stroke-linejoin="round"/>
<path d="M128 46 L144 62 L172 32" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"
 stroke-linejoin="round"/>""",
    # A red cross where the tick would be: it did not work.
    "Failed": f"""<circle cx="150" cy="50" r="44" fill="#b8402f"/>
<circle cx="150" cy="46" r="44" fill="#f0604d" stroke="{BROWN}" stroke-width="8"/>
<path d="M132 28 L168 64 M168 28 L132 64" fill="none" stroke="{BROWN}" stroke-width="18" stroke-linecap="round"/>
<path d="M132 28 L168 64 M168 28 L132 64" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>""",
}

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'


def write(name, body):
    with open(os.path.join(OUT, name + ".svg"), "w") as out:
        out.write(HEAD + body + "\n</svg>\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (colours, symbol) in SYMBOLS.items():
        write(name, DISC.format(**colours) + symbol)
    for name, mark in MARKS.items():
        write(name, mark)


if __name__ == "__main__":
    main()
