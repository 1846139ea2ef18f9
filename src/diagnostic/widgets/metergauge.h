#pragma once

#include "diagnostic/metertable.h"

#include <QWidget>

// The SWR needle meter: the printed face fitted into the widget with its proportions kept, and a
// needle at a whole-number position from 0 to 100.
class MeterGauge : public QWidget {
    Q_OBJECT
  public:
    explicit MeterGauge(QWidget* parent = nullptr);

    int value() const { return value_; }
    void setValue(int position);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintFace(QPainter& painter) const;

    MeterTable table_;
    int value_ = 0;
};
