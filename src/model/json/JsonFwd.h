/** @file JsonFwd.h What a record header needs to declare its JSON mapping, without pulling in the JSON
 * library. */
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Data::Json {

/** The JSON object model of every file the game reads and writes: object keys keep their order. */
using Value = nlohmann::ordered_json;

class Reader;

/** The ordered list of (key, member) pairs of one record type; see model/json/Json.h. */
template <class T>
class FieldList;

/**
 * Member names of an enumeration, specialised next to the enumeration:
 *   static constexpr std::string_view kTypeName = "Rareness";
 *   static constexpr std::array<std::string_view, 3> kNames{"Common", "Rare", "Epic"};
 * Members must be 0, 1, 2, ... in the order of kNames.
 */
template <class E>
struct EnumNames;

}  // namespace Data::Json
