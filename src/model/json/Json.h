/** @file Json.h The one strict JSON reading/writing layer of every content record, state record and backend
 * answer. */
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/json/JsonFwd.h"

/*
 * Usage. A record declares its mapping once, as a static member, in key order:
 *
 *     // Reward.h
 *     struct Reward {
 *         uint32_t minCount = 0;
 *         Data::ObjectType type = Data::ObjectType::Girl;
 *         static const Json::FieldList<Reward>& JsonFields();
 *     };
 *     // Reward.cpp
 *     const Json::FieldList<Reward>& Reward::JsonFields() {
 *         static const auto fields = Json::FieldList<Reward>()
 *             .Add("minCount", &Reward::minCount)
 *             .Add("type", &Reward::type);
 *         return fields;
 *     }
 *
 * and is then read and written anywhere, alone or nested in lists, optionals and other records:
 *
 *     Json::ReadResult<std::vector<Reward>> read = Json::ReadText<std::vector<Reward>>(text, "rewards.json");
 *     if (!read) { for (const std::string& e : read.errors) Log(e); return; }
 *     std::string compact = Json::WriteText(*read.value);
 *
 * The kind of a field follows from its C++ type:
 *   bool; int32_t (int), uint32_t (uint), uint64_t (ulong), int64_t: JSON integers, range-checked;
 *   float, double: JSON numbers; floats are written as the shortest text that reads back the same (0.1f ->
 * 0.1); std::string: a JSON string (null reads as the empty text, a number is a failure); BigInt: a JSON
 * string read with NumbersFormatter::Format(text), written as plain decimal digits; DateTime: a JSON string
 * in the round-trip ISO 8601 form; an enumeration with EnumNames: a JSON string holding the member name;
 *   std::vector<T>: a JSON array (null reads as an empty list);
 *   std::optional<T>: null or T;  std::map<std::string, T>: a JSON object;
 *   any record with JsonFields(): a JSON object (null reads as the record's defaults).
 *
 * Reading rules: a record starts from its defaults, each known key present overwrites its field, absent keys
 * keep defaults, unknown keys are ignored (and noted), keys match exactly, of duplicate keys the last wins.
 * Any failure fails the whole read; errors are values, never exceptions: every problem is collected as one
 * line "file:/json/pointer/key: problem", in document order. Notes are things accepted but probably
 * unintended (an unknown key, a big-integer text that reads as 0); they never fail a read.
 */

namespace Data::Json {

/** The outcome of one read: a value exactly when there were no errors. */
template <class T>
struct ReadResult {
    std::optional<T> value;           // present only when errors is empty
    std::vector<std::string> errors;  // "file:/pointer: problem", in document order
    std::vector<std::string> notes;   // accepted but suspicious; never fail the read

    explicit operator bool() const { return value.has_value(); }
    /** The errors joined with line breaks (empty after a good read). */
    std::string ErrorText() const;
};

/** Context of one read: the file name, the JSON pointer being read, and the problems found. */
class Reader {
public:
    /** At most this many errors are kept; the rest are counted in one last line. */
    static constexpr std::size_t kMaxErrors = 100;

    explicit Reader(std::string fileName);

    /** Records a failure at the current pointer; the read will fail. */
    void Fail(std::string_view problem);
    /** Records a failure at `pointer` (a JSON pointer of the whole document) instead of the current one. */
    void FailAt(std::string_view pointer, std::string_view problem);
    /** Records a note at the current pointer; the read still succeeds. */
    void Note(std::string_view problem);
    bool Failed() const { return _errorCount > 0; }

    /** Pushes one pointer token for the lifetime of the returned scope. */
    class Scope {
    public:
        Scope(Reader& reader, std::size_t restoreLength) : _reader(&reader), _restore(restoreLength) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { _reader->_pointer.resize(_restore); }

    private:
        Reader* _reader;
        std::size_t _restore;
    };
    [[nodiscard]] Scope Enter(std::string_view key);
    [[nodiscard]] Scope Enter(std::size_t index);

    /** "file:/pointer", or "file" at the root. */
    std::string Where() const;
    const std::string& FileName() const { return _file; }

