// A text label that shows the localised text of its key and follows language changes.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Node.h"

namespace Services {

/// Put beside an Engine::Text: when it starts with a non-empty `localeId`, the label shows
/// LocalizationManager::Get(localeId) and is set again after every language change.
class LocalizedText final : public Engine::Component {
public:
    std::string localeId;  // text key, set by the view's factory

    LocalizedText() = default;
    LocalizedText(const LocalizedText& other) : Engine::Component(other), localeId(other.localeId) {}
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<LocalizedText>(*this);
    }

    /// Sets the label's text from the current language.
    void Refresh();

protected:
    void Start() override;

private:
    Engine::Subscription _languageChange;  // disconnects when the component goes
};

}  // namespace Services
