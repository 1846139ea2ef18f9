#include "mainwindow/scopepanel.h"

#include "scope/frequencycursor.h"
#include "scope/scopedrawing.h"
#include "scope/scopelayout.h"
#include "scope/scopepicture.h"
#include "ui/drawing/twips.h"
#include "ui/drawing/uicolours.h"
#include "ui/drawing/uifonts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace {
QWidget* place(QWidget* widget, QRect geometry) {
    widget->setGeometry(geometry);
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

QRect ScopePanel::area() {
    return scopelayout::Area;
}

ScopePanel::ScopePanel(QWidget* window, qreal renderRatio) : QObject(window) {
    auto* scopeframe = new QFrame(window);
    scopeframe->setObjectName(QStringLiteral("scopeframe"));
    scopeframe->setAutoFillBackground(true);
    QPalette palette = scopeframe->palette();
    palette.setColor(QPalette::Window, uicolours::Grey);
    scopeframe->setPalette(palette);
    place(scopeframe, scopelayout::Frame);

    plot_ = new DrawingSurface(uicolours::ScopeCyan, false, scopeframe, renderRatio);
    plot_->setObjectName(QStringLiteral("Plot"));
    place(plot_, scopelayout::Plot);
    swrScale_ = new DrawingSurface(Qt::black, true, scopeframe, renderRatio);
    swrScale_->setObjectName(QStringLiteral("SwrScale"));
    place(swrScale_, scopelayout::SwrStrip);
    frequencyScale_ = new DrawingSurface(Qt::black, true, scopeframe, renderRatio);
    frequencyScale_->setObjectName(QStringLiteral("FrequencyScale"));
    place(frequencyScale_, scopelayout::FrequencyStrip);
    auto* shape1 = new QFrame(scopeframe);
    shape1->setObjectName(QStringLiteral("ScaleCorner"));
    shape1->setStyleSheet(QStringLiteral("background: black"));
    place(shape1, scopelayout::Corner);
    ohmsScale_ =
        new DrawingSurface(window->palette().color(QPalette::Window), false, window, renderRatio);
    ohmsScale_->setObjectName(QStringLiteral("OhmsScale"));
    place(ohmsScale_, scopelayout::OhmsStrip);

    for (DrawingSurface* strip : {swrScale_, frequencyScale_, ohmsScale_})
        strip->setTextFont(scopedrawing::stripFont());

    swrTitle_ =
        title(window, QStringLiteral("SwrTitle"), QStringLiteral("SWR"), scopelayout::SwrTitle);
    ohmsTitle_ =
        title(window, QStringLiteral("OhmsTitle"), QStringLiteral("OHMS"), scopelayout::OhmsTitle);
    ohmsTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading_ = title(window, QStringLiteral("Heading"), QStringLiteral("FREQUENCY (00)"),
                     scopelayout::Heading);
    heading_->setWordWrap(false);
    heading_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Inside the frame, the surfaces' places are relative to it; the frame's own is the window's.
    for (QWidget* widget : std::initializer_list<QWidget*>{scopeframe, plot_, swrScale_,
                                                           frequencyScale_, shape1, ohmsScale_})
        placed_.push_back({widget, widget->geometry(), Keeps::Nothing});
    placed_.push_back({heading_, heading_->geometry(), Keeps::Height});
    for (QWidget* widget : {swrTitle_, ohmsTitle_})
        placed_.push_back({widget, widget->geometry(), Keeps::Size});

    cursorLabel_ = new QLabel(QStringLiteral("60.0"), plot_);
    cursorLabel_->setObjectName(QStringLiteral("CursorLabel"));
    cursorLabel_->setAlignment(Qt::AlignCenter);
    cursorLabel_->setFont(sansFont(13.5, true));
    cursorLabel_->setStyleSheet(
        QStringLiteral("background: rgb(255,255,192); border: 1px solid black; color: black"));
    cursorLabel_->resize(px(825), px(405));
    cursorLabel_->hide();
    connect(plot_, &DrawingSurface::pressed, this, &ScopePanel::pressOnPlot);
    connect(plot_, &DrawingSurface::released, cursorLabel_, &QWidget::hide);
}

void ScopePanel::draw(const ScopeGeometry& g) {
    geometry_ = g;
    for (DrawingSurface* box : {plot_, swrScale_, frequencyScale_, ohmsScale_})
        box->clear();
    scopedrawing::drawGraticule({plot_->drawInto(), swrScale_->drawInto(),
                                 frequencyScale_->drawInto(), ohmsScale_->drawInto()},
                                g, decorations_);
}

void ScopePanel::markDips() {
    if (!geometry_)
        return;
    scopedrawing::markDips(plot_->drawInto(), *geometry_, decorations_);
}

void ScopePanel::plotPoint(float frequencyMHz, float value, float radius) {
    if (scopedrawing::shows(frequencyMHz, geometry_ ? &*geometry_ : nullptr, zoomed_))
        plot_->circle(frequencyMHz, value, radius, scopedrawing::PointColour);
}

int ScopePanel::plotPoints(const SweepData& table, int columns, float radius) {
    const scopedrawing::TablePoints points =
        scopedrawing::tablePoints(table, columns, geometry_ ? &*geometry_ : nullptr, zoomed_);
    plot_->circles(points.centres, radius, scopedrawing::PointColour);
    return points.columns;
}

void ScopePanel::scaleTo(double sx, double sy) {
    for (const Placed& p : placed_) {
        const QPoint topLeft(qRound(p.design.left() * sx), qRound(p.design.top() * sy));
        QSize size(qRound(p.design.right() * sx) - topLeft.x() + 1,
                   qRound(p.design.bottom() * sy) - topLeft.y() + 1);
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
                                     static_cast<float>(position.y()), geometry_->startMHz(),
                                     geometry_->endMHz(), width, height);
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
    ScopePicture picture;
    picture.geometry = geometry_;
    picture.decorations = decorations_;
    picture.table = &table;
    picture.zoomed = zoomed_;
    picture.heading = heading_->text();
    picture.footer = footer;
    picture.windowColour = QApplication::palette().color(QPalette::Window);
    return scopepicture::render(picture, ratio);
}
