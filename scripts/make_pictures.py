#!/usr/bin/python3
"""Draws GROVe's pictures: the splash oak, the locator map, the logo and the launcher icon.

Run by hand when a picture should change (needs python3-pil); the PNGs it writes are committed
and the build only copies them:

    /usr/bin/python3 scripts/make_pictures.py [output-dir]      (default: assets/pictures)

Everything is drawn here from code, except the state outlines of the map, which come from
assets/map/states.txt (Natural Earth, public domain; see scripts/export_map_data.R). Each
picture is drawn at several times its size and scaled down, which smooths its edges.
"""

import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
STATES_FILE = os.path.join(ROOT, "assets", "map", "states.txt")

FONT_DIRS = ["/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu"]


def font(name, size):
    for folder in FONT_DIRS:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise SystemExit(f"font {name} not found (install fonts-liberation and fonts-dejavu-core)")


def finish(picture, size):
    """Scales a picture drawn at a multiple of its size down to size, smoothing its edges."""
    return picture.resize(size, Image.LANCZOS)


# ---------------------------------------------------------------------------------------------
# The oak: a short trunk that forks into spreading limbs under a broad, lobed crown.

LEAF_DARK = (38, 82, 34)
LEAF_MID = (62, 118, 48)
LEAF_LIGHT = (104, 156, 70)
BARK = (86, 62, 40)
BARK_DARK = (60, 42, 28)


def draw_limb(draw, x0, y0, x1, y1, w0, w1, colour):
    """A tapering limb from (x0, y0), width w0, to (x1, y1), width w1."""
    angle = math.atan2(y1 - y0, x1 - x0) + math.pi / 2
    dx, dy = math.cos(angle), math.sin(angle)
    draw.polygon([(x0 + dx * w0 / 2, y0 + dy * w0 / 2), (x1 + dx * w1 / 2, y1 + dy * w1 / 2),
                  (x1 - dx * w1 / 2, y1 - dy * w1 / 2), (x0 - dx * w0 / 2, y0 - dy * w0 / 2)],
                 fill=colour)
    draw.ellipse([x1 - w1 / 2, y1 - w1 / 2, x1 + w1 / 2, y1 + w1 / 2], fill=colour)


