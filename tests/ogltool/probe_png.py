#!/usr/bin/env python3
"""Reads a PNG with Pillow, independently of the program that wrote it, and prints what the
render tests look at, one fact a line:

    size W H
    bbox X0 Y0 X1 Y1        the opaque pixels' box (X1, Y1 exclusive), or "bbox none"
    corners A A A A         alpha of the four corner pixels
    colour R G B A COUNT    the most frequent opaque colours, most frequent first (up to 8)
    opaque N                pixels with alpha 255
"""
import sys
from collections import Counter

from PIL import Image

image = Image.open(sys.argv[1])
print("mode", image.mode)
image = image.convert("RGBA")
w, h = image.size
print("size", w, h)
alpha = image.getchannel("A")
box = alpha.getbbox()
print("bbox", *(box if box else ("none",)))
px = image.load()
print("corners", *(px[x, y][3] for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1))))
counts = Counter(p for p in image.getdata() if p[3] == 255)
for colour, n in counts.most_common(8):
    print("colour", *colour, n)
print("opaque", sum(counts.values()))
