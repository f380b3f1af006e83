#!/usr/bin/env python3
"""Writes the first world's level scenes, content/scenes/1.json .. 12.json, from the layouts below,
and the boss level, content/scenes/BOSS_LVL.json.

Each layout is walked like a turtle from the ninja's start (the origin, facing +z): legs of floor,
turns, ramps, gaps jumped over an off-mesh link, a fast "FlashFloor" stretch, a bar to slide under,
and enemy groups where the route stops. Props line the route from a seeded random per level, so a
layout always gives the same scene. Run it after changing a layout or a template name:
    tools/make_levels.py            (writes into content/scenes/)
"""

import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content", "scenes")
TEMPLATES = os.path.join(ROOT, "content", "templates")

FLOOR_WIDTH = 12
TILE = 10  # floor tiles alternate colour every this many units
FLASH_LENGTH = 14  # the flashFloor template's length
# The layouts' walking legs are written short; a player wants a few seconds of run between groups.
LEG_SCALE = 2.2

# Enemy kinds of the layouts and the templates that make them.
ENEMY_TEMPLATES = {
    "idle": "stickmanIdle",
    "chaser": "stickmanChaser",
    "thrower": "stickmanThrower",
    "jumper": "stickmanJumper",
    "armoured": "stickmanArmoured",
    "ghost": "ghost",
    "rock": "rockToThrow",
    "fireball": "fireball",
    "bomb": "bomb",
    "wand": "stickmanWand",
}
PROJECTILES = {"rock", "fireball", "bomb"}
# Hazards a group may hold, listed after its enemies so the route never targets one first.
HAZARD_TEMPLATES = {
    "spikes": "spikeTrap",  # spike bed at the spot, its button 2.6 right and 1.5 nearer
    "fall": "fallTrap",  # weight over the spot, its button 2.6 left and 1.5 nearer
    "barrel": "explosiveBarrel",
    "balloon": "balloonBarrel",
    "spinner": "spinner",
}
PLATFORM_SPEED = 1.5  # metres per second
# Special-weapon pickups float over the middle of a group and hostages stand at its back. Both
# come after the group's enemies, so the route still targets a real enemy first.
EXTRAS = {
    "chainsaw": ("chainsawPickup", (0, 2.4, 3.2)),
    "claws": ("clawsPickup", (0, 2.4, 3.2)),
    "lightning": ("lightningPickup", (0, 2.4, 3.2)),
    "swelling": ("swellingPickup", (0, 2.4, 3.2)),
    "hostage": ("hostage", (3.4, 0, 3.8)),
    "fleeing": ("fleeingHostage", (-3.4, 0, 3.8)),
}

# Formations: where the members of a group stand, in the group's frame (+z away from the ninja).
# The first is the one in front: the route targets the first enemy of a group.
FORMATIONS = {
    1: [(0, 0)],
    2: [(-1.4, 0), (1.4, 0.8)],
    3: [(0, 0), (-2.2, 1.2), (2.2, 1.4)],
    4: [(-1.2, 0), (1.4, 0.4), (-2.6, 2.2), (2.4, 2.6)],
    5: [(0, 0), (-2.4, 0.8), (2.4, 1), (-1.2, 2.8), (1.4, 3)],
}
# Projectiles of a projectile-only group hang in the air ahead, spread across the route.
PROJECTILE_SPOTS = [(-2.5, 6, 1.6), (2.5, 9, 2.2), (0, 12, 1.4), (-1.5, 15, 2.4)]


def v(*xs):
    return [round(x, 3) for x in xs]


