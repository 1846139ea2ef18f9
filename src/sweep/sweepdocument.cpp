#include "sweepdocument.h"

#include "displayconversion.h"

SweepDocument::SweepDocument() : table_(std::make_unique<SweepData>()) {}

void SweepDocument::replace() {
    table_ = std::make_unique<SweepData>();
    details_.clear();
    analysis_ = {};
    note_.clear();
    linesLeftOut_ = false;
    emit changed(Change::Points | Change::Dips | Change::Note);
}

void SweepDocument::storePoint(int column, const PointDetails& details) { details_.set(column, details); }

void SweepDocument::pointsSettled() {
    analysis_ = sweepanalysis::analyse(details_.points());
    emit changed(Change::Points | Change::Dips);
}

void SweepDocument::load(SweepData table, const Setup& setup, bool linesLeftOut) {
    *table_ = std::move(table);
    setup_ = setup;
    details_ = SweepDetails::fromStored(*table_, setup.linear);
    analysis_ = sweepanalysis::analyse(details_.points());
    linesLeftOut_ = linesLeftOut;
    note_.clear();
    emit changed(Change::Setup | Change::Points | Change::Dips | Change::Note);
}

void SweepDocument::convertDisplay(bool linear) {
    displayconversion::convertTable(*table_, details_.points(), linear);
    setup_.linear = linear;
    emit changed(Change::Points);
}

void SweepDocument::setNote(const QString& note) {
    note_ = note;
    emit changed(Change::Note);
}

void SweepDocument::addReference(const QString& name, const std::vector<PointDetails>& points) {
    references_.add(name, points);
    emit changed(Change::References);
}

void SweepDocument::clearReferences() {
    references_.clear();
    emit changed(Change::References);
}
