/*
 * Runs the SMS-code button's cycle. A request disables the button and calls the send-code service,
 * and an accepted call starts a once-a-second main-loop timer. Each tick lowers secs_ and retitles
 * the button. The tick at zero enables it again, cancels the timer and resets secs_ to its start
 * value.
 */
#include "client/core/MyUIButton.h"

#include "client/data/NetWork.h"
#include "client/data/ServerCalls.h"
#include "client/ui/Adaptation.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/Format.h"

namespace qb {

MyUIButton::MyUIButton(int secs) : kit::Button(kit::Rect(0, 0, 115, 40)), startSecs_(secs), secs_(secs) {}

std::shared_ptr<MyUIButton> MyUIButton::createVeriCodeButtonWithSecs(int secs) {
    auto button = std::make_shared<MyUIButton>(secs);
    button->setBackgroundImage(packageImage(kBackgroundImage));
    button->setTitle(kTitle);
    setCornerRadius(*button, 5);
    button->setTitleFont(fontWithSizeAdaptation(16));
    return button;
}

void MyUIButton::startRequstWithNumber(const std::string& number) {
    setEnabled(false);
    std::weak_ptr<MyUIButton> weak = weakAs<MyUIButton>();
    NetWork::call(calls::kSendAuthCode, {.mobile = number, .type_id = "3"},
                  [weak](const CallResult<NoPayload>& result) {
                      auto button = weak.lock();
                      if (!button) return;
                      // A refused or unanswered request sent no code: ask again at once.
                      if (result.answer())
                          button->startCountdown();
                      else
                          button->restore();
                  });
}

void MyUIButton::startCountdown() {
    // A second start while a timer runs is ignored, so ticks are never doubled.
    if (timer_) return;
    // The timer's task holds the button, so the countdown finishes even after its page is gone.
    auto self = sharedAs<MyUIButton>();
    timer_ = kit::RunLoop::main().every(kTickInterval, [self] { self->timeAction(); });
    // The first second shows at once: starting from 60, the title reads 59 right away.
    --secs_;
    showSecondsLeft();
}

void MyUIButton::timeAction() {
    if (secs_ != 0) {
        --secs_;
        showSecondsLeft();
        return;
    }
    restore();
    // restore enables the button again; stopCountdown then cancels the timer, which ends the
    // task's hold on the button.
    stopCountdown();
    secs_ = startSecs_;
}

void MyUIButton::restore() {
    setEnabled(true);
    setTitle(kTitle);
    setBackgroundImage(packageImage(kBackgroundImage));
}

void MyUIButton::showSecondsLeft() {
    setTitle(kit::format(kCountdownTitle, secs_));
}

void MyUIButton::stopCountdown() {
    kit::RunLoop::main().cancel(timer_);
    timer_ = 0;
}

}  // namespace qb