class Route:
    """The turtle: builds floors and places things along the way."""

    def __init__(self, theme, seed):
        self.theme = theme
        self.rng = random.Random(seed)
        self.x = self.z = 0.0
        self.y = 0.0
        self.heading = 0  # degrees; 0 faces +z, 90 faces +x
        self.objects = []
        self.groups = []
        self.tile = 0
        self.count = {}
        # The ninja stands on a first tile that reaches a little behind it.
        self._slab(-4, 4)

    # --- geometry ---------------------------------------------------------------------------
    def forward(self):
        h = math.radians(self.heading)
        return math.sin(h), math.cos(h)

    def at(self, along, side=0.0):
        fx, fz = self.forward()
        # Right of the heading is (fz, -fx) turned: +x when facing +z.
        return self.x + fx * along + fz * side, self.z + fz * along - fx * side

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base} {self.count[base]}"

    def _slab(self, start, end, template="floorSlab", colour=None, tag=None):
        """A floor piece from `start` to `end` along the heading, its top at the current height."""
        length = end - start
        cx, cz = self.at((start + end) / 2)
        thickness = self.y + 1
        obj = {
            "template": template,
            "name": self.name("Floor"),
            "transform": {
                "position": v(cx, self.y - thickness / 2, cz),
                "rotation": v(0, self.heading, 0),
                "scale": v(FLOOR_WIDTH, thickness, length),
            },
            "overrides": {"MeshRenderer": {"materials": [{"colour": colour or self._tile_colour()}]}},
        }
        if tag:
            obj["tag"] = tag
        self.objects.append(obj)

    def _tile_colour(self):
        self.tile += 1
        return self.theme["floor"][self.tile % 2]

    def advance(self, along):
        self.x, self.z = self.at(along)

    # --- legs -------------------------------------------------------------------------------
    def walk(self, length, props=True):
        if props:
            length *= LEG_SCALE
        done = 0.0
        while done < length - 1e-6:
            piece = min(TILE, length - done)
            self._slab(done, done + piece)
            done += piece
        if props:
            self._props(length)
        self.advance(length)

    def turn(self, direction):
        """A corner square, then on to the left (-1) or right (+1)."""
        self._slab(0, FLOOR_WIDTH)
        self.advance(FLOOR_WIDTH / 2)
        self.heading += 90 * direction
        self.advance(FLOOR_WIDTH / 2)

    def ramp(self, length, rise):
        slope = math.hypot(length, rise)
        pitch = -math.degrees(math.atan2(rise, length))  # a negative pitch lifts the far end
        # Centre: the middle of the top surface, half a thickness down along its normal.
        mx, mz = self.at(length / 2)
        my = self.y + rise / 2
        n_along = -math.sin(math.radians(-pitch))  # the normal leans back toward the start
        n_up = math.cos(math.radians(pitch))
        fx, fz = self.forward()
        self.objects.append({
            "template": "rampSlab",
            "name": self.name("Ramp"),
            "transform": {
                "position": v(mx - 0.5 * n_along * fx, my - 0.5 * n_up, mz - 0.5 * n_along * fz),
                "rotation": v(pitch, self.heading, 0),
                "scale": v(FLOOR_WIDTH, 1, slope + 0.4),
            },
            "overrides": {"MeshRenderer": {"materials": [{"colour": self.theme["ramp"]}]}},
        })
        self._props(length)
        self.advance(length)
        self.y += rise

    def gap(self, length, drop=0.0):
        """A jump over a gap: the floor stops, an off-mesh link carries the ninja across."""
        cx, cz = self.at(length / 2)
        top, landing = self.y, self.y - drop
        self.objects.append({
            "template": "jumpLink",
            "name": self.name("Jump"),
            "transform": {"position": v(cx, top, cz), "rotation": v(0, self.heading, 0)},
            "overrides": {"OffMeshLink": {"startPoint": v(0, 0, -length / 2 - 0.7),
                                          "endPoint": v(0, -drop, length / 2 + 0.7)}},
        })
        self.objects.append({
            "template": "propChasm",
            "name": self.name("Chasm"),
            "transform": {"position": v(cx, min(top, landing) - 6, cz),
                          "rotation": v(0, self.heading, 0)},
            "overrides": {"MeshRenderer": {"materials": [{"shading": "Unlit",
                                                          "colour": self.theme["chasm"]}]}},
        })
        self.advance(length)
        self.y = landing

    def flash(self):
        """A fast stretch: the flashFloor template is one piece of floor, always at ground level."""
        assert self.y == 0, "flash floors lie on the ground"
        cx, cz = self.at(FLASH_LENGTH / 2)
        self.objects.append({
            "template": "flashFloor",
            "name": self.name("Flash Floor"),
            "transform": {"position": v(cx, -0.5, cz), "rotation": v(0, self.heading, 0)},
        })
        self._props(FLASH_LENGTH)
        self.advance(FLASH_LENGTH)

    def slide(self, length=10):
        """A floor stretch with a bar across it to slide under, in its middle."""
        bx, bz = self.at(length / 2)
        self.walk(length, props=False)
        self.objects.append({
            "template": "slideBar",
            "name": self.name("Slide Bar"),
            "transform": {"position": v(bx, self.y, bz), "rotation": v(0, self.heading, 0)},
            "overrides": {"Beam:MeshRenderer": {"materials": [{"colour": self.theme["accent"],
                                                               "properties": {"_Outline": 0.03}}]}},
        })

    def gate(self):
        gx, gz = self.at(0)
        self.objects.append({
            "template": "propGate",
            "name": self.name("Gate"),
            "transform": {"position": v(gx, self.y, gz), "rotation": v(0, self.heading, 0)},
        })

    def group(self, state, members, stand=10, hazards=(), platform=0.0, **flags):
        """A group `stand` units ahead; the route goes on from the group's place. `hazards` are
        (kind, (x, z)) in the group's frame; a `platform` carries the group that far to each side
        and back while it is the current group."""
        self.walk(stand)
        index = len(self.groups) + 1
        gx, gz = self.at(0)
        children = []
        fighters = [m for m in members if m not in PROJECTILES and m not in EXTRAS]
        shots = [m for m in members if m in PROJECTILES]
        for (sx, sz), kind in zip(FORMATIONS[len(fighters)], fighters):
            children.append(enemy(kind, self.name(kind.capitalize()), (sx, 0, sz)))
        for (sx, sz, sy), kind in zip(PROJECTILE_SPOTS, shots):
            children.append(enemy(kind, self.name(kind.capitalize()), (sx, sy, sz)))
        for kind in (m for m in members if m in EXTRAS):
            children.append(extra(kind, self.name(kind.capitalize())))
        for kind, (hx, hz) in hazards:
            template = HAZARD_TEMPLATES[kind]
            children.append({"template": template, "name": self.name(template[0].upper() + template[1:]),
                             "transform": {"position": v(hx, 0, hz)}})
        component = {"type": "EnemyGroup", "index": index, "behaviour": state}
        component.update(flags)
        self.groups.append(index)
        group = {
            "name": f"Group {index}",
            "transform": {"position": v(gx, self.y, gz), "rotation": v(0, self.heading, 0)},
            "components": [component],
            "children": children,
        }
        if platform:
            group = self._platform(index, group, platform)
        self.objects.append(group)

    def _platform(self, index, group, reach):
        """A plate under the group that shuttles it across the route between two stops."""
        stops = []
        for side, label in ((1, "A"), (-1, "B")):
            sx, sz = self.at(0, side * reach)
            name = f"Platform {index} Stop {label}"
            stops.append("/" + name)
            self.objects.append({"name": name, "transform": {"position": v(sx, self.y, sz)}})
        plate = {"name": "Plate", "layer": "Props", "transform": {"position": [0, 0.05, 0.8]},
                 "components": [
                     {"type": "MeshFilter", "shape": {"kind": "roundedBox", "size": [6, 0.1, 4.5],
                                                      "radius": 0.04, "segments": 2}},
                     {"type": "MeshRenderer", "materials": [{"colour": self.theme["accent"],
                                                             "properties": {"_Outline": 0.03}}]}]}
        transform = group["transform"]
        group["transform"] = {"position": [0, 0, 0]}
        return {"name": f"Platform {index}", "transform": transform,
                "components": [{"type": "MovingPlatform", "points": stops, "speed": PLATFORM_SPEED}],
                "children": [plate, group]}

    def stream(self, length=24, side=1):
        """A strip of running water beside the route, ahead of here."""
        px, pz = self.at(length / 2, side * (FLOOR_WIDTH / 2 + 2))
        self.objects.append({
            "template": "propStream",
            "name": self.name("Stream"),
            "transform": {"position": v(px, self.y + 0.02, pz), "rotation": v(0, self.heading, 0),
                          "scale": v(1, 1, length / 24)},
        })

    def end(self, length=14):
        """Floor past the last group, for the win and the celebration."""
        self.walk(length)

    # --- scenery ----------------------------------------------------------------------------
    def _props(self, length):
        step = 7.0
        along = self.rng.uniform(1, step)
        while along < length:
            for side in (-1, 1):
                if self.rng.random() < 0.75:
                    template, colour = self.rng.choice(self.theme["props"])
                    offset = FLOOR_WIDTH / 2 + self.rng.uniform(1.5, 5)
                    px, pz = self.at(along + self.rng.uniform(-1.5, 1.5), side * offset)
                    prop = {
                        "template": template,
                        "name": self.name(template[4:]),
                        "transform": {"position": v(px, self.y, pz),
                                      "rotation": v(0, self.rng.uniform(0, 360), 0)},
                    }
                    if colour:
                        prop["overrides"] = {colour[0]: {"materials": [colour[1]]}}
                    self.objects.append(prop)
            along += step


