// COMMAND LIST: starting, extending, replacing and undoing the recorded elements.
#include "engine/module1.h"
#include "engine/symops.h"

#include <algorithm>
#include <cctype>

namespace Module1 {

namespace {

char kindOf(const std::string& command)
{
    if (command.empty())
        return 0;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(command[0])));
    return c;
}

Integer digitAt(const std::string& command, std::size_t index)
{
    if (index >= command.size() || !std::isdigit(static_cast<unsigned char>(command[index])))
        return 0;
    return command[index] - '0';
}

std::string& current() { return comm(nc); }

constexpr std::string_view kEighths = "/8";
std::vector<std::string> undone;
bool redoing = false;

bool expects(std::string_view kinds, std::size_t length)
{
    if (nc < 1)
        return false;
    const std::string& c = current();
    return c.size() == length && kinds.find(kindOf(c)) != std::string_view::npos;
}

// Operation n of the table as the generator wrote it, whole cells included (-x+1): the
// diagonal of its rotation part, its translation and its hand.
struct Column {
    std::array<Single, 3> d{};
    std::array<Single, 4> t{};
};

Column columnAt(Integer n)
{
    Column c;
    for (Integer k = 1; k <= 3; ++k)
        c.d[static_cast<std::size_t>(k - 1)] = fs(k, k, n);
    for (Integer j = 1; j <= 4; ++j)
        c.t[static_cast<std::size_t>(j - 1)] = ts(j, n);
    return c;
}

// Writes operation n whole, as the generators do, so nothing of an earlier one is left.
void putColumn(Integer n, const Column& c)
{
    for (Integer l = 0; l <= 3; ++l)
        for (Integer k = 0; k <= 3; ++k)
            fs(l, k, n) = l == k && l > 0 ? c.d[static_cast<std::size_t>(l - 1)] : 0;
    ts(0, n) = 0;
    for (Integer j = 1; j <= 4; ++j)
        ts(j, n) = c.t[static_cast<std::size_t>(j - 1)];
}

// What each finished command stands for, indexed like comm: its operations (F centring
// two, others one) and how many of them went into the table (those its group did not hold
// yet). Plain values, so that a snapshot of a thousand commands is one copy.
struct Entered {
    std::array<Column, 2> columns{};
    std::array<Symmetry::SymOp, 2> ops{};
    std::size_t count = 0;
    Integer added = 0;
};
std::vector<Entered> entered(1);

Entered& enteredAt(Integer i)
{
    if (i >= static_cast<Integer>(entered.size()))
        entered.resize(static_cast<std::size_t>(i) + 1);
    return entered[static_cast<std::size_t>(i)];
}

// Appends to the table those of e's operations its group does not hold yet.
void appendNew(Entered& e)
{
    Symmetry::OpList table = Symmetry::table_ops();
    Symmetry::OpList group = Symmetry::close_group(table);
    e.added = 0;
    for (std::size_t i = 0; i < e.count; ++i) {
        if (std::binary_search(group.begin(), group.end(), e.ops[i]))
            continue;
        nsym = nsym + 1;
        putColumn(nsym, e.columns[i]);
        table.push_back(e.ops[i]);
        group = Symmetry::close_group(table);
        ++e.added;
    }
}

// The table written afresh from commands 1 .. last, as entering them again would leave it.
void rebuildTable(Integer last)
{
    nsym = 1;
    for (Integer j = 1; j <= last; ++j)
        appendNew(enteredAt(j));
}

void appendDigit(Integer d) { current() += std::to_string(d); }

// What the menu and dialog steps change before a command is complete, so that an
// abandoned element leaves the registers as the last finished one left them.
struct Registers {
    std::string req;
    Integer mirror = 0, glide = 0, axis = 0, screw = 0;
    Single intersect = 0;

