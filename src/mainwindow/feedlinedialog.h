#pragma once

#include "feedline/feedline.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QWidget;

// Sweep > Feedline...: the line between the analyser and the antenna. Its kind ("None", a cable
// of the table, "Other" with two frequencies and losses typed, or "Measured"), and its length in
// m or ft; each kind shows only the fields it needs.
class FeedlineDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FeedlineDialog(const Feedline& feedline, QWidget* parent = nullptr);

    // The line as the fields now describe it.
    Feedline feedline() const;

  private:
    void showKind();

    QComboBox* kind_ = nullptr;
    QWidget* lengthRow_ = nullptr;
    QDoubleSpinBox* length_ = nullptr;
    QComboBox* unit_ = nullptr;
    QWidget* otherRows_ = nullptr;
    QDoubleSpinBox* firstMHz_ = nullptr;
    QDoubleSpinBox* firstDb_ = nullptr;
    QDoubleSpinBox* secondMHz_ = nullptr;
    QDoubleSpinBox* secondDb_ = nullptr;
    QWidget* measuredRows_ = nullptr;
    QLabel* measuredText_ = nullptr;
    QPushButton* measureNow_ = nullptr;
    std::vector<LossPoint> measured_;
};