    std::vector<std::string> TakeErrors();
    std::vector<std::string> TakeNotes() { return std::move(_notes); }

private:
    std::string _file;
    std::string _pointer;
    std::vector<std::string> _errors;
    std::vector<std::string> _notes;
    std::size_t _errorCount = 0;
};

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
concept Record = requires {
    { T::JsonFields() } -> std::same_as<const FieldList<T>&>;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kNames;
    EnumNames<E>::kTypeName;
};

/** The kind of one value, in either document form. */
enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object, Other };

/** One value as the scalar readers see it; `text` borrows the document's characters. */
struct Scalar {
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;   // Kind::Integer
    std::uint64_t natural = 0;  // Kind::Unsigned
    double number = 0;          // Kind::Float
    std::string_view text;      // Kind::String
};

Kind TypeOf(const Value& value);
Scalar ScalarOf(const Value& value);

/** "null", "a boolean", "a number", "a string", "an array" or "an object". */
std::string_view KindOf(Kind kind);
std::string_view KindOf(const Value& value);
/** "expected {what}, got {kind of value}". */
std::string Expected(std::string_view what, Kind kind);
std::string Expected(std::string_view what, const Value& value);

void ReadSigned(Reader& reader, const Scalar& value, std::int64_t& out, std::int64_t min, std::int64_t max);
void ReadUnsigned(Reader& reader, const Scalar& value, std::uint64_t& out, std::uint64_t max);
/** Reads a number; `single`: it must round to a finite 32-bit float. */
void ReadFloating(Reader& reader, const Scalar& value, double& out, bool single);
void ReadText(Reader& reader, const Scalar& value, std::string& out);
void ReadBigInt(Reader& reader, const Scalar& value, BigInt& out);
void ReadDate(Reader& reader, const Scalar& value, DateTime& out);
/** Finds `value` among `names`; fails naming the enumeration and its members otherwise. */
bool ReadEnumIndex(Reader& reader, const Scalar& value, std::string_view typeName,
                   const std::string_view* names, std::size_t count, std::size_t& index);

/**
 * A parsed document as one flat list of tokens in document order: what the strict readers walk instead of
 * the object model (building the order-keeping objects was most of the cost of reading a file). A container
 * is followed by its contents and knows where they end; an object's contents are key, value, key, value.
 * Texts live in one character buffer.
 */
class Tape {
public:
    struct Token {
        Kind kind = Kind::Null;
        bool boolean = false;
        std::size_t count = 0;  // a container's members or elements; a text's length
        std::size_t end = 0;    // a container: index past its last token; a text: offset in the characters
        union {
            std::int64_t integer = 0;
            std::uint64_t natural;
            double number;
        };
    };

    std::vector<Token> tokens;
    std::string chars;

    std::string_view TextAt(std::size_t index) const {
        const Token& token = tokens[index];
        return std::string_view(chars).substr(token.end, token.count);
    }
    /** The index of the value after the one at `index` (past its contents). */
    std::size_t Next(std::size_t index) const {
        const Token& token = tokens[index];
        return token.kind == Kind::Array || token.kind == Kind::Object ? token.end : index + 1;
    }
};

/** One value of a tape: cheap to copy, valid while the tape lives. */
class Node {
public:
    Node(const Tape& tape, std::size_t index) : _tape(&tape), _index(index) {}
    Kind GetKind() const { return _tape->tokens[_index].kind; }
    Scalar GetScalar() const;
    /** Members of an object, elements of an array. */
    std::size_t Size() const { return _tape->tokens[_index].count; }
    const Tape& GetTape() const { return *_tape; }
    std::size_t Index() const { return _index; }

private:
    const Tape* _tape;
    std::size_t _index;
};

inline Kind TypeOf(const Node& node) {
    return node.GetKind();
}
inline Scalar ScalarOf(const Node& node) {
    return node.GetScalar();
}
inline std::size_t SizeOf(const Value& value) {
    return value.size();
}
inline std::size_t SizeOf(const Node& node) {
    return node.Size();
}

