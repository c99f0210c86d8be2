// The catalogue: the Tables' settings turned into element commands, and searching it.
#include "groups/catalogue.h"

#include "groups/elements.h"
#include "engine/module1.h"
#include "groups/settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace Groups {

namespace {

constexpr int firstMonoclinic = 3;
constexpr int firstOrthorhombic = 16;

// Whether an operation's element is the one the symbol names for its direction: "a" in
// "P n m a" is an a glide normal to c, "2_1" a screw axis, "e" either axial glide.
bool named(const SymOp& op, const std::vector<std::string>& directions)
{
    const std::string command = element_command(op);
    if (command.empty() || command[0] == 'i' || directions.size() != 3)
        return false;
    const int k = command[1] - '1';
    const std::string& token = directions[static_cast<std::size_t>(k)];
    const auto slash = token.find('/');
    const std::string axisPart = std::isdigit(static_cast<unsigned char>(token[0]))
        ? token.substr(0, slash) : "";
    const std::string planePart = slash != std::string::npos ? token.substr(slash + 1)
        : axisPart.empty() ? token : "";
    switch (command[0]) {
    case 'r': return axisPart == "2";
    case 's': return axisPart == "21";
    case 'm': return planePart == "m";
    default: {
        const char letter = plane_letter({command});
        return planePart == std::string(1, letter) || (planePart == "e" && letter != 'n');
    }
    }
}

// The elements the symbol names come first, planes before axes before centres, in the
// order a, b, c, and of those the operations the Tables list before their centring
// copies. An mmm group is then built from the three planes of its symbol, a 2/m group
// from its axis and plane.
std::vector<SymOp> candidates(const Setting& s)
{
    std::vector<std::string> directions;
    std::istringstream in(s.hm);
    for (std::string token; in >> token;)
        directions.push_back(token);
    directions.erase(directions.begin());
    struct Ranked { std::array<int, 5> key; SymOp op; };
    std::vector<Ranked> ranked;
    for (const SymOp& op : s.group) {
        const std::string command = element_command(op);
        if (command.empty())
            continue;
        const int kind = command[0] == 'i' ? 2 : command[0] == 'r' || command[0] == 's' ? 1 : 0;
        const auto listed = std::find(s.listed.begin(), s.listed.end(), op);
        ranked.push_back({{named(op, directions) ? 0 : 1, kind, command[1] - '0',
                           listed != s.listed.end() ? 0 : 1,
                           static_cast<int>(listed - s.listed.begin())},
                          op});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
    std::vector<SymOp> out;
    for (const Ranked& r : ranked)
        out.push_back(r.op);
    return out;
}

void addCommands(Entry& entry, const Setting& s)
{
    // The centring goes first: an element is refused when the cell lacks a translation
    // it makes (a d glide's square), so the centring must be there before it.
    const auto centring = std::string("PABCIF").find(s.hm[0]);
    if (centring != 0 && centring != std::string::npos)
        entry.commands.push_back("L" + std::to_string(centring));
    OpList chosen;
    for (const SymOp& op : s.group)
        if (op.is_translation())
            chosen.push_back(op);
    OpList generated = close_group(chosen);
    for (const SymOp& op : candidates(s)) {
        if (std::binary_search(generated.begin(), generated.end(), op))
            continue;
        chosen.push_back(op);
        entry.commands.push_back(element_command(op));
        generated = close_group(chosen);
    }
    if (generated != s.group) {
        entry.commands.clear();
        entry.reason = "no set of Orbelle's elements generates it";
    }
}

bool uniqueB(const std::string& hm)
{
    std::istringstream in(hm);
    std::vector<std::string> t;
    for (std::string token; in >> token;)
        t.push_back(token);
    return t.size() == 4 && t[1] == "1" && t[2] != "1" && t[3] == "1";
}

std::vector<Entry> build()
{
    std::vector<Entry> out;
    for (const Setting& s : settings()) {
        if (s.number < firstMonoclinic)
            continue;
        const Setting& standard = *standard_setting(s.number);
        const bool monoclinic = s.number < firstOrthorhombic;
        // A monoclinic cell has b unique: "P 1 21/n 1", every cell choice.
        if (monoclinic && !uniqueB(s.hm))
            continue;
        Entry e;
        e.number = s.number;
        e.symbol = short_symbol(standard.hm);
        e.symbolDisplay = display_form(e.symbol);
        e.setting = plain_setting(s.hm);
        e.settingDisplay = display_form(e.setting);
        e.origin = s.origin;
        e.monoclinic = monoclinic;
        e.standard = s.hm == standard.hm;
        for (const std::string& old : s.aliases)
            e.aliases.push_back(plain_setting(old));
        for (const std::string& old : standard.aliases)
            e.symbolAliases.push_back(short_symbol(old));
        addCommands(e, s);
        out.push_back(std::move(e));
    }
    return out;
}

// Letter case, spaces and underscores do not count; a typed subscript one is a 1.
std::string normalized(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (text.substr(i, 3) == "\u2081") {
            out += '1';
            i += 2;
        } else if (c != ' ' && c != '_' && c != '\t') {
            out += static_cast<char>(std::tolower(c));
        }
    }
    return out;
}

// The names of this very setting, and with them those of its number.
std::vector<std::string> settingNames(const Entry& e)
{
    // A monoclinic setting answers to its short symbol too: "P21/n" for "P 1 21/n 1".
    std::vector<std::string> out{normalized(e.setting), normalized(short_symbol(e.setting))};
    for (const std::string& a : e.aliases)
        out.push_back(normalized(a));
    // With its origin choice, "Pnnn:2", as a search may be typed.
    if (e.origin != 0)
        for (std::size_t i = 0, n = out.size(); i < n; ++i)
            out.push_back(out[i] + ':' + e.origin);
    return out;
}

std::vector<std::string> names(const Entry& e)
{
    std::vector<std::string> out = settingNames(e);
    out.push_back(normalized(e.symbol));
    for (const std::string& a : e.symbolAliases)
        out.push_back(normalized(a));
    return out;
}

bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

}  // namespace

