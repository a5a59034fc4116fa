#pragma once

#include <memory>
#include <string>

#include "kit/base/RunLoop.h"
#include "kit/ui/Button.h"

namespace qb {

// The button that asks the server for an SMS code, then counts down once a second before a new
// code may be asked for. While the countdown runs its timer keeps the button alive.
class MyUIButton : public kit::Button {
public:
    static constexpr const char* kTitle = "获取验证码";
    static constexpr const char* kCountdownTitle = "重新获取(%d)";
    static constexpr const char* kBackgroundImage = "验证码背景";
    static constexpr double kTickInterval = 1.0;

    // A 115 x 40 button whose countdown starts from `secs`.
    static std::shared_ptr<MyUIButton> createVeriCodeButtonWithSecs(int secs);

    // Disables the button and asks for a code for `number`; the countdown starts when the server
    // accepts. After a refused or unanswered request the button works again as before it.
    void startRequstWithNumber(const std::string& number);
    // One second of the countdown; the tick after 0 enables the button again.
    void timeAction();

    int secs() const { return secs_; }
    bool isCountingDown() const { return timer_ != 0; }

    explicit MyUIButton(int secs);

private:
    void startCountdown();
    void showSecondsLeft();
    void stopCountdown();
    // Enabled, with the title and background it is made with.
    void restore();

    int startSecs_;
    int secs_;
    kit::TimerId timer_ = 0;
};

}  // namespace qb
