#include "mainwindow/scopepanel.h"

#include "scope/frequencycursor.h"
#include "ui/twips.h"
#include "ui/uicolours.h"
#include "ui/uifonts.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {
const QColor GridColour(128, 0, 0);
const QColor PointColour(0, 255, 0);
const QColor OhmsTextColour(0, 0, 128);

QWidget* place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

QLabel* title(QWidget* window, const QString& name, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, window);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(sansFont(13.5, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, uicolours::HeadingNavy);
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}
} // namespace

QRect ScopePanel::area() { return twipsRect(0, 0, 15360, 8625); }

ScopePanel::ScopePanel(QWidget* window, qreal renderRatio) : QObject(window) {
    auto* scopeframe = new QFrame(window);
    scopeframe->setObjectName(QStringLiteral("scopeframe"));
    scopeframe->setAutoFillBackground(true);
    QPalette palette = scopeframe->palette();
    palette.setColor(QPalette::Window, uicolours::Grey);
    scopeframe->setPalette(palette);
    place(scopeframe, 990, 30, 12105, 8235);

    plot_ = new DrawingSurface(uicolours::ScopeCyan, false, scopeframe, renderRatio);
    plot_->setObjectName(QStringLiteral("Plot"));
    place(plot_, 600, 210, 11445, 7605);
    swrScale_ = new DrawingSurface(Qt::black, true, scopeframe, renderRatio);
    swrScale_->setObjectName(QStringLiteral("SwrScale"));
    place(swrScale_, 90, 210, 435, 7605);
    frequencyScale_ = new DrawingSurface(Qt::black, true, scopeframe, renderRatio);
    frequencyScale_->setObjectName(QStringLiteral("FrequencyScale"));
    place(frequencyScale_, 570, 7800, 11475, 285);
    auto* shape1 = new QFrame(scopeframe);
    shape1->setObjectName(QStringLiteral("ScaleCorner"));
    shape1->setStyleSheet(QStringLiteral("background: black"));
    place(shape1, 90, 7800, 435, 285);
    ohmsScale_ = new DrawingSurface(window->palette().color(QPalette::Window), false, window, renderRatio);
    ohmsScale_->setObjectName(QStringLiteral("OhmsScale"));
    place(ohmsScale_, 13170, 270, 975, 7605);

    const QFont stripFont = sansFont(8.25, true);
    for (DrawingSurface* strip : {swrScale_, frequencyScale_, ohmsScale_})
        strip->setTextFont(stripFont);

    swrTitle_ = title(window, QStringLiteral("SwrTitle"), QStringLiteral("SWR"), twipsRect(120, 3690, 675, 405));
    ohmsTitle_ = title(window, QStringLiteral("OhmsTitle"), QStringLiteral("OHMS"), twipsRect(14280, 3780, 945, 375));
    ohmsTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading_ = title(window, QStringLiteral("Heading"), QStringLiteral("FREQUENCY (00)"), twipsRect(990, 8280, 12135, 345));
    heading_->setWordWrap(false);
    heading_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Inside the frame, the surfaces' places are relative to it; the frame's own is the window's.
    for (QWidget* widget : std::initializer_list<QWidget*>{scopeframe, plot_, swrScale_, frequencyScale_, shape1, ohmsScale_})
        placed_.push_back({widget, widget->geometry(), Keeps::Nothing});
    placed_.push_back({heading_, heading_->geometry(), Keeps::Height});
    for (QWidget* widget : {swrTitle_, ohmsTitle_})
        placed_.push_back({widget, widget->geometry(), Keeps::Size});

    cursorLabel_ = new QLabel(QStringLiteral("60.0"), plot_);
    cursorLabel_->setObjectName(QStringLiteral("CursorLabel"));
    cursorLabel_->setAlignment(Qt::AlignCenter);
    cursorLabel_->setFont(sansFont(13.5, true));
    cursorLabel_->setStyleSheet(QStringLiteral("background: rgb(255,255,192); border: 1px solid black; color: black"));
    cursorLabel_->resize(px(825), px(405));
    cursorLabel_->hide();
    connect(plot_, &DrawingSurface::pressed, this, &ScopePanel::pressOnPlot);
    connect(plot_, &DrawingSurface::released, cursorLabel_, &QWidget::hide);
}

