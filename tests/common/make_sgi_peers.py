#!/usr/bin/python3
"""Writes SGI images with tools that are not ours, and what each should decode to.

Usage: make_sgi_peers.py OUTDIR

For every image NAME.sgi it writes NAME.expected: width x height RGBA pixels, bottom row first
(the SGI row order), as decoded by Pillow where Pillow reads the file, else taken from the
source picture the file was made from (Pillow has no grey+alpha SGI support).
"""
import os
import subprocess
import sys

from PIL import Image

OUT = sys.argv[1]
W, H = 37, 23  # odd sizes catch stride mistakes


def picture(mode):
    img = Image.new("RGBA", (W, H))
    px = img.load()
    for y in range(H):
        for x in range(W):
            # Runs of equal bytes and busy stretches, so run-length packets of both kinds occur.
            r = 200 if x < 12 else (x * 7 + y * 3) % 256
            g = (y * 11) % 256
            b = 40 if (x // 5 + y // 4) % 2 else 220
            a = 255 if y < 8 else (x * 13) % 256
            px[x, y] = (r, g, b, a)
    if mode == "L":
        return img.convert("L")
    if mode == "LA":
        return img.convert("LA")
    return img.convert(mode)


def rgba_bottom_first(img):
    img = img.convert("RGBA")
    return img.transpose(Image.FLIP_TOP_BOTTOM).tobytes()


def write_expected(name, img):
    with open(os.path.join(OUT, name + ".expected"), "wb") as f:
        f.write(rgba_bottom_first(img))


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    os.makedirs(OUT, exist_ok=True)
    for mode in ("L", "LA", "RGB", "RGBA"):
        src = picture(mode)
        png = os.path.join(OUT, "src_%s.png" % mode)
        src.save(png)

        # Pillow writes verbatim files of L, RGB and RGBA.
        if mode != "LA":
            name = "pillow_%s" % mode
            src.save(os.path.join(OUT, name + ".sgi"), format="SGI")
            write_expected(name, Image.open(os.path.join(OUT, name + ".sgi")))

        # ImageMagick writes run-length files.
        name = "magick_%s" % mode
        im_type = {"L": "Grayscale", "LA": "GrayscaleAlpha", "RGB": "TrueColor",
                   "RGBA": "TrueColorAlpha"}[mode]
        run("/usr/bin/convert", png, "-type", im_type, "-depth", "8", "-compress", "RLE",
            os.path.join(OUT, name + ".sgi"))
        if mode == "LA":
            write_expected(name, src)
        else:
            write_expected(name, Image.open(os.path.join(OUT, name + ".sgi")))

        # netpbm reads PNM, which has no alpha: grey and RGB, run-length and verbatim.
        if mode in ("L", "RGB"):
            pnm = os.path.join(OUT, "src_%s.pnm" % mode)
            src.save(pnm)
            for storage in ("rle", "verbatim"):
                name = "netpbm_%s_%s" % (mode, storage)
                path = os.path.join(OUT, name + ".sgi")
                flags = ["-verbatim"] if storage == "verbatim" else ["-rle"]
                with open(path, "wb") as out, open(pnm, "rb") as inp:
                    subprocess.run(["pnmtosgi"] + flags, stdin=inp, stdout=out, check=True,
                                   stderr=subprocess.DEVNULL)
                write_expected(name, Image.open(path))


if __name__ == "__main__":
    main()
