# Writes, with ezdxf, DXF files as other programs make them, into the folder
# given: plans in other units, mirrored arcs, texts of a UTF-8 version, a
# byte order mark, a header value no float holds, plans of entity kinds the
# reader passes over, a sheet of paper space around a plan, texts placed by
# their alignment point, and a binary DXF. Prints nothing when all were
# written.
import os
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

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

# A 5 m room drawn in metres on a sheet: an A3 frame, a title block and its
# text, a stamp and a 2D polyline (its vertices and end) in paper space, and
# the viewport that shows the model on it.
doc = new("R2000", 6)
msp = doc.modelspace()
for a, b in (((0, 0), (5, 0)), ((5, 0), (5, 4)), ((5, 4), (0, 4)), ((0, 4), (0, 0))):
    msp.add_line(a, b)
msp.add_text("LDK", dxfattribs={"height": 0.3, "insert": (2, 2)})
sheet = doc.layout("Layout1")
sheet.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)
sheet.add_line((300, 0), (300, 40))
sheet.add_text("TITLE", dxfattribs={"height": 5, "insert": (310, 20)})
sheet.add_circle((400, 20), 8)
sheet.add_polyline2d([(300, 40), (420, 40), (420, 60)])
sheet.add_viewport(center=(200, 150), size=(300, 200), view_center_point=(2.5, 2), view_height=5)
save(doc, "paper_space.dxf")

# The same plan with nothing in paper space but the viewport, as every file
# of some programs has.
doc = new("R2000", 6)
doc.modelspace().add_line((0, 0), (5, 0))
doc.layout("Layout1").add_viewport(center=(200, 150), size=(300, 200), view_center_point=(2.5, 0), view_height=5)
save(doc, "viewport_only.dxf")

# Texts "ABCD" of height 100 placed by their alignment point (1000, 1000) as
# ezdxf writes them: group 10 and group 11 both that point (with no group 11
# for left-aligned texts).
doc = new("R2000")
msp = doc.modelspace()
for align in ("LEFT", "CENTER", "RIGHT", "MIDDLE", "BOTTOM_LEFT", "MIDDLE_LEFT", "TOP_LEFT", "BOTTOM_CENTER",
              "MIDDLE_CENTER", "TOP_RIGHT"):
    msp.add_text("ABCD", dxfattribs={"height": 100}).set_placement((1000, 1000), align=TextEntityAlignment[align])
# Turned by 90 degrees; 300 wide; aligned and fitted between two points that
# happen to be one, with a vertical alignment they do not take.
msp.add_text("ABCD", dxfattribs={"height": 100, "rotation": 90}).set_placement(
    (1000, 0), align=TextEntityAlignment.TOP_RIGHT)
msp.add_text("ABCD", dxfattribs={"height": 100, "width": 300}).set_placement(
    (1000, 1000), align=TextEntityAlignment.RIGHT)
for align in ("ALIGNED", "FIT"):
    text = msp.add_text("ABCD", dxfattribs={"height": 100})
    text.set_placement((1000, 1000), (1000, 1000), align=TextEntityAlignment[align])
    text.dxf.valign = 2
# As a program that works the start out writes it: group 10 the start, group
# 11 the alignment point.
text = msp.add_text("ABCD", dxfattribs={"height": 100}).set_placement(
    (1000, 1000), align=TextEntityAlignment.MIDDLE_CENTER)
text.dxf.insert = (900, 950)
save(doc, "aligned_texts.dxf")

# A plan saved as binary DXF.
doc = new("R2000")
doc.modelspace().add_line((0, 0), (1000, 500))
doc.saveas(os.path.join(folder, "binary.dxf"), fmt="bin")
