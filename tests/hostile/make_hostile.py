#!/usr/bin/env python3
"""Writes the hostile files: bad object, circuit and SGI files that the three programs must
survive. Each entry says in one line what it tries and how the readers answer it.

    make_hostile.py OUTDIR            writes every file into OUTDIR
    make_hostile.py --readme          prints the README table (tests compare it with README.md)
    make_hostile.py --manifest        prints name<TAB>kind<TAB>answer, one file a line

Kinds: "object" (an .ogl file), "circuit" (a .cir file), "sgi" (a texture, named by an object
file). Answers: for objects "read" (read to the end, the end-of-reading message); for circuits
"read" (loaded); for textures "accepted" or the reader's reason on standard error (French,
printed in Windows-1252).
"""
import random
import struct
import sys

FILES = []  # (name, kind, tries, answer, bytes or a function giving them)


def entry(name, kind, tries, answer="read"):
    def register(make):
        FILES.append((name, kind, tries, answer, make))
        return make
    return register


def block(colour="1 0 0 1", points=((0, 0, 0), (10, 0, 0), (0, 0, 10)), header="POLY:",
          texture=None):
    out = f"{header}\nColor: {colour}\n"
    if texture:
        out += f"Texture: {texture}\n"
    out += f"Size: {len(points)}\nPoints:\n"
    out += "".join(f" {p}\t\t{q}\t\t{r}\n" for p, q, r in points)
    return out + "\n"


# --- object files -------------------------------------------------------------------------

@entry("size_huge.ogl", "object", 'a "Size:" of 2147483647 followed by one point')
def _():
    return "POLY:\nColor: 1 0 0 1\nSize: 2147483647\nPoints:\n 1\t\t2\t\t3\n"


@entry("size_19_digits.ogl", "object", 'a "Size:" of 19 digits, past every integer type')
def _():
    return "POLY:\nColor: 1 0 0 1\nSize: 9223372036854775808\nPoints:\n 1 2 3\n"


@entry("size_negative.ogl", "object", 'a "Size:" of -5 with points after it')
def _():
    return "POLY:\nColor: 1 0 0 1\nSize: -5\nPoints:\n 1 2 3\n 4 5 6\n\n" + block()


@entry("size_not_a_number.ogl", "object", 'a "Size:" followed by a word instead of a number')
def _():
    return "POLY:\nColor: 1 0 0 1\nSize: beaucoup\nPoints:\n 1 2 3\n\n" + block()


@entry("no_size_blocks.ogl", "object", "blocks without a size line running into each other")
def _():
    return ("POLY:\nColor: 1 0 0 1\nPoints:\n 1 2 3\n\n" * 50) + block()


@entry("word_10000.ogl", "object", "a word of 10,000 characters where the header word stands")
def _():
    return "P" * 10000 + "\nColor: 1 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 1 0 0\n 0 0 1\n\n"


@entry("texture_name_10000.ogl", "object", "a texture name of 10,000 characters")
def _():
    return block(texture="t" * 10000)


@entry("keywords_glued.ogl", "object", "keywords run together with their values")
def _():
    return "POLY:\nColor:1 0 0 1\nSize:3\nPoints:\n 0 0 0\n 1 0 0\n 0 0 1\n\n" + block()


@entry("binary_garbage.ogl", "object", "64 KiB of random bytes")
def _():
    return random.Random(12).randbytes(65536)


@entry("nul_bytes.ogl", "object", "NUL bytes inside keywords, numbers and between blocks")
def _():
    return (block() + "\0\0\0" + "PO\0LY:\nColor: 1\0 0 0 1\nSize: 3\0\nPoints:\n 0 0 0\n"
            " 1 0\0 0\n 0 0 1\n\n" + block())


@entry("crlf.ogl", "object", "a well-formed object with CRLF line ends")
def _():
    return (block() + block("0 1 0 1")).replace("\n", "\r\n")


@entry("coords_19_digits.ogl", "object", "point coordinates of 19 and 20 digits, both signs")
def _():
    return block(points=((9223372036854775807, -9223372036854775808, 18446744073709551616),
                         (99999999999999999999, 0, -99999999999999999999), (1, 2, 3)))


@entry("colour_inf_nan.ogl", "object", 'colours "inf", "nan", "-inf" and 1e999')
def _():
    return block("inf nan -inf 1e999") + block("nan nan nan nan") + block("-1e999 0 0 inf")


@entry("million_polygons.ogl", "object", "a million triangles (55 MB)")
def _():
    one = "POLY: Color: 1 0 0 1 Size: 3 Points: 0 0 0 9 0 0 0 0 9\n"
    return one * 1_000_000


