#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/core/BaseViewController.h"
#include "client/core/MyUIButton.h"
#include "client/data/AnswerShapes.h"
#include "client/data/ServerRequests.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TextField.h"

namespace qb {

// The login page: a phone number and an SMS code, no password. The tab shell presents it in a
// navigation stack of its own; a login stores the session, announces LoggedIn and closes
// the page, and closing it (either way) leaves the tab under it at its root page with the tab bar.
class LoginController : public BaseViewController, public kit::TextFieldDelegate {
public:
    static constexpr std::size_t kPhoneLength = 11;
    static constexpr std::size_t kCodeLength = 4;
    static constexpr int kCodeSeconds = 60;
    static constexpr double kKeyboardLift = 150;
    static constexpr double kKeyboardLiftDuration = 0.5;
    static constexpr const char* kLoadingText = "全力加载中...";
    static constexpr const char* kBadPhoneMessage = "手机号输入不合法";
    static constexpr const char* kConfirmTitle = "确定";
    static constexpr const char* kConsentTitle = "点击确定即视为同意《Quimbrel服务协议》";
    static constexpr const char* kAgreementTitle = "服务协议";
    // Sent in place of a device model name and a vendor identifier the device does not report.
    static constexpr const char* kModelFallback = "iphone6s";
    static constexpr const char* kSerialFallback = "sbnajxrefgixuxixsxngxljp";

    void createView() override;
    // The no-network overlay's reload: the page needs nothing from the server to show itself.
    void requestData() override;
    void back() override;

    void verifiyTele(MyUIButton& sender);
    void registerandLogin();
    void hiddenKeyboard();
    // The consent line: the service agreement, on the login page's own stack.
    void toWeb();

    std::optional<bool> textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                               const std::string& replacement) override;
    std::optional<bool> textFieldShouldBeginEditing(kit::TextField& field) override;
    std::optional<bool> textFieldShouldReturn(kit::TextField& field) override;

    const std::shared_ptr<kit::TextField>& telePoneField() const { return telePoneField_; }
    const std::shared_ptr<kit::TextField>& vertiCodeField() const { return vertiCodeField_; }
    const std::shared_ptr<MyUIButton>& codeButton() const { return codeButton_; }
    const std::shared_ptr<kit::Button>& confirmButton() const { return confirmButton_; }
    const std::shared_ptr<kit::Button>& consentButton() const { return consentButton_; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<kit::ImageView> avatarImageView() const;
    std::shared_ptr<kit::View> createPanel(double top);
    void addButtons(double panelBottom);
    void fillStoredPhone();
    LoginRequest loginRequest() const;
    // The login answer, kept as sent since "UserInfo" stores it; read only when it is a dictionary.
    using LoginAnswer = ObjectAnswer<nlohmann::json>;

    void didLogIn(const std::shared_ptr<nlohmann::json>& answer);
    void watchLoginOutcome();
    void hideLoadingHUD();
    // Only the 640 x 960 screen moves the page out of the keyboard's way.
    static bool liftsForKeyboard();
    void movePage(double y);

    std::shared_ptr<kit::TextField> telePoneField_;
    std::shared_ptr<kit::TextField> vertiCodeField_;
    std::shared_ptr<MyUIButton> codeButton_;
    std::shared_ptr<kit::Button> confirmButton_;
    std::shared_ptr<kit::Button> consentButton_;
    std::shared_ptr<int> loginOutcomeObserver_;
};

}  // namespace qb
