#pragma once

#include "link/protocol/analyserlink.h"

// The link the analyser session talks through, standing for whichever link is in use: the serial
// port, the simulated analyser, or none at all while the program works without an analyser.
// With none, every write fails as a closed port does.
class LinkSwitch final : public AnalyserLink {
  public:
    LinkSwitch() = default;
    explicit LinkSwitch(AnalyserLink* target) : target_(target) {}

    void setTarget(AnalyserLink* target) { target_ = target; }
    AnalyserLink* target() const { return target_; }

    bool isOpen() const override { return target_ && target_->isOpen(); }
    bool write(const QByteArray& bytes) override { return target_ && target_->write(bytes); }
    QByteArray takeAvailable() override {
        return target_ ? target_->takeAvailable() : QByteArray();
    }
    qsizetype dropStale() override { return target_ ? target_->dropStale() : 0; }
    WaitResult waitForMore(int msecs) override {
        return target_ ? target_->waitForMore(msecs) : WaitResult::Failed;
    }
    QString failureText() const override {
        return target_ ? target_->failureText() : QStringLiteral("no analyser is connected");
    }
    std::int64_t clockMs() const override {
        return target_ ? target_->clockMs() : AnalyserLink::clockMs();
    }

  private:
    AnalyserLink* target_ = nullptr;
};