@entry("points_cut_short.ogl", "object", 'a "Size:" of 100 and the file ends after 2 points')
def _():
    return "POLY:\nColor: 0 0 1 1\nSize: 100\nPoints:\n 1 2 3\n 4 5 6\n"


@entry("cut_in_colour.ogl", "object", "the file ends in the middle of a colour line")
def _():
    return block() + "POLY:\nColor: 0.5 0."


@entry("empty.ogl", "object", "an empty file")
def _():
    return ""


@entry("blanks_only.ogl", "object", "blanks, tabs and line ends only")
def _():
    return " \t\r\n" * 1000


@entry("points_word_only.ogl", "object", '"Points:" words and no numbers, 1,000 times')
def _():
    return "POLY: Color: 1 0 0 1 Size: 3 Points:\n" + "Points: " * 1000


@entry("size_then_colour.ogl", "object", '"Size:" before "Color:", so the lines slip')
def _():
    return "POLY:\nSize: 3\nColor: 1 0 0 1\nPoints:\n 0 0 0\n 1 0 0\n 0 0 1\n\n" + block()


@entry("texture_missing.ogl", "object", "a texture file that does not exist")
def _():
    return block(texture="absente.rgb")


@entry("texture_folder.ogl", "object", 'a texture name that is a folder (".")')
def _():
    return block(texture=".")


@entry("texture_dev_zero.ogl", "object", "a texture that never ends (/dev/zero)")
def _():
    return block(texture="/dev/zero")


@entry("many_textures.ogl", "object", "120 textured polygons, more than facetor's table holds")
def _():
    return "".join(block(texture=f"t{i}.rgb") for i in range(120))


@entry("many_colours.ogl", "object", "200 different colours, more than facetor's palette holds")
def _():
    return "".join(block(f"{i / 200:.3f} 0.5 0.5 1") for i in range(200))


# --- circuit files ------------------------------------------------------------------------

HEAD = "DONNEES D'UN CIRCUIT\nLe Circuit\n"
OBJECTS = "Les objets de la scene.\n"


def section(x, z, direction=0, y=0):
    return (f"Point gauche : \n\tx = {x}\n\ty = {y}\n\tz = {z}\n"
            f"Point droite : \n\tx = {x}\n\ty = {y}\n\tz = {z + 200}\n"
            f"Direction : {direction}\n\n")


def placed(name, x=0, z=0, scale="1.000000", number=1, degree=b"\xb0".decode("latin-1")):
    return (f"Objet n{degree}{number}\n\tNom du fichier : {name}\n"
            f"\tPosition de depart : x={x}, y=0, z={z}\n\tEchelle : {scale}\n\tDirection : 0\n\n")


def latin1(text):
    return text.encode("latin-1")


@entry("line_10000.cir", "circuit", "a header and a section line of 10,000 characters")
def _():
    return latin1("D" * 10000 + "\nLe Circuit\n" + "P" * 10000 + "\n" + section(0, 0) + OBJECTS)


@entry("object_name_500.cir", "circuit", "an object file name of 500 characters")
def _():
    return latin1(HEAD + section(0, 0) + section(100, 0) + OBJECTS + placed("o" * 500))


@entry("cut_in_section.cir", "circuit", "the file ends in the middle of a section record")
def _():
    return latin1(HEAD + section(0, 0) + "Point gauche : \n\tx = 5\n\ty = ")


@entry("cut_in_object.cir", "circuit", "the file ends in the middle of an object record")
def _():
    return latin1(HEAD + section(0, 0) + section(100, 0) + OBJECTS +
                  "Objet n\xb01\n\tNom du fichier : carre.ogl\n\tPosition de depart : x=1, y=")


@entry("no_objects_header.cir", "circuit", "sections and no objects header line")
def _():
    return latin1(HEAD + section(0, 0) + section(100, 0) + section(200, 0))


@entry("sections_100000.cir", "circuit", "100,000 sections")
def _():
    return latin1(HEAD + "".join(section(i * 10, 0, i % 360) for i in range(100000)) + OBJECTS)


@entry("objet_utf8.cir", "circuit", '"Objet n\u00b0" written in UTF-8 instead of the byte 0xB0')
def _():
    return (HEAD + section(0, 0) + section(100, 0) + OBJECTS + placed("carre.ogl") +
            placed("carre.ogl", 50, 50)).encode("utf-8")


@entry("numbers_19_digits.cir", "circuit", "coordinates and directions of 19 and 20 digits")
def _():
    return latin1(HEAD + section(9223372036854775807, -9223372036854775808,
                                 18446744073709551616) + section(1, 2) + OBJECTS +
                  placed("carre.ogl", 99999999999999999999, -99999999999999999999))


