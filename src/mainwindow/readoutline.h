#pragma once

#include <QLabel>

#include <optional>

class SweepDocument;
class SweepEngine;

// The line under the scope: what the point under the pointer measured (or the pointer's
// frequency); otherwise the progress of a pass, the note a load left, or a line about the
// analyser's connection, in that order.
class ReadoutLine : public QLabel {
    Q_OBJECT
  public:
    ReadoutLine(QWidget* parent, const SweepDocument& document, const SweepEngine& engine);

    void setConnectionNotice(const QString& text);
    // The pointer over the plot at a frequency, or away from it; `pointsShown` the document's
    // points on the scope.
    void pointerAt(std::optional<double> frequencyMHz, int pointsShown);

  private:
    void refresh();

    const SweepDocument& document_;
    QString progress_;
    QString connectionNotice_;
    std::optional<double> pointerMHz_;
    int pointsShown_ = 0;
};
