// Scene: layer order, label placement and the description of a drawn view.
#include "render/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Module1 {

namespace {

// Offsets of a grid of steps, nearest first: the order in which free places are tried.
const std::vector<std::pair<int, int>>& offsetsByDistance()
{
    static const std::vector<std::pair<int, int>> offsets = [] {
        constexpr int n = 64;
        std::vector<std::pair<int, int>> out;
        for (int i = -n; i <= n; ++i)
            for (int j = -n; j <= n; ++j)
                out.emplace_back(i, j);
        std::stable_sort(out.begin(), out.end(), [](auto p, auto q) {
            return p.first * p.first + p.second * p.second < q.first * q.first + q.second * q.second;
        });
        return out;
    }();
    return offsets;
}

// Labels keep this far from any other ink: boxes that touch read as one.
constexpr double kLabelGap = 3;

// The ink of a leader, in short pieces along it.
std::vector<QRectF> leaderInk(const QLineF& leader)
{
    if (leader.isNull())
        return {};
    return inkAlong(leader, 2, 0.75);
}

// The points of two boxes nearest each other: along each axis the facing edges, or the
// middle of the overlap.
std::pair<QPointF, QPointF> nearestPoints(const QRectF& p, const QRectF& q)
{
    auto along = [](double p0, double p1, double q0, double q1) -> std::pair<double, double> {
        if (p1 < q0)
            return {p1, q0};
        if (q1 < p0)
            return {p0, q1};
        const double mid = (std::max(p0, q0) + std::min(p1, q1)) / 2;
        return {mid, mid};
    };
    const auto [px, qx] = along(p.left(), p.right(), q.left(), q.right());
    const auto [py, qy] = along(p.top(), p.bottom(), q.top(), q.bottom());
    return {{px, py}, {qx, qy}};
}

// A circle's box is square: an oval that is not is inked as a box.
bool isRound(const QRectF& box) { return std::abs(box.width() - box.height()) < 0.5; }

// Symbols that overlap by more than a quarter of their size may share a side.
bool shareSides(const QRectF& p, const QRectF& q)
{
    const QRectF both = p.intersected(q);
    return !both.isEmpty() && both.width() > std::min(p.width(), q.width()) / 4
        && both.height() > std::min(p.height(), q.height()) / 4;
}

QJsonArray boxJson(const QRectF& r)
{
    auto round2 = [](double v) { return std::round(v * 100) / 100; };
    return {round2(r.left()), round2(r.top()), round2(r.right()), round2(r.bottom())};
}

// A patterned plane line arrives as many short marks; one box stands for all of them.
bool continues(const QRectF& last, const QRectF& next, double reach)
{
    const bool horizontal = last.top() == next.top() && last.bottom() == next.bottom()
        && next.left() >= last.left() && next.left() <= last.right() + reach;
    const bool vertical = last.left() == next.left() && last.right() == next.right()
        && next.top() >= last.top() && next.top() <= last.bottom() + reach;
    return horizontal || vertical;
}

}  // namespace

// Boxes sorted into square cells of the picture, so a label asks only its neighbours.
class Scene::Taken {
public:
    explicit Taken(const QRectF& bounds) : bounds_(bounds)
    {
        columns_ = std::max(1, static_cast<int>(std::ceil(bounds.width() / kCell)));
        rows_ = std::max(1, static_cast<int>(std::ceil(bounds.height() / kCell)));
        cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
    }

    // owner: the item a symbol's box belongs to, or -1 for ink that is no symbol (frame,
    // plane lines, labels).
    void add(const Ink& ink, int owner = -1)
    {
        if (!overlaps(ink.box, bounds_))
            return;  // clipped: nothing a label inside the picture can touch
        boxes_.push_back({ink, owner});
        forCells(ink.box, [&](std::vector<std::size_t>& cell) { cell.push_back(boxes_.size() - 1); });
    }