void ScopePanel::draw(const ScopeGeometry& g) {
    geometry_ = g;
    for (DrawingSurface* box : {plot_, swrScale_, frequencyScale_, ohmsScale_})
        box->clear();
    plot_->setUserScale(g.plotScale());
    swrScale_->setUserScale(g.swrStripScale());
    frequencyScale_->setUserScale(g.frequencyStripScale());
    ohmsScale_->setUserScale(g.ohmsStripScale());
    scopedecorations::paintBands(*plot_, g, decorations_.bands);

    for (const ScopeLevel& level : g.levels()) {
        plot_->line(g.startMHz(), level.y, g.endMHz(), level.y, GridColour);
        swrScale_->print(ScopeGeometry::LabelLeftOnSwrStrip, g.labelTop(level, swrScale_->textHeight(level.leftLabel)),
                     level.leftLabel, Qt::white);
        ohmsScale_->print(ScopeGeometry::LabelLeftOnOhmsStrip, g.labelTop(level, ohmsScale_->textHeight(level.rightLabel)),
                     level.rightLabel, OhmsTextColour);
    }
    for (const ScopeFrequencyLine& line : g.frequencyLines()) {
        plot_->line(line.frequencyMHz, g.gridBottom(), line.frequencyMHz, g.gridTop(), GridColour);
        frequencyScale_->print(line.frequencyMHz - frequencyScale_->textWidth(line.label) / 2, g.frequencyLabelTop(), line.label,
                     Qt::white);
    }
    scopedecorations::paintReferences(*plot_, g, decorations_.references);
}

void ScopePanel::markDips() {
    if (!geometry_)
        return;
    scopedecorations::paintDips(*plot_, *geometry_, decorations_.dips);
    scopedecorations::paintMarkers(*plot_, decorations_.markers);
}

void ScopePanel::plotPoint(float frequencyMHz, float value, float radius) {
    if (zoomed_ && geometry_ && (frequencyMHz < geometry_->startMHz() || frequencyMHz > geometry_->endMHz()))
        return;
    plot_->circle(frequencyMHz, value, radius, PointColour);
}

int ScopePanel::plotPoints(const SweepData& table, int columns, float radius) {
    std::vector<QPointF> centres;
    int n = 0;
    for (; n < std::min(columns, SweepData::Columns) && table[n].frequencyMHz != 0; ++n) {
        const float f = table[n].frequencyMHz;
        if (!zoomed_ || !geometry_ || (f >= geometry_->startMHz() && f <= geometry_->endMHz()))
            centres.emplace_back(f, table[n].value);
    }
    plot_->circles(centres, radius, PointColour);
    return n;
}

void ScopePanel::scaleTo(double sx, double sy) {
    for (const Placed& p : placed_) {
        const QPoint topLeft(qRound(p.design.left() * sx), qRound(p.design.top() * sy));
        QSize size(qRound(p.design.right() * sx) - topLeft.x() + 1, qRound(p.design.bottom() * sy) - topLeft.y() + 1);
        if (p.keeps == Keeps::Size)
            size = p.design.size();
        else if (p.keeps == Keeps::Height)
            size.setHeight(p.design.height());
        p.widget->setGeometry(QRect(topLeft, size));
    }
}

void ScopePanel::pressOnPlot(Qt::MouseButton button, QPointF position) {
    if (!geometry_)
        return;
    const UserScale& scale = plot_->userScale();
    const QSizeF size = plot_->drawingSize();
    const double width = scale.unitsAcross(cursorLabel_->width(), size.width());
    const double height = -scale.unitsUp(cursorLabel_->height(), size.height());
    const auto placement = cursorFor(button == Qt::LeftButton, static_cast<float>(position.x()),
                                     static_cast<float>(position.y()), geometry_->startMHz(), geometry_->endMHz(),
                                     width, height);
    if (!placement)
        return;
    cursorLabel_->setText(placement->caption);
    cursorLabel_->move(scale.toPixels(placement->left, placement->top, size).toPoint());
    cursorLabel_->show();
}

void ScopePanel::alignTitles() {
    ohmsTitle_->move(ohmsTitle_->x(), swrTitle_->y());
    for (Placed& p : placed_)
        if (p.widget == ohmsTitle_)
            p.design = ohmsTitle_->geometry();
}

QImage ScopePanel::render(const SweepData& table, qreal ratio, const QString& footer) const {
    QWidget canvas;
    canvas.setAttribute(Qt::WA_DontShowOnScreen);
    canvas.resize(area().size());
    ScopePanel copy(&canvas, ratio);
    copy.alignTitles();
    copy.decorations_ = decorations_;
    if (geometry_) {
        copy.draw(*geometry_);
        const float radius = geometry_->pointRadius();
        copy.zoomed_ = zoomed_;
        copy.plotPoints(table, SweepData::Columns, radius);
        copy.markDips();
    }
    copy.heading_->setText(heading_->text());
    const QSize size = area().size() + QSize(0, FooterHeight);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(canvas.palette().color(QPalette::Window));
    canvas.render(&image, QPoint(), QRegion(area()), QWidget::DrawChildren);
    QPainter painter(&image);
    painter.setFont(sansFont(8.25, true));
    painter.setPen(uicolours::HeadingNavy);
    painter.drawText(
        QRectF(twipsRect(990, 0, 12105, 0).left(), area().height(), area().width(), FooterHeight),
        Qt::AlignLeft | Qt::AlignVCenter, footer);
    return image;
}
