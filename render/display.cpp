// VIEW RENDERER: the cell outline and one view of every recorded element.
#include "render/view.h"

#include "engine/symops.h"
#include "groups/elements.h"
#include "render/allelements.h"
#include "render/scene.h"

#include <QJsonArray>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Module1 {

namespace {

// A missing or non-digit character reads as 0, so half-built commands draw as well.
Integer digitAt(const std::string& command, std::size_t index)
{
    if (index >= command.size() || !std::isdigit(static_cast<unsigned char>(command[index])))
        return 0;
    return command[index] - '0';
}

char kindOf(const std::string& command)
{
    return command.empty() ? '\0'
                           : static_cast<char>(std::tolower(static_cast<unsigned char>(command[0])));
}

enum class Routine { Horiz, Vert, Par };

// Planes by normal (rows a, b, c) and view (columns ab, bc, ca).
constexpr Routine kPlaneRoutine[3][3] = {
    {Routine::Horiz, Routine::Par, Routine::Vert},
    {Routine::Vert, Routine::Horiz, Routine::Par},
    {Routine::Par, Routine::Vert, Routine::Horiz},
};

// Style by normal, glide code 0..5 and view: a glide translation lying in the view is
// dashed, one normal to it dotted; in a parallel plane the arrow points down (1) or
// across (2). A d glide seen edge-on keeps its code; parallel to the page it is drawn
// by par_d along its own translation.
constexpr Integer kPlaneStyle[3][6][3] = {
    {{0, 0, 0}, {2, 1, 1}, {1, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}},
    {{0, 0, 0}, {2, 1, 2}, {1, 2, 1}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}},
    {{0, 0, 0}, {1, 1, 2}, {2, 2, 1}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}},
};

// The sign of a d glide's quarter translation along axis k: code 4 goes forward along
// both in-plane axes, code 5 forward along the first and back along the second.
int dSense(Integer ax, Integer gl, Integer k)
{
    const Integer second = ax == 3 ? 2 : 3;
    return gl == 5 && k == second ? -1 : 1;
}

void drawPlane(Graphics& g, Integer view, Integer ax, Integer gl)
{
    if (ax < 1 || ax > 3 || gl < 0 || gl > 5 || view < 1 || view > 3)
        return;
    const auto a = static_cast<std::size_t>(ax - 1), v = static_cast<std::size_t>(view - 1);
    const Integer style = kPlaneStyle[a][static_cast<std::size_t>(gl)][v];
    switch (kPlaneRoutine[a][v]) {
    case Routine::Horiz: horiz(g, style); break;
    case Routine::Vert: vert(g, style); break;
    case Routine::Par:
        if (gl >= 4)
            par_d(g, dSense(ax, gl, kAcross[static_cast<std::size_t>(view)]),
                  dSense(ax, gl, kDown[static_cast<std::size_t>(view)]));
        else
            par(g, style);
        break;
    }
}

// x, y, z are along a, b, c; each view passes them in its own across, down, height order.
void drawPoint(Graphics& g, Integer view, Integer ax, Single x, Single y, Single z)
{
    switch (ax * 10 + view) {
    case 1: inversion(g, 0, y, x, z); break;
    case 2: inversion(g, 0, z, y, x); break;
    case 3: inversion(g, aa, x, z, y); break;
    case 11: vertaxis(g, y, z); break;
    case 12: paraxis(g, z, y); break;
    case 13: horizaxis(g, z, y); break;
    case 21: horizaxis(g, x, z); break;
    case 22: vertaxis(g, z, x); break;
    case 23: paraxis(g, x, z); break;
    case 31: paraxis(g, y, x); break;
    case 32: horizaxis(g, y, x); break;
    case 33: vertaxis(g, x, y); break;
    default: break;
    }
}

// The label's left end 1.5 of its widths left of the corner, baseline a quarter line above.
void cornerLabel(Graphics& g, const QString& label, double x, double y, const char* role)
{
    g.beginItem({{QStringLiteral("kind"), QStringLiteral("text")}, {QStringLiteral("role"), QLatin1String(role)}},
                Layer::Labels);
    const double width = g.TextWidth(label);
    g.DrawLabel(label, x - 1.5 * width, y - g.TextHeight(label, g.FontSize()) / 4);
    g.endItem();
}