    // Whether any ink lies nearer box than clearance (a circle measured as round).
    bool hits(const QRectF& box, double clearance = 0) const
    {
        bool hit = false;
        const QRectF around = box.adjusted(-clearance, -clearance, clearance, clearance);
        const_cast<Taken*>(this)->forCells(around, [&](std::vector<std::size_t>& cell) {
            hit = hit || std::any_of(cell.begin(), cell.end(), [&](std::size_t i) {
                const Ink& ink = boxes_[i].ink;
                return ink.round ? gapBetween(box, ink) < clearance || overlaps(box, ink) : overlaps(around, ink.box);
            });
        });
        return hit;
    }

    // Whether a symbol that `ignore` does not excuse lies within `reach` of box.
    template<class Ignore> bool symbolWithin(const QRectF& box, double reach, Ignore&& ignore) const
    {
        bool found = false;
        const QRectF around = box.adjusted(-reach, -reach, reach, reach);
        const_cast<Taken*>(this)->forCells(around, [&](std::vector<std::size_t>& cell) {
            found = found || std::any_of(cell.begin(), cell.end(), [&](std::size_t i) {
                const Box& b = boxes_[i];
                return b.owner >= 0 && gapBetween(box, b.ink) <= reach && !ignore(b.owner, b.ink.box);
            });
        });
        return found;
    }

private:
    static constexpr double kCell = 32;

    template<class F> void forCells(const QRectF& box, F&& f)
    {
        auto clampTo = [](double v, int n) { return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, n - 1); };
        const int c0 = clampTo(box.left(), columns_), c1 = clampTo(box.right(), columns_);
        const int r0 = clampTo(box.top(), rows_), r1 = clampTo(box.bottom(), rows_);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                f(cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)]);
    }

    struct Box { Ink ink; int owner; };
    QRectF bounds_;
    int columns_ = 1, rows_ = 1;
    std::vector<Box> boxes_;
    std::vector<std::vector<std::size_t>> cells_;
};

Scene::~Scene() = default;

Scene::Scene(Graphics& target, double width, double height, bool describe)
    : target_(target), bounds_(0, 0, width, height), describes_(describe)
{
    color_ = target.DrawingColor();
    penSize_ = target.PenSize();
    fontName_ = target.FontName();
    fontSize_ = target.FontSize();
    // A heavy view makes about a thousand calls: growing by doubling copied them all.
    calls_.reserve(1024);
    items_.reserve(256);
}

void Scene::useTargetFont()
{
    target_.setFontName(fontName_);
    target_.setFontSize(fontSize_);
}

double Scene::TextWidth(const QString& text)
{
    useTargetFont();
    return target_.TextWidth(text);
}

double Scene::TextHeight(const QString& text, double width)
{
    useTargetFont();
    return target_.TextHeight(text, width);
}

QRectF Scene::TextBox(const QString& text)
{
    useTargetFont();
    return target_.TextBox(text);
}

void Scene::beginItem(const QJsonObject& fields, Layer layer)
{
    const auto entered = fields.value(QStringLiteral("entered"));
    items_.push_back({fields, layer, entered.isBool() && !entered.toBool(), {}, {}});
    current_ = static_cast<int>(items_.size()) - 1;
}

void Scene::endItem() { current_ = -1; }

