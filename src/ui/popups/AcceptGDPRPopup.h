// The privacy-policy link on the consent popup.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Node.h"

namespace UI {

/// Sits on the consent popup beside its SimpleYesNoPopup: its button opens the privacy-policy page. The
/// consent itself is the caller's yes callback.
class AcceptGDPRPopup final : public Engine::Component {
public:
    static constexpr std::string_view kPrivacyButton = "Content/Privacy";
    std::string PrivacyURL = "https://trendsetters.example/privacy";  // configuration

    AcceptGDPRPopup() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AcceptGDPRPopup>(*this); }

protected:
    void Start() override;
};

}  // namespace UI
