/** @file Json.cpp The non-template part of the JSON layer: messages, scalar kinds, parsing. */
#include "model/json/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>

#include "model/NumbersFormatter.h"
#include "platform/core/JsonDepth.h"

namespace Data::Json {

// Parses JSON text into an object model or a flat token tape, and converts single values under
// strict type and range rules. Problems go to one Reader, whose pointer names the place being
// read, so a converter reports a failure and returns instead of throwing. ParseTape checks the
// nesting depth and lets TapeBuilder record the parser's events; Node then presents each token as
// a Scalar, the same form ScalarOf makes from the object model, so one set of readers serves both.
// The remaining helpers turn values back into JSON.
Reader::Reader(std::string fileName) : _file(std::move(fileName)) {}

std::string Reader::Where() const {
    return _pointer.empty() ? _file : _file + ":" + _pointer;
}

// The count goes on past kMaxErrors, so Failed stays right and TakeErrors can tell how many
// messages were dropped.
void Reader::Fail(std::string_view problem) {
    ++_errorCount;
    if (_errors.size() < kMaxErrors) _errors.push_back(fmt::format("{}: {}", Where(), problem));
}

void Reader::FailAt(std::string_view pointer, std::string_view problem) {
    ++_errorCount;
    if (_errors.size() < kMaxErrors) _errors.push_back(fmt::format("{}:{}: {}", _file, pointer, problem));
}

// Notes past the limit are dropped without being counted, since they have no effect on the
// outcome.
void Reader::Note(std::string_view problem) {
    if (_notes.size() < kMaxErrors) _notes.push_back(fmt::format("{}: {}", Where(), problem));
}

// The Scope remembers the pointer's length from before the new token and cuts it back when
// destroyed. Scopes must therefore end in reverse order of entry, and a discarded result would
// drop the token at once.
Reader::Scope Reader::Enter(std::string_view key) {
    const std::size_t length = _pointer.size();
    _pointer += '/';
    if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; })) {
        _pointer += key;
        return Scope(*this, length);
    }
    // Escaping in a single pass keeps the tilde of an inserted "~1" from being escaped again: the
    // key "a/b" becomes "/a~1b".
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
    // The largest 64-bit index has 20 digits, so the buffer suffices. to_chars writes no
    // terminator, which is why the length comes from its returned end pointer.
    char digits[24];
    _pointer.append(digits, std::to_chars(digits, digits + sizeof digits, index).ptr);
    return Scope(*this, length);
}

std::vector<std::string> Reader::TakeErrors() {
    // With 130 failures, 100 lines are kept and one more says that 30 are not shown. The
    // difference is computed before the line is added.
    if (_errorCount > _errors.size()) {
        _errors.push_back(fmt::format("{}: {} more problems not shown", _file, _errorCount - _errors.size()));
    }
    // This empties the stored list but not the count, so it is meant to be called once, at the end
    // of a read.
    return std::move(_errors);
}

namespace Detail {

Kind TypeOf(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return Kind::Null;
        case Value::value_t::boolean:
            return Kind::Boolean;
        case Value::value_t::number_integer:
            return Kind::Integer;
        case Value::value_t::number_unsigned:
            return Kind::Unsigned;
        case Value::value_t::number_float:
            return Kind::Float;
        case Value::value_t::string:
            return Kind::String;
        case Value::value_t::array:
            return Kind::Array;
        case Value::value_t::object:
            return Kind::Object;
        // Covers the library's binary and discarded values, which JSON text cannot express.
        default:
            return Kind::Other;
    }
}

// Only the member that matches kind is filled; the others keep their defaults. A text is borrowed
// from value, which must outlive the Scalar.
Scalar ScalarOf(const Value& value) {
    Scalar scalar;
    scalar.kind = TypeOf(value);
    switch (scalar.kind) {
        case Kind::Boolean:
            scalar.boolean = value.get<bool>();
            break;
        case Kind::Integer:
            scalar.integer = value.get<std::int64_t>();
            break;
        case Kind::Unsigned:
            scalar.natural = value.get<std::uint64_t>();
            break;
        case Kind::Float:
            scalar.number = value.get<double>();
            break;
        case Kind::String:
            scalar.text = value.get_ref<const std::string&>();
            break;
        default:
            break;
    }
    return scalar;
}

