// Small DXF texts for the reader's tests, a reading of DXF texts into their
// entities' group values for the writer's, and entities made into a list.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/entity.h"

// Runs a script of tests/exchange with the Python that has ezdxf, on one
// argument (a path of the test's own), and gives what it printed, its
// errors included.
inline std::string RunPeerScript(const std::string& script, const std::string& argument)
{
    const std::string command = std::string(QUORVEL_PYTHON3) + " " + QUORVEL_TEST_DATA "/exchange/" + script + " '" +
                                argument + "' 2>&1";
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// An entity of the type with these values (tags, when given, padded with 0)
// at the list's tail.
inline Entity* AddListEntity(EntityList& list, int type, std::vector<float> values, std::vector<std::int16_t> tags = {},
                             int subtype = 0, int word3 = 0, const char* text = nullptr)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.subtype = static_cast<std::int16_t>(subtype);
    a.word3 = static_cast<std::int16_t>(word3);
    a.valueCount = static_cast<std::int16_t>(values.size());
    tags.resize(values.size(), 0);
    Entity* e = nullptr;
    EXPECT_EQ(CreateEntity(a, text, &list, tags.data(), 0, values.data(), nullptr, &e), 0);
    return e;
}

inline std::string DxfNumber(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

// An ENTITIES section holding `entities`, and the file's end.
inline std::string DxfFile(const std::string& entities)
{
    return "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

inline std::string DxfPoint(double x, double y)
{
    return "  0\nPOINT\n  8\n0\n 10\n" + DxfNumber(x) + "\n 20\n" + DxfNumber(y) + "\n";
}

inline std::string DxfLine(double x1, double y1, double x2, double y2, const std::string& extra = "")
{
    return "  0\nLINE\n  8\n0\n" + extra + " 10\n" + DxfNumber(x1) + "\n 20\n" + DxfNumber(y1) + "\n 11\n" +
           DxfNumber(x2) + "\n 21\n" + DxfNumber(y2) + "\n";
}

inline std::string DxfCircle(double x, double y, double r)
{
    return "  0\nCIRCLE\n 10\n" + DxfNumber(x) + "\n 20\n" + DxfNumber(y) + "\n 40\n" + DxfNumber(r) + "\n";
}

inline std::string DxfArc(double x, double y, double r, double a0, double a1)
{
    return "  0\nARC\n 10\n" + DxfNumber(x) + "\n 20\n" + DxfNumber(y) + "\n 40\n" + DxfNumber(r) + "\n 50\n" +
           DxfNumber(a0) + "\n 51\n" + DxfNumber(a1) + "\n";
}

inline std::string DxfText(double x, double y, double h, const std::string& text, const std::string& extra = "")
{
    return "  0\nTEXT\n 10\n" + DxfNumber(x) + "\n 20\n" + DxfNumber(y) + "\n 40\n" + DxfNumber(h) + "\n" + extra +
           "  1\n" + text + "\n";
}

// One group of a DXF text.
struct DxfGroup {
    int code = 0;
    std::string value;
};

// The groups of a DXF text (CR LF line ends expected; `crlf` false when a
// line ended without its CR).
inline std::vector<DxfGroup> DxfGroups(const std::string& text, bool* crlf = nullptr)
{
    std::vector<std::string> lines;
    if (crlf)
        *crlf = true;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type nl = text.find('\n', start);
        if (nl == std::string::npos)
            nl = text.size();
        std::string line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else if (crlf)
            *crlf = false;
        lines.push_back(line);
        start = nl + 1;
    }
    std::vector<DxfGroup> groups;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        std::string_view c = lines[i];
        while (!c.empty() && c.front() == ' ')
            c.remove_prefix(1);
        DxfGroup g;
        std::from_chars(c.data(), c.data() + c.size(), g.code);
        g.value = lines[i + 1];
        groups.push_back(g);
    }
    return groups;
}

// An entity of the ENTITIES section: its name and its values by group code,
// in order.
struct DxfEntity {
    std::string name;
    std::multimap<int, std::string> values;

    std::string Text(int code) const
    {
        auto it = values.find(code);
        return it == values.end() ? std::string() : it->second;
    }
    double Number(int code) const
    {
        const std::string s = Text(code);
        double d = 0.0;
        std::from_chars(s.data(), s.data() + s.size(), d);
        return d;
    }
};

inline std::vector<DxfEntity> DxfEntities(const std::string& text)
{
    std::vector<DxfEntity> out;
    bool inEntities = false, sectionName = false;
    for (const DxfGroup& g : DxfGroups(text)) {
        if (sectionName && g.code == 2)
            inEntities = g.value == "ENTITIES";
        sectionName = g.code == 0 && g.value == "SECTION";
        if (!inEntities)
            continue;
        if (g.code == 0) {
            if (g.value == "ENDSEC") {
                inEntities = false;
                continue;
            }
            out.push_back(DxfEntity{g.value, {}});
        } else if (!out.empty()) {
            out.back().values.emplace(g.code, g.value);
        }
    }
    return out;
}
