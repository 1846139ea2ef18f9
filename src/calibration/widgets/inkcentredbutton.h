#pragma once

#include <QPushButton>

// A push button that centres the letters of its caption rather than the font's whole line, so a
// large caption on a low button shows whole.
class InkCentredButton : public QPushButton {
    Q_OBJECT
  public:
    using QPushButton::QPushButton;

    // Where the caption's letters are drawn, in this widget's coordinates.
    QRect captionInk() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
