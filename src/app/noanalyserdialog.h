#pragma once

#include <QDialog>

class QLabel;

// Told at the start when no port answered, over the main window that is already up: which ports
// were tried and what became of each, and what to do now. It keeps no one waiting: the window
// behind it works as soon as a choice is made, and a choice that fails (Retry, a port chosen)
// leaves the dialog up with the new reasons.
class NoAnalyserDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Choice { Retry, ChoosePort, Simulator, Offline, Quit };

    NoAnalyserDialog(const QString& details, QWidget* parent);
    void setDetails(const QString& details);
    QString details() const;

    // Escape or the close button: carrying on without the analyser.
    void reject() override { emit chosen(Choice::Offline); }

  signals:
    void chosen(NoAnalyserDialog::Choice choice);

  private:
    QLabel* details_ = nullptr;
};

// The lines as rich text that wraps only between words: a path such as /dev/ttyS2 or an option
// such as --simulate is never split.
QString wrapBetweenWords(const QString& lines);
