# Writes, with ezdxf, DXF files as other programs make them, into the folder
# given: plans in other units, mirrored arcs, texts of a UTF-8 version, a
# byte order mark, a header value no float holds, and a plan of entity kinds
# the reader passes over. Prints nothing when all were written.
import os
import sys

import ezdxf

folder = sys.argv[1]


def new(version, units=4):
    doc = ezdxf.new(version)
    doc.header["$INSUNITS"] = units  # ezdxf's default is metres
    return doc


def save(doc, name):
    doc.saveas(os.path.join(folder, name))


# A room of 783 x 500 units with a door swing and its name, in the unit given.
def plan(units, scale, name):
    doc = new("R2000", units)
    msp = doc.modelspace()
    w, h = 7.83 * scale, 5.0 * scale
    for a, b in (((0, 0), (w, 0)), ((w, 0), (w, h)), ((w, h), (0, h)), ((0, h), (0, 0))):
        msp.add_line(a, b)
    msp.add_circle((1.0 * scale, 1.0 * scale), 0.25 * scale)
    msp.add_arc((2.0 * scale, 0), 0.8 * scale, 0, 90)
    msp.add_point((3.0 * scale, 3.0 * scale))
    msp.add_text("LDK", dxfattribs={"height": 0.3 * scale, "insert": (4.0 * scale, 2.0 * scale)})
    save(doc, name)


plan(5, 100.0, "plan_cm.dxf")
plan(6, 1.0, "plan_m.dxf")
plan(1, 1000.0 / 25.4, "plan_inch.dxf")
plan(0, 1000.0, "plan_none.dxf")

# Mirrored door swings: every other reader puts the centre (100, 0) of these
# at (-100, 0); one arc stands upright (not flat in the plan).
doc = new("R2000")
msp = doc.modelspace()
msp.add_arc((100, 0), 50, 0, 90, dxfattribs={"extrusion": (0, 0, -1)})
msp.add_circle((100, 20), 30, dxfattribs={"extrusion": (0, 0, -1)})
msp.add_text("M", dxfattribs={"height": 10, "insert": (100, 40), "rotation": 30, "extrusion": (0, 0, -1)})
msp.add_arc((100, 0), 50, 0, 90)
msp.add_arc((0, 0), 50, 0, 90, dxfattribs={"extrusion": (0, 1, 0)})
save(doc, "mirrored.dxf")

# Texts of a version that keeps them in UTF-8; one character code page 932
# cannot hold.
doc = new("R2010")
msp = doc.modelspace()
msp.add_text("和室６帖", dxfattribs={"height": 250, "insert": (0, 0)})
msp.add_text("한옥", dxfattribs={"height": 250, "insert": (0, 500)})
msp.add_line((0, 0), (1000, 0))
save(doc, "utf8_texts.dxf")

# The same plan of an older version, with a byte order mark before it.
doc = ezdxf.new("R12")
doc.modelspace().add_line((0, 0), (1000, 500))
path = os.path.join(folder, "bom.dxf")
doc.saveas(path)
with open(path, "rb") as f:
    data = f.read()
with open(path, "wb") as f:
    f.write(b"\xef\xbb\xbf" + data)

# A header value no float holds, which nothing read depends on (ezdxf
# writes the extents it measures: they are set after).
doc = new("R2000")
doc.modelspace().add_line((0, 0), (1000, 500))
path = os.path.join(folder, "huge_extents.dxf")
doc.saveas(path)
with open(path, encoding="cp1252") as f:
    lines = f.read().split("\n")
at = lines.index("$EXTMIN")
lines[at + 2] = "1.0E+308"
lines[at + 4] = "1.0E+308"
with open(path, "w", encoding="cp1252", newline="") as f:
    f.write("\n".join(lines))

# A plan of polylines and block insertions only.
doc = new("R2000")
block = doc.blocks.new(name="DOOR")
block.add_line((0, 0), (800, 0))
msp = doc.modelspace()
for i in range(3):
    msp.add_lwpolyline([(0, i * 100), (1000, i * 100), (1000, i * 100 + 50)])
for i in range(2):
    msp.add_blockref("DOOR", (i * 1000, 0))
save(doc, "only_polylines_and_blocks.dxf")

# A plan that holds both: what is read opens, what is not is counted.
msp.add_line((0, 0), (1000, 0))
msp.add_mtext("note", dxfattribs={"insert": (0, 0)})
save(doc, "mixed.dxf")
