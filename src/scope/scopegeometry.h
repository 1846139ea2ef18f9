#pragma once

#include "scope/swrscale.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cmath>
#include <vector>

// A picture's user scale: the coordinates of its left, top, right and bottom edges.
struct UserScale {
    double left = 0;
    double top = 0;
    double right = 1;
    double bottom = 1;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // From user units to pixels of a surface of `size` pixels, and back.
    QPointF toPixels(double x, double y, QSizeF size) const;
    QPointF toUser(QPointF pixel, QSizeF size) const;
    // A length in pixels measured as a positive amount of user units.
    double unitsAcross(double pixels, double sizePx) const {
        return pixels / sizePx * std::abs(width());
    }
    double unitsUp(double pixels, double sizePx) const {
        return pixels / sizePx * std::abs(height());
    }
};

// One horizontal grid line of a graticule with its two labels.
struct ScopeLevel {
    double swr;
    double y;              // height of the line on the plot
    QString leftLabel;     // on the SWR strip
    QString rightLabel;    // on the ohms strip
    bool twoToOne = false; // the 2:1 line of a tuning scale, drawn so that it stands out
};

// One vertical grid line and its frequency label.
struct ScopeFrequencyLine {
    double frequencyMHz;
    QString label;
};

// Everything a graticule draw computes: the four user scales, the lines and the label texts.
class ScopeGeometry {
  public:
    static constexpr double DefaultWindowWidthTwips = 15360;
    static constexpr double LabelLeftOnSwrStrip = 5;
    static constexpr double LabelLeftOnOhmsStrip = 1000;
    static constexpr double FrequencyStripHeightTwips = 285;

    // `linear` is the display mode the sweep's values are kept in; a tuning scale shows them
    // on its own linear scale in place of the mode's.
    ScopeGeometry(double startMHz, double endMHz, bool linear,
                  double windowWidthTwips = DefaultWindowWidthTwips,
                  std::optional<swrscale::Tuning> tuning = std::nullopt);

    bool linear() const { return linear_; }
    const std::optional<swrscale::Tuning>& tuning() const { return tuning_; }
    double startMHz() const { return start_; }
    double endMHz() const { return end_; }

    // The user scales of the plot and of the three strips of scale labels around it.
    const UserScale& plotScale() const { return plot_; }
    const UserScale& swrStripScale() const { return swrStrip_; }
    const UserScale& frequencyStripScale() const { return freqStrip_; }
    const UserScale& ohmsStripScale() const { return ohmsStrip_; }

    const std::vector<ScopeLevel>& levels() const { return levels_; }
    const std::vector<ScopeFrequencyLine>& frequencyLines() const { return frequencyLines_; }
    double gridBottom() const;
    double gridTop() const;
    // The height on the plot of an SWR, and of a value kept in the display mode's units; on a
    // tuning scale an SWR above its top is drawn at the top.
    double yOfSwr(double swr) const;
    double yOfPlotted(double value) const;

    // Top of a level's labels on the side strips; `textHeight` is the label's height in the
    // strip's vertical units.
    double labelTop(const ScopeLevel& level, double textHeight) const;
    // Top of the frequency labels on the bottom strip, in its units (0 at the top, 1000 below).
    double frequencyLabelTop() const { return FrequencyStripHeightTwips / 2; }

    QString heading() const;
    // The plot's scale width in MHz, and the radius every point is drawn with.
    double scaleWidth() const { return plot_.width(); }
    float pointRadius() const { return static_cast<float>(scaleWidth() / 400); }

    static QString rightLabel(double swr);

  private:
    double start_;
    double end_;
    bool linear_;
    std::optional<swrscale::Tuning> tuning_;
    UserScale plot_, swrStrip_, freqStrip_, ohmsStrip_;
    std::vector<ScopeLevel> levels_;
    std::vector<ScopeFrequencyLine> frequencyLines_;
};
