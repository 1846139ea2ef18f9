#pragma once

#include "tune/tunehistory.h"

#include <QWidget>

// The last minute of Tune under its readout: the resonance frequency above, its SWR below, the
// newest at the right; gaps where the dip was lost.
class TuneStrip : public QWidget {
    Q_OBJECT
  public:
    explicit TuneStrip(const TuneHistory& history, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {480, 140}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TuneHistory& history_;
};
