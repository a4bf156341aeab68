// What a reader of another format met in a file and could not read: the
// kinds of entities it passed over, each with how many, so that the user is
// told rather than left to wonder where part of a plan went.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct PassedOver {
    struct Kind {
        std::string name;  // CP932 (a DXF entity name, a JWW kind in Japanese)
        long count = 0;
    };
    // In the order first met. A file names at most kMaxKinds kinds here;
    // the rest count together under one entry of no name.
    std::vector<Kind> kinds;

    static constexpr std::size_t kMaxKinds = 32;

    // Counts one more of the kind (CP932; a name taken from a file, such as
    // a DXF entity's, made fit to show with ShownName first).
    void Add(std::string_view name);
    bool Empty() const { return kinds.empty(); }
    long Total() const;
};

// A name from a file as a message may show it: printable ASCII (any other
// byte becomes '?'), at most 32 bytes.
std::string ShownName(std::string_view name);

// The message shown once the drawing is on screen (CP932), naming the file:
// what was passed over, kind by kind ("LWPOLYLINE 812、INSERT 40"); with
// `nothingRead`, that the file holds nothing the program reads (and what it
// holds).
std::string PassedOverMessage(const std::string& path, const PassedOver& passed, bool nothingRead);