void Scene::record(Op op, std::initializer_list<double> args, const QString& text)
{
    Call& c = calls_.emplace_back(Call{op, {0, 0, 0, 0}, text, {}, {0, 0, 0, 0}, color_, penSize_, fontName_, fontSize_, current_, {}, {}});
    std::copy(args.begin(), args.end(), c.a);
    const double half = std::max(penSize_, 1.0) / 2;
    switch (op) {
    case Op::Line: {
        const QRectF r = QRectF(QPointF(c.a[0], c.a[1]), QPointF(c.a[2], c.a[3])).normalized();
        const double wx = c.a[0] == c.a[2] || c.a[1] != c.a[3] ? half : 0;
        const double wy = c.a[1] == c.a[3] || c.a[0] != c.a[2] ? half : 0;
        c.box = r.adjusted(-wx, -wy, wx, wy);
        break;
    }
    case Op::Oval:
    case Op::Rectangle:
        c.box = QRectF(c.a[0], c.a[1], c.a[2], c.a[3]).normalized().adjusted(-half, -half, half, half);
        break;
    case Op::FilledOval:
    case Op::FilledRectangle:
    case Op::Picture:
        c.box = QRectF(c.a[0], c.a[1], c.a[2], c.a[3]).normalized();
        break;
    case Op::Text:
    case Op::Label:
        c.box = TextBox(text).translated(c.a[0], c.a[1]);
        break;
    }
    const Call& stored = c;
    if (op == Op::Label) {
        if (current_ >= 0)
            items_[static_cast<std::size_t>(current_)].labels.push_back(calls_.size() - 1);
        return;
    }
    if (stored.color == kWhite || stored.box.isEmpty())
        return;
    Item* owner = current_ >= 0 ? &items_[static_cast<std::size_t>(current_)] : nullptr;
    // A long sloping line (the leaning cell edge) inks a thin band, not its whole box: it
    // goes in short pieces, each its own part.
    const double length = std::hypot(c.a[2] - c.a[0], c.a[3] - c.a[1]);
    if (op == Op::Line && c.a[0] != c.a[2] && c.a[1] != c.a[3] && length > 20 * std::max(penSize_, 1.0)) {
        for (const QRectF& piece : inkAlong(QLineF(c.a[0], c.a[1], c.a[2], c.a[3]), 4 * std::max(penSize_, 1.0), half)) {
            if (owner != nullptr)
                owner->parts.push_back({piece});
            else
                ink_.push_back(piece);
        }
        return;
    }
    if (owner != nullptr)
        addPart(*owner, stored);
    else
        ink_.push_back(stored.box);
}

// Strokes that touch make one symbol (an arrow, a corner, a lens with its tails), whose
// whole box a label keeps clear of: a label inside a corner's angle would read as its height.
void Scene::addPart(Item& item, const Call& call)
{
    if (!item.parts.empty()) {
        Ink& last = item.parts.back();
        const bool touches = gapBetween(last.box, call.box) <= 0.5 && !isLine(last.box) && !isLine(call.box);
        if (touches || (call.op == Op::Line && continues(last.box, call.box, 16 * std::max(call.pen, 1.0)))) {
            // A stroke inside a circle (the diameter dividing it) leaves it a circle.
            last.round = last.round && last.box.contains(call.box);
            last.box = last.box.united(call.box);
            return;
        }
    }
    item.parts.push_back({call.box, (call.op == Op::Oval || call.op == Op::FilledOval) && isRound(call.box)});
}

void Scene::DrawLine(double x1, double y1, double x2, double y2) { record(Op::Line, {x1, y1, x2, y2}); }
void Scene::DrawOval(double x, double y, double w, double h) { record(Op::Oval, {x, y, w, h}); }
void Scene::FillOval(double x, double y, double w, double h) { record(Op::FilledOval, {x, y, w, h}); }
void Scene::FillRectangle(double x, double y, double w, double h) { record(Op::FilledRectangle, {x, y, w, h}); }
void Scene::DrawRectangle(double x, double y, double w, double h) { record(Op::Rectangle, {x, y, w, h}); }
void Scene::DrawText(const QString& text, double x, double y) { record(Op::Text, {x, y}, text); }
void Scene::DrawLabel(const QString& text, double x, double y) { record(Op::Label, {x, y}, text); }

void Scene::SharesInk(const QRectF& box)
{
    const double half = std::max(penSize_, 1.0) / 2;
    const QRectF inked = box.normalized().adjusted(-half, -half, half, half);
    if (current_ >= 0)
        items_[static_cast<std::size_t>(current_)].parts.push_back({inked, isRound(inked)});
}

void Scene::DrawPicture(const QImage& picture, double x, double y, double w, double h,
                        double sx, double sy, double sw, double sh)
{
    record(Op::Picture, {x, y, w, h});
    calls_.back().picture = picture;
    const double source[] = {sx, sy, sw, sh};
    std::copy(std::begin(source), std::end(source), calls_.back().source);
}

bool Scene::isFree(const QRectF& box) const
{
    return bounds_.contains(box) && !taken_->hits(box, kLabelGap);
}

// The gap from box to the nearest of parts, and that part.
std::pair<double, QRectF> Scene::nearestPart(const QRectF& box, const std::vector<Ink>& parts)
{
    std::pair<double, QRectF> out{std::numeric_limits<double>::max(), box};
    for (const Ink& part : parts) {
        const double d = gapBetween(box, part);
        if (d < out.first)
            out = {d, part.box};
    }
    return out;
}

