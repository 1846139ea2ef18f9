#pragma once

#include "picturebox.h"
#include "scopegeometry.h"

#include <QObject>

#include <optional>

class QFrame;
class QLabel;

// The scope's surfaces on the main window: the frame with the plot area, the SWR strip, the
// frequency strip and the corner square, and the ohms strip beside it; plus the frequency
// readout on the plot.
class ScopePanel : public QObject {
    Q_OBJECT
  public:
    explicit ScopePanel(QWidget* window);

    // Clears every surface and draws the graticule that `geometry` describes.
    void draw(const ScopeGeometry& geometry);
    // One measured point; drawing failures are ignored.
    void PlotPoint(float frequencyMHz, float value, float radius);
    const ScopeGeometry& geometry() const { return *geometry_; }

    PictureBox* plot() const { return pic1_; }

  private:
    void pressOnPlot(Qt::MouseButton button, QPointF position);

    PictureBox* pic1_;
    PictureBox* pic2_;
    PictureBox* pic3_;
    PictureBox* pic4_;
    QLabel* flabel_;
    std::optional<ScopeGeometry> geometry_;
};
