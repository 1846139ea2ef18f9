/*
 * Lays out the scope and draws on it: the plot, the strips with SWR, frequency and ohms labels,
 * and their titles. draw() clears everything and paints bands, grid and references for one
 * geometry; the caller then adds points and finally calls markDips(), so that each layer lies over
 * the one before. The last geometry is kept for the dips, the cursor label and render(). render()
 * repeats the same steps on a second, unseen panel to make a picture at another pixel density.
 */
#include "scopepanel.h"

#include "frequencycursor.h"
#include "twips.h"
#include "uicolours.h"
#include "uifonts.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {
const QColor GridColour(128, 0, 0);
const QColor PointColour(0, 255, 0);
const QColor OhmsTextColour(0, 0, 128);

QWidget* place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

// The geometry is in pixels here, already converted by the caller. Word wrap is on unless the
// caller turns it off, as for the frequency heading.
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

// The bottom edge is that of the frequency heading: 8280 + 345 = 8625 twips. render() takes its
// picture size from here, so anything placed lower would be cut off.
QRect ScopePanel::area() { return twipsRect(0, 0, 15360, 8625); }

// The widgets belong to the window and not to the panel, so they are deleted with the window. The
// panel itself is a child of the window too.
ScopePanel::ScopePanel(QWidget* window, qreal renderRatio) : QObject(window) {
    auto* scopeframe = new QFrame(window);
    scopeframe->setObjectName(QStringLiteral("scopeframe"));
    scopeframe->setAutoFillBackground(true);
    QPalette palette = scopeframe->palette();
    palette.setColor(QPalette::Window, uicolours::Grey);
    scopeframe->setPalette(palette);
    place(scopeframe, 990, 30, 12105, 8235);

    pic1_ = new PictureBox(uicolours::ScopeCyan, false, scopeframe, renderRatio);
    pic1_->setObjectName(QStringLiteral("Pic1"));
    // The plot and the frequency strip share a right edge, 600 + 11445 = 570 + 11475 = 12045
    // twips, and the strip's top at 7800 overlaps the plot's bottom at 7815, leaving no gap.
    place(pic1_, 600, 210, 11445, 7605);
    pic2_ = new PictureBox(Qt::black, true, scopeframe, renderRatio);
    pic2_->setObjectName(QStringLiteral("pic2"));
    place(pic2_, 90, 210, 435, 7605);
    pic3_ = new PictureBox(Qt::black, true, scopeframe, renderRatio);
    pic3_->setObjectName(QStringLiteral("pic3"));
    place(pic3_, 570, 7800, 11475, 285);
    auto* shape1 = new QFrame(scopeframe);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setStyleSheet(QStringLiteral("background: black"));
    // Fills the black corner below the SWR strip and left of the frequency strip, which neither of
    // them covers.
    place(shape1, 90, 7800, 435, 285);
    pic4_ = new PictureBox(window->palette().color(QPalette::Window), false, window, renderRatio);
    pic4_->setObjectName(QStringLiteral("Pic4"));
    place(pic4_, 13170, 270, 975, 7605);

    const QFont stripFont = sansFont(8.25, true);
    for (PictureBox* strip : {pic2_, pic3_, pic4_})
        strip->setTextFont(stripFont);

    swrTitle_ = title(window, QStringLiteral("Label1_0"), QStringLiteral("SWR"), twipsRect(120, 3690, 675, 405));
    ohmsTitle_ = title(window, QStringLiteral("Label1_2"), QStringLiteral("OHMS"), twipsRect(14280, 3780, 945, 375));
    ohmsTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label3_ = title(window, QStringLiteral("Label3"), QStringLiteral("FREQUENCY (00)"), twipsRect(990, 8280, 12135, 345));
    label3_->setWordWrap(false);
    label3_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // A child of the plot, so pressOnPlot() can move it in the plot's own pixels. It shows only
    // while a mouse button is held.
    flabel_ = new QLabel(QStringLiteral("60.0"), pic1_);
    flabel_->setObjectName(QStringLiteral("Flabel"));
    flabel_->setAlignment(Qt::AlignCenter);
    flabel_->setFont(sansFont(13.5, true));
    flabel_->setStyleSheet(QStringLiteral("background: rgb(255,255,192); border: 1px solid black; color: black"));
    flabel_->resize(px(825), px(405));
    flabel_->hide();
    connect(pic1_, &PictureBox::pressed, this, &ScopePanel::pressOnPlot);
    connect(pic1_, &PictureBox::released, flabel_, &QWidget::hide);
}