// Whether a label at box reads as its own symbol's, whose strokes near it are `own`
// (parts of item `owner`): no other symbol lies as near as the nearest stroke, bar
// symbols that overlap that stroke so much that the two share their sides (a circle over
// its neighbour, or over an axis in the margin). A stroke, not the symbol's whole box: a
// label inside a corner's angle is as far from it as from its arms.
bool Scene::readsAsOwn(const QRectF& box, int owner, const std::vector<Ink>& own) const
{
    if (owner < 0 || own.empty())
        return true;
    const auto [mine, part] = nearestPart(box, own);
    // A pixel to spare: a label as near to two symbols reads as either's.
    return !taken_->symbolWithin(box, mine + 1, [&](int other, const QRectF& at) {
        return other == owner || shareSides(part, at);
    });
}

// The strokes of the item near the label: the copy of the symbol the label belongs to.
std::vector<Ink> Scene::anchorOf(const Item& item, const QRectF& label) const
{
    std::vector<Ink> anchor;
    for (const Ink& part : item.parts)
        if (gapBetween(label, part) <= 2 * label.height())
            anchor.push_back(part);
    return anchor;
}

// A leader from a label at box to the nearest stroke of its symbol, starting clear of the
// label and touching the stroke, that crosses no other ink; a null line where none does.
QLineF Scene::clearLeader(const QRectF& box, const std::vector<Ink>& anchor) const
{
    double best = std::numeric_limits<double>::max();
    QLineF leader;
    for (const Ink& part : anchor) {
        const double d = gapBetween(box, part);
        if (d >= best)
            continue;
        best = d;
        auto [from, to] = nearestPoints(box, part.box);
        if (part.round) {
            const QPointF c = part.box.center();
            from = nearestPoints(box, QRectF(c, c)).first;
            const QLineF radius(c, from);
            to = radius.length() > 0 ? radius.pointAt(part.box.width() / 2 / radius.length()) : c;
        }
        leader = QLineF(from, to);
    }
    // It leaves the label a gap's width off its box, and must show as a line.
    constexpr double kShortest = 4;
    if (leader.length() < kLabelGap + kShortest)
        return {};
    leader.setP1(leader.pointAt(kLabelGap / leader.length()));
    // It keeps clear of other ink, if by a pixel less than a label (it is thin), bar its
    // last pixels, which touch its stroke.
    const double clear = leader.length() - (kLabelGap + 2);
    if (clear <= 0)
        return leader;
    for (const QRectF& piece : leaderInk(QLineF(leader.p1(), leader.pointAt(clear / leader.length()))))
        if (!bounds_.contains(piece) || taken_->hits(piece, kLabelGap - 1))
            return {};
    return leader;
}

