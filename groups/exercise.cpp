// Exercises: targets from the catalogue, reaching them at any origin, and hints.
#include "groups/exercise.h"

#include "groups/elements.h"
#include "groups/identify.h"
#include "groups/provenance.h"
#include "groups/settings.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <tuple>

namespace Groups {

namespace {

constexpr int half = DEN / 2;
// Identification accepts origins in eighths; shifts of a half change no operation.
constexpr int shiftUnit = DEN / 8;

std::optional<Exercise> current;

bool contains(const OpList& sorted, const SymOp& op)
{
    return std::binary_search(sorted.begin(), sorted.end(), op);
}

std::string article(char letter)
{
    return std::string("aen").find(letter) != std::string::npos ? "an " : "a ";
}

// The element an operation lies on, in words; empty for none a command can enter.
std::string elementWords(const SymOp& op)
{
    static const char* const axes[] = {"a", "b", "c"};
    if (op.is_translation()) {
        const char letter = centring_letter({op.tran});
        return letter != 0 && letter != 'P' ? letter + std::string(" centring") : std::string();
    }
    const std::string command = element_command(op);
    if (command.empty())
        return {};
    const std::string axis = axes[command[1] >= '1' && command[1] <= '3' ? command[1] - '1' : 0];
    switch (command[0]) {
    case 'i': return "an inversion centre";
    case 'r': return "a 2-fold axis along " + axis;
    case 's': return "a 2\u2081 screw axis along " + axis;
    case 'm': return "a mirror normal to " + axis;
    default: {
        const char letter = plane_letter({command});
        return article(letter) + std::string(1, letter) + " glide normal to " + axis;
    }
    }
}

std::size_t shared(const OpList& a, const OpList& b)
{
    OpList both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both.size();
}

// The target in the origin that shares the most operations with the group.
OpList nearestOrigin(const OpList& group, const OpList& target)
{
    OpList best = target;
    std::size_t most = shared(group, target);
    for (int x = 0; x < half; x += shiftUnit)
        for (int y = 0; y < half; y += shiftUnit)
            for (int z = 0; z < half; z += shiftUnit) {
                OpList there = shifted(target, {x, y, z});
                if (const std::size_t n = shared(group, there); n > most) {
                    most = n;
                    best = std::move(there);
                }
            }
    return best;
}

std::vector<OpList> buildGroups()
{
    std::vector<OpList> out;
    for (const Entry& e : catalogue()) {
        const auto s = std::find_if(settings().begin(), settings().end(), [&](const Setting& s) {
            return s.number == e.number && s.origin == e.origin && plain_setting(s.hm) == e.setting;
        });
        out.push_back(s != settings().end() ? s->group : OpList{});
    }
    return out;
}

}  // namespace

Difficulty difficulty(const Entry& entry)
{
    bool centred = false, glidesOrScrews = false;
    for (const std::string& c : entry.commands) {
        centred = centred || (c[0] == 'L' && c != "L0");
        glidesOrScrews = glidesOrScrews || c[0] == 'g' || c[0] == 's';
    }
    if (centred && glidesOrScrews)
        return Difficulty::Hard;
    return centred || glidesOrScrews ? Difficulty::Medium : Difficulty::Easy;
}

std::string difficulty_name(Difficulty d)
{
    switch (d) {
    case Difficulty::Easy: return "easy";
    case Difficulty::Medium: return "medium";
    case Difficulty::Hard: return "hard";
    }
    return {};
}

std::vector<const Entry*> exercise_pool(Difficulty d, bool anySetting)
{
    std::vector<const Entry*> out;
    for (const Entry& e : catalogue())
        if (e.buildable() && (anySetting || e.standard) && difficulty(e) == d)
            out.push_back(&e);
    return out;
}

const Entry* random_target(Difficulty d, bool anySetting, std::uint32_t seed)
{
    const std::vector<const Entry*> pool = exercise_pool(d, anySetting);
    if (pool.empty())
        return nullptr;
    std::mt19937 engine(seed);
    return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(engine)];
}

const OpList& group_of(const Entry& entry)
{
    static const std::vector<OpList> groups = buildGroups();
    return groups[static_cast<std::size_t>(&entry - catalogue().data())];
}

const Entry* target_entry(std::string_view name)
{
    for (const Entry& e : catalogue())
        if (e.name() == name)
            return &e;
    return find_entry(name);
}

const std::optional<Exercise>& exercise()
{
    return current;
}

void set_exercise(std::optional<Exercise> e)
{
    current = e && e->target != nullptr ? e : std::nullopt;
}

bool reaches(const OpList& group, bool monoclinic, const Entry& target)
{
    return target.monoclinic == monoclinic && same_up_to_shift(group, group_of(target), 8);
}

std::optional<Hint> hint(const OpList& entered, const Entry& target)
{
    const OpList group = close_group(entered);
    const OpList goal = nearestOrigin(group, group_of(target));
    // The group lies inside the target's exactly when every entered operation does; the
    // latest such operation is the one Undo reaches first.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        const SymOp op = make_op(it->rot, it->tran);
        if (!contains(goal, op))
            return Hint{op, false, elementWords(op)};
    }
    struct Ranked {
        bool unnamed;
        std::size_t missingAfter;  // fewer is more brought in
        bool element;              // a centring reads better than the glide it makes
        SymOp op;
        bool operator<(const Ranked& o) const
        {
            return std::tie(unnamed, missingAfter, element, op)
                < std::tie(o.unnamed, o.missingAfter, o.element, o.op);
        }
    };
    // An F cell's translations one by one would read as A, B and C centrings, of which
    // the diagram takes only one: a wanted translation is named by the target's letter.
    const auto words = [&](const SymOp& op) {
        return op.is_translation() ? std::string(1, target.setting[0]) + " centring"
                                   : elementWords(op);
    };
    std::optional<Ranked> best;
    for (const SymOp& op : goal) {
        if (contains(group, op))
            continue;
        OpList more = group;
        more.push_back(op);
        const OpList closed = close_group(more);
        // The diagram refuses an element that makes a translation its centring lacks (a
        // d glide before the F centring): the centring is wanted first.
        if (!op.is_translation() && centring_vectors(closed) != centring_vectors(group))
            continue;
        const Ranked r{words(op).empty(), goal.size() - closed.size(), !op.is_translation(), op};
        if (!best || r < *best)
            best = r;
    }
    if (!best)
        return std::nullopt;
    return Hint{best->op, true, words(best->op)};
}

std::string hint_text(const Hint& h)
{
    std::string operation = spaced_triplet(h.op);
    if (!h.element.empty())
        operation += " (" + h.element + ")";
    return h.targetHas ? "the target has " + operation + "; the diagram lacks it"
                       : "the diagram has " + operation + "; the target does not";
}

}  // namespace Groups
