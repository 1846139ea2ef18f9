#pragma once

#include "mainwindow/drawingsurface.h"
#include "scope/scopedecorations.h"
#include "scope/scopegeometry.h"
#include "scope/scopelayout.h"
#include "sweepdata/sweepdata.h"

#include <QObject>

#include <optional>
#include <vector>

class QFrame;
class QLabel;

// The scope's surfaces on the main window: the frame with the plot area, the SWR strip, the
// frequency strip and the corner square, the ohms strip beside it, the strips' titles and the
// heading line under it; plus the frequency readout on the plot.
class ScopePanel : public QObject {
    Q_OBJECT
  public:
    // `renderRatio` 0 draws at the screen's pixel density; another value draws at that one.
    explicit ScopePanel(QWidget* window, qreal renderRatio = 0);

    // The part of the window the scope covers, in the window's pixels.
    static QRect area();
    // The strips' titles start where the window is laid out; the ohms title is then set level
    // with the SWR title.
    void alignTitles();
    QLabel* heading() const { return heading_; }

    // Clears every surface and draws the graticule that `geometry` describes, with the bands
    // behind it and the references over it.
    void draw(const ScopeGeometry& geometry);
    // What is drawn besides grid and points; a change shows at the next draw or markDips().
    ScopeDecorations& decorations() { return decorations_; }
    // Marks the dips and the markers over the points drawn so far.
    void markDips();
    // One measured point; drawing failures are ignored. While zoomed into a part of the range,
    // the points outside it are left out.
    void plotPoint(float frequencyMHz, float value, float radius);
    // The table's points from column 0 up to `columns` or to the first frequency 0, as a redraw
    // draws them; the number of columns drawn.
    int plotPoints(const SweepData& table, int columns, float radius);
    void setZoomed(bool zoomed) { zoomed_ = zoomed; }
    bool zoomed() const { return zoomed_; }
    // Every surface and title where it stands when the window's client area is `sx` times as
    // wide and `sy` times as high as the design gives it for the scope; the titles keep their size
    // and the heading line its height.
    void scaleTo(double sx, double sy);
    const ScopeGeometry& geometry() const { return *geometry_; }
    // True once a graticule has been drawn.
    bool drawn() const { return geometry_.has_value(); }

    DrawingSurface* plot() const { return plot_; }

    static constexpr int FooterHeight = scopelayout::FooterHeight;
    // The scope as the user sees it, drawn afresh at `ratio` times the pixel density: the same
    // graticule, bands, references, the given points, dips and heading; under it a footer line.
    QImage render(const SweepData& table, qreal ratio, const QString& footer) const;

  private:
    void pressOnPlot(Qt::MouseButton button, QPointF position);

    DrawingSurface* plot_;
    DrawingSurface* swrScale_;
    DrawingSurface* frequencyScale_;
    DrawingSurface* ohmsScale_;
    QLabel* cursorLabel_;
    QLabel* swrTitle_;
    QLabel* ohmsTitle_;
    QLabel* heading_;
    enum class Keeps { Nothing, Size, Height };
    struct Placed {
        QWidget* widget;
        QRect design;
        Keeps keeps;
    };
    std::vector<Placed> placed_;
    bool zoomed_ = false;
    std::optional<ScopeGeometry> geometry_;
    ScopeDecorations decorations_;
};
