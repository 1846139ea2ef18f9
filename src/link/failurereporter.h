#pragma once

#include <QString>

// Where the link's failures go: the application shows them in message boxes with a beep, tests
// record them.
class FailureReporter {
  public:
    virtual ~FailureReporter() = default;
    virtual void beep() = 0;
    // Blocks until the user has read the message, as a message box does.
    virtual void showMessage(const QString& text) = 0;
};

// Swallows every report; for code that has no user to tell.
class SilentReporter final : public FailureReporter {
  public:
    void beep() override {}
    void showMessage(const QString&) override {}
};
