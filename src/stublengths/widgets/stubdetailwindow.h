#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class StubTypeFrame;

// The stub lengths for one table row and the ten frequencies above it in 0.01 MHz steps. Shown
// modally over the table window, which sets StartFreq and the stub type first.
class StubDetailWindow : public QDialog {
    Q_OBJECT
  public:
    explicit StubDetailWindow(QWidget* parent = nullptr);

    // Fills the list from StartFreq and the selected stub type.
    void fillTable();
    void selectStubType(int index);
    int selectedStubType() const;

    double StartFreq = 0;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    StubTypeFrame* stubTypes_ = nullptr;
    QLabel* headings_ = nullptr;
    QListWidget* lengths_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};
