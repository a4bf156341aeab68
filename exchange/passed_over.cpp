#include "exchange/passed_over.h"

#include "platform/file_name_label.h"
#include "platform/cp932_literal.h"

namespace {

// The kinds listed by name in a message; the rest are summed.
constexpr std::size_t kListedKinds = 8;
constexpr std::size_t kMaxShownName = 32;

}  // namespace

std::string ShownName(std::string_view name)
{
    std::string shown(name.substr(0, kMaxShownName));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
            c = '?';
    return shown;
}

void PassedOver::Add(std::string_view name)
{
    for (Kind& k : kinds)
        if (k.name == name) {
            ++k.count;
            return;
        }
    if (kinds.size() + 1 >= kMaxKinds) {
        // Every further name counts in the last entry, which has none.
        if (kinds.size() + 1 == kMaxKinds)
            kinds.push_back(Kind{std::string(), 0});
        ++kinds.back().count;
        return;
    }
    kinds.push_back(Kind{std::string(name), 1});
}

long PassedOver::Total() const
{
    long total = 0;
    for (const Kind& k : kinds)
        total += k.count;
    return total;
}

std::string PassedOverMessage(const std::string& path, const PassedOver& passed, bool nothingRead)
{
    std::string list;
    long others = 0;
    for (std::size_t i = 0; i < passed.kinds.size(); ++i) {
        const PassedOver::Kind& k = passed.kinds[i];
        if (i >= kListedKinds || k.name.empty()) {
            others += k.count;
            continue;
        }
        if (!list.empty())
            list += "、"_cp932;
        list += k.name + " " + std::to_string(k.count);
    }
    if (others > 0) {
        if (!list.empty())
            list += "、"_cp932;
        list += "その他 "_cp932 + std::to_string(others);
    }
    std::string text = FileNameLabel(path);
    if (nothingRead) {
        text += "このファイルには読み込める図形がありません。"_cp932;
        if (!list.empty())
            text += std::string("\n読み込めない図形："_cp932) + list;
        return text;
    }
    return text + std::string("次の図形は読み込めないため、読み飛ばしました：\n"_cp932) + list;
}