void Scene::placeLabels()
{
    taken_ = std::make_unique<Taken>(bounds_);
    for (const QRectF& box : ink_)
        taken_->add({box});
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // A plane seen edge-on crosses the view: a line, not a symbol a label could belong to.
        for (const Ink& part : items_[i].parts)
            taken_->add(part, isLine(part.box) ? -1 : static_cast<int>(i));
    }
    // The frame's texts first, then the elements' heights, which have one place at their
    // symbol (inside a corner, over an arrow), then the positions' signs, which may go
    // round their circle: the later ones move when they must.
    std::vector<int> itemRank;
    itemRank.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const QString kind = items_[i].fields.value(QStringLiteral("kind")).toString();
        itemRank.push_back(kind == QLatin1String("text") || kind.isEmpty() ? 0 : kind == QLatin1String("position") ? 2 : 1);
    }
    auto rank = [&](std::size_t call) {
        const int i = calls_[call].item;
        return i < 0 ? 0 : itemRank[static_cast<std::size_t>(i)];
    };
    std::vector<std::size_t> order;
    for (int r = 0; r <= 2; ++r)
        for (std::size_t k = 0; k < calls_.size(); ++k)
            if (calls_[k].op == Op::Label && rank(k) == r)
                order.push_back(k);

    // Where no free place reads as its own, a copy of an element whose other copies carry
    // the same height goes unlabelled; one copy of every element keeps its label.
    std::vector<std::size_t> unplaced;
    std::vector<int> labelled(items_.size(), 0);
    for (const std::size_t k : order) {
        Call& label = calls_[k];
        const QRectF wanted = label.box;
        std::vector<Ink> anchor{{wanted}};
        int own = -1;
        if (label.item >= 0) {
            const Item& item = items_[static_cast<std::size_t>(label.item)];
            if (!item.parts.empty()) {
                anchor = anchorOf(item, wanted);
                // A copy of the symbol that lies off the picture takes its label with it.
                if (std::none_of(anchor.begin(), anchor.end(), [&](const Ink& p) { return overlaps(p.box, bounds_); })) {
                    label.text.clear();
                    continue;
                }
                own = label.item;
            }
        }
        const bool element = own >= 0 && itemRank[static_cast<std::size_t>(own)] == 1;
        if (!placeLabel(label, anchor, own, !element)) {
            unplaced.push_back(k);
            continue;
        }
        if (own >= 0)
            ++labelled[static_cast<std::size_t>(own)];
        taken_->add({label.box});
        for (const QRectF& piece : leaderInk(label.leader))
            taken_->add({piece});
    }
    for (const std::size_t k : unplaced) {
        Call& label = calls_[k];
        if (labelled[static_cast<std::size_t>(label.item)] > 0) {
            label.text.clear();
            continue;
        }
        const Item& item = items_[static_cast<std::size_t>(label.item)];
        placeLabel(label, anchorOf(item, label.box), label.item, true);
        ++labelled[static_cast<std::size_t>(label.item)];
        taken_->add({label.box});
        for (const QRectF& piece : leaderInk(label.leader))
            taken_->add({piece});
    }
}

// Moves label to the nearest free place that reads as its own symbol's (anchor, a copy
// of item own), on the side away from any neighbour. Failing that, with `anyway` it takes
// the nearest free place, or at least stays inside the picture, and returns true; without,
// it stays where it was asked for and returns false.
bool Scene::placeLabel(Call& label, const std::vector<Ink>& anchor, int own, bool anyway) const
{
    const QRectF wanted = label.box;
    const bool fits = wanted.width() <= bounds_.width() && wanted.height() <= bounds_.height();
    if (!fits || (isFree(wanted) && readsAsOwn(wanted, own, anchor)))
        return true;
    const double coarse = std::max(1.0, wanted.height() / 4);
    const double reach = 1.5 * std::max(wanted.height(), 1.0);
    const double size = wanted.width() + wanted.height();
    std::vector<bool> passes{true};
    if (anyway)
        passes.push_back(false);
    for (const bool ownSide : passes) {
        if (!ownSide && own >= 0) {
            // Hemmed in by other symbols: the nearest free place from which a short line
            // can run to the symbol without crossing other ink.
            for (const auto& [i, j] : offsetsByDistance()) {
                const double dx = i * coarse, dy = j * coarse;
                if (dx * dx + dy * dy > 4 * size * size)
                    break;
                const QRectF box = wanted.translated(dx, dy);
                if (!isFree(box))
                    continue;
                const QLineF leader = clearLeader(box, anchor);
                if (leader.isNull() || leader.length() > 1.5 * size)
                    continue;
                label.a[0] += dx;
                label.a[1] += dy;
                label.box = box;
                label.leader = leader;
                return true;
            }
        }
        // Near its symbol a label goes by quarter lines, then, where that finds nothing,
        // pixel by pixel: between crowding circles the place that reads as its own may be
        // a pixel or two wide.
        for (const auto& [nearSymbol, step] : {std::pair{true, coarse}, std::pair{true, 1.0}, std::pair{false, coarse}}) {
            // Past `far` no place lies within reach of the symbol; past `farthest` a label
            // would no longer read as its own. Both in steps.
            const double far = (nearestPart(wanted, anchor).first + reach + size) / step;
            const double farthest = 3 * size / step;
            // Offsets that keep the label inside the picture.
            const double left = (bounds_.left() - wanted.left()) / step, right = (bounds_.right() - wanted.right()) / step;
            const double top = (bounds_.top() - wanted.top()) / step, bottom = (bounds_.bottom() - wanted.bottom()) / step;
            // The last resort looks as far as the grid goes: a free place far off beats
            // a label on other ink.
            const double limit = nearSymbol ? far * far
                : ownSide ? farthest * farthest : std::numeric_limits<double>::max();
            for (const auto& [i, j] : offsetsByDistance()) {
                if (static_cast<double>(i * i + j * j) > limit)
                    break;
                if (i < left || i > right || j < top || j > bottom)
                    continue;
                const QRectF box = wanted.translated(i * step, j * step);
                if ((nearSymbol && nearestPart(box, anchor).first > reach) || !isFree(box)
                    || (ownSide && !readsAsOwn(box, own, anchor)))
                    continue;
                label.a[0] += i * step;
                label.a[1] += j * step;
                label.box = box;
                return true;
            }
        }
    }
    if (!anyway)
        return false;
    // Nowhere free: at least wholly inside the picture, as near as can be.
    const double dx = std::clamp(0.0, bounds_.left() - wanted.left(), bounds_.right() - wanted.right());
    const double dy = std::clamp(0.0, bounds_.top() - wanted.top(), bounds_.bottom() - wanted.bottom());
    label.a[0] += dx;
    label.a[1] += dy;
    label.box.translate(dx, dy);
    return true;
}

