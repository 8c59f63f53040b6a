// A one-line text input field.
#pragma once

#include <string>

#include "platform/scene/Button.h"
#include "platform/scene/Text.h"

namespace Engine {

// Shows `text` in textComponent (placeholder while empty). A click selects it; while selected the window's
// text input reaches it: typed text is inserted at the caret, Backspace/Delete/Left/Right/Home/End edit,
// Enter ends editing. characterLimit counts code points (0 = none).
class InputField final : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    Text* textComponent = nullptr;
    Node* placeholder = nullptr;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Listeners<const std::string&> onValueChanged;
    Listeners<const std::string&> onEndEdit;

    InputField() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<InputField>(*this); }

    const std::string& text() const { return _text; }
    // Sets the text (cut to characterLimit); raises onValueChanged when it changed.
    void SetText(std::string value);
    bool isFocused() const { return _focused; }
    // Caret position in code points.
    int caretPosition() const { return _caret; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(Key key) override;
    void OnSelect() override { _focused = true; }
    void OnDeselect() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void LateUpdate() override;

private:
    void Insert(std::string_view utf8);
    std::string _text;
    int _caret = 0;
    bool _focused = false;
};

}  // namespace Engine