Scalar Node::GetScalar() const {
    const Tape::Token& token = _tape->tokens[_index];
    Scalar scalar;
    scalar.kind = token.kind;
    // The token's numbers share a union, so kind must choose the one that was stored; reading
    // another would be invalid.
    switch (token.kind) {
        case Kind::Boolean:
            scalar.boolean = token.boolean;
            break;
        case Kind::Integer:
            scalar.integer = token.integer;
            break;
        case Kind::Unsigned:
            scalar.natural = token.natural;
            break;
        case Kind::Float:
            scalar.number = token.number;
            break;
        case Kind::String:
            scalar.text = _tape->TextAt(_index);
            break;
        default:
            break;
    }
    return scalar;
}

std::string_view KindOf(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return "a boolean";
        // Users see one word for all three number kinds, as the split into Integer, Unsigned and
        // Float comes from the parser.
        case Kind::Integer:
        case Kind::Unsigned:
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
        default:
            return "a value of no JSON kind";
    }
}

std::string_view KindOf(const Value& value) {
    return KindOf(TypeOf(value));
}

std::string Expected(std::string_view what, Kind kind) {
    return fmt::format("expected {}, got {}", what, KindOf(kind));
}

std::string Expected(std::string_view what, const Value& value) {
    return Expected(what, TypeOf(value));
}

namespace {

// A number as the object model writes it (1e+39, 10000000000.0).
std::string NumberText(const Scalar& value) {
    // Callers pass only number kinds, so the default branch stands for Float.
    switch (value.kind) {
        case Kind::Integer:
            return Value(value.integer).dump();
        case Kind::Unsigned:
            return Value(value.natural).dump();
        default:
            return Value(value.number).dump();
    }
}

std::string OutOfRange(const Scalar& value, std::string_view range) {
    return fmt::format("{} is out of range ({})", NumberText(value), range);
}

// An integer field given a number written with a fraction or an exponent (5.5, 5.0, 1e3).
std::string FloatInIntegerField(const Scalar& value, long double min, long double max,
                                std::string_view range) {
    const auto read = static_cast<long double>(value.number);
    // 5.5 stops here as fractional. 5.0 passes on to the range test and is still refused, as
    // "expected an integer, got 5.0"; 1e3 in a field that ends at 255 is reported as out of range.
    if (!std::isfinite(read) || std::floor(read) != read)
        return "expected an integer, got a fractional number";
    if (read < min || read > max) return OutOfRange(value, range);
    return fmt::format("expected an integer, got {}", NumberText(value));
}

}  // namespace

// The parser delivers numbers without a minus sign as Unsigned, so a signed field must accept both
// integer kinds. The Unsigned branch checks only the upper bound, which relies on min being at
// most 0 and max not being negative. For a 32-bit field, 3000000000 arrives as Unsigned, exceeds
// 2147483647 and fails.
void ReadSigned(Reader& reader, const Scalar& value, std::int64_t& out, std::int64_t min, std::int64_t max) {
    if (value.kind == Kind::Unsigned) {
        if (value.natural > static_cast<std::uint64_t>(max)) {
            reader.Fail(OutOfRange(value, fmt::format("{} to {}", min, max)));
        } else {
            out = static_cast<std::int64_t>(value.natural);
        }
    } else if (value.kind == Kind::Integer) {
        if (value.integer < min || value.integer > max) {
            reader.Fail(OutOfRange(value, fmt::format("{} to {}", min, max)));
        } else {
            out = value.integer;
        }
    } else if (value.kind == Kind::Float) {
        reader.Fail(FloatInIntegerField(value, static_cast<long double>(min), static_cast<long double>(max),
                                        fmt::format("{} to {}", min, max)));
    } else {
        reader.Fail(Expected("an integer", value.kind));
    }
}

// Only values up to max are stored, so the caller can narrow the result to its own field type
// without loss. On failure out keeps its previous value.
void ReadUnsigned(Reader& reader, const Scalar& value, std::uint64_t& out, std::uint64_t max) {
    if (value.kind == Kind::Unsigned) {
        if (value.natural > max) {
            reader.Fail(OutOfRange(value, fmt::format("0 to {}", max)));
        } else {
            out = value.natural;
        }
    } else if (value.kind == Kind::Integer) {
        reader.Fail(OutOfRange(value, fmt::format("0 to {}", max)));  // a negative integer
    } else if (value.kind == Kind::Float) {
        reader.Fail(
            FloatInIntegerField(value, 0.0L, static_cast<long double>(max), fmt::format("0 to {}", max)));
    } else {
        reader.Fail(Expected("a non-negative integer", value.kind));
    }
}

