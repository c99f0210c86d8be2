// Start-up values and clear().
#include "engine/module1.h"

namespace Module1 {

void startup(Integer width, Integer height, const StartupHooks& hooks)
{
    CR = "\n";
    appname = "orbelle(linux)";
    if (hooks.afterAppname)
        hooks.afterAppname();
    aa = 0;
    if (hooks.afterCell)
        hooks.afterCell();
    sym = 1;
    eqpos = 0;
    if (hooks.afterSwitches)
        hooks.afterSwitches();
    pos(1, 1) = 0.1f;
    pos(2, 1) = 0.1f;
    pos(3, 1) = 0.1f;
    pos(4, 1) = 1;
    pf = 1;
    ipf = 4;
    istamp = true;
    istep = true;
    linethickness = 2;
    ifont = 2;
    canvaswidth = static_cast<Integer>(static_cast<double>(width) / 2);
    canvasheight = static_cast<Integer>(static_cast<double>(height) / 2);
    set_borders();
    // Not named among the start-up steps, but a fresh diagram must not inherit them.
    comm.resetStorage();
    req.clear();
    intersect = 0;
    psettings.clear();
    savefolder.clear();
    clear();
}

void clear()
{
    np = 1;
    nsym = 1;
    nc = 0;
    mirror = 0;
    glide = 0;
    axis = 0;
    cent = 0;
    screw = 0;
    prev = "P";
    forget_undone();
    // Undone operations may have grown the table past 20 columns; keep the first
    // 20 as the design does and drop the rest.
    fs.resetStorage();
    Single p1 = pos(1, 1), p2 = pos(2, 1), p3 = pos(3, 1), p4 = pos(4, 1);
    ts.resetStorage(21);
    pos.resetStorage(129);
    pos(1, 1) = p1;
    pos(2, 1) = p2;
    pos(3, 1) = p3;
    pos(4, 1) = p4;
    fs(1, 1, 1) = 1;
    fs(2, 2, 1) = 1;
    fs(3, 3, 1) = 1;
    ts(4, 1) = 1;
}

void set_borders()
{
    xbord = static_cast<Integer>(0.1 * static_cast<double>(canvaswidth));
    ybord = static_cast<Integer>(0.1 * static_cast<double>(canvasheight));
}

bool is_monoclinic() { return aa > 0; }

}  // namespace Module1
