// The pointer on the views and the reflection-condition panel; both read the engine only.
#include "ui/window1_aids.h"

#include "groups/absences.h"
#include "groups/provenance.h"
#include "render/allelements.h"
#include "render/painter_graphics.h"
#include "render/recording_graphics.h"
#include "render/view.h"
#include "render/zones.h"
#include "ui/window1.h"

#include <QEvent>
#include <QHelpEvent>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <limits>

namespace {

// How far from its ink a symbol still counts as pointed at, in pixels.
constexpr double kReach = 4;

QRectF boxOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRectF(QPointF(a[0].toDouble(), a[1].toDouble()), QPointF(a[2].toDouble(), a[3].toDouble()));
}

double distance(const QRectF& box, const QPointF& p)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// The command of the element item nearest the point, within reach.
QString commandAt(Module1::Integer view, const QPointF& point)
{
    Module1::RecordingGraphics g(static_cast<double>(Module1::canvaswidth), static_cast<double>(Module1::canvasheight));
    const QJsonObject drawn = Module1::display(g, view);
    QString best;
    double nearest = kReach, smallest = std::numeric_limits<double>::max();
    for (const QJsonValue& item : drawn.value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = item.toObject();
        const QString command = o.value(QStringLiteral("command")).toString();
        if (command.isEmpty())
            continue;
        for (const QJsonValue& part : o.value(QStringLiteral("parts")).toArray()) {
            const QRectF box = boxOf(part);
            const double d = distance(box, point);
            const double area = box.width() * box.height();
            // Inside several, the smallest symbol is the one aimed at.
            if (d < nearest || (d == nearest && area < smallest)) {
                nearest = d;
                smallest = area;
                best = command;
            }
        }
    }
    return best;
}

class Pointer : public QObject {
public:
    Pointer(QObject* parent, Module1::Integer view) : QObject(parent), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* canvas = qobject_cast<QWidget*>(watched);
        if (canvas == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::ToolTip: {
            const auto* help = static_cast<QHelpEvent*>(event);
            show(canvas, Aids::explanationAt(view_, QPointF(help->pos())), help->globalPos());
            return true;
        }
        case QEvent::MouseButtonPress: {
            // Taken here so that the release comes here too; shown on release, since a
            // tooltip goes away at every press and release.
            const auto* press = static_cast<QMouseEvent*>(event);
            clicked_ = Aids::explanationAt(view_, press->position());
            return !clicked_.isEmpty();
        }
        case QEvent::MouseButtonRelease:
            if (clicked_.isEmpty())
                return false;
            show(canvas, clicked_, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            clicked_.clear();
            return true;
        default:
            return false;
        }
    }

private:
    static void show(QWidget* canvas, const QString& text, const QPoint& global)
    {
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(global, text, canvas);
    }

    Module1::Integer view_;
    QString clicked_;
};

// The three zones as large as the panel lets them be, growing with it.
class ZonesView : public QWidget {
public:
    explicit ZonesView(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Zones"));
        setMinimumSize(240, 240);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Module1::PainterGraphics g(painter);
        g.setFontName(QStringLiteral("Helvetica"));
        for (Module1::Integer zone = 1; zone <= 3; ++zone) {
            const QRectF place = Module1::zone_place(zone, width(), height());
            Module1::draw_zone(g, zone, ReflectionPanel::kZoneRange, place.x(), place.y(), place.width());
        }
    }
};

// The whole cells that move an element's operation to its copy nearest the point: copies
// half a cell apart along each coordinate the operation turns over and the view shows.
Groups::Vec3 copyAt(Module1::Integer view, const QPointF& point, const Groups::SymOp& op)
{
    QPointF f = Module1::fractions_at(point);
    // A monoclinic cell leans in the ca view: a point at c fraction y is drawn y * aa left.
    if (view == 3)
        f.rx() += f.y() * static_cast<double>(Module1::aa);
    Groups::Vec3 cells{0, 0, 0};
    const auto v = static_cast<std::size_t>(view);
    for (int k = 0; k < 3; ++k) {
        const bool across = k + 1 == Module1::kAcross[v], down = k + 1 == Module1::kDown[v];
        if (op.rot[k] > 0 || !(across || down))
            continue;
        const double place = static_cast<double>(op.tran[k]) / (2 * Groups::DEN);
        cells[k] = static_cast<int>(std::lround(2 * ((across ? f.x() : f.y()) - place)));
    }
    return cells;
}

QString escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

}  // namespace

