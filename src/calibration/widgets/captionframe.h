#pragma once

#include <QString>
#include <QWidget>

// A frame with its caption set into the top edge. The caption's letters begin at the frame's top,
// and contentsTop() tells how far down the contents must start not to cover them.
class CaptionFrame : public QWidget {
    Q_OBJECT
  public:
    explicit CaptionFrame(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    // The caption's letters, in this widget's coordinates.
    QRect captionInk() const;
    // The first row free of the caption's letters, with a small gap.
    int contentsTop() const { return captionInk().bottom() + 3; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static constexpr int CaptionLeft = 8;
    int baseline() const;

    QString caption_;
};