std::string Entry::name() const
{
    return origin ? setting + ":" + origin : setting;
}

std::string Entry::title() const
{
    return origin ? setting + " (origin " + origin + ")" : setting;
}

std::string Entry::titleDisplay() const
{
    return origin ? settingDisplay + " (origin " + origin + ")" : settingDisplay;
}

const std::vector<Entry>& catalogue()
{
    static const std::vector<Entry> entries = build();
    return entries;
}

bool matches(const Entry& entry, std::string_view query)
{
    const std::string q = normalized(query);
    if (q.empty() || startsWith(std::to_string(entry.number), q))
        return true;
    for (const std::string& name : names(entry))
        if (startsWith(name, q) || startsWith(name.substr(1), q))
            return true;
    return false;
}

std::vector<const Entry*> search(std::string_view query)
{
    std::vector<const Entry*> out;
    for (const Entry& e : catalogue())
        if (matches(e, query))
            out.push_back(&e);
    return out;
}

const Entry* find_entry(std::string_view name)
{
    std::string q = normalized(name);
    char origin = 0;
    if (const auto colon = q.find(':'); colon != std::string::npos) {
        origin = colon + 2 == q.size() ? q.back() : '?';
        q.erase(colon);
    }
    if (q.empty())
        return nullptr;
    const bool number = std::all_of(q.begin(), q.end(), [](unsigned char c) { return std::isdigit(c); });
    // A setting's own symbol wins over its number's: "Cccb:2" is C c c b origin 2, not
    // C c c e origin 2, though Cccb is an older symbol of Ccce too.
    for (const auto& namesOf : {settingNames, names})
        for (const Entry& e : catalogue()) {
            if (origin != 0 && e.origin != origin)
                continue;
            if (number ? q == std::to_string(e.number) : [&] {
                    const std::vector<std::string> n = namesOf(e);
                    return std::find(n.begin(), n.end(), q) != n.end();
                }())
                return &e;
        }
    return nullptr;
}

std::string load(const Entry& entry)
{
    if (!entry.buildable())
        return entry.reason;
    Module1::aa = entry.monoclinic ? 0.05f : 0.0f;
    Module1::clear();
    for (const std::string& command : entry.commands)
        if (std::string error = Module1::apply_command(command); !error.empty())
            return error;
    return {};
}

}  // namespace Groups