// Integers are accepted for floating-point fields, though a double holds them exactly only up to
// 2^53. The result is a double even when single is set; the caller narrows it afterwards.
void ReadFloating(Reader& reader, const Scalar& value, double& out, bool single) {
    double read = 0;
    switch (value.kind) {
        case Kind::Integer:
            read = static_cast<double>(value.integer);
            break;
        case Kind::Unsigned:
            read = static_cast<double>(value.natural);
            break;
        case Kind::Float:
            read = value.number;
            break;
        default:
            reader.Fail(Expected("a number", value.kind));
            return;
    }
    // Below this magnitude a double rounds to a finite float (the largest float plus half its last step).
    const double floatLimit = (2.0 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 127);
    // The comparison includes the limit itself, because a double exactly halfway past the largest
    // float rounds to infinity. So 1e39 is refused for a float field but accepted for a double.
    if (!std::isfinite(read) || (single && std::fabs(read) >= floatLimit)) {
        reader.Fail(fmt::format("{} is out of range for a {}-bit floating-point number", NumberText(value),
                                single ? 32 : 64));
        return;
    }
    out = read;
}

void ReadText(Reader& reader, const Scalar& value, std::string& out) {
    if (value.kind == Kind::String) {
        out.assign(value.text);
    } else if (value.kind == Kind::Null) {
        out.clear();  // an absent text
    } else {
        reader.Fail(Expected("a string", value.kind));
    }
}

namespace {

// The cast to unsigned char is needed because std::isspace is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// True when a text that reads as 0 really says zero: "0", " -0 ", "0K", "00AA".
bool SaysZero(std::string_view text) {
    // Dropping the capital letters leaves the digits before a suffix: "0K" becomes "0", which
    // parses as zero. Other characters stay, so they can still make the parse fail.
    std::string digits;
    for (char c : Trim(text)) {
        if (c < 'A' || c > 'Z') digits += c;
    }
    const std::optional<BigInt> value = ParseBigInt(digits);
    return value.has_value() && *value == 0;
}

}  // namespace

void ReadBigInt(Reader& reader, const Scalar& value, BigInt& out) {
    if (value.kind != Kind::String) {
        reader.Fail(Expected("a string holding an integer", value.kind));
        return;
    }
    const std::string_view text = value.text;
    // The length is tested before the conversion, so an overlong text is reported and never
    // reaches Format.
    if (const auto tooLong = NumbersFormatter::TooLong(text)) {
        reader.Fail(*tooLong);
        return;
    }
    out = NumbersFormatter::Format(text);
    // A zero from text that does not say zero is accepted with a note, so one odd number does not
    // fail the whole document.
    if (out == 0 && !SaysZero(text)) reader.Note(fmt::format("\"{}\" is not a number; it reads as 0", text));
}

void ReadDate(Reader& reader, const Scalar& value, DateTime& out) {
    if (value.kind != Kind::String) {
        reader.Fail(Expected("a string holding a date", value.kind));
        return;
    }
    const std::string_view text = value.text;
    if (std::optional<DateTime> parsed = DateTime::Parse(text)) {
        out = *parsed;
    } else {
        reader.Fail(
            fmt::format("\"{}\" is not a date (expected the form 2024-05-01T09:30:00.0000000+02:00)", text));
    }
}

// On success index is the position in names, which ReadInto casts to the enumeration. The names
// must therefore stand in the order of the member values, counting from 0 without gaps. The match
// is exact, including case.
bool ReadEnumIndex(Reader& reader, const Scalar& value, std::string_view typeName,
                   const std::string_view* names, std::size_t count, std::size_t& index) {
    if (value.kind != Kind::String) {
        reader.Fail(Expected(fmt::format("a member name of {}", typeName), value.kind));
        return false;
    }
    const std::string_view text = value.text;
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == text) {
            index = i;
            return true;
        }
    }
    // The list of members is built only after the search has failed, so a good read does not pay
    // for it.
    std::string members;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) members += ", ";
        members += names[i];
    }
    reader.Fail(fmt::format("\"{}\" is not a member of {} ({})", text, typeName, members));
    return false;
}