def enemy(kind, name, position):
    template = ENEMY_TEMPLATES[kind]
    obj = {"template": template, "name": name,
           "transform": {"position": v(*position), "rotation": v(0, 180, 0)}}
    if kind in PROJECTILES:
        # Projectiles of a group wait for their group to be next.
        obj["overrides"] = {"Projectile": {"active": False}}
    if not os.path.exists(template_path(template)):
        # Until the enemy templates exist, a plain standing stickman keeps the level playable.
        obj = {"name": name, "tag": "Enemy", "layer": "Cuttable",
               "transform": obj["transform"],
               "components": [
                   {"type": "SkinnedCharacter", "character": "stickman"},
                   {"type": "Animator", "controller": "enemy"},
                   {"type": "CapsuleCollider", "radius": 0.4, "height": 1.9, "center": [0, 0.95, 0]},
                   {"type": "Sliceable"}]}
    return obj


def extra(kind, name):
    template, (x, y, z) = EXTRAS[kind]
    return {"template": template, "name": name,
            "transform": {"position": v(x, y, z), "rotation": v(0, 180, 0)}}


def template_path(name):
    for folder, _, files in os.walk(TEMPLATES):
        if name + ".json" in files:
            return os.path.join(folder, name + ".json")
    return os.path.join(TEMPLATES, name + ".json")


def crown(colour):
    return ("Crown:MeshRenderer", {"colour": colour, "properties": {"_Outline": 0.04}})


