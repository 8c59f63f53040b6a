// The text input field.
#include "platform/scene/InputField.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Utf8.h"

namespace Engine {

// Edits one line of UTF-8 text at a caret. The caret and the length limit count code points, so
// each edit first converts them to byte offsets. Focus follows the scene's selection: InputSystem
// calls OnSelect and OnDeselect, and losing focus raises onEndEdit. Edits notify listeners at
// once, while the visible text and placeholder catch up in LateUpdate.
void InputField::SetText(std::string value) {
    if (characterLimit > 0 && detail::CountCodePoints(value) > size_t(characterLimit)) {
        // With a limit of 3, "añbc" is cut at byte 4, since ñ takes two bytes, leaving "añb".
        value.resize(detail::ByteOffsetOfCodePoint(value, size_t(characterLimit)));
    }
    if (value == _text) return;
    _text = std::move(value);
    // A shorter text would otherwise leave the caret past its end, where the next insert would use
    // it.
    _caret = std::min(_caret, int(detail::CountCodePoints(_text)));
    onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    scene().input().SetSelected(&node());
    // SetSelected returns early for a node already selected and then calls no OnSelect, so focus
    // is set here too.
    _focused = true;
    _caret = int(detail::CountCodePoints(_text));
}

void InputField::DeactivateInputField() {
    if (scene().input().selected() == &node()) {
        scene().input().SetSelected(nullptr);
    } else if (_focused) {
        // Ends a focus that the selection no longer backs; otherwise SetSelected leads to
        // OnDeselect.
        OnDeselect();
    }
}

void InputField::OnPointerClick(PointerEventData& /*data*/) {
    if (isActiveAndEnabled() && IsInteractable() && !_focused) ActivateInputField();
}

void InputField::OnDeselect() {
    if (!_focused) return;
    // Cleared before the listeners run, so one that deactivates the field again does not raise
    // onEndEdit twice.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::Insert(std::string_view utf8) {
    std::string accepted;
    size_t count = detail::CountCodePoints(_text);
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = detail::DecodeUtf8(utf8, pos);
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = cp >= U'0' && cp <= U'9';
            // A minus is accepted only as the first character: typing "-1a2" into an empty integer
            // field inserts "-12".
            const bool sign =
                cp == U'-' && _caret == 0 && accepted.empty() && _text.find('-') == std::string::npos;
            if (!digit && !sign) continue;
        }
        // The count includes the existing text: with 4 of 5 characters used, typing "xyz" adds
        // only "x".
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        detail::AppendUtf8(accepted, cp);
        ++count;
    }
    if (accepted.empty()) return;
    const size_t at = detail::ByteOffsetOfCodePoint(_text, size_t(_caret));
    _text.insert(at, accepted);
    _caret += int(detail::CountCodePoints(accepted));
    onValueChanged.Invoke(_text);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (_focused && IsInteractable()) Insert(utf8);
}

void InputField::OnKey(Key key) {
    if (!_focused) return;
    const int length = int(detail::CountCodePoints(_text));
    switch (key) {
        case Key::Backspace:
            // Only edits need an interactable field; the caret keys work without it.
            if (_caret > 0 && IsInteractable()) {
                const size_t from = detail::ByteOffsetOfCodePoint(_text, size_t(_caret - 1));
                const size_t to = detail::ByteOffsetOfCodePoint(_text, size_t(_caret));
                _text.erase(from, to - from);
                --_caret;
                onValueChanged.Invoke(_text);
            }
            break;
        case Key::Delete:
            if (_caret < length && IsInteractable()) {
                const size_t from = detail::ByteOffsetOfCodePoint(_text, size_t(_caret));
                const size_t to = detail::ByteOffsetOfCodePoint(_text, size_t(_caret + 1));
                _text.erase(from, to - from);
                onValueChanged.Invoke(_text);
            }
            break;
        case Key::Left:
            _caret = std::max(0, _caret - 1);
            break;
        case Key::Right:
            _caret = std::min(length, _caret + 1);
            break;
        case Key::Home:
            _caret = 0;
            break;
        case Key::End:
            _caret = length;
            break;
        case Key::Enter:
        case Key::Escape:
            DeactivateInputField();
            break;
        case Key::Tab:
            break;
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Overwrites whatever other code wrote to the text component.
    if (textComponent != nullptr) textComponent->text = _text;
    if (placeholder != nullptr) placeholder->SetActive(_text.empty());
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    // Clone copies these pointers as they are, so they must be mapped to the cloned objects.
    textComponent = map.MapAs(textComponent);
    placeholder = map.MapAs(placeholder);
}

}  // namespace Engine
