// Small text helpers: resource paths, duration parts, GET query strings, camel case.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Data {

/// One public property of a query object: its name and its value's text (nullopt when absent).
struct QueryProperty {
    std::string name;
    std::optional<std::string> value;
};

/// A query object lists its public properties in declaration order through
/// `std::vector<QueryProperty> QueryProperties() const`.
template <class T>
concept QueryObject = requires(const T& obj) {
    { obj.QueryProperties() } -> std::convertible_to<std::vector<QueryProperty>>;
};

class StringUtils {
public:
    /// The resource path unchanged, or the empty text when it is absent or empty.
    static std::string GetResPath(const std::optional<std::string>& path);

    /// The number followed directly by the suffix ("5h"), or the empty text when number <= 0.
    static std::string Suffix(int number, std::string_view suffix);

    /// "?name=value&name=value" over the properties in order, or the empty text when there are
    /// none. Names and values are percent-encoded (unreserved characters stay as they are), so a
    /// value can never add a parameter; an absent value gives "name=".
    static std::string getStringQuery(std::span<const QueryProperty> properties);

    /// Query of an object (nullptr gives the empty text).
    template <QueryObject T>
    static std::string getStringQuery(const T* obj) {
        if (obj == nullptr) return {};
        const std::vector<QueryProperty> properties = obj->QueryProperties();
        return getStringQuery(std::span<const QueryProperty>(properties));
    }

    /// "maxLevelReached" gives "max level reached": the first character is kept, every later
    /// capital letter becomes a blank and the letter in lower case. The empty text stays empty.
    static std::string DisplayCamelCaseString(std::string_view text);

    /// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~.
    static std::string PercentEncode(std::string_view text);
};

}  // namespace Data