/** Calls `f(index, element)` for each element of an array, in order. */
template <class F>
void ForEachElement(const Value& array, F&& f) {
    for (std::size_t i = 0; i < array.size(); ++i) f(i, array[i]);
}
template <class F>
void ForEachElement(const Node& array, F&& f) {
    const Tape& tape = array.GetTape();
    std::size_t index = array.Index() + 1;
    for (std::size_t i = 0; i < array.Size(); ++i) {
        f(i, Node(tape, index));
        index = tape.Next(index);
    }
}

/** True when an object holds one key twice (the parsed object model keeps the first place and the last
 * value). */
bool HasRepeatedKeys(const Node& object);
/** The (key, value) token indexes of an object whose keys repeat, in the object model's order. */
std::vector<std::pair<std::size_t, std::size_t>> MembersOnce(const Node& object);

/** Calls `f(key, member)` for each member of an object, in order; of a repeated key, its first place with
 * its last value, as the object model holds it. */
template <class F>
void ForEachMember(const Value& object, F&& f) {
    for (const auto& [key, item] : object.items()) f(std::string_view(key), item);
}
template <class F>
void ForEachMember(const Node& object, F&& f) {
    const Tape& tape = object.GetTape();
    if (object.Size() > 1 && HasRepeatedKeys(object)) {
        for (const auto& [key, value] : MembersOnce(object)) f(tape.TextAt(key), Node(tape, value));
        return;
    }
    std::size_t key = object.Index() + 1;
    for (std::size_t i = 0; i < object.Size(); ++i) {
        f(tape.TextAt(key), Node(tape, key + 1));
        key = tape.Next(key + 1);
    }
}

/** The object model of one tape value (for readers written over the object model). */
Value ToValue(const Node& node);

Value FloatValue(float value);
/** Appends a JSON string to compact text: plain printable ASCII directly, anything else escaped by the
 * library. */
void AppendString(std::string& out, std::string_view text);
/** Appends one value of the object model as compact text, invalid UTF-8 replaced. */
void AppendValue(std::string& out, const Value& value);
template <std::integral I>
void AppendInteger(std::string& out, I value) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}
Value BigIntValue(const BigInt& value);
Value DateValue(const DateTime& value);

}  // namespace Detail

namespace Detail {
template <class N>
concept Document = std::same_as<N, Value> || std::same_as<N, Node>;
}  // namespace Detail

/** Reads `value` (of the object model or of a tape) into `out` under the rules above; problems go to
 * `reader`. */
template <class T, Detail::Document N>
void ReadInto(Reader& reader, const N& value, T& out);

/** The JSON form of `value`, with record keys in declared order. */
template <class T>
Value ToJson(const T& value);

/**
 * Appends the compact JSON text of `value` to `out`: the same bytes as ToJson(value).dump(), written directly
 * (the save file is serialised on the main thread, and building the object model costs most of the time).
 */
template <class T>
void AppendJson(std::string& out, const T& value);

/** The name of an enumeration member ("Epic"), or the empty text for a value outside the enumeration. */
template <Detail::NamedEnum E>
constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < EnumNames<E>::kNames.size() ? EnumNames<E>::kNames[index] : std::string_view{};
}

