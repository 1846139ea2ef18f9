#pragma once

#include <QLabel>
#include <QStringList>

class SweepDocument;

// The table of markers under the readout line: a line a marker, in two columns so that four
// markers take two lines. Hidden while there are no markers.
class MarkerTable : public QLabel {
    Q_OBJECT
  public:
    MarkerTable(QWidget* parent, const SweepDocument& document);

    // The lines, as the two columns show them one after the other.
    const QStringList& lines() const { return lines_; }

  signals:
    // The number of lines changed: the table takes another height.
    void resized();

  private:
    void refresh();

    const SweepDocument& document_;
    QStringList lines_;
};