    static Registers take()
    {
        return {Module1::req, Module1::mirror, Module1::glide, Module1::axis, Module1::screw,
                Module1::intersect};
    }
    void restore() const
    {
        Module1::req = req;
        Module1::mirror = mirror;
        Module1::glide = glide;
        Module1::axis = axis;
        Module1::screw = screw;
        Module1::intersect = intersect;
    }
};
Registers beforeUnfinished;

// Why the last completing step refused its element; read when a step answers Refused.
std::string refusal;

// Drops the unfinished last command and puts back the registers its steps changed.
void dropUnfinished()
{
    nc = nc - 1;
    beforeUnfinished.restore();
}

// Runs the generator of the command just completed. The registers are taken from the
// command text itself, so a register left by another chain cannot leak into it. An
// element whose copies the cell cannot hold is refused: everything is put back as it
// was, Undo and Redo included, and the command goes as if its dialog were cancelled.
Next generate()
{
    const Snapshot before;
    if (!redoing)
        undone.clear();
    const std::string& c = current();
    switch (kindOf(c)) {
    case 'm':
    case 'g':
        axis = digitAt(c, 1);
        intersect = place_at(c, 2);
        glide = kindOf(c) == 'g' ? digitAt(c, 3) : 0;
        plane();
        break;
    case 'r':
    case 's':
    case 'i':
        axis = digitAt(c, 1);
        screw = kindOf(c) == 's' ? 1 : 0;
        rotate(place_at(c, 2), place_at(c, 3), place_at(c, 4));
        break;
    case 'l':
        cent = digitAt(c, 1);
        remove_earlier_centering();
        lattice();
        break;
    default:
        break;
    }
    // The generator appended the element's operations; they stay only where they are new
    // to the group, so a repeated element costs nothing however often it comes.
    const Symmetry::OpList ops = Symmetry::table_ops();
    const auto mine = ops.end() - static_cast<std::ptrdiff_t>(operation_count(current()));
    const Symmetry::OpList own(mine, ops.end());
    refusal = Symmetry::centring_refusal(Symmetry::OpList(ops.begin(), mine), own,
                                         kindOf(current()) == 'l', is_monoclinic());
    if (!refusal.empty()) {
        before.restore();
        dropUnfinished();
        return Next::Refused;
    }
    Entered e;
    for (const Symmetry::SymOp& op : own) {
        e.columns[e.count] = columnAt(nsym - static_cast<Integer>(own.size() - e.count) + 1);
        e.ops[e.count++] = op;
    }
    nsym = nsym - static_cast<Integer>(own.size());
    appendNew(e);
    const Integer added = e.added;
    enteredAt(nc) = std::move(e);
    if (added != static_cast<Integer>(own.size())) {
        np = 1;
        make_equiv();
    }
    return Next::None;
}

}  // namespace

Integer complete_length(char kind)
{
    switch (std::tolower(static_cast<unsigned char>(kind))) {
    case 'm': return 3;
    case 'g': return 4;
    case 'r':
    case 's':
    case 'i': return 5;
    case 'l': return 2;
    default: return 0;
    }
}

bool in_eighths(const std::string& command)
{
    if (command.empty() || kindOf(command) == 'l')
        return false;
    const Integer length = complete_length(command[0]);
    return length > 0 && static_cast<Integer>(command.size()) == length + 2
        && std::string_view(command).substr(static_cast<std::size_t>(length)) == kEighths;
}

Single place_at(const std::string& command, std::size_t index)
{
    const Single digit = static_cast<Single>(digitAt(command, index));
    return in_eighths(command) ? digit / 2 : digit;
}

bool is_complete(const std::string& command)
{
    return !command.empty()
        && (static_cast<Integer>(command.size()) == complete_length(command[0]) || in_eighths(command));
}

Integer operation_count(const std::string& command)
{
    if (!is_complete(command))
        return 0;
    return kindOf(command) == 'l' && digitAt(command, 1) == 5 ? 2 : 1;
}

