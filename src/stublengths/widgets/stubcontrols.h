#pragma once

#include <QGroupBox>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The frame of stub-type option buttons both stub windows carry, each button carrying, as text, the
// stub's length in quarter wavelengths.
class StubTypeFrame final : public QGroupBox {
    Q_OBJECT
  public:
    explicit StubTypeFrame(QWidget* parent);

    int selectedIndex() const;
    // Selects a button without a click, as the program does.
    void select(int index);
    // The selected stub's length in quarter wavelengths, read leniently from its button.
    double selectedMultiple() const;

  signals:
    // A button clicked by the user, with its index.
    void optionClicked(int index);

  private:
    QRadioButton* options_[3] = {};
};

// The window caption both stub windows show.
QString stubsCaption();
// The column-title label over the list.
QLabel* makeHeadingLabel(QWidget* parent);
// The light yellow list of rows, `heightTwips` high.
QListWidget* makeLengthList(QWidget* parent, int heightTwips);
// Indents the titles so that they stand over the list's columns.
void alignHeadingWithList(QLabel* heading, const QListWidget* list);
// "E&xit" at the foot of the window.
QPushButton* makeExitButton(QWidget* parent, int topTwips);