@entry("binary_garbage.cir", "circuit", "64 KiB of random bytes")
def _():
    return random.Random(13).randbytes(65536)


@entry("nul_bytes.cir", "circuit", "NUL bytes inside the header, numbers and a file name")
def _():
    return (HEAD + section(0, 0) + "Point gauche : \n\tx = 1\0\n\ty = 0\n\tz = 0\n" +
            OBJECTS + placed("car\0re.ogl")).encode("latin-1")


@entry("crlf.cir", "circuit", "a well-formed circuit with CRLF line ends")
def _():
    return latin1((HEAD + section(0, 0) + section(100, 0) + OBJECTS + placed("carre.ogl"))
                  .replace("\n", "\r\n"))


@entry("empty.cir", "circuit", "an empty file")
def _():
    return b""


@entry("object_missing.cir", "circuit", "an object record naming a file that does not exist")
def _():
    return latin1(HEAD + section(0, 0) + section(100, 0) + OBJECTS + placed("absent.ogl"))


@entry("object_folder.cir", "circuit", 'an object record naming a folder (".")')
def _():
    return latin1(HEAD + section(0, 0) + section(100, 0) + OBJECTS + placed("."))


@entry("scale_inf_nan.cir", "circuit", 'object scales "nan", "inf", -1e39 and 0')
def _():
    return latin1(HEAD + section(0, 0) + section(100, 0) + OBJECTS +
                  "".join(placed("carre.ogl", i * 40, 0, s, i)
                          for i, s in enumerate(["nan", "inf", "-1e39", "0"])))


@entry("object_is_circuit.cir", "circuit", "an object record naming a circuit file")
def _():
    return latin1(HEAD + section(0, 0) + section(100, 0) + OBJECTS + placed("crlf.cir"))


@entry("values_missing.cir", "circuit", "section and object lines with their values left out")
def _():
    return latin1(HEAD + "Point gauche : \n\tx = \n\ty = \n\tz = \nPoint droite : \n"
                  "Direction : \n\n" + section(0, 0) + OBJECTS +
                  "Objet n\xb01\n\tNom du fichier : \n\tPosition de depart : \n\tEchelle : \n"
                  "\tDirection : \n\n" + placed("carre.ogl"))


# --- SGI images ---------------------------------------------------------------------------

def sgi_header(storage=0, bpc=1, dimension=3, width=4, height=4, channels=3, colormap=0):
    head = struct.pack(">HBBHHHH", 474, storage, bpc, dimension, width, height, channels)
    head += struct.pack(">ii", 0, 255) + b"\0" * 4 + b"\0" * 80 + struct.pack(">i", colormap)
    return head.ljust(512, b"\0")


def rle_image(width, height, channels, rows=None, offsets=None, lengths=None):
    """Run-length image whose every row is one literal packet; tables may be overridden."""
    count = height * channels
    data_start = 512 + count * 8
    stored = rows or [bytes([0x80 | width]) + bytes(range(width)) + b"\0"] * count
    offs, lens, body, at = [], [], b"", data_start
    for row in stored:
        offs.append(at)
        lens.append(len(row))
        body += row
        at += len(row)
    offs = offsets or offs
    lens = lengths or lens
    return (sgi_header(1, 1, 3, width, height, channels) + struct.pack(f">{count}I", *offs) +
            struct.pack(f">{count}I", *lens) + body)


def verbatim(width, height, channels, **header):
    return (sgi_header(0, 1, 3, width, height, channels, **header) +
            bytes(width * height * channels))


@entry("header_zero.rgb", "sgi", "every header field at 0", "seul un octet par canal")
def _():
    return b"\0" * 512


@entry("header_max.rgb", "sgi", "every header field at 65535", "seul un octet par canal")
def _():
    return b"\xff" * 512 + b"\0" * 1024


@entry("size_max_rle.rgb", "sgi", "65535 x 65535 x 65535, run-length", "image trop grande")
def _():
    return sgi_header(1, 1, 3, 65535, 65535, 65535) + b"\0" * 1024


@entry("size_max_verbatim.rgb", "sgi", "65535 x 65535, 4 channels, verbatim, no data",
       "image trop grande")
def _():
    return sgi_header(0, 1, 3, 65535, 65535, 4)


@entry("tables_outside.rgb", "sgi", "run-length rows placed past the end of the file",
       "ligne compressée hors du fichier")
def _():
    return rle_image(4, 4, 3, offsets=[1 << 30] * 12)


@entry("tables_cut_short.rgb", "sgi", "run-length tables cut short by the end of the file",
       "tables des lignes coupées")
def _():
    return rle_image(4, 4, 3)[:512 + 20]


