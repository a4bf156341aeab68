// The file's name as the messages about a file show it before their text.
#pragma once

#include <string>

// "「name」" and a line feed (CP932), `name` being the last part of `path`.
std::string FileNameLabel(const std::string& path);