namespace Aids {

QString explanationAt(Module1::Integer view, const QPointF& point)
{
    if (Module1::allelements != 1 || Module1::sym == 0 || view < 1 || view > 3)
        return {};
    const std::string command = commandAt(view, point).toStdString();
    if (command.empty())
        return {};
    const std::vector<Groups::Entered> entered = Groups::entered_elements();
    // The note is on the copy pointed at: its place, its own operation and the product
    // that gives it. An entered symbol is drawn as entered, even where its family shows
    // another glide.
    const auto note = [&](const Groups::Explanation& x) {
        const Groups::Vec3 cells = copyAt(view, point, x.element.op);
        return QString::fromStdString(Groups::describe(x.element, cells) + "\n"
                                      + Groups::spaced_triplet(x.element.op, cells) + "\n"
                                      + (x.entered && cells == Groups::Vec3{0, 0, 0} ? "" : "= ")
                                      + Groups::origin_text(x, entered, cells));
    };
    for (std::size_t i = 0; i < entered.size(); ++i)
        if (entered[i].command == command)
            return note({{command, false, true, entered[i].op}, {static_cast<int>(i)}, {0, 0, 0}, {0, 0, 0}, true});
    for (const Groups::Explanation& x : Groups::explain())
        if (x.element.command == command)
            return note(x);
    return {};
}

void install(Window1* window)
{
    Toolkit::Canvas* views[] = {window->Canvas1(), window->Canvas2(), window->Canvas3()};
    for (int i = 0; i < 3; ++i) {
        views[i]->setMouseTracking(true);
        views[i]->installEventFilter(new Pointer(views[i], i + 1));
    }

    auto* panel = new ReflectionPanel(window);
    window->addDockWidget(Qt::RightDockWidgetArea, panel);
    panel->hide();
    window->menu()->setHandler(QStringLiteral("Windowrefl"), [window, panel] {
        const bool show = !window->Windowrefl()->isChecked();
        window->Windowrefl()->setChecked(show);
        panel->setVisible(show);
        if (show)
            panel->refresh();
        return false;
    });
    QObject::connect(&Toolkit::notifier(), &Toolkit::Signals::repaintRequested, panel, [panel] {
        if (panel->isVisible())
            panel->refresh();
    });
}

}  // namespace Aids

ReflectionPanel::ReflectionPanel(QWidget* parent) : QDockWidget(QStringLiteral("Reflection conditions"), parent)
{
    setObjectName(QStringLiteral("ReflectionPanel"));
    // Shown and hidden from the Display menu only, so its check mark never goes stale.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    conditions_ = new QLabel(body);
    conditions_->setObjectName(QStringLiteral("Conditions"));
    conditions_->setTextFormat(Qt::RichText);
    conditions_->setWordWrap(true);
    conditions_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    conditions_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    zones_ = new ZonesView(body);
    // An F group's lines name many elements: they scroll rather than push the zones away.
    auto* lines = new QScrollArea(body);
    lines->setWidget(conditions_);
    lines->setWidgetResizable(true);
    lines->setFrameShape(QFrame::NoFrame);
    // The lines are a few; the pictures take the room a taller or wider panel gives.
    layout->addWidget(lines, 1);
    layout->addWidget(zones_, 2);
    setWidget(body);
    // Room for a condition and its cause on one line beside the views.
    body->setMinimumWidth(conditions_->fontMetrics().horizontalAdvance(QStringLiteral("0kl: k+l=2n  2₁ axis along a at y = 1/4, z = 1/4")) + 24
                          + lines->verticalScrollBar()->sizeHint().width());
}

void ReflectionPanel::refresh()
{
    static const char* const headings[] = {"Integral", "Zonal", "Serial"};
    const std::vector<Groups::Condition> lines = Groups::reflection_conditions(Groups::current_group());
    QString html = QStringLiteral("<table cellspacing=\"2\">");
    int heading = -1;
    for (const Groups::Condition& c : lines) {
        if (c.kind != heading) {
            heading = c.kind;
            html += QStringLiteral("<tr><td colspan=\"3\"><b>%1</b></td></tr>").arg(QLatin1String(headings[heading]));
        }
        QStringList causes;
        for (const std::string& cause : c.causes)
            causes << escaped(cause);
        html += QStringLiteral("<tr><td>%1:&nbsp;</td><td>%2&nbsp;&nbsp;</td><td>%3</td></tr>")
                    .arg(escaped(c.reflections), escaped(c.rule), causes.join(QStringLiteral("<br>")));
    }
    if (lines.empty())
        html += QStringLiteral("<tr><td>No conditions: every reflection is allowed.</td></tr>");
    html += QStringLiteral("</table>");
    conditions_->setText(html);
    zones_->update();
}
