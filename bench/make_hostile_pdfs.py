#!/usr/bin/env python3
"""Writes the hostile benchmark PDFs into a folder (Python 3 alone):

  photos-N.pdf   40 pages, each with its own 1600 x 1200 RGB image (N = 1..3,
                 different images), 230 MB of decoded pixels per file
  tall.pdf       one 200 x 200 inch page of black text, a grey box and a
                 slanted black line: 620 MB of pixels at 72 dpi
  fanout-L.pdf   one page whose forms fan out to 4^L grey fills (L = 8, 9, 11)
  clipped.pdf    colour text, fill and stroke, each outside a clip

  bench/make_hostile_pdfs.py OUT_DIR
"""
import os
import sys
import zlib


def write_pdf(path, objects):
    """objects: list of (dict_text, stream_bytes or None); object 1 is the catalog."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, (head, stream) in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number
        if stream is None:
            out += head.encode() + b"\n"
        else:
            out += (head[:-2] + " /Length %d >>" % len(stream)).encode()
            out += b"\nstream\n" + stream + b"\nendstream\n"
        out += b"endobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def pages_pdf(path, pages, media, resources="<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>",
              extra=()):
    """pages: list of content bytes; extra: objects appended after the pages (numbered from there)."""
    n = len(pages)
    kids = " ".join("%d 0 R" % (3 + 2 * i) for i in range(n))
    objects = [("<< /Type /Catalog /Pages 2 0 R >>", None),
               ("<< /Type /Pages /Kids [%s] /Count %d >>" % (kids, n), None)]
    for i, content in enumerate(pages):
        res = resources(i) if callable(resources) else resources
        objects.append(("<< /Type /Page /Parent 2 0 R /MediaBox [%s] /Resources %s /Contents %d 0 R >>"
                        % (media, res, 4 + 2 * i), None))
        objects.append(("<< /Filter /FlateDecode >>", zlib.compress(content)))
    objects.extend(extra)
    write_pdf(path, objects)


def photos(path, seed):
    w, h, n = 1600, 1200, 40
    first_image = 3 + 2 * n
    extra = []
    for p in range(n):
        base = bytes((i * (7 + seed) + p * 13 + (i // 3) * (i % 3)) & 255 for i in range(w * 3))
        rows = [base[(y * 3 * (p + 1)) % len(base):] + base[:(y * 3 * (p + 1)) % len(base)] for y in range(h)]
        extra.append(("<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                      "/BitsPerComponent 8 /Filter /FlateDecode >>" % (w, h), zlib.compress(b"".join(rows), 1)))
    contents = [b"q 595 0 0 446 0 198 cm /Im Do Q BT /F1 12 Tf 0 g 40 100 Td (Photo page) Tj ET" for _ in range(n)]
    pages_pdf(path, contents, "0 0 595 842",
              resources=lambda i: "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
                                  "/XObject << /Im %d 0 R >> >>" % (first_image + i),
              extra=extra)


def tall(path):
    side = 14400
    content = b"BT /F1 200 Tf 0 g 1000 13000 Td (A very large page) Tj ET " \
              b"0.5 g 1000 1000 5000 3000 re f 0 G 20 w 500 14000 m 14000 500 l S"
    pages_pdf(path, [content], "0 0 %d %d" % (side, side))


def fanout(path, levels):
    # Form k draws form k-1 four times, shifted; form 0 fills four small grey boxes.
    first_form = 5
    extra = []
    for k in range(levels):
        if k == 0:
            body = b"0.5 g 0 0 1 1 re f 2 0 1 1 re f 0 2 1 1 re f 2 2 1 1 re f"
            res = "<< >>"
        else:
            body = b"q 0.5 0 0 0.5 0 0 cm /X Do Q q 0.5 0 0 0.5 1 0 cm /X Do Q " \
                   b"q 0.5 0 0 0.5 0 1 cm /X Do Q q 0.5 0 0 0.5 1 1 cm /X Do Q"
            res = "<< /XObject << /X %d 0 R >> >>" % (first_form + k - 1)
        extra.append(("<< /Type /XObject /Subtype /Form /BBox [0 0 4 4] /Resources %s >>" % res, body))
    content = b"q 100 0 0 100 50 300 cm /Top Do Q"
    pages_pdf(path, [content], "0 0 595 842",
              resources="<< /XObject << /Top %d 0 R >> >>" % (first_form + levels - 1), extra=extra)


def clipped(path):
    contents = [
        b"q 0 0 10 10 re W n BT /F1 12 Tf 1 0 0 rg 100 100 Td (Clipped red text) Tj ET Q",
        b"q 0 0 10 10 re W n 0 0 1 rg 100 100 50 50 re f Q",
        b"q 0 0 10 10 re W n 0 1 0 RG 4 w 100 100 m 180 180 l S Q",
    ]
    pages_pdf(path, contents, "0 0 200 200")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for seed in (1, 2, 3):
        photos(os.path.join(out, "photos-%d.pdf" % seed), seed)
    tall(os.path.join(out, "tall.pdf"))
    for levels in (8, 9, 11):
        fanout(os.path.join(out, "fanout-%d.pdf" % levels), levels)
    clipped(os.path.join(out, "clipped.pdf"))


if __name__ == "__main__":
    main()