// Everything on the four surfaces is erased, the measured points included; the caller plots those
// again.
void ScopePanel::draw(const ScopeGeometry& g) {
    geometry_ = g;
    for (PictureBox* box : {pic1_, pic2_, pic3_, pic4_})
        box->clear();
    // The scales must be set before anything is drawn, because lines, labels and bands are given
    // in MHz and level units and not in pixels.
    pic1_->setUserScale(g.plotScale());
    pic2_->setUserScale(g.swrStripScale());
    pic3_->setUserScale(g.frequencyStripScale());
    pic4_->setUserScale(g.ohmsStripScale());
    // The bands go first so that the grid lines stay visible over them.
    scopedecorations::paintBands(*pic1_, g, decorations_.bands);

    for (const ScopeLevel& level : g.levels()) {
        pic1_->line(g.startMHz(), level.y, g.endMHz(), level.y, GridColour);
        pic2_->print(ScopeGeometry::LabelLeftOnSwrStrip, g.labelTop(level, pic2_->textHeight(level.leftLabel)),
                     level.leftLabel, Qt::white);
        pic4_->print(ScopeGeometry::LabelLeftOnOhmsStrip, g.labelTop(level, pic4_->textHeight(level.rightLabel)),
                     level.rightLabel, OhmsTextColour);
    }
    for (const ScopeFrequencyLine& line : g.frequencyLines()) {
        pic1_->line(line.frequencyMHz, g.gridBottom(), line.frequencyMHz, g.gridTop(), GridColour);
        // The text width is measured in the strip's own units, so taking half of it from the
        // frequency centres the label under its grid line.
        pic3_->print(line.frequencyMHz - pic3_->textWidth(line.label) / 2, g.frequencyLabelTop(), line.label,
                     Qt::white);
    }
    // Last of the layers drawn here: over the grid, but under the points plotted afterwards.
    scopedecorations::paintReferences(*pic1_, g, decorations_.references);
}

// Call it after the points are plotted, and once for each draw(), since the marks are painted onto
// what is already there. Does nothing before the first draw().
void ScopePanel::markDips() {
    if (geometry_)
        scopedecorations::paintDips(*pic1_, *geometry_, decorations_.dips);
}

void ScopePanel::PlotPoint(float frequencyMHz, float value, float radius) {
    pic1_->circle(frequencyMHz, value, radius, PointColour);
}

void ScopePanel::pressOnPlot(Qt::MouseButton button, QPointF position) {
    if (!geometry_)
        return;
    const UserScale& scale = pic1_->userScale();
    const QSizeF size = pic1_->drawingSize();
    // The label's size is converted from pixels to plot units, because cursorFor() works out its
    // position in the units of the plot.
    const double width = scale.unitsAcross(flabel_->width(), size.width());
    const double height = -scale.unitsUp(flabel_->height(), size.height());
    const auto placement = cursorFor(button == Qt::LeftButton, static_cast<float>(position.x()),
                                     static_cast<float>(position.y()), geometry_->startMHz(), geometry_->endMHz(),
                                     width, height);
    // No placement means no label for this press.
    if (!placement)
        return;
    flabel_->setText(placement->caption);
    flabel_->move(scale.toPixels(placement->left, placement->top, size).toPoint());
    flabel_->show();
}

void ScopePanel::alignTitles() { ohmsTitle_->move(ohmsTitle_->x(), swrTitle_->y()); }

// Leaves the live panel untouched. Before the first draw() the picture holds just the empty panel,
// its heading and the footer.
QImage ScopePanel::render(const SweepData& table, qreal ratio, const QString& footer) const {
    QWidget canvas;
    canvas.setAttribute(Qt::WA_DontShowOnScreen);
    canvas.resize(area().size());
    // Declared after the canvas, so it is destroyed first and takes itself off the canvas's list
    // of children before the canvas deletes the rest.
    ScopePanel copy(&canvas, ratio);
    copy.alignTitles();
    copy.decorations_ = decorations_;
    if (geometry_) {
        copy.draw(*geometry_);
        const float radius = geometry_->pointRadius();
        for (int n = 0; n < SweepData::Columns && table[n].frequencyMHz != 0; ++n)
            copy.PlotPoint(table[n].frequencyMHz, table[n].value, radius);
        copy.markDips();
    }
    // draw() does not write the heading, so the text now shown, be it a range or a report, is
    // copied over.
    copy.label3_->setText(label3_->text());
    const QSize size = area().size() + QSize(0, FooterHeight);
    // The image has ratio times as many pixels each way; at a ratio of 2, an area 1000 wide gives
    // 2000. Setting the device pixel ratio lets the painting below go on in unscaled coordinates.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // DrawChildren leaves out the canvas's own background, so the image is filled with that colour
    // first, footer strip included.
    image.fill(canvas.palette().color(QPalette::Window));
    canvas.render(&image, QPoint(), QRegion(area()), QWidget::DrawChildren);
    QPainter painter(&image);
    painter.setFont(sansFont(8.25, true));
    painter.setPen(uicolours::HeadingNavy);
    // The footer starts at the scope frame's left edge, 990 twips, in the strip added below the
    // area.
    painter.drawText(
        QRectF(twipsRect(990, 0, 12105, 0).left(), area().height(), area().width(), FooterHeight),
        Qt::AlignLeft | Qt::AlignVCenter, footer);
    return image;
}