// DESCRIPTION of an element command in one view

// A place field of a command as a fraction: "1/4", "3/8".
QString placeText(const std::string& command, std::size_t index)
{
    return QString::fromStdString(Symmetry::fraction(static_cast<int>(place_at(command, index) * 2), 8));
}

// A place modulo one half, in eighths: copies of one family share it.
Integer placeKey(const std::string& command, std::size_t index)
{
    return static_cast<Integer>(place_at(command, index) * 2) % 4;
}

QString axisLetter(Integer ax) { return QString(QLatin1Char(static_cast<char>('a' + ax - 1))); }

bool validView(Integer view) { return view >= 1 && view <= 3; }

// What placing and colouring read of an element's item, kept built: a repaint asks for
// it for every element.
QJsonObject undescribed(const char* kind, bool entered)
{
    static const auto fields = [](const char* k, bool e) {
        return QJsonObject{{QStringLiteral("kind"), QLatin1String(k)}, {QStringLiteral("entered"), e}};
    };
    static const QJsonObject kept[3][2] = {{fields("plane", false), fields("plane", true)},
                                           {fields("axis", false), fields("axis", true)},
                                           {fields("centre", false), fields("centre", true)}};
    const std::size_t k = kind[0] == 'p' ? 0 : kind[0] == 'a' ? 1 : 2;
    return kept[k][entered ? 1 : 0];
}

// The fields of the item a complete element command draws; empty when it draws nothing.
// With full false, only its kind and whether it was entered.
QJsonObject elementFields(Integer view, const std::string& command, bool entered, bool doubleGlide, bool full)
{
    if (!validView(view))
        return {};
    const char kind = kindOf(command);
    const Integer ax = digitAt(command, 1);
    const auto v = static_cast<std::size_t>(view);
    QJsonObject o;
    if (kind == 'm' || kind == 'g') {
        const Integer gl = digitAt(command, 3);
        if (ax < 1 || ax > 3 || gl < 0 || gl > 5)
            return {};
        if (!full)
            return undescribed("plane", entered);
        // Glide codes 1 and 2 are the first and second in-plane axis in a, b, c order.
        const Integer first = ax == 1 ? 2 : 1, second = ax == 3 ? 2 : 3;
        const QString symbol = doubleGlide ? QStringLiteral("e")
            : gl == 0 ? QStringLiteral("m")
            : gl == 3 ? QStringLiteral("n")
            : gl >= 4 ? QStringLiteral("d")
                      : axisLetter(gl == 1 ? first : second);
        o = {{QStringLiteral("kind"), QStringLiteral("plane")},
             {QStringLiteral("normal"), axisLetter(ax)},
             {QStringLiteral("at"), placeText(command, 2)},
             {QStringLiteral("symbol"), symbol},
             {QStringLiteral("seen"), ax == kHeight[v] ? QStringLiteral("parallel") : QStringLiteral("edge-on")}};
    } else if (kind == 'r' || kind == 's') {
        if (ax < 1 || ax > 3)
            return {};
        if (!full)
            return undescribed("axis", entered);
        QJsonArray through;
        for (Integer k = 1; k <= 3; ++k)
            if (k != ax)
                through.append(placeText(command, static_cast<std::size_t>(k + 1)));
        o = {{QStringLiteral("kind"), QStringLiteral("axis")},
             {QStringLiteral("along"), axisLetter(ax)},
             {QStringLiteral("through"), through},
             {QStringLiteral("symbol"), kind == 's' ? QStringLiteral("2_1") : QStringLiteral("2")},
             {QStringLiteral("seen"), ax == kHeight[v] ? QStringLiteral("end-on") : QStringLiteral("in-page")}};
    } else if (kind == 'i') {
        if (ax != 0)
            return {};
        if (!full)
            return undescribed("centre", entered);
        o = {{QStringLiteral("kind"), QStringLiteral("centre")},
             {QStringLiteral("at"), QJsonArray{placeText(command, 2), placeText(command, 3),
                                               placeText(command, 4)}}};
    } else {
        return {};
    }
    o[QStringLiteral("entered")] = entered;
    o[QStringLiteral("command")] = QString::fromStdString(command);
    return o;
}

