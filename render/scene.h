// Scene: a view drawn in the Tables' layer order, with labels placed where they are free,
// and the description of what was drawn.
#pragma once

#include "render/graphics.h"

#include <QJsonArray>

#include <memory>
#include <vector>

namespace Module1 {

// Collects what the drawing routines draw, then draws it on the target in layer order
// (Layer), each label at the place its routine asks for when that place is free and else
// at the nearest free place around its own symbol, never outside width x height. The
// description is made from these same calls, so it can never disagree with the picture.
class Scene : public GraphicsState {
public:
    // With describe false, items() is not asked for: the routines give only what the
    // placing and colouring need.
    Scene(Graphics& target, double width, double height, bool describe = true);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Items whose "entered" field is false are inked in this colour (0 keeps the ink).
    void setDerivedColor(std::uint32_t rgb) { derivedColor_ = rgb; }

    // Draws everything on the target and leaves the target's state as drawing directly
    // would have left it: arrange(), then drawOn(target).
    void finish();
    // Places the labels and leaves the target's state as drawing would have; the view may
    // then be drawn any number of times, on any context.
    void arrange();
    // Draws the arranged view on `on` in layer order. Given a visible area, only calls
    // whose ink may reach it are drawn: a band of a large picture draws its own share.
    void drawOn(Graphics& on, const QRectF& visible = {}) const;
    // The described items, after finish(): each item's fields, "bbox" of its ink,
    // "parts" (boxes of its strokes, a patterned line as one), "round" (the indexes of
    // the parts that are circles), and "label" (null, or
    // text, "bbox" and the "boxes" of every copy).
    QJsonArray items() const;

    double Width() const override { return target_.Width(); }
    double Height() const override { return target_.Height(); }

    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawOval(double x, double y, double w, double h) override;
    void FillOval(double x, double y, double w, double h) override;
    void FillRectangle(double x, double y, double w, double h) override;
    void DrawRectangle(double x, double y, double w, double h) override;
    void DrawText(const QString& text, double x, double y) override;
    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text, double width) override;
    QRectF TextBox(const QString& text) override;
    void DrawPicture(const QImage& picture, double x, double y, double w, double h,
                     double sx, double sy, double sw, double sh) override;
    void NextPage() override { target_.NextPage(); }

    void beginItem(const QJsonObject& fields, Layer layer) override;
    void endItem() override;
    bool describes() const override { return describes_; }
    void DrawLabel(const QString& text, double x, double y) override;
    void SharesInk(const QRectF& box) override;

private:
    enum class Op { Line, Oval, FilledOval, FilledRectangle, Rectangle, Text, Label, Picture };
    struct Call {
        Op op;
        double a[4];
        QString text;
        QImage picture;
        double source[4];
        std::uint32_t color;
        double pen;
        QString fontName;
        float fontSize;
        int item;
        QRectF box;  // inked box; for a label, where it ends up
        QLineF leader;  // a label's line to its symbol, where no free place reads as its own
    };
    struct Item {
        QJsonObject fields;
        Layer layer;
        bool derived;
        std::vector<Ink> parts;
        std::vector<std::size_t> labels;  // indexes of calls
    };

    void record(Op op, std::initializer_list<double> args, const QString& text = {});
    void useTargetFont();
    void addPart(Item& item, const Call& call);
    void placeLabels();
    bool isFree(const QRectF& box) const;
    static std::pair<double, QRectF> nearestPart(const QRectF& box, const std::vector<Ink>& parts);
    bool readsAsOwn(const QRectF& box, int owner, const std::vector<Ink>& own) const;
    bool placeLabel(Call& label, const std::vector<Ink>& anchor, int own, bool anyway) const;
    std::vector<Ink> anchorOf(const Item& item, const QRectF& label) const;
    QLineF clearLeader(const QRectF& box, const std::vector<Ink>& anchor) const;
    Layer layerOf(const Call& call) const;
    std::uint32_t colorOf(const Call& call) const;
    void setStyle(Graphics& on, const Call& call) const;
    void replay(Graphics& on, const Call& call) const;
    void restoreState(Graphics& on) const;

    Graphics& target_;
    QRectF bounds_;
    std::vector<Call> calls_;
    std::vector<Item> items_;
    int current_ = -1;
    class Taken;
    std::unique_ptr<Taken> taken_;  // ink and placed labels, while labels are placed
    std::vector<QRectF> ink_;       // ink drawn outside any item
    std::uint32_t derivedColor_ = 0;
    bool describes_;
};

}  // namespace Module1
