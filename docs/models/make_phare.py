#!/usr/bin/python3
"""Writes phare.obj, phare.mtl and phare_porte.png: a lighthouse as Blender's OBJ exporter
writes a model (y up, metres, normals and texture coordinates, n-gon caps), to try
`ogltool import` on. Needs Pillow for the door's picture."""
import math

from PIL import Image, ImageDraw

SIDES = 8
BANDS = [(0.0, 3.0, "Blanc"), (3.0, 6.0, "Rouge"), (6.0, 9.0, "Blanc"), (9.0, 12.0, "Rouge")]
RADIUS_BOTTOM, RADIUS_TOP = 2.0, 1.4

vertices, normals, uvs, faces = [], [], [], []


def radius(y):
    return RADIUS_BOTTOM + (RADIUS_TOP - RADIUS_BOTTOM) * y / 12.0


def ring(y, r):
    first = len(vertices) + 1
    for k in range(SIDES):
        a = 2 * math.pi * k / SIDES
        vertices.append((r * math.cos(a), y, -r * math.sin(a)))
    return first


def face(material, corners, normal, texture=None):
    normals.append(normal)
    faces.append((material, corners, len(normals), texture))


uvs.extend([(0, 0), (1, 0), (1, 1), (0, 1)])
# The tower: bands of quads between rings, counter-clockwise seen from outside.
for y0, y1, material in BANDS:
    lo, hi = ring(y0, radius(y0)), ring(y1, radius(y1))
    for k in range(SIDES):
        k1 = (k + 1) % SIDES
        a = 2 * math.pi * (k + 0.5) / SIDES
        face(material, [lo + k, lo + k1, hi + k1, hi + k], (math.cos(a), 0, -math.sin(a)))
# The gallery: a wider octagon, its floor and its top as n-gons.
under, over = ring(12.0, 2.2), ring(12.4, 2.2)
face("Noir", [under + k for k in reversed(range(SIDES))], (0, -1, 0))
for k in range(SIDES):
    k1 = (k + 1) % SIDES
    a = 2 * math.pi * (k + 0.5) / SIDES
    face("Noir", [under + k, under + k1, over + k1, over + k], (math.cos(a), 0, -math.sin(a)))
face("Noir", [over + k for k in range(SIDES)], (0, 1, 0))
# The lantern and its roof, a pyramid of triangles.
lamp_lo, lamp_hi = ring(12.4, 1.0), ring(14.0, 1.0)
for k in range(SIDES):
    k1 = (k + 1) % SIDES
    a = 2 * math.pi * (k + 0.5) / SIDES
    face("Lumiere", [lamp_lo + k, lamp_lo + k1, lamp_hi + k1, lamp_hi + k],
         (math.cos(a), 0, -math.sin(a)))
vertices.append((0.0, 15.5, 0.0))
top = len(vertices)
for k in range(SIDES):
    k1 = (k + 1) % SIDES
    face("Rouge", [lamp_hi + k, lamp_hi + k1, top], (0, 1, 0))
# The door: a textured quad just outside the first face of the bottom band.
r = radius(0.0) * math.cos(math.pi / SIDES) + 0.02
a = math.pi / SIDES
cx, cz = r * math.cos(a), -r * math.sin(a)
tx, tz = -math.sin(a), -math.cos(a)
door = len(vertices) + 1
for s, y in [(-0.5, 0.0), (0.5, 0.0), (0.5, 2.0), (-0.5, 2.0)]:
    vertices.append((cx + s * tx, y, cz + s * tz))
face("Porte", [door, door + 1, door + 2, door + 3], (math.cos(a), 0, -math.sin(a)), [1, 2, 3, 4])

with open("phare.obj", "w") as out:
    out.write("# phare, laid out as Blender's OBJ exporter writes a model\nmtllib phare.mtl\no Phare\n")
    for v in vertices:
        out.write("v %.6f %.6f %.6f\n" % v)
    for n in normals:
        out.write("vn %.4f %.4f %.4f\n" % n)
    for t in uvs:
        out.write("vt %.6f %.6f\n" % t)
    out.write("s 0\n")
    current = None
    for material, corners, normal, texture in faces:
        if material != current:
            out.write("usemtl %s\n" % material)
            current = material
        if texture:
            out.write("f " + " ".join("%d/%d/%d" % (c, t, normal) for c, t in zip(corners, texture)) + "\n")
        else:
            out.write("f " + " ".join("%d//%d" % (c, normal) for c in corners) + "\n")

with open("phare.mtl", "w") as out:
    out.write("# phare's materials\n")
    for name, kd in [("Blanc", "0.900000 0.900000 0.880000"), ("Rouge", "0.800000 0.050000 0.050000"),
                     ("Noir", "0.100000 0.100000 0.120000"), ("Lumiere", "1.000000 0.900000 0.300000"),
                     ("Porte", "0.400000 0.250000 0.100000")]:
        out.write("\nnewmtl %s\nNs 250.000000\nKa 1.000000 1.000000 1.000000\nKd %s\n"
                  "Ks 0.500000 0.500000 0.500000\nKe 0.000000 0.000000 0.000000\nNi 1.450000\n"
                  "d 1.000000\nillum 2\n" % (name, kd))
        if name == "Porte":
            out.write("map_Kd phare_porte.png\n")

picture = Image.new("RGB", (128, 256), (110, 60, 25))
draw = ImageDraw.Draw(picture)
for x in range(8, 128, 24):
    draw.rectangle([x, 8, x + 14, 248], fill=(140, 80, 35))
draw.ellipse([96, 120, 110, 134], fill=(230, 200, 60))
picture.save("phare_porte.png")