// LAYOUT of symbols that would land on one another

// The letters at the cell's corners: the axes across and down each view.
const char* const kAcrossName[] = {"", "b", "c", "a"};
const char* const kDownName[] = {"", "a", "b", "c"};

struct Job {
    std::string command;
    bool entered;
    bool doubleGlide;
    double lift = 0;
    double slide = 0;
    double side = 0;
    QPointF labelShift{};
};

// A surface that keeps only the boxes of what is drawn on it, measuring text as the real
// surface does: where a job's strokes and labels would lie. Strokes that touch make one
// mark (an arrow, a corner, a lens with its tails), as the picture's description has them;
// a long plane line stays apart.
class InkBoxes : public GraphicsState {
public:
    explicit InkBoxes(Graphics& surface) : surface_(surface) {}

    std::vector<QRectF> strokes, labels;

    double Width() const override { return surface_.Width(); }
    double Height() const override { return surface_.Height(); }
    void beginItem(const QJsonObject&, Layer) override { joins_ = false; }
    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        const double half = PenSize() / 2;
        add(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(-half, -half, half, half));
    }
    void DrawOval(double x, double y, double w, double h) override { add({x, y, w, h}); }
    void FillOval(double x, double y, double w, double h) override { add({x, y, w, h}); }
    void FillRectangle(double x, double y, double w, double h) override { add({x, y, w, h}); }
    void DrawRectangle(double x, double y, double w, double h) override { add({x, y, w, h}); }
    void DrawText(const QString& text, double x, double y) override
    {
        surface_.setFontSize(FontSize());
        labels.push_back(surface_.TextBox(text).translated(x, y));
    }
    double TextWidth(const QString& text) override
    {
        surface_.setFontSize(FontSize());
        return surface_.TextWidth(text);
    }
    double TextHeight(const QString& text, double width) override
    {
        surface_.setFontSize(FontSize());
        return surface_.TextHeight(text, width);
    }
    void DrawPicture(const QImage&, double, double, double, double, double, double, double, double) override {}
    void NextPage() override {}

private:
    void add(const QRectF& box)
    {
        // White only blanks what lies under an arrow, along its own line.
        if (DrawingColor() == kWhite)
            return;
        const bool touches = joins_ && !isLine(box) && !isLine(strokes.back())
            && box.adjusted(-0.5, -0.5, 0.5, 0.5).intersects(strokes.back());
        if (touches)
            strokes.back() |= box;
        else
            strokes.push_back(box);
        joins_ = true;
    }

    Graphics& surface_;
    bool joins_ = false;
};

// Where the jobs draw, measured on a surface like g (its pen and font).
InkBoxes inkOf(Graphics& g, Integer view, const std::vector<Job>& jobs, const std::vector<std::size_t>& which)
{
    InkBoxes ink(g);
    const float font = g.FontSize();
    ink.setPenSize(g.PenSize());
    ink.setFontSize(font);
    for (const std::size_t i : which) {
        parlift = jobs[i].lift;
        parslide = jobs[i].slide;
        axisside = jobs[i].side;
        parlabel = jobs[i].labelShift;
        draw_element(ink, view, jobs[i].command, jobs[i].entered, jobs[i].doubleGlide);
    }
    parlift = 0;
    parslide = 0;
    axisside = 0;
    parlabel = {};
    g.setFontSize(font);
    return ink;
}

