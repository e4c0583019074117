#!/usr/bin/env python3
"""Renders character frames side by side into one PNG, to look at the animation while drawing it.

    tools/characters/contact_sheet.py OUT.png [--scale 0.5] [--columns 10] FRAME.svg ...

Uses librsvg and cairo through ctypes, so it needs nothing beyond the standard library and the
libraries the game already links.
"""
import argparse
import ctypes
import ctypes.util


def load(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("frames", nargs="+")
    parser.add_argument("--scale", type=float, default=0.5)
    parser.add_argument("--columns", type=int, default=10)
    parser.add_argument("--size", default="360x480", help="frame size in canvas units")
    args = parser.parse_args()

    rsvg = load("rsvg-2", "librsvg-2.so.2")
    cairo = load("cairo", "libcairo.so.2")
    rsvg.rsvg_handle_new_from_file.restype = ctypes.c_void_p
    rsvg.rsvg_handle_new_from_file.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    rsvg.rsvg_handle_render_cairo.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    cairo.cairo_image_surface_create.restype = ctypes.c_void_p
    cairo.cairo_create.restype = ctypes.c_void_p
    cairo.cairo_create.argtypes = [ctypes.c_void_p]
    for fn in ("cairo_translate", "cairo_scale"):
        getattr(cairo, fn).argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
    cairo.cairo_set_source_rgb.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 3
    for fn in ("cairo_paint", "cairo_save", "cairo_restore"):
        getattr(cairo, fn).argtypes = [ctypes.c_void_p]
    cairo.cairo_rectangle.argtypes = [ctypes.c_void_p] + [ctypes.c_double] * 4
    cairo.cairo_stroke.argtypes = [ctypes.c_void_p]
    cairo.cairo_surface_write_to_png.argtypes = [ctypes.c_void_p, ctypes.c_char_p]

    width, height = (float(v) for v in args.size.split("x"))
    cell_w, cell_h = width * args.scale, height * args.scale
    columns = min(args.columns, len(args.frames))
    rows = (len(args.frames) + columns - 1) // columns
    surface = cairo.cairo_image_surface_create(0, int(cell_w * columns), int(cell_h * rows))
    cr = cairo.cairo_create(surface)
    cairo.cairo_set_source_rgb(cr, 0.93, 0.96, 0.88)
    cairo.cairo_paint(cr)
    for index, path in enumerate(args.frames):
        handle = rsvg.rsvg_handle_new_from_file(path.encode(), None)
        if not handle:
            print("cannot read", path)
            continue
        cairo.cairo_save(cr)
        cairo.cairo_translate(cr, (index % columns) * cell_w, (index // columns) * cell_h)
        cairo.cairo_scale(cr, args.scale, args.scale)
        cairo.cairo_set_source_rgb(cr, 0.75, 0.8, 0.7)
        cairo.cairo_rectangle(cr, 0, 0, width, height)
        cairo.cairo_stroke(cr)
        rsvg.rsvg_handle_render_cairo(handle, cr)
        cairo.cairo_restore(cr)
    cairo.cairo_surface_write_to_png(surface, args.out.encode())


if __name__ == "__main__":
    main()
