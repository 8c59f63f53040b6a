// The drop-down list.
#include "platform/scene/Dropdown.h"

#include <algorithm>

#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"

namespace Engine {

namespace {
// The blocker sorts one below this value, so the list has to stay the higher of the two or the
// blocker would cover its items.
constexpr int kListSortingOrder = 30000;
}

// The empty case is split off because std::clamp needs a high bound not below its low one. With 3
// options, index 7 gives 2 and -1 gives 0.
void Dropdown::SetValueWithoutNotify(int index) {
    _value = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    RefreshShownValue();
}

// Compares the values after clamping: at value 2 of 3 options, SetValue(9) stays at 2 and raises
// nothing. Listeners run once the value and the caption are already updated.
void Dropdown::SetValue(int index) {
    const int previous = _value;
    SetValueWithoutNotify(index);
    if (_value != previous) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
    if (captionText == nullptr) return;
    // Clamps again because options is public and may have shrunk since _value was set; _value
    // itself is left as it is.
    captionText->text = options.empty()
                            ? std::string()
                            : options[size_t(std::clamp(_value, 0, int(options.size()) - 1))].text;
}

void Dropdown::OnPointerClick(PointerEventData& /*data*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (isExpanded() || listTemplate == nullptr || options.empty()) return;
    Scene& s = scene();

    // A clear full-screen blocker just below the list: a click outside the list closes it.
    Node* top = &node();
    while (top->parent() != nullptr) top = top->parent();
    // Parented to the topmost node, so the stretched anchors span that node's whole rectangle
    // rather than the drop-down's own.
    Node& blocker = s.CreateNode("Blocker", top);
    blocker.transform().anchorMin = {0, 0};
    blocker.transform().anchorMax = {1, 1};
    blocker.transform().sizeDelta = {0, 0};
    Canvas& blockerCanvas = blocker.AddComponent<Canvas>();
    blockerCanvas.overrideSorting = true;
    blockerCanvas.sortingOrder = kListSortingOrder - 1;
    blocker.AddComponent<GraphicRaycaster>();
    // Gives the blocker a graphic that pointer input can hit; Image::Draw emits nothing at zero
    // alpha.
    blocker.AddComponent<Image>().color = Color::Clear();
    blocker.AddComponent<Button>().SetOnClick([this] { Hide(); });
    // The blocker covers the screen, also when the top node is not a canvas.
    if (top->transform().screenCanvas() == nullptr) {
        // With both anchors on one point, sizeDelta is the size itself, so the screen size is set
        // directly and centred.
        blocker.transform().anchorMin = blocker.transform().anchorMax = {0.5f, 0.5f};
        blocker.transform().sizeDelta = s.screen().size();
        blocker.transform().SetPosition(s.screen().size() * 0.5f);
    }
    _blocker = &blocker;
    // The ids let Hide ask whether the nodes still exist before it follows the pointers.
    _blockerId = blocker.id();

    // Works on a copy beside the template, so the template stays unfilled for the next opening.
    Node& list = s.Clone(*listTemplate, listTemplate->parent());
    list.name = "Dropdown List";
    list.SetActive(true);
    Canvas& canvas = list.GetOrAddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kListSortingOrder;
    list.GetOrAddComponent<GraphicRaycaster>();
    _list = &list;
    _listId = list.id();

    Node* item = list.FindInDescendants("Item");
    _items.clear();
    // Without an item the list stays open but empty, and a click on the blocker still closes it.
    if (item == nullptr) return;
    for (size_t i = 0; i < options.size(); ++i) {
        // The copied item serves option 0 and the others are cloned from it. Its own offset is
        // zero, so it remains the reference: at y -10 and height 40, option 2 lands at y -90.
        Node& entry = i == 0 ? *item : s.Clone(*item, item->parent());
        // Stacked downwards from the template's item (a layout group in the template overrides this).
        entry.transform().anchoredPosition =
            item->transform().anchoredPosition - Vector2{0, float(i) * item->transform().height()};
        entry.name = "Item " + std::to_string(i) + ": " + options[i].text;
        if (Text* label = entry.GetComponentInChildren<Text>(true)) label->text = options[i].text;
        if (entry.GetComponent<Graphic>() == nullptr) entry.AddComponent<Image>().color = Color::Clear();
        Button& button = entry.GetOrAddComponent<Button>();
        // Later entries are cloned from an item that already has a click action, so the old
        // listeners go before the entry's own is added.
        button.onClick.RemoveAllListeners();
        const int index = int(i);
        // Captures its own copy of the index, as the loop variable is gone by the time of the
        // click. The value is set before Hide, so onValueChanged listeners still see the list as
        // expanded.
        button.SetOnClick([this, index] {
            SetValue(index);
            Hide();
        });
        _items.push_back(&entry);
    }
}

void Dropdown::Hide() {
    // The list or the blocker may have gone with an ancestor already.
    if (_list != nullptr && scene().IsAlive(_listId)) _list->Destroy();
    if (_blocker != nullptr && scene().IsAlive(_blockerId)) _blocker->Destroy();
    // isExpanded reads this pointer, so clearing it lets Show open a new list and makes a repeated
    // Hide harmless.
    _list = nullptr;
    _blocker = nullptr;
    _items.clear();
}

// The blocker hangs under the topmost node, not under this one, so it would keep covering the
// screen if the list were not closed here.
void Dropdown::OnDisable() {
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    captionText = map.MapAs(captionText);
    listTemplate = map.MapAs(listTemplate);
}

}  // namespace Engine