std::vector<QRectF> joined(const std::vector<QRectF>& a, const std::vector<QRectF>& b)
{
    std::vector<QRectF> out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// How far up boxes must go to keep gap pixels off every box of taken: the least lift
// from `from` on that clears them, or none inside the picture.
std::optional<double> freeLift(const std::vector<QRectF>& boxes, const std::vector<QRectF>& taken, double gap,
                               double from = 0)
{
    double top = std::numeric_limits<double>::max();
    for (const QRectF& b : boxes)
        top = std::min(top, b.top());
    double lift = from;
    if (top - lift < 0)
        return std::nullopt;
    for (;;) {
        double raise = 0;
        for (const QRectF& b : boxes) {
            const QRectF at = b.translated(0, -lift).adjusted(-gap, -gap, gap, gap);
            for (const QRectF& t : taken)
                if (at.intersects(t))
                    raise = std::max(raise, at.bottom() - t.top());
        }
        // Rounding leaves overlaps of a hair: those are clear.
        if (raise <= 1e-6)
            return lift;
        lift += raise;
        if (top - lift < 0)
            return std::nullopt;
    }
}

// The least lift from `start` on at which a corner symbol (mark, made of strokes) and its
// label at place keep gap off every box of taken, with the label nearer the strokes than
// any of symbols: a height beside another symbol reads as that one's.
std::optional<double> ownLift(const QRectF& mark, const std::vector<QRectF>& strokes, const QRectF& place,
                              const std::vector<QRectF>& taken, const std::vector<QRectF>& symbols, double gap,
                              double start = 0)
{
    for (double from = start;;) {
        const std::optional<double> lift = freeLift({mark, place}, taken, gap, from);
        if (!lift)
            return lift;
        const QRectF label = place.translated(0, -*lift);
        double mine = std::numeric_limits<double>::max();
        for (const QRectF& s : strokes)
            mine = std::min(mine, gapBetween(label, s.translated(0, -*lift)));
        // A pixel to spare, as the labels' own placing keeps.
        if (std::none_of(symbols.begin(), symbols.end(),
                         [&](const QRectF& r) { return !isLine(r) && gapBetween(label, r) <= mine + 1; }))
            return lift;
        from = *lift + 1;
    }
}

// The cell outline, a leaning edge in short pieces (it inks a band, not its box), and
// the frame's letters: ink nothing else may sit on.
std::vector<QRectF> frameInk(Graphics& g, Integer view)
{
    const double lean = view == 3 ? static_cast<double>(aa) : 0;
    const double half = std::max(pf * static_cast<double>(linethickness) / 2, 1.0) / 2;
    const QPointF cell[] = {{xw(0), yh(0)}, {xw(static_cast<Single>(-lean)), yh(1)},
                            {xw(static_cast<Single>(1 - lean)), yh(1)}, {xw(1), yh(0)}};
    std::vector<QRectF> out;
    for (std::size_t k = 0; k < 4; ++k) {
        const QPointF p = cell[k], q = cell[(k + 1) % 4];
        const bool leans = p.x() != q.x() && p.y() != q.y();
        const std::vector<QRectF> edge = inkAlong(QLineF(p, q), leans ? 8 : std::numeric_limits<double>::infinity(), half);
        out.insert(out.end(), edge.begin(), edge.end());
    }
    InkBoxes letters(g);
    letters.setFontSize(g.FontSize());
    const std::size_t v = static_cast<std::size_t>(view);
    axes(letters, view, QString::fromLatin1(kAcrossName[v]), QString::fromLatin1(kDownName[v]));
    g.setFontSize(letters.FontSize());
    return joined(out, letters.labels);
}

// Corner symbols of planes parallel to the page at different heights, or of different
// kinds, each go up the right margin to the lowest place off every other symbol, label
// and plane line; axes lying in the page on one projected line at different heights (or
// a 2 and a 2₁) are set side by side, lowest height first.
void layOut(Graphics& g, std::vector<Job>& jobs, Integer view)
{
    if (!validView(view))
        return;
    const Integer height = kHeight[static_cast<std::size_t>(view)];
    const Integer across = kAcross[static_cast<std::size_t>(view)];
    std::map<std::string, std::vector<std::size_t>> corners;  // by place and symbol
    std::map<std::pair<Integer, Integer>, std::map<std::pair<Integer, char>, std::vector<std::size_t>>> lines;
    std::vector<std::size_t> edgeOn, others;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::string& c = jobs[i].command;
        const char kind = kindOf(c);
        const Integer ax = digitAt(c, 1);
        if ((kind == 'm' || kind == 'g') && ax == height) {
            // Places 0 and 1/2 are one family of planes; 1/4 is another, 1/8 a third.
            const std::string key = std::to_string(placeKey(c, 2)) + kind
                + std::to_string(digitAt(c, 3)) + (jobs[i].doubleGlide ? "e" : "");
            corners[key].push_back(i);
            continue;
        }
        (kind == 'm' || kind == 'g' ? edgeOn : others).push_back(i);
        if ((kind == 'r' || kind == 's') && ax >= 1 && ax <= 3 && ax != height) {
            // The line's place is the axis's coordinate along the view's other in-page
            // direction; its height, the coordinate along the view's height.
            const Integer other = ax == across ? kDown[static_cast<std::size_t>(view)] : across;
            const Integer place = placeKey(c, static_cast<std::size_t>(other + 1));
            const Integer h = placeKey(c, static_cast<std::size_t>(height + 1));
            lines[{ax, place}][{h, kind}].push_back(i);
        }
    }
    for (const auto& [line, heights] : lines) {
        if (heights.size() < 2)
            continue;
        const double n = static_cast<double>(heights.size());
        double k = 0;
        for (const auto& [h, members] : heights) {
            for (const std::size_t i : members)
                jobs[i].side = 2.4 * (k - (n - 1) / 2);
            ++k;
        }
    }
    if (corners.empty() || sym == 0)
        return;
    const InkBoxes planes = inkOf(g, view, jobs, edgeOn), points = inkOf(g, view, jobs, others);
    std::vector<QRectF> symbols = points.strokes;
    if (eqpos == 1) {
        // The positions come later, but a height beside one of their circles reads as its.
        const float font = g.FontSize();
        InkBoxes circles(g);
        circles.setPenSize(g.PenSize());
        circles.setFontSize(font);
        plot_equiv(circles, view);
        g.setFontSize(font);
        symbols = joined(symbols, circles.strokes);
    }
    std::vector<QRectF> labels = joined(points.labels, planes.labels);
    const double gap = 0.05 * static_cast<double>(std::min(xbord, ybord));
    const std::vector<QRectF> frame = frameInk(g, view);
    double highest = std::numeric_limits<double>::max();  // the top of the corner symbols so far
    for (const auto& [key, members] : corners) {
        const InkBoxes corner = inkOf(g, view, jobs, members);
        // A corner symbol is one mark: another one nested in its angle would read as
        // part of it.
        QRectF mark;
        for (const QRectF& b : corner.strokes)
            mark |= b;
        // Clear of all other ink, its height where it reads as its own: left of the
        // foot as drawn, else over the upright or under the foot. Else its strokes clear
        // of all, so its label goes elsewhere; else clear of the other symbols, over the
        // end of a plane line reaching into the margin; else above the last corner symbol.
        const std::vector<QRectF> all = joined(joined(joined(symbols, planes.strokes), labels), frame);
        std::optional<double> lift;
        double slide = 0;
        QRectF design, label;
        for (const QRectF& b : corner.labels)
            design |= b;
        if (!design.isNull()) {
            const double right = std::min(mark.right(), static_cast<double>(canvaswidth) - 1);
            const double apart = std::max(gap, 4.0);
            QRectF above = design, below = design;
            above.moveBottomRight({right, mark.top() - apart});
            below.moveTopRight({right, mark.bottom() + apart});
            for (const QRectF& place : {design, above, below}) {
                const std::optional<double> l = ownLift(mark, corner.strokes, place, all, symbols, gap);
                if (l && (!lift || *l < *lift)) {
                    lift = l;
                    label = place;
                }
            }
            // A right margin full of axes leaves no such place: the top margin then, above
            // the cell, as far right as one is free; else the bottom margin, under it.
            const double aboveCell = mark.bottom() - (static_cast<double>(yh(0)) - gap);
            const double underCell = mark.top() - (static_cast<double>(yh(1)) + gap);
            const double bottom = static_cast<double>(canvasheight);
            for (const double start : {aboveCell, underCell}) {
                for (double s = 0; !lift && mark.left() - s >= static_cast<double>(xw(0)); s += 4) {
                    std::vector<QRectF> strokes;
                    for (const QRectF& b : corner.strokes)
                        strokes.push_back(b.translated(-s, 0));
                    const QRectF place = design.translated(-s, 0);
                    const std::optional<double> l = ownLift(mark.translated(-s, 0), strokes, place, all, symbols, gap, start);
                    // Under the cell it may not climb into it, nor leave the picture.
                    const bool fits = l && (start == aboveCell
                        || (*l <= underCell && mark.bottom() - *l <= bottom && place.bottom() - *l <= bottom));
                    if (fits) {
                        lift = l;
                        slide = s;
                        label = place;
                    }
                }
            }
        }
        if (!lift)
            lift = freeLift({mark}, all, gap);
        if (!lift)
            lift = freeLift({mark}, symbols, gap);
        // Last, above the last corner symbol, but never off the picture.
        if (!lift)
            lift = std::clamp(mark.bottom() - highest + gap, 0.0, std::max(0.0, mark.top()));
        // The label's shift from where the symbol, slid, draws it.
        const QPointF shift = label.isNull() ? QPointF() : label.topLeft() - design.topLeft() + QPointF(slide, 0);
        for (const std::size_t i : members) {
            jobs[i].lift = *lift;
            jobs[i].slide = slide;
            jobs[i].labelShift = shift;
        }
        symbols.push_back(mark.translated(-slide, -*lift));
        if (slide == 0)
            highest = std::min(highest, mark.top() - *lift);
        for (const QRectF& b : corner.labels)
            labels.push_back(b.translated(shift.x() - slide, shift.y() - *lift));
    }
}

