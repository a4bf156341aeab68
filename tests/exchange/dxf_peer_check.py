# Reads a DXF file with ezdxf as another program would: recover, then audit.
# Prints the errors each reports, the model space's entities by type and the
# texts as the peer decodes them.
import collections
import sys

import ezdxf
from ezdxf import recover

doc, auditor = recover.readfile(sys.argv[1])
for error in auditor.errors:
    print("recover-error", error.code, error.message)
audit = doc.audit()
for error in audit.errors:
    print("audit-error", error.code, error.message)
counts = collections.Counter(entity.dxftype() for entity in doc.modelspace())
for name, count in sorted(counts.items()):
    print("count", name, count)
for entity in doc.modelspace().query("TEXT"):
    print("text", entity.dxf.text)