# Looks: floor tile colours, ramp, accent, chasm, sky, light, and the props that line the route.
THEMES = {
    "meadow": dict(floor=("#86d46f", "#76c662"), ramp="#e8c27a", accent="#e8433a", chasm="#24402c",
                   sky=("#3f8cff", "#c8ecff"), ambient="#6a7490", sun="#fff2dc",
                   props=[("propTree", None), ("propRoundTree", crown("#5fc25a")),
                          ("propRock", None)]),
    "blossom": dict(floor=("#f3d9e4", "#ead0dc"), ramp="#c99a7a", accent="#d8402a",
                    chasm="#3a2440", sky=("#ff8fb8", "#ffe4ef"), ambient="#7a6a80", sun="#fff0f4",
                    props=[("propRoundTree", None), ("propLantern", None), ("propRock", None)]),
    "desert": dict(floor=("#f1cf8a", "#e8c47c"), ramp="#d9a35a", accent="#2f7fd8", chasm="#5a3a24",
                   sky=("#ff9a4a", "#ffe2b0"), ambient="#80705a", sun="#ffe6c0",
                   props=[("propRock", ("MeshRenderer", {"colour": "#d08a4a",
                                                           "properties": {"_Outline": 0.03}})),
                          ("propPillar", None), ("propCrate", None)]),
    "glacier": dict(floor=("#e6f4ff", "#d6ecfb"), ramp="#9cc8ec", accent="#ff5a7a", chasm="#1c3050",
                    sky=("#5ab0ff", "#eaf8ff"), ambient="#7088a0", sun="#f0f8ff",
                    props=[("propCrystal", ("Shard:MeshRenderer", {"colour": "#9fe0ff",
                                                                    "emission": "#1a4a66"})),
                           ("propTree", crown("#e8f6ff")), ("propRock", None)]),
    "temple": dict(floor=("#d9cdb4", "#cfc2a6"), ramp="#b89a70", accent="#e8433a", chasm="#30283a",
                   sky=("#7a8cff", "#e0e4ff"), ambient="#6a6a88", sun="#fff0d8",
                   props=[("propPillar", None), ("propLantern", None), ("propTree", None)]),
    "night": dict(floor=("#5a5f8a", "#52567e"), ramp="#7a6aa0", accent="#ffcf3a", chasm="#10101c",
                  sky=("#1c1a44", "#6a4a9a"), ambient="#4a4a70", sun="#c8c0ff",
                  props=[("propLantern", None), ("propCrystal", None),
                         ("propRoundTree", crown("#3a8a7a"))]),
    "lava": dict(floor=("#5a4448", "#4e3a3e"), ramp="#7a4a3a", accent="#ffb020", chasm="#ff5a1a",
                 sky=("#3a1a1a", "#ff7a3a"), ambient="#704a44", sun="#ffd0a0",
                 props=[("propRock", ("MeshRenderer", {"colour": "#3a2a2e",
                                                         "properties": {"_Outline": 0.03}})),
                        ("propCrystal", ("Shard:MeshRenderer", {"colour": "#ff7a2a",
                                                                 "emission": "#802000"})),
                        ("propPillar", None)]),
    "jungle": dict(floor=("#5fae5a", "#55a250"), ramp="#8a6a40", accent="#ffd23a", chasm="#1a3a24",
                   sky=("#2fa89a", "#c8f4e0"), ambient="#5a7a6a", sun="#f4ffe0",
                   props=[("propTree", crown("#1f7a3a")), ("propRoundTree", crown("#3a9a3a")),
                          ("propCrate", None)]),
    "harbour": dict(floor=("#c9a070", "#bd9464"), ramp="#a07850", accent="#e8433a", chasm="#1a4a7a",
                    sky=("#3a9aff", "#d8f0ff"), ambient="#6a7a8a", sun="#fff4e0",
                    props=[("propCrate", None), ("propLantern", None), ("propPillar", None)]),
    "autumn": dict(floor=("#e0b070", "#d6a464"), ramp="#a06a3a", accent="#3a7ad8", chasm="#3a2a1a",
                   sky=("#ff8a5a", "#ffe8c8"), ambient="#806a5a", sun="#ffe8d0",
                   props=[("propRoundTree", crown("#e8702a")), ("propTree", crown("#c8402a")),
                          ("propRock", None)]),
    "storm": dict(floor=("#7a8a9a", "#6e7e8e"), ramp="#5a6a7a", accent="#ffe14a", chasm="#101820",
                  sky=("#3a4a5a", "#9aaabb"), ambient="#5a6470", sun="#dde8ff",
                  props=[("propPillar", None), ("propRock", None), ("propCrystal", None)]),
    "sunset": dict(floor=("#e890a0", "#dc8494"), ramp="#b86a7a", accent="#ffe14a", chasm="#3a1a3a",
                   sky=("#ff5a7a", "#ffd0a0"), ambient="#80607a", sun="#ffe0c8",
                   props=[("propLantern", None),
                          ("propRoundTree", crown("#ffb0c8")), ("propPillar", None)]),
}


# The twelve layouts. Group kinds: IDLE stands, CHASER runs at the ninja, NON_STOP is passed by
# cutting its projectiles. One new idea per level, then mixed; world's end is the hardest.
def level_1(r):  # idle stickmen: learn to swipe
    r.walk(12); r.group("IDLE", ["idle", "idle"])
    r.flash(); r.walk(6); r.group("IDLE", ["idle", "idle", "idle"], stand=12)
    r.slide(); r.ramp(12, 2); r.walk(6); r.gap(4); r.group("IDLE", ["idle", "idle", "idle"], stand=12)
    r.walk(6); r.group("IDLE", ["idle", "idle", "idle", "idle"], stand=10)
    r.end()


def level_2(r):  # chasers arrive
    r.walk(10); r.group("IDLE", ["idle", "idle"])
    r.walk(8); r.turn(1); r.stream(); r.walk(6); r.group("CHASER", ["chaser", "chaser"], stand=12)
    r.flash(); r.slide(); r.group("IDLE", ["idle", "idle", "idle"], stand=8)
    r.ramp(12, 2.5); r.walk(4); r.gap(4); r.walk(4); r.group("CHASER", ["chaser", "chaser", "chaser"])
    r.end()


def level_3(r):  # a thrower
    r.walk(8); r.gate(); r.group("CHASER", ["chaser", "chaser"], stand=14)
    r.flash(); r.walk(6); r.group("IDLE", ["thrower", "idle", "lightning"], stand=10, platform=2.5)
    r.turn(-1); r.walk(8); r.slide(); r.group("CHASER", ["chaser", "thrower", "chaser"], stand=10)
    r.ramp(14, 3); r.walk(6); r.gap(5, drop=1); r.group("CHASER", ["chaser", "chaser", "chaser"])
    r.end()


def level_4(r):  # jumpers
    r.walk(10); r.group("CHASER", ["chaser", "chaser", "chaser"])
    r.turn(1); r.walk(8); r.flash(); r.group("CHASER", ["jumper", "jumper"], stand=10)
    r.slide(); r.walk(6); r.group("IDLE", ["thrower", "thrower"], stand=12)
    r.turn(-1); r.ramp(12, 2); r.gap(4); r.walk(6); r.group("CHASER", ["jumper", "chaser", "jumper"])
    r.end()