// What the view draws: in "all symmetry elements" every element of the group once, the
// entered ones as entered (an entered glide that the group makes e, as e); otherwise the
// finished commands of the list, a command entered again once (the same strokes again, its
// labels a second time).
std::vector<Job> jobsToDraw()
{
    std::vector<Job> jobs;
    std::set<std::string> drawn;
    std::vector<Groups::Element> elements;
    if (allelements == 1) {
        elements = Groups::symmetry_elements();
        for (const Groups::Element& e : elements)
            if (!e.entered)
                jobs.push_back({e.command, false, e.doubleGlide});
    }
    for (Integer i = 1; i <= nc; ++i) {
        const std::string& c = comm(i);
        // An element still being entered is not one yet.
        if (!is_complete(c) || !drawn.insert(c).second)
            continue;
        bool doubleGlide = false;
        if (kindOf(c) == 'g')
            for (const Groups::Element& e : elements)
                doubleGlide = doubleGlide
                    || (e.entered && e.doubleGlide && e.command.size() > 2 && c.size() > 2
                        && e.command[1] == c[1] && placeKey(e.command, 2) == placeKey(c, 2));
        jobs.push_back({c, true, doubleGlide});
    }
    return jobs;
}

}  // namespace

void draw_command(Graphics& g, Integer view, const std::string& command)
{
    axis = digitAt(command, 1);
    const char kind = kindOf(command);
    if (kind == 'm' || kind == 'g') {
        intersect = place_at(command, 2);
        glide = digitAt(command, 3);
        drawPlane(g, view, axis, glide);
    } else if (kind == 'l') {
        cent = axis;
    } else {
        screw = kind == 's' ? 1 : 0;
        drawPoint(g, view, axis, place_at(command, 2), place_at(command, 3), place_at(command, 4));
    }
}

