#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class StubTypeFrame;

// The stub length table: quarter-, half- or full-wave lengths from 1 to 60 MHz at three velocity
// factors. Leaving it (Exit, Esc, close box) hides it and emits left(); its owner makes a new
// one for the next opening.
class Stubs : public QWidget {
    Q_OBJECT
  public:
    explicit Stubs(QWidget* parent = nullptr);

  signals:
    void left();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Option1_Click(int index);
    void List1_DblClick(QListWidgetItem* item);

    StubTypeFrame* Frame1 = nullptr;
    QLabel* heading = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* ExitButton = nullptr;
};