def level_5(r):  # everything so far, more of it
    r.walk(8); r.group("CHASER", ["chaser", "chaser", "thrower"], stand=14)
    r.flash(); r.walk(4); r.group("CHASER", ["jumper", "jumper", "chaser"], stand=10)
    r.turn(-1); r.walk(6); r.slide()
    r.group("IDLE", ["thrower", "idle", "thrower", "claws"], stand=10, platform=2)
    r.ramp(14, 3); r.walk(6); r.group("CHASER", ["chaser", "chaser", "chaser", "chaser"], stand=8)
    r.gap(5); r.walk(8); r.group("CHASER", ["jumper", "thrower", "jumper"])
    r.end()


def level_6(r):  # projectiles only: cut what flies at you
    r.walk(10); r.group("CHASER", ["chaser", "chaser"])
    r.flash(); r.walk(4); r.group("NON_STOP", ["idle", "rock", "rock", "rock"], stand=12)
    r.turn(1); r.walk(10); r.slide()
    r.group("CHASER", ["chaser", "thrower", "chaser", "swelling"], stand=10, hazards=[("spinner", (5, 3))])
    r.ramp(12, 2.5); r.walk(4); r.gap(4); r.walk(6); r.group("NON_STOP", ["idle", "fireball", "rock", "fireball"])
    r.walk(10); r.group("CHASER", ["jumper", "chaser", "jumper"], stand=10)
    r.end()


def level_7(r):  # ghosts
    r.walk(10); r.group("CHASER", ["chaser", "chaser", "chaser"])
    r.turn(-1); r.walk(6); r.flash(); r.group("IDLE", ["ghost", "wand", "ghost"], stand=10)
    r.stream(side=-1); r.slide(); r.walk(8)
    r.group("CHASER", ["chaser", "ghost", "chaser"], stand=10, hazards=[("balloon", (1.5, 3))])
    r.ramp(12, 2); r.walk(6); r.group("NON_STOP", ["idle", "rock", "fireball", "rock"], stand=8)
    r.gap(4); r.walk(8); r.group("CHASER", ["ghost", "jumper", "ghost", "chaser"])
    r.end()


def level_8(r):  # armour
    r.walk(10); r.group("CHASER", ["armoured", "chaser"], hazards=[("barrel", (0, 1.8))])
    r.flash(); r.walk(6); r.group("CHASER", ["chaser", "armoured", "chaser", "chainsaw"], stand=10)
    r.turn(1); r.walk(6); r.slide()
    r.group("IDLE", ["thrower", "thrower", "armoured", "fleeing"], stand=10, hazards=[("spikes", (2.2, 1.4))])
    r.ramp(14, 3); r.walk(4); r.gap(5, drop=1); r.walk(4); r.group("NON_STOP", ["idle", "bomb", "rock", "bomb"])
    r.walk(10); r.group("CHASER", ["armoured", "jumper", "armoured"], stand=10)
    r.end()


def level_9(r):  # mixed, turning route
    r.walk(8); r.group("CHASER", ["jumper", "chaser", "jumper", "claws"], stand=14)
    r.turn(-1); r.walk(8); r.flash(); r.group("CHASER", ["ghost", "armoured", "ghost"], stand=10)
    r.turn(1); r.walk(6); r.slide(); r.group("NON_STOP", ["idle", "fireball", "fireball", "rock"], stand=8)
    r.walk(8); r.group("IDLE", ["thrower", "thrower", "armoured", "thrower", "hostage"], stand=10,
                       hazards=[("fall", (-2.6, 2.2))])
    r.ramp(12, 2.5); r.gap(4); r.walk(8); r.group("CHASER", ["chaser", "armoured", "chaser", "jumper", "chaser"])
    r.end()


def level_10(r):  # a new world's first level: big groups, two jumps
    r.walk(10); r.group("CHASER", ["chaser", "chaser", "chaser", "chaser"])
    r.gap(4); r.walk(6); r.group("IDLE", ["thrower", "wand", "thrower"], stand=10)
    r.flash(); r.walk(4); r.group("CHASER", ["jumper", "armoured", "jumper", "chaser", "lightning"], stand=10)
    r.turn(1); r.walk(6); r.slide(); r.group("NON_STOP", ["idle", "rock", "bomb", "fireball", "rock"], stand=8)
    r.ramp(14, 3); r.walk(6)
    r.group("CHASER", ["ghost", "chaser", "ghost", "armoured"], stand=8, hazards=[("balloon", (0, 3.2))])
    r.gap(5, drop=1); r.walk(8); r.group("CHASER", ["armoured", "thrower", "armoured", "chaser", "fleeing"])
    r.end()


def level_11(r):  # fast and winding
    r.flash(); r.walk(8); r.group("CHASER", ["jumper", "jumper", "jumper"], stand=8)
    r.turn(-1); r.walk(8); r.group("NON_STOP", ["idle", "fireball", "fireball", "fireball"], stand=10)
    r.turn(1); r.walk(6); r.slide(); r.group("CHASER", ["armoured", "ghost", "armoured", "ghost"], stand=6)
    r.ramp(12, 2); r.walk(4); r.gap(4); r.walk(4)
    r.group("IDLE", ["thrower", "wand", "armoured", "thrower", "swelling"], hazards=[("fall", (-2.6, 2.2))])
    r.walk(6); r.turn(1); r.walk(6)
    r.group("CHASER", ["chaser", "chaser", "armoured", "chaser", "chaser"], stand=8, hazards=[("spinner", (-5, 3))])
    r.walk(8); r.group("CHASER", ["ghost", "jumper", "armoured", "jumper"], stand=10)
    r.end()