def draw_oak(draw, cx, ground, height, seed=3, detail=1.0):
    """An open-grown oak standing on the ground line at x = cx, about height tall."""
    rng = random.Random(seed)
    crown_w = height * 1.3
    crown_h = height * 0.6
    crown_cy = ground - height + crown_h * 0.5
    crown_bottom = crown_cy + crown_h * 0.5
    trunk_w = height * 0.1
    fork_y = ground - height * 0.25

    # Trunk with a flared base.
    draw.polygon([(cx - trunk_w * 0.95, ground), (cx - trunk_w * 0.5, ground - height * 0.06),
                  (cx - trunk_w * 0.45, fork_y), (cx + trunk_w * 0.45, fork_y),
                  (cx + trunk_w * 0.5, ground - height * 0.06), (cx + trunk_w * 0.95, ground)],
                 fill=BARK)
    # The main limbs fork low and spread wide into the crown.
    limbs = [(-0.36, 0.50, 0.55), (-0.17, 0.62, 0.5), (0.03, 0.68, 0.45), (0.2, 0.6, 0.5),
             (0.38, 0.48, 0.55)]
    for lx, ly, lw in limbs:
        x1 = cx + lx * crown_w
        y1 = ground - ly * height
        draw_limb(draw, cx + lx * trunk_w * 0.8, fork_y + trunk_w * 0.4, x1, y1,
                  trunk_w * lw * 1.1, trunk_w * lw * 0.3, BARK)
    # Dark bark furrows.
    for i in range(5):
        fx = cx - trunk_w * 0.3 + i * trunk_w * 0.15
        draw.line([(fx, ground - 2), (fx + rng.uniform(-3, 3), fork_y + trunk_w * 0.5)],
                  fill=BARK_DARK, width=max(1, int(trunk_w * 0.05)))

    # The crown: clumps of foliage inside a broad dome, each with a shaded underside; dark
    # clumps first, the lit ones towards the upper left last.
    clumps = int(150 * detail)
    shadow = (26, 58, 26)
    for shade, count, size in ((LEAF_DARK, clumps, 0.13), (LEAF_MID, clumps, 0.1),
                               (LEAF_LIGHT, clumps * 2 // 3, 0.07)):
        for _ in range(count):
            angle = rng.uniform(0, 2 * math.pi)
            reach = math.sqrt(rng.uniform(0, 1))
            x = cx + math.cos(angle) * reach * crown_w * 0.45
            y = crown_cy + math.sin(angle) * reach * crown_h * 0.45
            if shade is LEAF_MID:
                x -= crown_w * 0.02
                y -= crown_h * 0.05
            if shade is LEAF_LIGHT:
                x -= crown_w * 0.07
                y -= crown_h * 0.14
            y = min(y, crown_bottom - height * size)
            r = height * size * rng.uniform(0.6, 1.0)
            off = r * 0.25
            draw.ellipse([x - r + off, y - r * 0.8 + off, x + r + off, y + r * 0.8 + off],
                         fill=shadow)
            draw.ellipse([x - r, y - r * 0.8, x + r, y + r * 0.8], fill=shade)


def make_splash(path):
    """OAKTREE3.png: an oak in a clearing at dusk with the program's title."""
    scale = 3
    w, h = 480, 360
    pic = Image.new("RGB", (w * scale, h * scale))
    draw = ImageDraw.Draw(pic)
    # Sky: a vertical gradient from pale blue to warm cream.
    for y in range(h * scale):
        t = y / (h * scale)
        top, bottom = (150, 190, 222), (246, 236, 204)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        draw.line([(0, y), (w * scale, y)], fill=colour)
    ground = int(h * scale * 0.83)
    # Distant ridges of the Ozark hills.
    rng = random.Random(11)
    for shade, base, amp in (((150, 170, 150), 0.70, 0.05), ((118, 146, 112), 0.76, 0.04)):
        pts = [(0, h * scale)]
        for i in range(0, w * scale + 1, 12):
            y = h * scale * (base - amp * math.sin(i / (w * scale) * math.pi * 2.2 + base * 9)
                             - rng.uniform(0, 0.006))
            pts.append((i, y))
        pts.append((w * scale, h * scale))
        draw.polygon(pts, fill=shade)
    draw.rectangle([0, ground, w * scale, h * scale], fill=(96, 128, 60))
    draw.rectangle([0, ground, w * scale, ground + 4 * scale], fill=(84, 112, 52))
    draw_oak(draw, w * scale * 0.5, ground + 6 * scale, h * scale * 0.63)
    # Title band across the top.
    title = "GROVe Version 3.0"
    title_font = font("LiberationSerif-Bold.ttf", 40 * scale)
    box = draw.textbbox((0, 0), title, font=title_font)
    tx = (w * scale - (box[2] - box[0])) / 2
    ty = 14 * scale
    draw.text((tx + 2 * scale, ty + 2 * scale), title, font=title_font, fill=(255, 255, 255))
    draw.text((tx, ty), title, font=title_font, fill=(40, 52, 30))
    sub = "Regeneration after harvest in upland oak stands"
    sub_font = font("LiberationSerif-Italic.ttf", 17 * scale)
    box = draw.textbbox((0, 0), sub, font=sub_font)
    draw.text(((w * scale - (box[2] - box[0])) / 2, ground + 14 * scale), sub, font=sub_font,
              fill=(246, 244, 226))
    pic = finish(pic, (w, h))
    d = ImageDraw.Draw(pic)
    d.rectangle([0, 0, w - 1, h - 1], outline=(60, 70, 50))
    pic.save(path, optimize=True)


# ---------------------------------------------------------------------------------------------
# The locator map.

# The map's window in degrees and the size it is drawn at: all of Missouri with the nearer parts
# of its neighbours, sized to stand beside the welcome text (right of x = 544 on the page).
MAP_SIZE = (480, 452)
MAP_LON = (-98.2, -86.3)
MAP_LAT = (33.2, 42.4)

# The Ozark Highlands (Ozark Plateaus), simplified by hand from the usual descriptions: south of
# the Missouri River from St. Louis to near the Kansas line, the Springfield Plateau into
# southeast Kansas and northeast Oklahoma, the Boston Mountains down to the Arkansas River
# valley, east to the edge of the Mississippi lowlands, and the small Illinois Ozarks.
OZARK_HIGHLANDS = [
    (-90.20, 38.62), (-90.75, 38.56), (-91.35, 38.62), (-91.85, 38.66), (-92.25, 38.58),
    (-92.65, 38.50), (-93.10, 38.46), (-93.55, 38.30), (-94.05, 38.06), (-94.45, 37.80),
    (-94.80, 37.45), (-95.05, 37.15), (-95.20, 36.80), (-95.45, 36.45), (-95.55, 36.05),
    (-95.35, 35.70), (-94.90, 35.55), (-94.40, 35.48), (-93.80, 35.45), (-93.20, 35.38),
    (-92.60, 35.33), (-92.10, 35.42), (-91.70, 35.62), (-91.40, 35.88), (-91.10, 36.15),
    (-90.80, 36.42), (-90.55, 36.68), (-90.30, 36.95), (-89.95, 37.15), (-89.55, 37.28),
    (-89.30, 37.40), (-89.35, 37.62), (-89.60, 37.85), (-89.90, 38.10), (-90.10, 38.35),
]

STATE_LABELS = {
    "Missouri": ("MISSOURI", -92.5, 39.25),
    "Iowa": ("IOWA", -93.2, 41.7),
    "Illinois": ("ILLINOIS", -89.25, 40.1),
    "Kentucky": ("KENTUCKY", -87.35, 37.25),
    "Tennessee": ("TENNESSEE", -87.6, 35.75),
    "Arkansas": ("ARKANSAS", -92.4, 34.35),
    "Oklahoma": ("OKLAHOMA", -96.9, 35.4),
    "Kansas": ("KANSAS", -96.9, 38.55),
    "Nebraska": ("NEBRASKA", -96.9, 41.7),
}

CITIES = [("St. Louis", -90.20, 38.63, "right"), ("Springfield", -93.29, 37.21, "right"),
          ("Kansas City", -94.58, 39.10, "left"), ("Columbia", -92.33, 38.95, "right")]


OZARK_GREEN = (70, 128, 60)
OZARK_OPACITY = 150


def ozark_over(colour):
    """The shade of the Ozark Highlands over a ground colour, for the legend's swatch."""
    a = OZARK_OPACITY / 255
    return tuple(round(g * a + c * (1 - a)) for g, c in zip(OZARK_GREEN, colour))


def read_states(path):
    states, ring = {}, None
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("state "):
                name = line[6:]
                states[name] = []
            elif line == "ring":
                ring = []
                states[name].append(ring)
            else:
                lon, lat = line.split()
                ring.append((float(lon), float(lat)))
    return states


def map_projection(width, height):
    """Lambert conformal conic with standard parallels 33 and 45 degrees, fitted to the window."""
    phi1, phi2, phi0, lam0 = map(math.radians, (33.0, 45.0, 37.8, -92.25))
    n = math.log(math.cos(phi1) / math.cos(phi2)) / math.log(
        math.tan(math.pi / 4 + phi2 / 2) / math.tan(math.pi / 4 + phi1 / 2))
    big_f = math.cos(phi1) * math.tan(math.pi / 4 + phi1 / 2) ** n / n
    rho0 = big_f / math.tan(math.pi / 4 + phi0 / 2) ** n

    def raw(lon, lat):
        rho = big_f / math.tan(math.pi / 4 + math.radians(lat) / 2) ** n
        theta = n * (math.radians(lon) - lam0)
        return rho * math.sin(theta), rho0 - rho * math.cos(theta)

    # Fit the middle of the window's edges into the picture.
    left = raw(MAP_LON[0], sum(MAP_LAT) / 2)[0]
    right = raw(MAP_LON[1], sum(MAP_LAT) / 2)[0]
    bottom = raw(sum(MAP_LON) / 2, MAP_LAT[0])[1]
    top = raw(sum(MAP_LON) / 2, MAP_LAT[1])[1]
    s = min(width / (right - left), height / (top - bottom))
    ox = width / 2 - s * (left + right) / 2
    oy = height / 2 + s * (top + bottom) / 2

    def project(lon, lat):
        x, y = raw(lon, lat)
        return ox + s * x, oy - s * y

    return project


def make_map(path):
    """map.png: Missouri and the states around it, with the Ozark Highlands shaded."""
    scale = 3
    w, h = MAP_SIZE
    W, H = w * scale, h * scale
    project = map_projection(W, H)
    states = read_states(STATES_FILE)
    pic = Image.new("RGB", (W, H), (214, 230, 240))
    draw = ImageDraw.Draw(pic)
    for name, rings in states.items():
        if name == "Missouri":
            fill = (250, 246, 226)
        elif name in STATE_LABELS:
            fill = (232, 228, 214)
        else:
            fill = (222, 222, 214)
        for ring in rings:
            draw.polygon([project(lon, lat) for lon, lat in ring], fill=fill)

    # The Ozark Highlands, clipped to land, as a translucent green over the states.
    land = Image.new("L", (W, H), 0)
    land_draw = ImageDraw.Draw(land)
    for rings in states.values():
        for ring in rings:
            land_draw.polygon([project(lon, lat) for lon, lat in ring], fill=255)
    region = Image.new("L", (W, H), 0)
    ImageDraw.Draw(region).polygon([project(lon, lat) for lon, lat in OZARK_HIGHLANDS],
                                   fill=OZARK_OPACITY)
    region = Image.composite(region, Image.new("L", (W, H), 0), land)
    pic = Image.composite(Image.new("RGB", (W, H), OZARK_GREEN), pic, region)
    draw = ImageDraw.Draw(pic)
    outline = [project(lon, lat) for lon, lat in OZARK_HIGHLANDS]
    draw.line(outline + [outline[0]], fill=(44, 96, 40), width=2 * scale, joint="curve")

    # State lines on top: Missouri's heavier.
    for name, rings in states.items():
        for ring in rings:
            pts = [project(lon, lat) for lon, lat in ring]
            if name != "Missouri":
                draw.line(pts + [pts[0]], fill=(120, 112, 96), width=int(1.5 * scale))
    for ring in states["Missouri"]:
        pts = [project(lon, lat) for lon, lat in ring]
        draw.line(pts + [pts[0]], fill=(70, 60, 44), width=3 * scale, joint="curve")

    label_font = font("LiberationSans-Bold.ttf", 13 * scale)
    mo_font = font("LiberationSans-Bold.ttf", 17 * scale)
    for name, (text, lon, lat) in STATE_LABELS.items():
        x, y = project(lon, lat)
        f = mo_font if name == "Missouri" else label_font
        colour = (70, 60, 44) if name == "Missouri" else (120, 112, 100)
        draw.text((x, y), text, font=f, fill=colour, anchor="mm")
    city_font = font("LiberationSans-Regular.ttf", 11 * scale)
    for text, lon, lat, side in CITIES:
        x, y = project(lon, lat)
        r = 3 * scale
        draw.ellipse([x - r, y - r, x + r, y + r], fill=(40, 40, 40))
        if side == "right":
            draw.text((x + 5 * scale, y), text, font=city_font, fill=(30, 30, 30), anchor="lm")
        else:
            draw.text((x - 5 * scale, y), text, font=city_font, fill=(30, 30, 30), anchor="rm")

    # Legend and title.
    title_font = font("LiberationSans-Bold.ttf", 15 * scale)
    small = font("LiberationSans-Regular.ttf", 12 * scale)
    bx, by = 10 * scale, H - 58 * scale
    draw.rectangle([bx, by, bx + 200 * scale, by + 48 * scale], fill=(255, 255, 255),
                   outline=(120, 120, 120), width=scale)
    draw.rectangle([bx + 8 * scale, by + 9 * scale, bx + 28 * scale, by + 23 * scale],
                   fill=ozark_over((250, 246, 226)), outline=(44, 96, 40), width=scale)
    draw.text((bx + 36 * scale, by + 16 * scale), "Ozark Highlands", font=small,
              fill=(30, 30, 30), anchor="lm")
    draw.line([bx + 8 * scale, by + 36 * scale, bx + 28 * scale, by + 36 * scale],
              fill=(70, 60, 44), width=3 * scale)
    draw.text((bx + 36 * scale, by + 36 * scale), "Missouri state line", font=small, fill=(30, 30, 30),
              anchor="lm")
    draw.text((W / 2, 8 * scale), "Where GROVe applies", font=title_font, fill=(40, 40, 40),
              anchor="ma")
    draw.text((W - 8 * scale, H - 6 * scale), "Boundaries: Natural Earth", font=city_font,
              fill=(110, 110, 110), anchor="rd")
    pic = finish(pic, (w, h))
    pic.save(path, optimize=True)


# ---------------------------------------------------------------------------------------------
# The logo and the icon.

def oak_leaf(cx, top, bottom, half_width, lobes=4):
    """Outline of a lobed oak leaf between top and bottom, centred on x = cx."""
    left, right = [], []
    steps = 240
    for i in range(steps + 1):
        t = i / steps  # 0 at the tip, 1 at the base
        y = top + (bottom - top) * t
        body = math.sin(math.pi * min(1.0, t * 1.08)) ** 0.7
        lobe = 0.5 + 0.5 * (0.5 + 0.5 * math.cos(2 * math.pi * (lobes * t - 0.1))) ** 0.5
        half = half_width * body * lobe
        left.append((cx - half, y))
        right.append((cx + half, y))
    return right + left[::-1]


def draw_badge(size, scale, background):
    big = size * scale
    pic = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(pic)
    pad = big * 0.03
    draw.rounded_rectangle([pad, pad, big - pad, big - pad], radius=big * 0.2, fill=background)
    return pic, draw


def make_logo(path):
    """Sylvan_Office48.png: a white oak leaf and acorn on a green badge (shown at 40 x 40)."""
    scale = 8
    size = 48
    pic, draw = draw_badge(size, scale, (46, 104, 52, 255))
    big = size * scale
    leaf = oak_leaf(big * 0.47, big * 0.12, big * 0.78, big * 0.26)
    # Tilt the leaf a little.
    angle = math.radians(-18)
    cx, cy = big * 0.5, big * 0.5
    leaf = [(cx + (x - cx) * math.cos(angle) - (y - cy) * math.sin(angle),
             cy + (x - cx) * math.sin(angle) + (y - cy) * math.cos(angle)) for x, y in leaf]
    draw.polygon(leaf, fill=(246, 240, 214, 255))

    def turned(x, y):
        return (cx + (x - cx) * math.cos(angle) - (y - cy) * math.sin(angle),
                cy + (x - cx) * math.sin(angle) + (y - cy) * math.cos(angle))

    # Midrib inside the leaf, then the stalk below it in the leaf's colour.
    draw.line([turned(big * 0.47, big * 0.16), turned(big * 0.47, big * 0.76)],
              fill=(46, 104, 52, 255), width=int(big * 0.03))
    draw.line([turned(big * 0.47, big * 0.74), turned(big * 0.47, big * 0.88)],
              fill=(246, 240, 214, 255), width=int(big * 0.04))
    # Acorn at the lower right.
    ax, ay, ar = big * 0.73, big * 0.72, big * 0.11
    draw.ellipse([ax - ar * 0.8, ay - ar * 0.6, ax + ar * 0.8, ay + ar * 1.25],
                 fill=(196, 140, 70, 255))
    draw.chord([ax - ar, ay - ar * 0.95, ax + ar, ay + ar * 0.75], 180, 360,
               fill=(120, 82, 44, 255))
    draw.rectangle([ax - ar * 0.12, ay - ar * 1.3, ax + ar * 0.12, ay - ar * 0.8],
                   fill=(120, 82, 44, 255))
    pic = finish(pic, (size, size))
    pic.save(path, optimize=True)


def make_icon(path, size):
    """The launcher icon: the oak of the splash on a rounded badge of sky and grass."""
    scale = 4
    big = size * scale
    pic = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    mask = Image.new("L", (big, big), 0)
    pad = big * 0.04
    ImageDraw.Draw(mask).rounded_rectangle([pad, pad, big - pad, big - pad], radius=big * 0.18,
                                           fill=255)
    scene = Image.new("RGBA", (big, big))
    draw = ImageDraw.Draw(scene)
    for y in range(big):
        t = y / big
        colour = tuple(int(a + (b - a) * t) for a, b in zip((140, 186, 226), (236, 236, 206)))
        draw.line([(0, y), (big, y)], fill=colour + (255,))
    ground = big * 0.8
    draw.rectangle([0, ground, big, big], fill=(92, 126, 58, 255))
    draw_oak(draw, big * 0.5, ground + big * 0.02, big * 0.62, seed=5, detail=0.6)
    pic.paste(scene, (0, 0), mask)
    ImageDraw.Draw(pic).rounded_rectangle([pad, pad, big - pad, big - pad], radius=big * 0.18,
                                          outline=(50, 80, 40, 255), width=max(1, big // 64))
    pic = finish(pic, (size, size))
    pic.save(path, optimize=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "pictures")
    os.makedirs(out, exist_ok=True)
    make_splash(os.path.join(out, "OAKTREE3.png"))
    make_map(os.path.join(out, "map.png"))
    make_logo(os.path.join(out, "Sylvan_Office48.png"))
    for size in (48, 256):
        make_icon(os.path.join(out, f"grove-{size}.png"), size)
    print(f"pictures written to {out}")


if __name__ == "__main__":
    main()