void draw_element(Graphics& g, Integer view, const std::string& command, bool entered, bool doubleGlide)
{
    // With the symbols switched off nothing of an element is drawn, so nothing is described.
    const QJsonObject fields = sym == 0 ? QJsonObject{} : elementFields(view, command, entered, doubleGlide, g.describes());
    if (fields.isEmpty()) {
        draw_command(g, view, command);  // a centering, or a command that draws nothing
        return;
    }
    const QString kind = fields.value(QStringLiteral("kind")).toString();
    g.beginItem(fields, kind == QLatin1String("plane") ? Layer::Lines : Layer::Symbols);
    if (doubleGlide) {
        axis = digitAt(command, 1);
        intersect = place_at(command, 2);
        glide = digitAt(command, 3);
        doubleglide(g, view, axis);
    } else {
        draw_command(g, view, command);
    }
    g.endItem();
}

void axes(Graphics& g, Integer view, const QString& acrossLabel, const QString& downLabel)
{
    const Single lean = view == 3 ? aa : 0;
    g.beginItem({}, Layer::Lines);
    g.setDrawingColor(kOutline);
    g.DrawLine(xw(0), yh(0), xw(-lean), yh(1));
    g.DrawLine(xw(-lean), yh(1), xw(1 - lean), yh(1));
    g.DrawLine(xw(1 - lean), yh(1), xw(1), yh(0));
    g.DrawLine(xw(1), yh(0), xw(0), yh(0));
    g.setDrawingColor(kInk);
    g.endItem();
    cornerLabel(g, QStringLiteral("o"), xw(0), yh(0), "origin");
    cornerLabel(g, acrossLabel, xw(1), yh(0), "axis");
    cornerLabel(g, downLabel, xw(-lean), yh(1), "axis");
}