def level_12(r):  # the world's last level: the hardest of it
    r.walk(8); r.gate(); r.group("CHASER", ["armoured", "chaser", "armoured", "chaser", "chainsaw"], stand=14)
    r.flash(); r.walk(4); r.group("NON_STOP", ["idle", "bomb", "fireball", "bomb", "rock"], stand=10)
    r.walk(6); r.slide(); r.group("CHASER", ["ghost", "jumper", "ghost", "jumper", "ghost"], stand=8)
    r.turn(-1); r.ramp(14, 3); r.walk(4); r.gap(5); r.walk(6)
    r.group("IDLE", ["thrower", "armoured", "thrower", "armoured", "hostage"],
            hazards=[("spikes", (1.4, 0.4)), ("barrel", (1.2, 2.2))])
    r.turn(1); r.walk(8); r.group("CHASER", ["armoured", "armoured", "jumper", "armoured"], stand=10)
    r.gap(4, drop=1); r.walk(8); r.group("CHASER", ["chaser", "ghost", "armoured", "ghost", "chaser"])
    r.end()


LEVELS = [
    (level_1, "meadow"), (level_2, "blossom"), (level_3, "desert"), (level_4, "glacier"),
    (level_5, "temple"), (level_6, "jungle"), (level_7, "night"), (level_8, "harbour"),
    (level_9, "autumn"), (level_10, "storm"), (level_11, "lava"), (level_12, "sunset"),
]


def scene(number, layout, theme_name):
    theme = THEMES[theme_name]
    route = Route(theme, seed=number * 7919)
    layout(route)
    add_boss_extras(number, route.objects)
    sky_top, horizon = theme["sky"]
    header = [
        {"name": "Sun", "transform": {"rotation": [50, -35, 0]},
         "components": [{"type": "DirectionalLight", "colour": theme["sun"], "intensity": 0.95}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "settings": {
            "skyTop": sky_top, "skyHorizon": horizon, "ambient": theme["ambient"],
            "fogColour": horizon, "fogStart": 40, "fogEnd": 140, "toonBands": 3,
            "bandSoftness": 0.1}}]},
        {"template": "levelBase", "name": "Level"},
    ]
    return {"name": str(number), "objects": header + route.objects}



# --- boss tickets, gem keys and the boss level ------------------------------------------------
# Some first-world groups carry a boss ticket to cut (it flies to the ninja) or a gem key (it flies
# to the ninja once the group is cleared): (level, group number) -> what the group carries.
BOSS_EXTRAS = {
    (2, 3): ["ticket"], (3, 2): ["key"], (5, 4): ["ticket"], (6, 1): ["key"],
    (8, 3): ["key"], (9, 2): ["ticket"], (11, 5): ["key"],
}
EXTRA_SPOTS = {"ticket": (3.6, 0, 1.2), "key": (-3.4, 1.2, 1.8)}
EXTRA_TEMPLATES = {"ticket": "bossTicketPickup", "key": "gemKey"}


def add_boss_extras(number, objects):
    for obj in objects:
        name = obj.get("name", "")
        if not name.startswith("Group "):
            continue
        for kind in BOSS_EXTRAS.get((number, int(name[6:])), []):
            obj["children"].append({"template": EXTRA_TEMPLATES[kind], "name": kind.capitalize(),
                                    "transform": {"position": v(*EXTRA_SPOTS[kind])}})


def ui(name, anchor, position, size, *components, children=None, pivot=None, active=True):
    """A UI element: a rect anchored at `anchor` (one point), then its components."""
    obj = {"name": name, "layer": "UI",
           "components": [{"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
                           "pivot": list(pivot or anchor), "anchoredPosition": list(position),
                           "sizeDelta": list(size)}] + list(components)}
    if children:
        obj["children"] = children
    if not active:
        obj["active"] = False
    return obj


def filled(name, *components, children=None):
    """A UI element covering its parent."""
    return {"name": name, "layer": "UI",
            "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}]
            + list(components), **({"children": children} if children else {})}


def text(words, size, colour="#ffffff", outline=5):
    return {"type": "Text", "text": words, "fontSize": size, "colour": colour,
            "outlineColour": "#1b1b2a", "outlineDistance": outline, "raycastTarget": False}


def image(colour, sprite="RoundedRect", radius=None, hit=False, **more):
    component = {"type": "Image", "sprite": sprite, "colour": colour, "raycastTarget": hit}
    if radius is not None:
        component["cornerRadius"] = radius
    component.update(more)
    return component


def button(path, name, anchor, position, size, colour, shade, label, font, calls, active=True):
    """A rounded button with a shadow and a label; `calls` are (target, operation) pairs."""
    radius = min(size) * 0.32
    return ui(name, anchor, position, size,
              {"type": "Button", "pressedScale": 0.92, "pressedColour": "#d8d8d8",
               "targetGraphic": f"{path}/{name}/Face:Image",
               "onClick": [{"target": t, "call": c} for t, c in calls]},
              children=[
                  {**filled("Shadow", image(shade, radius=radius)),
                   "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                   "pivot": [0.5, 0.5], "anchoredPosition": [0, -10],
                                   "sizeDelta": [0, 0]}, image(shade, radius=radius)]},
                  filled("Face", image(colour, radius=radius, hit=True)),
                  filled("Label", text(label, font)),
              ], active=active)


