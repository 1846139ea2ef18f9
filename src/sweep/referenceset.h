#pragma once

#include "sweepdata/sweepdetails.h"

#include <QString>
#include <QTime>

#include <vector>

// Earlier sweeps kept for comparison with the live one: at most four, each in a colour of its own.
struct Rgb {
    int red;
    int green;
    int blue;
    bool operator==(const Rgb&) const = default;
};

struct Reference {
    QString name; // in the legend
    Rgb colour;
    std::vector<PointDetails> points; // drawn from their unclipped SWR in whichever mode is shown
};

class ReferenceSet {
  public:
    static constexpr int Most = 4;
    // Apart from each other and from the cyan plot, the green live points and the dark-red grid.
    static constexpr Rgb Colours[Most] = {{0, 0, 255}, {255, 0, 255}, {255, 128, 0}, {0, 0, 0}};

    // Adds a reference under `name`; with four already kept, the oldest gives up its place and its
    // colour. Points that no analyser could have given are left out.
    void add(const QString& name, const std::vector<PointDetails>& points);
    void clear() { references_.clear(); }
    const std::vector<Reference>& references() const { return references_; } // oldest first
    bool empty() const { return references_.empty(); }

  private:
    std::vector<Reference> references_;
};

// The legend's name of a sweep kept at `kept`: "Sweep 14:05".
QString keptSweepName(QTime kept);
