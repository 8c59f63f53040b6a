/** @file OptionalList.h Lists that may be absent: absent (written null) is not empty (written []). */
#pragma once

#include <optional>
#include <vector>

namespace Data {

/** The list, or an empty one when it is absent, for the rules that count an absent list as empty. */
template <class T>
const std::vector<T>& ListOrEmpty(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> kEmpty;
    return list ? *list : kEmpty;
}

/** The list, made empty first when it is absent, for code that fills it. */
template <class T>
std::vector<T>& MadeList(std::optional<std::vector<T>>& list) {
    if (!list) list.emplace();
    return *list;
}

}  // namespace Data
