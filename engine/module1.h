// Module1: the diagram state shared by every part of Orbelle, and the engine routines.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {

using Integer = std::int64_t;
using Single = float;

// STORAGE
// Arrays are used from index 1, as the design numbers them. They grow on demand,
// so no element, operation or position is ever written past an end.

class CommandList {
public:
    std::string& operator()(Integer i);
    void erase(Integer i);  // removes entry i, moving the later ones down
    void resetStorage();
private:
    std::vector<std::string> entries_ = std::vector<std::string>(26);
};

// fs(l, k, n): coefficient of old coordinate l in new coordinate k under operation n.
class RotationParts {
public:
    Single& operator()(Integer l, Integer k, Integer n);
    void erase(Integer n, Integer count);
    void resetStorage();
private:
    std::vector<std::array<Single, 16>> ops_ = std::vector<std::array<Single, 16>>(21);
};

// ts(j, n): translation j = 1..3 and handedness j = 4 of operation n;
// pos(j, i): coordinates j = 1..3 and handedness j = 4 of position i.
class Columns4 {
public:
    explicit Columns4(Integer columns) : cols_(static_cast<std::size_t>(columns)) {}
    Single& operator()(Integer j, Integer n);
    void erase(Integer n, Integer count);
    void reserve(Integer columns);
    Integer capacity() const { return static_cast<Integer>(cols_.size()); }
    void resetStorage(Integer columns);
private:
    std::vector<std::array<Single, 5>> cols_;
};

// DIAGRAM MODEL
inline Single aa = 0;           // 0 orthorhombic, 0.05 monoclinic (b unique), also the drawn skew
inline CommandList comm;
inline Integer nc = 0;
inline RotationParts fs;
inline Columns4 ts{21};
inline Integer nsym = 1;
inline Columns4 pos{129};
inline Integer np = 1;

// REGISTERS of the element being entered
inline std::string req;
inline Integer mirror = 0;
inline Integer glide = 0;
inline Integer axis = 0;
inline Integer screw = 0;
inline Single intersect = 0;    // quarters; an odd eighth is a half quarter (0.5, 1.5)
inline Integer cent = 0;
inline std::string prev = "P";

// VIEW SWITCHES
inline Integer sym = 1;
inline Integer eqpos = 0;

// DRAWING SURFACE
inline Integer canvaswidth = 400;
inline Integer canvasheight = 300;
inline Integer xbord = 40;
inline Integer ybord = 30;

// Margins of 10 % of canvaswidth and canvasheight, truncated: every surface, on screen,
// picture or page, keeps this rule.
void set_borders();

// DRAWING PREFERENCES
inline double pf = 1;
inline Integer ipf = 4;
inline Integer ifont = 2;
inline bool istamp = true;
inline bool istep = true;
inline Integer linethickness = 2;

// APPLICATION STRINGS
inline std::string CR = "\n";
inline std::string appname = "orbelle(linux)";
inline std::string version;
inline std::string websource;
inline std::string psettings;
// The folder the last plot was saved in, where the next save dialog opens; empty for the
// user's pictures folder.
inline std::string savefolder;

// START-UP

// Hooks let the window set its menu check marks at their place in the start-up order.
struct StartupHooks {
    std::function<void()> afterAppname;   // layout check marks
    std::function<void()> afterCell;      // cell check marks
    std::function<void()> afterSwitches;  // symbol and position check marks
};

// Sets every property to its start-up value, in the order of the design, for a main
// window of width x height; ends with clear().
void startup(Integer width, Integer height, const StartupHooks& hooks = {});

// Resets the diagram to the empty one of the current lattice type.
void clear();

// OPERATIONS
void plane();
void rotate(Single x, Single y, Single z);
void lattice();

// EQUIVALENT POSITIONS
void make_equiv();
// A fraction moved into the cell by whole cell edges, 0 <= f < 1; within half a
// ten-thousandth below 1 it is the cell's edge at 0, as the list (four decimals) shows it.
double in_cell(double f);

