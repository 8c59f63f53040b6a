// A drop-down list: a caption showing the chosen option and a list of options that opens above everything.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Button.h"
#include "platform/scene/Text.h"

namespace Engine {

// Clicking the drop-down opens its option list: a copy of `listTemplate` (an inactive node whose subtree
// holds one item node named "Item" with a Text below it) filled with one item per option (stacked down from
// the template's item unless a layout group places them), shown on a canvas
// of its own with sorting order 30000 above a full-screen blocker (order 29999) that closes the list when
// clicked outside; so the list is above every popup. Clicking an item chooses it and closes the list.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        const Sprite* image = nullptr;
    };

    Text* captionText = nullptr;
    Node* listTemplate = nullptr;
    std::vector<OptionData> options;
    Listeners<int> onValueChanged;

    Dropdown() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Dropdown>(*this); }

    int value() const { return _value; }
    // Chooses option `index` (clamped); raises onValueChanged when it changed.
    void SetValue(int index);
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();
    bool isExpanded() const { return _list != nullptr; }
    void Show();
    void Hide();
    // The open list's item nodes, in option order (empty while closed).
    const std::vector<Node*>& items() const { return _items; }

    void OnPointerClick(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _value = 0;
    Node* _list = nullptr;
    Node* _blocker = nullptr;
    uint32_t _listId = 0;
    uint32_t _blockerId = 0;
    std::vector<Node*> _items;
};

}  // namespace Engine
