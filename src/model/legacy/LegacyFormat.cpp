/** @file LegacyFormat.cpp Value kinds of the older save format that the strict JSON layer does not have. */
#include "model/legacy/LegacyFormat.h"

#include <fmt/format.h>

#include "model/NumbersFormatter.h"

namespace Data::Legacy::Detail {

const std::string* TextOf(Reader& reader, const Value& value, std::string_view what) {
    if (!value.is_string()) {
        reader.Fail(Json::Detail::Expected(what, value));
        return nullptr;
    }
    // The pointer refers to the string inside `value`, so it is valid only while that JSON value
    // lives unchanged.
    return &value.get_ref<const std::string&>();
}

void ReadDecimal(Reader& reader, const Value& value, BigInt& out) {
    const std::string* text = TextOf(reader, value, "a string holding a decimal integer");
    if (text == nullptr) return;
    // The length is checked before parsing, so overlong text is refused without being converted.
    if (const auto tooLong = NumbersFormatter::TooLong(*text)) return reader.Fail(*tooLong);
    // An optional sign, '+' or '-', then digits.
    std::string_view digits = *text;
    // "+12" becomes "12". "+-12" keeps its plus, since stripping it would leave "-12", a valid
    // number.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    if (std::optional<BigInt> parsed = ParseBigInt(digits)) {
        out = std::move(*parsed);
    } else {
        reader.Fail(fmt::format("\"{}\" is not a decimal integer", *text));
    }
}

void ReadShort(Reader& reader, const Value& value, BigInt& out) {
    const std::string* text = TextOf(reader, value, "a string holding a number");
    if (text == nullptr) return;
    if (const auto tooLong = NumbersFormatter::TooLong(*text)) return reader.Fail(*tooLong);
    out = NumbersFormatter::Format(std::string_view(*text));
}

bool ReadEnumInt(Reader& reader, const Value& value, std::string_view typeName, std::size_t count, int& out) {
    if (!value.is_number_integer()) {
        reader.Fail(Json::Detail::Expected(fmt::format("an integer {} value", typeName), value));
        return false;
    }
    // The two integer kinds are compared separately: 18446744073709551615 read as signed would
    // turn negative, and a negative number cast to unsigned would turn huge. The sign test
    // therefore comes before the cast.
    const bool inRange =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() < count
            : value.get<std::int64_t>() >= 0 && static_cast<std::uint64_t>(value.get<std::int64_t>()) < count;
    if (!inRange) {
        reader.Fail(fmt::format("{} is not a {} value (0 to {})", value.dump(), typeName, count - 1));
        return false;
    }
    // `out` is written only after the range check, so on failure the caller's value stays as it
    // was.
    out = value.get<int>();
    return true;
}

}  // namespace Data::Legacy::Detail
