/** @file Json.cpp The non-template part of the JSON layer: messages, scalar kinds, parsing. */
#include "model/json/Json.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "model/NumbersFormatter.h"
#include "platform/core/JsonDepth.h"

namespace Data::Json {

Reader::Reader(std::string fileName) : _file(std::move(fileName)) {}

std::string Reader::Where() const {
    return _pointer.empty() ? _file : _file + ":" + _pointer;
}

void Reader::Fail(std::string_view problem) {
    ++_errorCount;
    if (_errors.size() < kMaxErrors) _errors.push_back(fmt::format("{}: {}", Where(), problem));
}

void Reader::FailAt(std::string_view pointer, std::string_view problem) {
    ++_errorCount;
    if (_errors.size() < kMaxErrors) _errors.push_back(fmt::format("{}:{}: {}", _file, pointer, problem));
}

void Reader::Note(std::string_view problem) {
    if (_notes.size() < kMaxErrors) _notes.push_back(fmt::format("{}: {}", Where(), problem));
}

Reader::Scope Reader::Enter(std::string_view key) {
    const std::size_t length = _pointer.size();
    _pointer += '/';
    for (char c : key) {  // JSON pointer escapes (RFC 6901)
        if (c == '~') {
            _pointer += "~0";
        } else if (c == '/') {
            _pointer += "~1";
        } else {
            _pointer += c;
        }
    }
    return Scope(*this, length);
}

Reader::Scope Reader::Enter(std::size_t index) {
    const std::size_t length = _pointer.size();
    _pointer += '/';
    _pointer += std::to_string(index);
    return Scope(*this, length);
}

std::vector<std::string> Reader::TakeErrors() {
    if (_errorCount > _errors.size()) {
        _errors.push_back(fmt::format("{}: {} more problems not shown", _file, _errorCount - _errors.size()));
    }
    return std::move(_errors);
}

namespace Detail {

std::string_view KindOf(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::boolean:
            return "a boolean";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        case Value::value_t::number_float:
            return "a number";
        case Value::value_t::string:
            return "a string";
        case Value::value_t::array:
            return "an array";
        case Value::value_t::object:
            return "an object";
        default:
            return "a value of no JSON kind";
    }
}

std::string Expected(std::string_view what, const Value& value) {
    return fmt::format("expected {}, got {}", what, KindOf(value));
}

namespace {

std::string OutOfRange(const Value& value, std::string_view range) {
    return fmt::format("{} is out of range ({})", value.dump(), range);
}

// An integer field given a number written with a fraction or an exponent (5.5, 5.0, 1e3).
std::string FloatInIntegerField(const Value& value, long double min, long double max,
                                std::string_view range) {
    const auto read = static_cast<long double>(value.get<double>());
    if (!std::isfinite(read) || std::floor(read) != read)
        return "expected an integer, got a fractional number";
    if (read < min || read > max) return OutOfRange(value, range);
    return fmt::format("expected an integer, got {}", value.dump());
}

}  // namespace

void ReadSigned(Reader& reader, const Value& value, std::int64_t& out, std::int64_t min, std::int64_t max) {
    const std::string range = fmt::format("{} to {}", min, max);
    if (value.is_number_unsigned()) {
        const auto read = value.get<std::uint64_t>();
        if (read > static_cast<std::uint64_t>(max)) {
            reader.Fail(OutOfRange(value, range));
        } else {
            out = static_cast<std::int64_t>(read);
        }
    } else if (value.is_number_integer()) {
        const auto read = value.get<std::int64_t>();
        if (read < min || read > max) {
            reader.Fail(OutOfRange(value, range));
        } else {
            out = read;
        }
    } else if (value.is_number_float()) {
        reader.Fail(
            FloatInIntegerField(value, static_cast<long double>(min), static_cast<long double>(max), range));
    } else {
        reader.Fail(Expected("an integer", value));
    }
}

void ReadUnsigned(Reader& reader, const Value& value, std::uint64_t& out, std::uint64_t max) {
    const std::string range = fmt::format("0 to {}", max);
    if (value.is_number_unsigned()) {
        const auto read = value.get<std::uint64_t>();
        if (read > max) {
            reader.Fail(OutOfRange(value, range));
        } else {
            out = read;
        }
    } else if (value.is_number_integer()) {
        reader.Fail(OutOfRange(value, range));  // a negative integer
    } else if (value.is_number_float()) {
        reader.Fail(FloatInIntegerField(value, 0.0L, static_cast<long double>(max), range));
    } else {
        reader.Fail(Expected("a non-negative integer", value));
    }
}

void ReadFloating(Reader& reader, const Value& value, double& out, bool single) {
    if (!value.is_number()) {
        reader.Fail(Expected("a number", value));
        return;
    }
    const auto read = value.get<double>();
    // Below this magnitude a double rounds to a finite float (the largest float plus half its last step).
    const double floatLimit = (2.0 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 127);
    if (!std::isfinite(read) || (single && std::fabs(read) >= floatLimit)) {
        reader.Fail(fmt::format("{} is out of range for a {}-bit floating-point number", value.dump(),
                                single ? 32 : 64));
        return;
    }
    out = read;
}

void ReadText(Reader& reader, const Value& value, std::string& out) {
    if (value.is_string()) {
        out = value.get_ref<const std::string&>();
    } else if (value.is_null()) {
        out.clear();  // an absent text
    } else {
        reader.Fail(Expected("a string", value));
    }
}

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// True when a text that reads as 0 really says zero: "0", " -0 ", "0K", "00AA".
bool SaysZero(std::string_view text) {
    std::string digits;
    for (char c : Trim(text)) {
        if (c < 'A' || c > 'Z') digits += c;
    }
    const std::optional<BigInt> value = ParseBigInt(digits);
    return value.has_value() && *value == 0;
}

}  // namespace