std::unique_ptr<Scene> compose(Graphics& g, Integer view, const QString& stamp, bool describe)
{
    const std::size_t v = validView(view) ? static_cast<std::size_t>(view) : 0;
    const double pen = pf * static_cast<double>(linethickness);

    auto composed = std::make_unique<Scene>(g, static_cast<double>(canvaswidth), static_cast<double>(canvasheight), describe);
    Scene& scene = *composed;
    if (allelements == 1 && derivedcolour)
        scene.setDerivedColor(kDerived);
    // The step text clearwin wrote goes first: display writes it again where it is free.
    if (istep) {
        scene.beginItem({}, Layer::Lines);
        scene.setDrawingColor(kWhite);
        const QRectF written = scene.TextBox(step_text()).translated(1, scene.TextHeight(QString::fromStdString(prev), scene.FontSize()));
        scene.FillRectangle(written.x() - 1, written.y() - 1, written.width() + 2, written.height() + 2);
        scene.setDrawingColor(kInk);
        scene.endItem();
    }
    scene.setPenSize(std::max(pen / 2, 1.0));
    axes(scene, view, QString::fromLatin1(kAcrossName[v]), QString::fromLatin1(kDownName[v]));
    scene.setPenSize(pen);

    // The dialogs may be half way through a chain that reads these later.
    const Integer savedAxis = axis, savedGlide = glide, savedCent = cent, savedScrew = screw;
    const Single savedIntersect = intersect;
    std::vector<Job> jobs = jobsToDraw();
    layOut(scene, jobs, view);
    for (const Job& job : jobs) {
        parlift = job.lift;
        parslide = job.slide;
        axisside = job.side;
        parlabel = job.labelShift;
        draw_element(scene, view, job.command, job.entered, job.doubleGlide);
    }
    parlift = 0;
    parslide = 0;
    axisside = 0;
    parlabel = {};
    page(scene);
    if (!stamp.isEmpty())
        drawStamp(scene, stamp);
    if (eqpos == 1)
        plot_equiv(scene, view);
    axis = savedAxis;
    glide = savedGlide;
    cent = savedCent;
    screw = savedScrew;
    intersect = savedIntersect;
    scene.arrange();
    return composed;
}

QJsonObject display(Graphics& g, Integer view, const QString& stamp, bool describe)
{
    static const char* const names[] = {"", "ab", "bc", "ca"};
    const std::unique_ptr<Scene> scene = compose(g, view, stamp, describe);
    scene->drawOn(g);
    if (!describe)
        return {};
    return {{QStringLiteral("view"), QLatin1String(names[validView(view) ? static_cast<std::size_t>(view) : 0])},
            {QStringLiteral("width"), static_cast<double>(canvaswidth)},
            {QStringLiteral("height"), static_cast<double>(canvasheight)},
            {QStringLiteral("items"), scene->items()}};
}

void drawStamp(Graphics& g, const QString& stamp)
{
    g.beginItem({{QStringLiteral("kind"), QStringLiteral("text")}, {QStringLiteral("role"), QStringLiteral("stamp")}},
                Layer::Labels);
    g.setFontSize(g.FontSize() / 2);
    const double w = g.TextWidth(stamp);
    g.DrawLabel(stamp, static_cast<double>(canvaswidth) / 2 - w / 2,
                static_cast<double>(yh(1)) + static_cast<double>(ybord));
    g.setFontSize(g.FontSize() * 2);
    g.endItem();
}

}  // namespace Module1