@entry("rows_overlapping.rgb", "sgi", "every run-length row stored at one and the same place",
       "accepted")
def _():
    image = rle_image(4, 4, 3)
    return image[:512] + struct.pack(">12I", *([512 + 96] * 12)) + image[512 + 48:]


@entry("rows_overlapping_header.rgb", "sgi", "run-length rows pointing into the header",
       "ligne compressée qui ne fait pas la largeur")
def _():
    return rle_image(4, 4, 3, offsets=[0] * 12)


@entry("run_past_width.rgb", "sgi", "a run that decodes past the width",
       "ligne compressée qui ne fait pas la largeur")
def _():
    return rle_image(4, 2, 1, rows=[b"\x7fA\0", b"\x84abcd\0"])


@entry("row_short.rgb", "sgi", "a row that decodes to fewer bytes than the width",
       "ligne compressée qui ne fait pas la largeur")
def _():
    return rle_image(4, 2, 1, rows=[b"\x02A\0", b"\x84abcd\0"])


@entry("row_length_huge.rgb", "sgi", "a stored row length of 4 GiB",
       "ligne compressée hors du fichier")
def _():
    image = rle_image(4, 2, 1)
    return rle_image(4, 2, 1, lengths=[0xFFFFFFFF, 6])[:len(image)]


@entry("two_bytes_per_channel.rgb", "sgi", "2 bytes per channel",
       "seul un octet par canal")
def _():
    return sgi_header(0, 2, 3, 4, 4, 3) + bytes(4 * 4 * 3 * 2)


@entry("colour_map.rgb", "sgi", "a colour-map image", "image à table de couleurs")
def _():
    return verbatim(4, 4, 1, colormap=3)


@entry("cut_in_header.rgb", "sgi", "cut inside the 12 header bytes", "trop court")
def _():
    return verbatim(4, 4, 3)[:7]


@entry("cut_after_header.rgb", "sgi", "cut inside the rest of the 512-byte header",
       "données de l'image coupées")
def _():
    return verbatim(4, 4, 3)[:300]


@entry("cut_in_data.rgb", "sgi", "verbatim pixels cut short", "données de l'image coupées")
def _():
    return verbatim(4, 4, 3)[:512 + 20]


@entry("cut_in_row.rgb", "sgi", "a run-length row cut by the end of the file",
       "ligne compressée hors du fichier")
def _():
    return rle_image(4, 4, 3)[:-3]


@entry("channels_zero.rgb", "sgi", "0 channels", "image vide")
def _():
    return verbatim(4, 4, 0)


@entry("channels_many.rgb", "sgi", "9 channels, of which 4 are read", "accepted")
def _():
    return verbatim(4, 4, 9)


@entry("one_pixel.rgb", "sgi", "a 1 x 1 image, far from 256 x 256", "accepted")
def _():
    return verbatim(1, 1, 3)


def readme_table():
    lines = ["| File | What it tries | korvex | facetor | tracelay |", "|---|---|---|---|---|"]
    for name, kind, tries, answer, _make in FILES:
        if kind == "object":
            k = 'loads it as a vehicle: "Fin de lecture", drives'
            f = 'imports it from the command line and "Importer...": "Fin de lecture"'
            if name == "many_colours.ogl":
                # The colours past the palette's 50 go to colour 0, and the import says how many.
                f = ('imports it from the command line and "Importer...": "Palette pleine", '
                     '"Fin de lecture"')
            t = 'places it: "Fin de lecture", "Objet charge correctemement"'
        elif kind == "circuit":
            k = "drives on what it holds"
            f = "(not an object file)"
            t = 'loads it: "Chargement OK !"'
        else:
            said = "draws it" if answer == "accepted" else f'says "{answer}" on stderr'
            k = f"as a vehicle texture: {said}"
            f = f"as a texture of the imported object: {said}"
            t = f"as a texture of a placed object: {said}"
        lines.append(f"| `{name}` | {tries} | {k} | {f} | {t} |")
    return "\n".join(lines) + "\n"


def main():
    if sys.argv[1:] == ["--readme"]:
        sys.stdout.buffer.write(readme_table().encode("utf-8"))
        return
    if sys.argv[1:] == ["--manifest"]:
        # The answers are matched against what the programs print: Windows-1252 bytes.
        for name, kind, _tries, answer, _make in FILES:
            sys.stdout.buffer.write(f"{name}\t{kind}\t{answer}\n".encode("cp1252"))
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    for name, _kind, _tries, _answer, make in FILES:
        data = make()
        if isinstance(data, str):
            data = data.encode("latin-1")
        with open(f"{out}/{name}", "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