Layer Scene::layerOf(const Call& call) const
{
    if (call.op == Op::Label)
        return Layer::Labels;
    return call.item >= 0 ? items_[static_cast<std::size_t>(call.item)].layer : Layer::Lines;
}

std::uint32_t Scene::colorOf(const Call& c) const
{
    const bool derived = c.item >= 0 && items_[static_cast<std::size_t>(c.item)].derived;
    return derived && derivedColor_ != 0 && c.color == kInk ? derivedColor_ : c.color;
}

void Scene::setStyle(Graphics& on, const Call& c) const
{
    on.setDrawingColor(colorOf(c));
    on.setPenSize(c.pen);
    on.setFontName(c.fontName);
    on.setFontSize(c.fontSize);
}

void Scene::replay(Graphics& on, const Call& c) const
{
    setStyle(on, c);
    switch (c.op) {
    case Op::Line: on.DrawLine(c.a[0], c.a[1], c.a[2], c.a[3]); break;
    case Op::Oval: on.DrawOval(c.a[0], c.a[1], c.a[2], c.a[3]); break;
    case Op::FilledOval: on.FillOval(c.a[0], c.a[1], c.a[2], c.a[3]); break;
    case Op::FilledRectangle: on.FillRectangle(c.a[0], c.a[1], c.a[2], c.a[3]); break;
    case Op::Rectangle: on.DrawRectangle(c.a[0], c.a[1], c.a[2], c.a[3]); break;
    case Op::Text: on.DrawText(c.text, c.a[0], c.a[1]); break;
    case Op::Label:
        if (c.text.isEmpty())
            break;
        on.DrawText(c.text, c.a[0], c.a[1]);
        if (!c.leader.isNull()) {
            on.setPenSize(std::max(c.pen / 2, 1.0));
            on.DrawLine(c.leader.x1(), c.leader.y1(), c.leader.x2(), c.leader.y2());
        }
        break;
    case Op::Picture:
        on.DrawPicture(c.picture, c.a[0], c.a[1], c.a[2], c.a[3], c.source[0], c.source[1],
                       c.source[2], c.source[3]);
        break;
    }
}

void Scene::restoreState(Graphics& on) const
{
    on.setDrawingColor(color_);
    on.setPenSize(penSize_);
    on.setFontName(fontName_);
    on.setFontSize(fontSize_);
}

void Scene::arrange()
{
    placeLabels();
    restoreState(target_);
}

