#pragma once

#include "link/failurereporter.h"

#include <QString>

// What quendral-sweep tells on standard error: its error lines, each beginning with its name, and
// the progress bar.

// One line: "quendral-sweep: " and `text`.
void tellError(const QString& text);

// Keeps the last failure of an exchange, for the one line that tells it.
class KeptFailure final : public FailureReporter {
  public:
    void beep() override {}
    void showMessage(const QString& text) override { text_ = text; }
    QString text() const { return QString(text_).replace(u'\n', u' '); }

  private:
    QString text_;
};

// The progress bar, rewritten in place on a terminal; nothing otherwise.
class ProgressLine {
  public:
    explicit ProgressLine(bool shown) : shown_(shown) {}
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(const QString& text);
    void clear();

  private:
    bool shown_;
    bool drawn_ = false;
};