Value FloatValue(float value) {
    // JSON has no form for infinity or NaN, so they are written as null.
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
    // The arguments ask for compact output, leave non-ASCII text unescaped, and replace invalid
    // UTF-8 instead of throwing.
    out += value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

// Nothing is appended until the whole text has been scanned, so a special character at the end
// cannot leave half a string behind. Epic is copied between quotes directly; a text with a quote,
// a backslash, a control character or a non-ASCII byte goes to the library whole.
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

// Written as a string of digits because ReadBigInt refuses JSON numbers, and a number could lose
// digits in other readers.
Value BigIntValue(const BigInt& value) {
    return ToString(value);
}

Value DateValue(const DateTime& value) {
    return value.ToString();
}

namespace {

void FailParse(Reader& reader, std::string_view message) {
    // Drop the library's "[json.exception.parse_error.101] " tag; keep its line and column.
    if (const auto end = message.find("] "); message.starts_with("[json.exception.") && end != message.npos) {
        message.remove_prefix(end + 2);
    }
    reader.Fail(fmt::format("not valid JSON: {}", message));
}

// Fills a tape from the library's parser events.
class TapeBuilder {
public:
    explicit TapeBuilder(Tape& tape) : _tape(tape) {}

    bool Failed() const { return _failed; }
    const std::string& Message() const { return _message; }

    // The event handlers return true to let the parser go on; only parse_error returns false and
    // stops it.
    bool null() {
        Push(Kind::Null);
        return true;
    }
    bool boolean(bool value) {
        Push(Kind::Boolean).boolean = value;
        return true;
    }
    bool number_integer(Value::number_integer_t value) {
        Push(Kind::Integer).integer = value;
        return true;
    }
    bool number_unsigned(Value::number_unsigned_t value) {
        Push(Kind::Unsigned).natural = value;
        return true;
    }
    bool number_float(Value::number_float_t value, const Value::string_t& /*text*/) {
        Push(Kind::Float).number = value;
        return true;
    }
    bool string(Value::string_t& value) {
        PushText(Push(Kind::String), value);
        return true;
    }
    bool binary(Value::binary_t& /*value*/) {  // JSON text has none
        Push(Kind::Other);
        return true;
    }
    bool key(Value::string_t& value) {
        // An object is counted by its keys. The value that follows lands directly after the key
        // token, which is why readers find it at key + 1.
        ++_tape.tokens[_open.back()].count;
        Tape::Token token;
        token.kind = Kind::String;
        _tape.tokens.push_back(token);
        PushText(_tape.tokens.back(), value);
        return true;
    }
    bool start_object(std::size_t /*size*/) {
        Open(Kind::Object);
        return true;
    }
    bool end_object() {
        Close();
        return true;
    }
    bool start_array(std::size_t /*size*/) {
        Open(Kind::Array);
        return true;
    }
    bool end_array() {
        Close();
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& error) {
        _failed = true;
        // The text is copied because the exception object belongs to the parser and need not
        // outlive this call.
        _message = error.what();
        return false;
    }

private:
    // The returned reference is valid only until the next token is pushed, as the vector may move
    // its storage. Callers fill in the token at once.
    Tape::Token& Push(Kind kind) {
        // An object's members were counted at their keys.
        if (!_open.empty() && _tape.tokens[_open.back()].kind == Kind::Array)
            ++_tape.tokens[_open.back()].count;
        Tape::Token token;
        token.kind = kind;
        _tape.tokens.push_back(token);
        return _tape.tokens.back();
    }
    void PushText(Tape::Token& token, const std::string& text) {
        // Texts are stored as offset and length, not as views, because chars may move while it
        // grows. Only chars changes here, so the token reference stays valid.
        token.end = _tape.chars.size();
        token.count = text.size();
        _tape.chars += text;
    }
    void Open(Kind kind) {
        // The token must be pushed before it is marked as open; otherwise an array would count
        // itself as its own element. The open list holds indexes because pointers would not
        // survive growth of the tape.
        Push(kind);
        _open.push_back(_tape.tokens.size() - 1);
    }
    void Close() {
        // For {"a":[1,2]} the tokens are the object at 0, the key at 1, the array at 2 and the
        // numbers at 3 and 4. Both containers get end 5, so Tape::Next can step over either in one
        // move.
        _tape.tokens[_open.back()].end = _tape.tokens.size();
        _open.pop_back();
    }

    Tape& _tape;
    std::vector<std::size_t> _open;  // the containers being filled, outermost first
    bool _failed = false;
    std::string _message;
};

}  // namespace

// Collects views of the keys and sorts them, so that equal ones become neighbours. The views
// borrow the tape's characters, and no key is copied.
bool HasRepeatedKeys(const Node& object) {
    const Tape& tape = object.GetTape();
    const std::size_t count = object.Size();
    std::vector<std::string_view> keys;
    keys.reserve(count);
    std::size_t key = object.Index() + 1;
    // The step starts from the value at key + 1 and passes all its contents, so keys of nested
    // objects are not taken for keys of this one.
    for (std::size_t i = 0; i < count; ++i, key = tape.Next(key + 1)) keys.push_back(tape.TextAt(key));
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

std::vector<std::pair<std::size_t, std::size_t>> MembersOnce(const Node& object) {
    const Tape& tape = object.GetTape();
    std::vector<std::pair<std::size_t, std::size_t>> members;
    std::map<std::string_view, std::size_t> placeOf;
    std::size_t key = object.Index() + 1;
    for (std::size_t i = 0; i < object.Size(); ++i, key = tape.Next(key + 1)) {
        // For {"a":1,"b":2,"a":3} the first "a" creates the pair (1, 2) and "b" the pair (3, 4).
        // The second "a" finds place 0 and changes its value index, leaving (1, 6) and (3, 4).
        const auto [place, added] = placeOf.try_emplace(tape.TextAt(key), members.size());
        if (added) {
            members.emplace_back(key, key + 1);
        } else {
            members[place->second].second = key + 1;
        }
    }
    return members;
}

// Builds containers by calling itself once per nesting level, so its stack use follows the depth
// that ParseTape has already limited. ForEachMember settles repeated keys before they arrive here.
Value ToValue(const Node& node) {
    const Tape& tape = node.GetTape();
    switch (node.GetKind()) {
        case Kind::Array: {
            Value array = Value::array();
            ForEachElement(node,
                           [&](std::size_t, const Node& element) { array.push_back(ToValue(element)); });
            return array;
        }
        case Kind::Object: {
            Value object = Value::object();
            ForEachMember(node, [&](std::string_view key, const Node& member) {
                object[std::string(key)] = ToValue(member);
            });
            return object;
        }
        default:
            break;
    }
    const Scalar scalar = node.GetScalar();
    switch (scalar.kind) {
        case Kind::Boolean:
            return scalar.boolean;
        case Kind::Integer:
            return scalar.integer;
        case Kind::Unsigned:
            return scalar.natural;
        case Kind::Float:
            return scalar.number;
        case Kind::String:
            // The text is copied, so the finished value no longer depends on the tape.
            return std::string(tape.TextAt(node.Index()));
        default:
            return nullptr;
    }
}

std::optional<Value> Parse(std::string_view text, Reader& reader) {
    // Depth is checked before any document is built, as later walks such as ToValue recurse per
    // level. FailAt is used because the reader's own pointer does not lead to the place found.
    if (const auto tooDeep = Engine::CheckJsonDepth(text)) {
        reader.FailAt(tooDeep->pointer, tooDeep->problem);
        return std::nullopt;
    }
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const Value::exception& error) {
        // A syntax error, or a number too large for a double (1e400).
        FailParse(reader, error.what());
        return std::nullopt;
    }
}

// Returns true only when out holds a complete document. After a syntax error it may hold the
// tokens read so far, with containers that were never closed, so it must not be walked.
bool ParseTape(std::string_view text, Reader& reader, Tape& out) {
    if (const auto tooDeep = Engine::CheckJsonDepth(text)) {
        reader.FailAt(tooDeep->pointer, tooDeep->problem);
        return false;
    }
    // Token indexes and text offsets start from 0, so anything left from an earlier document has
    // to go first.
    out.tokens.clear();
    out.chars.clear();
    // Roughly what typical documents need, so the tape seldom grows while it is built.
    out.tokens.reserve(text.size() / 12 + 4);
    out.chars.reserve(text.size() / 2);
    TapeBuilder builder(out);
    if (!Value::sax_parse(text.begin(), text.end(), &builder) || builder.Failed()) {
        FailParse(reader, builder.Message());
        return false;
    }
    return true;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, Reader& reader) {
    std::error_code error;
    // The error_code overloads report file system trouble as a plain false instead of throwing. An
    // existing folder ends as "not a file".
    if (!std::filesystem::is_regular_file(path, error)) {
        reader.Fail(std::filesystem::exists(path, error) ? "not a file" : "file not found");
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, without line-end translation on platforms that do it.
    std::ifstream stream(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // The stream is tested after reading, so errors during the read are caught along with a failed
    // open. An empty file is no failure here; it gives an empty text, which the parser then
    // rejects.
    if (!stream.is_open() || stream.bad()) {
        reader.Fail("cannot be read");
        return std::nullopt;
    }
    return text;
}

}  // namespace Detail
}  // namespace Data::Json
