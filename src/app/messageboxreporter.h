#pragma once

#include "link/failurereporter.h"

class QWidget;

// Shows the link's failures as the program always has: the system beep, then a message box with
// an OK button and the application's title.
class MessageBoxReporter final : public FailureReporter {
  public:
    void beep() override;
    void showMessage(const QString& text) override;
};