void ReadBigInt(Reader& reader, const Value& value, BigInt& out) {
    if (!value.is_string()) {
        reader.Fail(Expected("a string holding an integer", value));
        return;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (const auto tooLong = NumbersFormatter::TooLong(text)) {
        reader.Fail(*tooLong);
        return;
    }
    out = NumbersFormatter::Format(std::string_view(text));
    if (out == 0 && !SaysZero(text)) reader.Note(fmt::format("\"{}\" is not a number; it reads as 0", text));
}

void ReadDate(Reader& reader, const Value& value, DateTime& out) {
    if (!value.is_string()) {
        reader.Fail(Expected("a string holding a date", value));
        return;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (std::optional<DateTime> parsed = DateTime::Parse(text)) {
        out = *parsed;
    } else {
        reader.Fail(
            fmt::format("\"{}\" is not a date (expected the form 2024-05-01T09:30:00.0000000+02:00)", text));
    }
}

bool ReadEnumIndex(Reader& reader, const Value& value, std::string_view typeName,
                   const std::string_view* names, std::size_t count, std::size_t& index) {
    if (!value.is_string()) {
        reader.Fail(Expected(fmt::format("a member name of {}", typeName), value));
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == text) {
            index = i;
            return true;
        }
    }
    std::string members;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) members += ", ";
        members += names[i];
    }
    reader.Fail(fmt::format("\"{}\" is not a member of {} ({})", text, typeName, members));
    return false;
}

Value FloatValue(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The shortest decimal text that reads back as this float, stored as the double of that text, so that the
    // writer prints 0.1 for 0.1f rather than 0.10000000149011612.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

void AppendValue(std::string& out, const Value& value) {
    out += value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

void AppendString(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
            AppendValue(out,
                        Value(std::string(text)));  // escapes and UTF-8 checks exactly as the library writes
            return;
        }
    }
    out += '"';
    out += text;
    out += '"';
}

Value BigIntValue(const BigInt& value) {
    return ToString(value);
}

Value DateValue(const DateTime& value) {
    return value.ToString();
}

std::optional<Value> Parse(std::string_view text, Reader& reader) {
    if (const auto tooDeep = Engine::CheckJsonDepth(text)) {
        reader.FailAt(tooDeep->pointer, tooDeep->problem);
        return std::nullopt;
    }
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const Value::parse_error& error) {
        std::string_view message = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; keep its line and column.
        if (const auto end = message.find("] ");
            message.starts_with("[json.exception.") && end != message.npos) {
            message.remove_prefix(end + 2);
        }
        reader.Fail(fmt::format("not valid JSON: {}", message));
        return std::nullopt;
    }
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, Reader& reader) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        reader.Fail(std::filesystem::exists(path, error) ? "not a file" : "file not found");
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (!stream.is_open() || stream.bad()) {
        reader.Fail("cannot be read");
        return std::nullopt;
    }
    return text;
}

}  // namespace Detail
}  // namespace Data::Json