# Bosses in menu order: the boss character in its own colours and size, and how it is shown.
BOSSES = [
    dict(name="ONI BRUTE", body="#7b3fd1", dark="#2a1d3a", horn="#f2e6c9", scale=2.3, shown=1.5),
    dict(name="CRIMSON SHOGUN", body="#d8302a", dark="#3a0e0e", horn="#ffd23a", scale=2.5, shown=2),
    dict(name="FROST RONIN", body="#5ab0ff", dark="#1c3050", horn="#eaf8ff", scale=2.6, shown=2.25),
    dict(name="VENOM DAIMYO", body="#3fbf4a", dark="#16381a", horn="#e8ff7a", scale=2.75, shown=2.5),
    dict(name="STORM TITAN", body="#e8b020", dark="#3a2a10", horn="#ffffff", scale=3.0, shown=2.75),
]

# Weak-point patterns on the boss's body (its own units, before scaling; +z is its front).
PATTERNS = [
    ("Cross", [(0, 1.35), (-0.3, 1.5), (0.3, 1.5), (0, 1.05)]),
    ("Rising", [(-0.16, 0.85), (0, 1.3), (0.3, 1.6)]),
    ("Legs", [(-0.14, 0.5), (0.14, 0.5), (0, 0.95)]),
    ("Arms", [(-0.33, 1.15), (0.33, 1.15), (0, 1.85)]),
    ("Crown", [(0, 1.92), (-0.2, 2.08), (0.2, 2.08), (0, 1.6)]),
]
MARK_FRONT = 0.34


def boss_object(index, boss):
    patterns = []
    for pattern, points in PATTERNS:
        marks = [{"name": f"Mark {i + 1}", "transform": {"position": v(x, y, MARK_FRONT)},
                  "components": [
                      {"type": "MeshFilter", "shape": {"kind": "sphere", "radius": 0.085}},
                      {"type": "MeshRenderer", "materials": [{"colour": "#fff27a", "emission": "#ffb020",
                                                              "shading": "Unlit"}]}],
                  "children": [{"name": "Glow", "transform": {"scale": [1.9, 1.9, 1.9]},
                                "components": [
                                    {"type": "MeshFilter", "shape": {"kind": "sphere", "radius": 0.085}},
                                    {"type": "MeshRenderer", "materials": [
                                        {"colour": "#ff7a2a60", "shading": "Unlit", "blend": "Additive"}]}]}]}
                 for i, (x, y) in enumerate(points)]
        patterns.append({"name": pattern, "children": marks})
    return {
        "name": f"Boss {index + 1}", "active": False,
        "transform": {"rotation": [0, 180, 0], "scale": [boss["scale"]] * 3},
        "components": [
            {"type": "SkinnedCharacter", "character": "boss",
             "colours": [{"slot": "body", "colour": boss["body"]}, {"slot": "dark", "colour": boss["dark"]},
                         {"slot": "horn", "colour": boss["horn"]}]},
            {"type": "Animator", "controller": "enemy"},
            {"type": "BakeMesh"},
        ],
        "children": [{
            "name": "Marks",
            "components": [
                {"type": "BossMarks", "healthBar": "/Boss UI/Health:Slider",
                 "shieldBar": "/Boss UI/Shield", "rewardPanel": "/Boss UI/Reward",
                 "hitEffect": "sliceFlash", "rewardExplosion": "rewardExplosion"},
                {"type": "AudioSource", "clip": "slice1", "playOnAwake": False}],
            "children": patterns}],
    }


def boss_ui():
    root = "/Boss UI"
    bar = ui("Health", (0.5, 1), (0, -350), (760, 60),
             image("#00000090", radius=30),
             {"type": "Slider", "interactable": False, "value": 1,
              "fillRect": f"{root}/Health/Fill:UiRect"},
             children=[filled("Fill", image("#ff3a4a", radius=26))])
    reward = ui("Reward", (0.5, 0.5), (0, -250), (900, 900), active=False, children=[
        ui("Title", (0.5, 1), (0, 0), (900, 130), text("BOSS DEFEATED!", 92, "#ffd23a", 7)),
        ui("Wheel", (0.5, 0.5), (0, 60), (560, 560),
           {"type": "MultiplierWheel", "arrow": f"{root}/Reward/Wheel/Pivot",
            "rewardText": f"{root}/Reward/Amount:Text"},
           children=[
               button(f"{root}/Reward/Wheel", "Stop", (0.5, 0), (0, -150), (420, 150), "#ff8a1f",
                      "#a04a10", "STOP!", 64, [(f"{root}/Reward/Wheel:MultiplierWheel", "onStopClicked")]),
               filled("Face", image("#2a1d3a", sprite="Circle")),
               ui("Low", (0.5, 0.5), (-150, 190), (170, 90), text("X1.5", 56, "#b8f0ff")),
               ui("Middle", (0.5, 0.5), (0, 230), (170, 90), text("X2", 64, "#ffffff")),
               ui("High", (0.5, 0.5), (120, 200), (170, 90), text("X3", 70, "#ffd23a")),
               ui("Pivot", (0.5, 0.5), (0, 0), (0, 0), children=[
                   ui("Arrow", (0.5, 0.5), (0, 120), (34, 240), image("#ffd23a", radius=16))]),
           ]),
        ui("Amount", (0.5, 0.5), (0, -300), (800, 110), text("", 84, "#ffd23a", 6)),
        button(f"{root}/Reward", "Continue", (0.5, 0), (0, -260), (520, 150), "#3ac85a", "#1f7a34",
               "CONTINUE", 64, [("/Boss Spawner:BossSpawner", "completeBoss")]),
    ])
    return {
        "name": "Boss UI", "layer": "UI",
        "components": [{"type": "Canvas", "sortOrder": 2, "scaling": "Fit"}],
        "children": [
            ui("Title", (0.5, 1), (0, -170), (1000, 110), text("BOSS FIGHT", 80, "#ff5a4a", 7)),
            ui("Multiplier", (0.5, 1), (0, -260), (400, 80), text("X1.5", 64, "#ffd23a", 5)),
            bar,
            ui("Shield", (0.5, 1), (0, -420), (760, 50), text("TRACE THE MARKS!", 46, "#ffffff", 4)),
            ui("Coins", (1, 1), (-40, -60), (320, 90), image("#00000070", radius=40), children=[
                ui("Coin", (0, 0.5), (45, 0), (70, 70), image("#ffc21a", sprite="Circle"),
                   pivot=(0.5, 0.5)),
                ui("Amount", (0.5, 0.5), (30, 0), (220, 90), text("0", 52, "#ffd23a", 4))]),
            reward,
        ],
    }