Integer operations_added(Integer i)
{
    return i >= 1 && i <= nc && is_complete(comm(i)) ? enteredAt(i).added : 0;
}

Next start_command(char kind)
{
    if (std::string_view("mgrsiL").find(kind) == std::string_view::npos)
        return Next::None;
    const bool mono = is_monoclinic();
    abandon_command();
    beforeUnfinished = Registers::take();
    switch (kind) {
    case 'm': req = "Mirror"; break;
    case 'g': req = "Glide"; break;
    case 'r': req = "Rotation"; break;
    case 's': req = "Screw"; break;
    case 'L': req = "Centering"; break;
    default: break;  // the inversion keeps req
    }
    nc = nc + 1;
    comm(nc) = kind == 'i' ? "i0" : std::string(1, kind);
    mirror = kind == 'm' ? 1 : 0;
    glide = kind == 'g' ? 1 : 0;
    screw = kind == 's' ? 1 : 0;
    axis = 0;
    switch (kind) {
    case 'm':
    case 'g':
        if (!mono)
            return Next::Line;
        comm(nc) += "2";
        axis = 2;
        return Next::Plane;
    case 'r':
    case 's':
        if (!mono)
            return Next::Line;
        comm(nc) += "2";
        axis = 2;
        return Next::Point;
    case 'i': return Next::Point;
    default: return Next::Center;
    }
}

Next choose_axis(Integer a)
{
    if (a < 1 || a > 3 || !expects("mgrs", 1))
        return Next::None;
    axis = a;
    appendDigit(a);
    const char k = kindOf(current());
    return k == 'm' || k == 'g' ? Next::Plane : Next::Point;
}

Next choose_plane(Integer q)
{
    if (q < 0 || q > 2 || !expects("mg", 2))
        return Next::None;
    intersect = static_cast<Single>(q);
    appendDigit(q);
    if (kindOf(current()) == 'g')
        return Next::Glide;
    return generate();
}

Next choose_plane_eighths(Integer e)
{
    if (e % 2 == 0)
        return choose_plane(e / 2);
    if (e < 0 || e > 4 || !expects("mg", 2))
        return Next::None;
    intersect = static_cast<Single>(e) / 2;
    appendDigit(e);
    if (kindOf(current()) == 'g')
        return Next::Glide;  // the glide step writes the "/8" after its field
    current() += kEighths;
    return generate();
}

Next choose_glide(Integer d)
{
    if (d < 1 || d > 5 || !expects("g", 3))
        return Next::None;
    glide = d;
    appendDigit(d);
    // The plane step left an odd eighth in the register, its digit already written.
    if (intersect != static_cast<Single>(static_cast<Integer>(intersect)))
        current() += kEighths;
    return generate();
}

namespace {
// Checks a point's places against the largest the step takes; the coordinate along an
// axis element's own direction is never asked for, so it is set to 0.
bool pointPlaces(Integer& x, Integer& y, Integer& z, Integer largest)
{
    for (Integer v : {x, y, z})
        if (v < 0 || v > largest)
            return false;
    if (!expects("rsi", 2))
        return false;
    const Integer a = digitAt(current(), 1);
    if (a == 1) x = 0;
    if (a == 2) y = 0;
    if (a == 3) z = 0;
    return true;
}

void appendPoint(Integer x, Integer y, Integer z)
{
    appendDigit(x);
    appendDigit(y);
    appendDigit(z);
}
}  // namespace

Next choose_point(Integer x, Integer y, Integer z)
{
    if (!pointPlaces(x, y, z, 2))
        return Next::None;
    appendPoint(x, y, z);
    return generate();
}

Next choose_point_eighths(Integer x, Integer y, Integer z)
{
    if (!pointPlaces(x, y, z, 4))
        return Next::None;
    if (x % 2 == 0 && y % 2 == 0 && z % 2 == 0)
        return choose_point(x / 2, y / 2, z / 2);
    appendPoint(x, y, z);
    current() += kEighths;
    return generate();
}

