#pragma once

#include <QString>

#include <functional>

class AppSettings;
class QWidget;
class SweepDocument;

// Asked before anything replaces a sweep that has not been saved since it was measured: a new
// range, a load, Find Resonances, the end of the program. The sweep is saved, kept as a
// reference, or let go; or what was about to happen does not. A choice can be made once for all
// ("Don't ask again"), except at the end of the program, where a reference would go too.
class UnsavedQuestion {
  public:
    enum class Answer { Save, KeepAsReference, Discard, Cancel };
    // The question put to the user; `offerKeep` is false where a reference would not outlive the
    // sweep. `dontAskAgain` is set when the user ticked it.
    using Ask = std::function<Answer(const QString& action, bool offerKeep, bool* dontAskAgain)>;

    // `save` saves the sweep as File > Save does and says whether it was saved.
    UnsavedQuestion(SweepDocument& document, AppSettings& settings, std::function<bool()> save,
                    Ask ask);

    // True when the sweep may go: nothing unsaved, or saved, kept or let go now. `action` says
    // what is about to happen ("change the range").
    bool mayReplace(const QString& action, bool ending = false);
    void setSave(std::function<bool()> save) { save_ = std::move(save); }
    void setAsk(Ask ask) { ask_ = std::move(ask); }

    static Ask messageBox(QWidget* parent);

  private:
    SweepDocument& document_;
    AppSettings& settings_;
    std::function<bool()> save_;
    Ask ask_;
};
