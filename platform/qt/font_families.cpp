/*
 * Lists font names in code page 932: first the faces for which a substitute family is installed,
 * then the installed families themselves.
 */
#include "platform/font_families.h"

#include <QFontDatabase>
#include <QStringList>

#include <set>

#include "platform/cp932.h"
#include "platform/font_map.h"
#include "platform/qt/qt_text.h"

namespace qv {

std::vector<std::string> EnumFontFamilies()
{
    const QStringList installed = QFontDatabase::families();
    std::vector<std::string> names;
    std::set<std::string> seen;
    // A repeated name keeps its first place, so a face stays ahead of an installed family of the
    // same name.
    auto add = [&names, &seen](const std::string& name) {
        if (!name.empty() && seen.insert(name).second)
            names.push_back(name);
    };
    for (const FaceSubstitute& substitute : FaceSubstitutes()) {
        for (const std::string& family : substitute.families) {
            // One installed family is enough to list the face.
            if (installed.contains(QString::fromStdString(family))) {
                add(Utf8ToCp932(substitute.face));
                break;
            }
        }
    }
    for (const QString& family : installed) {
        int errors = 0;
        std::string name = Utf16ToCp932(family.toStdU16String(), &errors);
        // A name that does not convert without errors is left out.
        if (errors == 0)
            add(name);
    }
    return names;
}

}  // namespace qv