Next choose_centering(Integer c)
{
    if (c < 0 || c > 5 || !expects("l", 1))
        return Next::None;
    appendDigit(c);
    return generate();
}

void remove_earlier_centering()
{
    // Unlike a plain sweep, i does not advance after a removal, so two earlier
    // centering commands side by side both go.
    Integer i = 1;
    while (i < nc) {
        if (kindOf(comm(i)) != 'l') {
            ++i;
            continue;
        }
        comm.erase(i);
        if (i < static_cast<Integer>(entered.size()))
            entered.erase(entered.begin() + i);
        nc = nc - 1;
        // A later element the centring made redundant is needed again without it.
        rebuildTable(nc - 1);
        np = 1;
        make_equiv();
    }
}

bool abandon_command()
{
    if (nc < 1 || is_complete(current()))
        return false;
    // It added no operation, so the table and the positions stay as they are.
    nc = nc - 1;
    beforeUnfinished.restore();
    return true;
}

bool undo()
{
    if (nc < 1)
        return false;
    if (abandon_command())
        return true;
    const std::string c = current();
    if (kindOf(c) == 'l') {
        prev = "P";
        cent = 0;
    }
    nsym = nsym - operations_added(nc);
    nc = nc - 1;
    np = 1;
    make_equiv();
    undone.push_back(c);
    return true;
}

bool redo()
{
    if (undone.empty())
        return false;
    const std::string c = undone.back();
    undone.pop_back();
    redoing = true;
    const std::string error = apply_command(c);
    redoing = false;
    return error.empty();
}

const std::vector<std::string>& redoable() { return undone; }

const std::string& last_refusal() { return refusal; }

void forget_undone() { undone.clear(); }

