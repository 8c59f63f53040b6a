// The self-refreshing localised label.
#include "ui/localization/LocalizedText.h"

#include "platform/scene/Text.h"
#include "ui/localization/LocalizationManager.h"

namespace Services {

// Fills the label from its key at start and again whenever the language changes; an empty key
// skips both and leaves the label's own text.
void LocalizedText::Start() {
    if (localeId.empty()) return;
    Refresh();
    _languageChange = LocalizationManager::instance().OnLangChange.Subscribe([this] { Refresh(); });
}

void LocalizedText::Refresh() {
    // A node without a text component is left alone.
    if (auto* label = node().GetComponent<Engine::Text>())
        label->text = LocalizationManager::instance().Get(localeId);
}

}  // namespace Services