def boss_scene():
    objects = [
        {"name": "Sun", "transform": {"rotation": [40, -30, 0]},
         "components": [{"type": "DirectionalLight", "colour": "#ffb08a", "intensity": 1.0}]},
        {"name": "Look", "components": [{"type": "RenderSettings", "settings": {
            "skyTop": "#12061e", "skyHorizon": "#ff4a2a", "ambient": "#5a3a50", "fogColour": "#5a1a2a",
            "fogStart": 30, "fogEnd": 90, "toonBands": 3, "bandSoftness": 0.1}}]},
        {"name": "Managers", "components": [{"type": "GameManager", "isBoss": True}, {"type": "ScreenInfo"}]},
        {"name": "Boss Focus", "transform": {"position": [0, 2.6, 0]}},
        {"name": "Cameras", "children": [
            {"name": "Main Camera", "tag": "MainCamera",
             "transform": {"position": [0, 4, -10.5], "rotation": [6, 0, 0]},
             "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 200,
                             "backgroundColour": "#12061e"},
                            {"type": "CameraBrain", "defaultBlendSeconds": 1.2}]},
            {"name": "Fight Cam", "components": [{"type": "VirtualCamera", "priority": 50,
                                                  "follow": "/Boss Focus", "lookAt": "/Boss Focus",
                                                  "followOffset": [0, 0.8, -8.5], "fieldOfView": 60}]},
            {"name": "Showcase Cam", "components": [{"type": "VirtualCamera", "priority": 60,
                                                     "follow": "/Boss Focus", "lookAt": "/Boss Focus",
                                                     "followOffset": [-4.5, -1.6, -6], "fieldOfView": 55}]},
        ]},
        {"name": "Boss Spawner",
         "components": [{"type": "BossSpawner", "multiplierText": "/Boss UI/Multiplier:Text",
                         "coinsText": "/Boss UI/Coins/Amount:Text",
                         "showcaseCamera": "/Cameras/Showcase Cam:VirtualCamera",
                         "bosses": [f"/Boss Spawner/Boss {i + 1}" for i in range(len(BOSSES))]}],
         "children": [boss_object(i, b) for i, b in enumerate(BOSSES)]},
        {"template": "floorSlab", "name": "Arena Floor",
         "transform": {"position": [0, -0.5, 4], "scale": [44, 1, 44]},
         "overrides": {"MeshRenderer": {"materials": [{"colour": "#3a2a34"}]}}},
        {"template": "floorSlab", "name": "Arena Dais",
         "transform": {"position": [0, -0.45, 0], "scale": [12, 1, 12], "rotation": [0, 45, 0]},
         "overrides": {"MeshRenderer": {"materials": [{"colour": "#5a2a30"}]}}},
    ]
    # A ring of pillars and braziers round the dais, lava crystals behind.
    for i in range(12):
        angle = math.radians(i * 30 + 15)
        x, z = 13 * math.sin(angle), 4 + 13 * math.cos(angle)
        if z < -3:
            continue  # the camera's side stays open
        template = "propPillar" if i % 2 == 0 else "propLantern"
        objects.append({"template": template, "name": f"{template[4:]} {i + 1}",
                        "transform": {"position": v(x, 0, z), "rotation": v(0, i * 30, 0)}})
    for i, (x, z) in enumerate([(-9, 16), (-4, 19), (3, 18), (9, 15), (13, 10), (-13, 10)]):
        objects.append({"template": "propCrystal", "name": f"Crystal {i + 1}",
                        "transform": {"position": v(x, 0, z), "rotation": v(0, i * 47, 0)},
                        "overrides": {"Shard:MeshRenderer": {"materials": [
                            {"colour": "#ff7a2a", "emission": "#802000"}]}}})
    objects.append(boss_ui())
    return {"name": "BOSS_LVL", "objects": objects}

def main():
    for number, (layout, theme) in enumerate(LEVELS, start=1):
        path = os.path.join(SCENES, f"{number}.json")
        with open(path, "w") as f:
            json.dump(scene(number, layout, theme), f, indent=1)
            f.write("\n")
    with open(os.path.join(SCENES, "BOSS_LVL.json"), "w") as f:
        json.dump(boss_scene(), f, indent=1)
        f.write("\n")
    with open(os.path.join(SCENES, "list.json"), "w") as f:
        names = ["boot", "BOSS_LVL", "idleClicker", "ATTCK_META"] + [str(n) for n in range(1, 13)]
        json.dump({"scenes": names}, f, indent=2)
        f.write("\n")
    print(f"wrote {len(LEVELS)} levels to {SCENES}", file=sys.stderr)


if __name__ == "__main__":
    main()