std::string check_command(std::string_view text)
{
    const std::string t(text);
    if (t.empty())
        return "empty command";
    const char k = kindOf(t);
    if (t[0] != 'L' && t[0] != 'l' && !(k == 'm' || k == 'g' || k == 'r' || k == 's' || k == 'i'))
        return "unknown kind '" + std::string(1, t[0]) + "' in command \"" + t + "\"";
    const Integer length = complete_length(t[0]);
    const bool eighths = in_eighths(t);
    if (static_cast<Integer>(t.size()) != length && !eighths)
        return "command \"" + t + "\" must be " + std::to_string(length) + " characters long";
    for (std::size_t i = 1; i < static_cast<std::size_t>(length); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return "command \"" + t + "\" has a non-digit at character " + std::to_string(i + 1);
    auto bad = [&](const std::string& what) { return what + " in command \"" + t + "\""; };
    // Places run to one half: quarters 0..2, or eighths 0..4.
    const Integer lastPlace = eighths ? 4 : 2;
    const Integer a = digitAt(t, 1);
    switch (k) {
    case 'm':
    case 'g':
        if (a < 1 || a > 3)
            return bad("axis must be 1, 2 or 3");
        if (digitAt(t, 2) > lastPlace)
            return bad(eighths ? "plane position must be 0 to 4 eighths" : "plane position must be 0, 1 or 2");
        if (k == 'g' && (digitAt(t, 3) < 1 || digitAt(t, 3) > 5))
            return bad("glide direction must be 1, 2 or 3, or 4 or 5 for d");
        if (is_monoclinic() && a != 2)
            return bad("a monoclinic cell takes planes normal to b only");
        // Its square would be a translation of the B face, which no monoclinic cell
        // choice of the Tables centres.
        if (is_monoclinic() && k == 'g' && digitAt(t, 3) >= 4)
            return bad("a monoclinic cell takes no d glide");
        break;
    case 'r':
    case 's':
    case 'i':
        if (k == 'i' ? a != 0 : (a < 1 || a > 3))
            return bad(k == 'i' ? "axis field must be 0" : "axis must be 1, 2 or 3");
        for (std::size_t i = 2; i <= 4; ++i)
            if (digitAt(t, i) > lastPlace)
                return bad(eighths ? "coordinates must be 0 to 4 eighths" : "coordinates must be 0, 1 or 2");
        if (k != 'i' && digitAt(t, static_cast<std::size_t>(a + 1)) != 0)
            return bad("the coordinate along the axis must be 0");
        if (k != 'i' && is_monoclinic() && a != 2)
            return bad("a monoclinic cell takes axes along b only");
        break;
    case 'l':
        if (a > 5)
            return bad("centering must be 0 to 5");
        // b unique: the Tables' cell choices are C, A and I centred; B and F would centre
        // the face normal to b.
        if (is_monoclinic() && a != 0 && a != 1 && a != 3 && a != 4)
            return bad("a monoclinic cell takes P, A, C or I centering only");
        break;
    default:
        break;
    }
    return {};
}

std::string apply_command(std::string_view text)
{
    std::string error = check_command(text);
    if (!error.empty())
        return error;
    // An element being entered, which the menu step abandons, comes back with a refusal.
    const Snapshot whole;
    const std::string t(text);
    const char k = kindOf(t);
    Next next = start_command(k == 'l' ? 'L' : k);
    std::size_t field = current().size();  // fields the menu step already wrote
    const bool eighths = in_eighths(t);
    while (next != Next::None) {
        switch (next) {
        case Next::Line: next = choose_axis(digitAt(t, field)); field += 1; break;
        case Next::Plane:
            next = eighths ? choose_plane_eighths(digitAt(t, field)) : choose_plane(digitAt(t, field));
            field += 1;
            break;
        case Next::Glide: next = choose_glide(digitAt(t, field)); field += 1; break;
        case Next::Point:
            next = eighths ? choose_point_eighths(digitAt(t, field), digitAt(t, field + 1), digitAt(t, field + 2))
                           : choose_point(digitAt(t, field), digitAt(t, field + 1), digitAt(t, field + 2));
            field += 3;
            break;
        case Next::Center: next = choose_centering(digitAt(t, field)); field += 1; break;
        case Next::Refused: whole.restore(); return refusal;
        case Next::None: break;
        }
    }
    return {};
}

}  // namespace Module1

namespace Module1 {

struct Snapshot::Data {
    Single aa;
    CommandList comm;
    Integer nc;
    RotationParts fs;
    Columns4 ts, pos;
    Integer nsym, np;
    Registers registers;
    Integer cent;
    std::string prev;
    Integer sym, eqpos;
    std::vector<std::string> undone;
    Registers beforeUnfinished;
    std::vector<Entered> entered;
};

Snapshot::Snapshot()
    : data_(new Data{aa, comm, nc, fs, ts, pos, nsym, np, Registers::take(), cent, prev, sym, eqpos, undone, beforeUnfinished, entered})
{
}

Snapshot::~Snapshot() = default;

void Snapshot::restore() const
{
    const Data& d = *data_;
    aa = d.aa;
    comm = d.comm;
    nc = d.nc;
    fs = d.fs;
    ts = d.ts;
    pos = d.pos;
    nsym = d.nsym;
    np = d.np;
    d.registers.restore();
    cent = d.cent;
    prev = d.prev;
    sym = d.sym;
    eqpos = d.eqpos;
    undone = d.undone;
    beforeUnfinished = d.beforeUnfinished;
    entered = d.entered;
}

}  // namespace Module1

namespace Symmetry {

OpList command_ops(Module1::Integer i)
{
    using namespace Module1;
    if (i < 1 || i > nc || !is_complete(comm(i)))
        return {};
    const auto& e = enteredAt(i);
    return OpList(e.ops.begin(), e.ops.begin() + static_cast<std::ptrdiff_t>(e.count));
}

}  // namespace Symmetry