// Sets the general position and recomputes the positions; refuses (returns false,
// changes nothing) a coordinate that is not finite.
bool set_general(Single x, Single y, Single z);

// COMMAND LIST
// Each step below is what one menu item or dialog does to the list; the dialogs and
// apply_command both use them, so the two can never disagree.

// Refused: the step completed an element that needs a lattice translation the cell does not
// have (a d glide in a P cell); nothing changed and the element was abandoned, as Cancel would.
enum class Next { None, Line, Plane, Glide, Point, Center, Refused };

bool is_monoclinic();
// Length of a complete command of this kind, 0 for an unknown kind.
Integer complete_length(char kind);
bool is_complete(const std::string& command);
// Places count quarters, or eighths in a command that ends in "/8" ("m11/8": a mirror
// normal to a at x = 1/8). Only a place at an odd eighth is written that way.
bool in_eighths(const std::string& command);
// The place field at index, in quarters (half quarters in an eighths command); a missing
// or non-digit character reads as 0.
Single place_at(const std::string& command, std::size_t index);
// Operations a complete command stands for (F centering two, others one).
Integer operation_count(const std::string& command);
// Operations finished command i put into the table: none of those the group already held
// (a repeated element, a 2-fold axis two entered mirrors make), so the table never
// repeats an operation of its group however many elements are entered.
Integer operations_added(Integer i);

// Menu step: kind is 'm', 'g', 'r', 's', 'i' or 'L'. Returns the first dialog. An
// element still unfinished is abandoned first, so only the last command can be unfinished.
Next start_command(char kind);
// A chain broken off: removes comm(nc) if it is unfinished and puts back the registers
// its steps changed. False (nothing done) when the last command is complete or none.
bool abandon_command();
// Dialog steps; each appends its field to comm(nc) and runs the generator when the
// command becomes complete (answering None, or Refused). A step that does not fit comm(nc)
// changes nothing. Every finished element is checked against the centring entered so far,
// so a centring its elements need must be entered before them.
Next choose_axis(Integer a);                          // "Select Axis": 1 a, 2 b, 3 c
Next choose_plane(Integer q);                         // "Select Plane": quarters 0..2
// Plane places in eighths, 0..4; an even one is choose_plane's quarter.
Next choose_plane_eighths(Integer e);
Next choose_glide(Integer d);                         // "Select Glide": 1..5 (4, 5: d)
Next choose_point(Integer x, Integer y, Integer z);   // "Select Point": quarters 0..2
Next choose_point_eighths(Integer x, Integer y, Integer z);  // eighths 0..4
Next choose_centering(Integer c);                     // "Select Centering": 0..5
// Why the last step that answered Refused refused its element, in a sentence for the user.
const std::string& last_refusal();

// Removes every centering command before comm(nc) and the operations it added.
void remove_earlier_centering();
// File "Undo": false (nothing done) for an empty list. An unfinished last command is
// abandoned rather than undone; a finished one is kept for redo().
bool undo();
// File "Redo": enters again the command undo() took back last, as apply_command would.
// False (nothing done) when there is none. A newly finished element, clear() and a
// change of cell forget every undone command.
bool redo();
// The commands redo() would enter, the next one last.
const std::vector<std::string>& redoable();
void forget_undone();

// SNAPSHOT
// Every property above but the drawing surface, preferences and application strings,
// with the undone commands and the registers an unfinished element would restore: what
// a refused file or group puts back exactly.
class Snapshot {
public:
    Snapshot();  // taken at construction
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    void restore() const;
private:
    struct Data;
    std::unique_ptr<Data> data_;
};

// Applies a complete command text ("m10", "g213", "r3110", "i0222", "L5", "g114/8") as its
// dialog chain would. Returns an empty string on success, else the reason (the text's own
// fault, or last_refusal() for an element the cell cannot hold); a refused text changes
// nothing.
std::string apply_command(std::string_view text);
// The reason apply_command would refuse text whatever was entered before, or empty.
std::string check_command(std::string_view text);

}  // namespace Module1