/** The member with that exact name, or none. */
template <Detail::NamedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (std::size_t i = 0; i < EnumNames<E>::kNames.size(); ++i) {
        if (EnumNames<E>::kNames[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

/**
 * The fields of one record type, in key order (the order they are written in).
 * Build it once in the record's JsonFields() with Add / AddProperty / AddCustom; it is immutable afterwards.
 */
template <class T>
class FieldList {
public:
    using ReadFn = void (*)(Reader&, const Value&, T&);
    using WriteFn = Value (*)(const T&);

    FieldList() = default;
    FieldList(FieldList&&) noexcept = default;
    FieldList& operator=(FieldList&&) noexcept = default;

    /** A data member of T (or of a base of T) stored under `key`. */
    template <class M, class B>
    requires std::is_base_of_v<B, T> FieldList && Add(std::string_view key, M B::*member) && {
        _fields.push_back({std::string(key), std::make_unique<MemberField<M, B>>(member)});
        return std::move(*this);
    }

    /** A property stored under `key`, read through `getter` and written through `setter`. */
    template <class M, class BG, class BS>
    requires std::is_base_of_v<BG, T> && std::is_base_of_v<BS, T> FieldList &&
        AddProperty(std::string_view key, M (BG::*getter)() const, void (BS::*setter)(M)) && {
        _fields.push_back({std::string(key), std::make_unique<PropertyField<M, BG, BS>>(getter, setter)});
        return std::move(*this);
    }

    /** A key with its own reading and writing (captureless lambdas convert to these pointers). */
    FieldList&& AddCustom(std::string_view key, ReadFn read, WriteFn write) && {
        _fields.push_back({std::string(key), std::make_unique<CustomField>(read, write)});
        return std::move(*this);
    }

    /** Overwrites the fields of `out` whose keys `object` holds. */
    void Read(Reader& reader, const Detail::Node& object, T& out) const {
        if (object.GetKind() != Detail::Kind::Object) {
            reader.Fail(Detail::Expected("an object", object.GetKind()));
            return;
        }
        const Detail::Tape& tape = object.GetTape();
        const std::size_t count = object.Size();
        // First the field of each member, to find keys given twice: the object model keeps such a key in
        // its first place with its last value, and so does this reader.
        Scratch<32> fieldOf(count);
        Scratch<64> lastOf(_fields.size(), kNone);
        bool repeated = false;
        std::size_t unknown = 0;
        std::size_t cursor = 0;  // documents usually list keys in declared order: try the next field first
        std::size_t key = object.Index() + 1;
        for (std::size_t m = 0; m < count; ++m) {
            const std::size_t index = Find(tape.TextAt(key), cursor);
            fieldOf[m] = index;
            if (index == kNone) {
                ++unknown;
            } else {
                repeated = repeated || lastOf[index] != kNone;
                lastOf[index] = key + 1;
                cursor = index + 1;
            }
            key = tape.Next(key + 1);
        }
        key = object.Index() + 1;
        for (std::size_t m = 0; m < count; ++m, key = tape.Next(key + 1)) {
            const std::size_t index = fieldOf[m];
            const std::string_view name = tape.TextAt(key);
            if (index == kNone) {
                if (unknown > 1 && UnknownBefore(object, fieldOf, m, name)) continue;
                auto scope = reader.Enter(name);
                reader.Note("unknown key ignored");
                continue;
            }
            std::size_t value = key + 1;
            if (repeated) {
                if (lastOf[index] == kDone) continue;
                value = lastOf[index];
                lastOf[index] = kDone;
            }
            auto scope = reader.Enter(name);
            _fields[index].field->Read(reader, Detail::Node(tape, value), out);
        }
    }

    /** Overwrites the fields of `out` whose keys `object` holds. */
    void Read(Reader& reader, const Value& object, T& out) const {
        if (!object.is_object()) {
            reader.Fail(Detail::Expected("an object", object));
            return;
        }
        std::size_t cursor = 0;  // documents usually list keys in declared order: try the next field first
        for (const auto& [key, value] : object.items()) {
            const std::size_t index = Find(key, cursor);
            auto scope = reader.Enter(key);
            if (index == kNone) {
                reader.Note("unknown key ignored");
                continue;
            }
            _fields[index].field->Read(reader, value, out);
            cursor = index + 1;
        }
    }

    /** Every field of `record` as one JSON object, in declared order. */
    Value Write(const T& record) const {
        Value object = Value::object();
        for (const Entry& entry : _fields) object[entry.key] = entry.field->Write(record);
        return object;
    }

    /** Appends every field of `record` as one compact JSON object, in declared order. */
    void Append(std::string& out, const T& record) const {
        out += '{';
        for (std::size_t i = 0; i < _fields.size(); ++i) {
            if (i > 0) out += ',';
            Detail::AppendString(out, _fields[i].key);
            out += ':';
            _fields[i].field->Append(out, record);
        }
        out += '}';
    }

    std::size_t Size() const { return _fields.size(); }
    std::string_view KeyAt(std::size_t index) const { return _fields[index].key; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kDone = kNone - 1;

    // Room for `size` indexes, on the stack when they are few.
    template <std::size_t N>
    class Scratch {
    public:
        explicit Scratch(std::size_t size, std::size_t fill = 0) {
            if (size > N) {
                _heap.assign(size, fill);
                _data = _heap.data();
            } else {
                std::fill_n(_local, size, fill);
            }
        }
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        std::size_t& operator[](std::size_t i) { return _data[i]; }
        const std::size_t* Data() const { return _data; }

    private:
        std::size_t _local[N];
        std::vector<std::size_t> _heap;
        std::size_t* _data = _local;
    };

    // True when an unknown key before member `member` has the same name (it was noted there).
    static bool UnknownBefore(const Detail::Node& object, Scratch<32>& fieldOf, std::size_t member,
                              std::string_view name) {
        const Detail::Tape& tape = object.GetTape();
        std::size_t key = object.Index() + 1;
        for (std::size_t m = 0; m < member; ++m, key = tape.Next(key + 1)) {
            if (fieldOf[m] == kNone && tape.TextAt(key) == name) return true;
        }
        return false;
    }

    struct FieldBase {
        virtual ~FieldBase() = default;
        virtual void Read(Reader& reader, const Value& value, T& out) const = 0;
        virtual void Read(Reader& reader, const Detail::Node& value, T& out) const = 0;
        virtual Value Write(const T& record) const = 0;
        virtual void Append(std::string& out, const T& record) const = 0;
    };

    template <class M, class B>
    struct MemberField final : FieldBase {
        explicit MemberField(M B::*m) : member(m) {}
        void Read(Reader& reader, const Value& value, T& out) const override {
            ReadInto(reader, value, static_cast<B&>(out).*member);
        }
        void Read(Reader& reader, const Detail::Node& value, T& out) const override {
            ReadInto(reader, value, static_cast<B&>(out).*member);
        }
        Value Write(const T& record) const override { return ToJson(static_cast<const B&>(record).*member); }
        void Append(std::string& out, const T& record) const override {
            AppendJson(out, static_cast<const B&>(record).*member);
        }
        M B::*member;
    };

    template <class M, class BG, class BS>
    struct PropertyField final : FieldBase {
        PropertyField(M (BG::*g)() const, void (BS::*s)(M)) : getter(g), setter(s) {}
        void Read(Reader& reader, const Value& value, T& out) const override { ReadAny(reader, value, out); }
        void Read(Reader& reader, const Detail::Node& value, T& out) const override {
            ReadAny(reader, value, out);
        }
        template <class N>
        void ReadAny(Reader& reader, const N& value, T& out) const {
            std::remove_cvref_t<M> read = (static_cast<const BG&>(out).*getter)();
            ReadInto(reader, value, read);
            (static_cast<BS&>(out).*setter)(std::move(read));
        }
        Value Write(const T& record) const override {
            return ToJson((static_cast<const BG&>(record).*getter)());
        }
        void Append(std::string& out, const T& record) const override {
            AppendJson(out, (static_cast<const BG&>(record).*getter)());
        }
        M (BG::*getter)() const;
        void (BS::*setter)(M);
    };

    struct CustomField final : FieldBase {
        CustomField(ReadFn r, WriteFn w) : read(r), write(w) {}
        void Read(Reader& reader, const Value& value, T& out) const override { read(reader, value, out); }
        void Read(Reader& reader, const Detail::Node& value, T& out) const override {
            read(reader, Detail::ToValue(value), out);
        }
        Value Write(const T& record) const override { return write(record); }
        void Append(std::string& out, const T& record) const override {
            Detail::AppendValue(out, write(record));
        }
        ReadFn read;
        WriteFn write;
    };

    struct Entry {
        std::string key;
        std::unique_ptr<FieldBase> field;
    };

    std::size_t Find(std::string_view key, std::size_t start) const {
        const std::size_t count = _fields.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t index = (start + i) % count;
            if (_fields[index].key == key) return index;
        }
        return kNone;
    }

    std::vector<Entry> _fields;
};

template <class T, Detail::Document N>
void ReadInto(Reader& reader, const N& value, T& out) {
    using Detail::Kind;
    if constexpr (std::is_same_v<T, bool>) {
        const Detail::Scalar read = Detail::ScalarOf(value);
        if (read.kind == Kind::Boolean) {
            out = read.boolean;
        } else {
            reader.Fail(Detail::Expected("true or false", read.kind));
        }
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Detail::NamedEnum<T>, "specialise Data::Json::EnumNames for this enumeration");
        std::size_t index = 0;
        if (Detail::ReadEnumIndex(reader, Detail::ScalarOf(value), EnumNames<T>::kTypeName,
                                  EnumNames<T>::kNames.data(), EnumNames<T>::kNames.size(), index)) {
            out = static_cast<T>(index);
        }
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        std::int64_t read = out;
        Detail::ReadSigned(reader, Detail::ScalarOf(value), read, std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max());
        out = static_cast<T>(read);
    } else if constexpr (std::is_integral_v<T>) {
        std::uint64_t read = out;
        Detail::ReadUnsigned(reader, Detail::ScalarOf(value), read, std::numeric_limits<T>::max());
        out = static_cast<T>(read);
    } else if constexpr (std::is_floating_point_v<T>) {
        double read = out;
        Detail::ReadFloating(reader, Detail::ScalarOf(value), read, std::is_same_v<T, float>);
        out = static_cast<T>(read);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Detail::ReadText(reader, Detail::ScalarOf(value), out);
    } else if constexpr (std::is_same_v<T, BigInt>) {
        Detail::ReadBigInt(reader, Detail::ScalarOf(value), out);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        Detail::ReadDate(reader, Detail::ScalarOf(value), out);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (Detail::TypeOf(value) == Kind::Null) {
            out.reset();
        } else {
            if (!out) out.emplace();
            ReadInto(reader, value, *out);
        }
    } else if constexpr (Detail::IsVector<T>::value) {
        out.clear();
        const Kind kind = Detail::TypeOf(value);
        if (kind == Kind::Null) return;  // an absent list reads as an empty one
        if (kind != Kind::Array) {
            reader.Fail(Detail::Expected("an array", kind));
            return;
        }
        out.reserve(Detail::SizeOf(value));
        Detail::ForEachElement(value, [&](std::size_t i, const auto& item) {
            auto scope = reader.Enter(i);
            typename T::value_type element{};
            ReadInto(reader, item, element);
            out.push_back(std::move(element));
        });
    } else if constexpr (Detail::IsStringMap<T>::value) {
        out.clear();
        const Kind kind = Detail::TypeOf(value);
        if (kind == Kind::Null) return;
        if (kind != Kind::Object) {
            reader.Fail(Detail::Expected("an object", kind));
            return;
        }
        Detail::ForEachMember(value, [&](std::string_view key, const auto& item) {
            auto scope = reader.Enter(key);
            typename T::mapped_type element{};
            ReadInto(reader, item, element);
            out.insert_or_assign(std::string(key), std::move(element));
        });
    } else if constexpr (Detail::Record<T>) {
        if (Detail::TypeOf(value) == Kind::Null) {
            out = T{};  // an absent nested record reads as its defaults
            return;
        }
        T::JsonFields().Read(reader, value, out);
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON mapping");
    }
}

template <class T>
Value ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Detail::NamedEnum<T>, "specialise Data::Json::EnumNames for this enumeration");
        return std::string(EnumName(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Detail::FloatValue(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? Value(value) : Value(nullptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, BigInt>) {
        return Detail::BigIntValue(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Detail::DateValue(value);
    } else if constexpr (Detail::IsOptional<T>::value) {
        return value ? ToJson(*value) : Value(nullptr);
    } else if constexpr (Detail::IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& element : value) array.push_back(ToJson(element));
        return array;
    } else if constexpr (Detail::IsStringMap<T>::value) {
        Value object = Value::object();
        for (const auto& [key, element] : value) object[key] = ToJson(element);
        return object;
    } else if constexpr (Detail::Record<T>) {
        return T::JsonFields().Write(value);
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON mapping");
    }
}

template <class T>
void AppendJson(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(Detail::NamedEnum<T>, "specialise Data::Json::EnumNames for this enumeration");
        Detail::AppendString(out, EnumName(value));
    } else if constexpr (std::is_integral_v<T>) {
        Detail::AppendInteger(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        Detail::AppendValue(out, ToJson(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        Detail::AppendString(out, value);
    } else if constexpr (std::is_same_v<T, BigInt>) {
        out += '"';
        out += ToString(value);
        out += '"';
    } else if constexpr (std::is_same_v<T, DateTime>) {
        Detail::AppendString(out, value.ToString());
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (value) {
            AppendJson(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (Detail::IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            AppendJson(out, element);
        }
        out += ']';
    } else if constexpr (Detail::IsStringMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value) {
            if (!first) out += ',';
            first = false;
            Detail::AppendString(out, key);
            out += ':';
            AppendJson(out, element);
        }
        out += '}';
    } else if constexpr (Detail::Record<T>) {
        T::JsonFields().Append(out, value);
    } else {
        static_assert(sizeof(T) == 0, "this type has no JSON mapping");
    }
}

namespace Detail {

/** Parses JSON text; on a syntax error, or nesting deeper than Engine::kMaxJsonDepth, returns none and
 * records the problem. Every reader of outside text parses through here. */
std::optional<Value> Parse(std::string_view text, Reader& reader);
/** Parse, into a tape: the same checks and messages. */
bool ParseTape(std::string_view text, Reader& reader, Tape& out);
/** Reads a whole file as bytes; on failure returns none and records why. */
std::optional<std::string> ReadFileText(const std::filesystem::path& path, Reader& reader);

template <class T>
ReadResult<T> Finish(Reader& reader, T&& value) {
    ReadResult<T> result;
    result.notes = reader.TakeNotes();
    if (reader.Failed()) {
        result.errors = reader.TakeErrors();
    } else {
        result.value.emplace(std::move(value));
    }
    return result;
}

template <class T, Document N>
ReadResult<T> ReadParsed(Reader& reader, const N& value) {
    T out{};
    if constexpr (!IsOptional<T>::value) {
        // At the top of a file null is no document at all, whatever the kind.
        if (TypeOf(value) == Kind::Null)
            reader.Fail(Expected(Record<T> ? "an object" : "a value", Kind::Null));
    }
    if (!reader.Failed()) ReadInto(reader, value, out);
    return Finish(reader, std::move(out));
}

}  // namespace Detail

/** Reads an already parsed value; `fileName` starts every message. */
template <class T>
ReadResult<T> ReadValue(const Value& value, std::string_view fileName) {
    Reader reader{std::string(fileName)};
    return Detail::ReadParsed<T>(reader, value);
}

/** Parses and reads JSON text; a syntax error fails the read with the parser's line and column. */
template <class T>
ReadResult<T> ReadText(std::string_view text, std::string_view fileName) {
    Reader reader{std::string(fileName)};
    Detail::Tape tape;
    if (!Detail::ParseTape(text, reader, tape)) return Detail::Finish(reader, T{});
    return Detail::ReadParsed<T>(reader, Detail::Node(tape, 0));
}

/** Reads a JSON file; messages start with the file's name (not its folder). */
template <class T>
ReadResult<T> ReadFile(const std::filesystem::path& path) {
    Reader reader{path.filename().string()};
    std::optional<std::string> text = Detail::ReadFileText(path, reader);
    if (!text) return Detail::Finish(reader, T{});
    Detail::Tape tape;
    if (!Detail::ParseTape(*text, reader, tape)) return Detail::Finish(reader, T{});
    return Detail::ReadParsed<T>(reader, Detail::Node(tape, 0));
}

/** JSON text of `value`: compact by default (no blanks or line breaks), or indented by `indent` blanks. */
template <class T>
std::string WriteText(const T& value, int indent = -1) {
    if (indent < 0) {  // compact: written directly, the same bytes as the object model would give
        std::string out;
        AppendJson(out, value);
        return out;
    }
    // Replace invalid UTF-8 rather than throw: writing a save must not fail on one bad text.
    return ToJson(value).dump(indent, ' ', false, Value::error_handler_t::replace);
}

template <class T>
std::string ReadResult<T>::ErrorText() const {
    std::string text;
    for (const std::string& error : errors) {
        if (!text.empty()) text += '\n';
        text += error;
    }
    return text;
}

}  // namespace Data::Json
