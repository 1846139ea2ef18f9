#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class StubTypeFrame;

// The stub lengths for one table row and the ten frequencies above it in 0.01 MHz steps. Shown
// modally over the table window, which sets StartFreq and the stub type first.
class Stubs1 : public QDialog {
    Q_OBJECT
  public:
    explicit Stubs1(QWidget* parent = nullptr);

    // Fills the list from StartFreq and the selected stub type.
    void FillList();
    void selectStubType(int index);
    int selectedStubType() const;

    double StartFreq = 0;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    StubTypeFrame* Frame1 = nullptr;
    QLabel* heading = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* ExitButton = nullptr;
};
