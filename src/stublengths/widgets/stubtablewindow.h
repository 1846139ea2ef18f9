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
class StubTableWindow : public QWidget {
    Q_OBJECT
  public:
    explicit StubTableWindow(QWidget* parent = nullptr);

  signals:
    void left();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showStubType(int index);
    void openDetail(QListWidgetItem* item);

    StubTypeFrame* stubTypes_ = nullptr;
    QLabel* headings_ = nullptr;
    QListWidget* lengths_ = nullptr;
    QPushButton* exitButton_ = nullptr;
};