void Scene::drawOn(Graphics& on, const QRectF& visible) const
{
    // Antialiasing and miter corners reach a little past a call's box, glyphs past their
    // measured ink by a fraction of the font: generous margins cost only a wasted call.
    auto reaches = [&](const Call& c) {
        if (visible.isNull())
            return true;
        const bool text = c.op == Op::Text || c.op == Op::Label;
        const double margin = 2 + std::max(c.pen, 1.0) + (text ? static_cast<double>(c.fontSize) / 2 : 0);
        QRectF box = c.box.isNull() ? QRectF(c.a[0], c.a[1], 0, 0) : c.box;
        if (!c.leader.isNull())
            box |= QRectF(c.leader.p1(), c.leader.p2()).normalized();
        return box.adjusted(-margin, -margin, margin, margin).intersects(visible);
    };
    // Lines in one colour and pen that follow one another go to the context as one run.
    std::vector<QLineF> run;
    const Call* runStyle = nullptr;
    auto flush = [&] {
        if (run.empty())
            return;
        setStyle(on, *runStyle);
        on.DrawLines(run.data(), run.size());
        run.clear();
    };
    for (const Layer layer : {Layer::Lines, Layer::Symbols, Layer::Positions, Layer::Labels}) {
        for (const Call& c : calls_) {
            if (layerOf(c) != layer || !reaches(c))
                continue;
            if (c.op == Op::Line) {
                // The whole state, font too: a context that records calls sees each as before.
                if (runStyle != nullptr && !run.empty()
                    && (colorOf(c) != colorOf(*runStyle) || c.pen != runStyle->pen
                        || c.fontSize != runStyle->fontSize || c.fontName != runStyle->fontName))
                    flush();
                runStyle = &c;
                run.emplace_back(c.a[0], c.a[1], c.a[2], c.a[3]);
                continue;
            }
            flush();
            replay(on, c);
        }
    }
    flush();
    restoreState(on);
}

void Scene::finish()
{
    arrange();
    drawOn(target_);
}

QJsonArray Scene::items() const
{
    // The texts an item draws as part of its symbol (a position's comma).
    std::vector<QJsonArray> marks(items_.size());
    for (const Call& c : calls_)
        if (c.op == Op::Text && c.item >= 0 && c.color != kWhite)
            marks[static_cast<std::size_t>(c.item)].append(c.text);
    QJsonArray out;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.fields.isEmpty())
            continue;
        QJsonObject o = item.fields;
        QRectF ink;
        QJsonArray parts, round;
        // A part wholly off the picture is never seen; one across its edge is given whole,
        // so a symbol cut by the edge shows.
        for (const Ink& part : item.parts) {
            if (!overlaps(part.box, bounds_))
                continue;
            ink = ink.isNull() ? part.box : ink.united(part.box);
            if (part.round)
                round.append(parts.size());
            parts.append(boxJson(part.box));
        }
        if (!marks[i].isEmpty())
            o[QStringLiteral("texts")] = marks[i];
        QRectF labelBox;
        QJsonArray boxes, leaders;
        QString text;
        for (const std::size_t k : item.labels) {
            const Call& c = calls_[k];
            if (c.text.isEmpty())
                continue;
            if (text.isEmpty())
                text = c.text;
            labelBox = labelBox.isNull() ? c.box : labelBox.united(c.box);
            boxes.append(boxJson(c.box));
            if (!c.leader.isNull())
                leaders.append(QJsonArray{c.leader.x1(), c.leader.y1(), c.leader.x2(), c.leader.y2()});
        }
        if (o.value(QStringLiteral("kind")).toString() == QLatin1String("text")) {
            o[QStringLiteral("text")] = text;
            o[QStringLiteral("bbox")] = boxJson(labelBox);
            o[QStringLiteral("label")] = QJsonValue::Null;
        } else {
            o[QStringLiteral("bbox")] = ink.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(boxJson(ink));
            o[QStringLiteral("parts")] = parts;
            if (!round.isEmpty())
                o[QStringLiteral("round")] = round;
            if (text.isEmpty())
                o[QStringLiteral("label")] = QJsonValue::Null;
            else {
                QJsonObject label{{QStringLiteral("text"), text},
                                  {QStringLiteral("bbox"), boxJson(labelBox)},
                                  {QStringLiteral("boxes"), boxes}};
                // Lines from a hemmed-in label to its symbol.
                if (!leaders.isEmpty())
                    label[QStringLiteral("leaders")] = leaders;
                o[QStringLiteral("label")] = label;
            }
        }
        out.append(o);
    }
    return out;
}

}  // namespace Module1
