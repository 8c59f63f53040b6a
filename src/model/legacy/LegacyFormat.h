/** @file LegacyFormat.h Property lists of the older save format: the names each record reads and writes. */
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/BigInt.h"
#include "model/json/Json.h"

/*
 * The older format is JSON whose root is the GameState object. Each record is a JSON object keyed by its
 * older property names (exact case). A record's reader starts from its parameterless construction, walks the
 * object's names in file order, reads the names it knows as their kind and ignores the rest without reading
 * them. Kinds: integers are JSON integers (range-checked), floats JSON numbers, bools JSON booleans, texts
 * JSON strings (null reads as the empty text), dates ISO 8601 strings, enumerations member names; big
 * integers are JSON strings read by the parse each property names (strict decimal or
 * NumbersFormatter::Format(text)) and written as decimal digits; lists are arrays (null: the list is absent)
 * and nested records objects (null: the record is absent, or its construction values where the field cannot
 * be absent). Any value of the wrong kind fails the whole read.
 *
 * Each record type R that the format knows specialises Format<R> with
 *     static const Properties<R>& Get();
 * Records without a reader of their own (the "general object reader" ones) are listed the same way, keyed by
 * their field names.
 */

namespace Data::Legacy {

using Json::Reader;
using Json::Value;

template <class R>
struct Format;

template <class R>
class Properties;

namespace Detail {

template <class T>
concept HasFormat = requires {
    { Format<T>::Get() } -> std::same_as<const Properties<T>&>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/** Fails unless `value` is a JSON string; the string otherwise. */
const std::string* TextOf(Reader& reader, const Value& value, std::string_view what);

void ReadDecimal(Reader& reader, const Value& value, BigInt& out);
void ReadShort(Reader& reader, const Value& value, BigInt& out);
/** An int that must name a member of an enumeration with `count` members. */
bool ReadEnumInt(Reader& reader, const Value& value, std::string_view typeName, std::size_t count, int& out);

}  // namespace Detail

/** Reads `value` into `out` by its C++ kind; nested records and list elements by their own readers. */
template <class T>
void ReadValue(Reader& reader, const Value& value, T& out);

/** The older-format JSON of `value`; nested records by their own writers. */
template <class T>
Value WriteValue(const T& value);

/** The properties of one record type, in the order its writer writes them. Built once, immutable afterwards.
 */
template <class R>
class Properties {
public:
    using ReadFn = std::function<void(Reader&, const Value&, R&)>;
    using WriteFn = std::function<Value(const R&)>;
    using AfterReadFn = void (*)(R&);

    /** A field read and written by its C++ kind (see the file comment). */
    template <class M, class B>
    requires std::is_base_of_v<B, R> Properties && Add(std::string_view name, M B::*member) && {
        static_assert(!std::is_same_v<M, BigInt>, "a big integer names its parse: use Decimal or Short");
        return std::move(*this).Custom(
            name,
            [member](Reader& reader, const Value& value, R& out) { ReadValue(reader, value, out.*member); },
            [member](const R& record) { return WriteValue(record.*member); });
    }

    /** A big integer as text, read with the strict decimal parse (suffixed short forms fail). */
    template <class B>
    requires std::is_base_of_v<B, R> Properties && Decimal(std::string_view name, BigInt B::*member) && {
        return std::move(*this).Custom(
            name,
            [member](Reader& reader, const Value& value, R& out) {
                Detail::ReadDecimal(reader, value, out.*member);
            },
            [member](const R& record) { return Value(ToString(record.*member)); });
    }

    /** A big integer as text, read with NumbersFormatter::Format(text) (plain or suffixed), written as
     * decimal. */
    template <class B>
    requires std::is_base_of_v<B, R> Properties && Short(std::string_view name, BigInt B::*member) && {
        return std::move(*this).Custom(
            name,
            [member](Reader& reader, const Value& value, R& out) {
                Detail::ReadShort(reader, value, out.*member);
            },
            [member](const R& record) { return Value(ToString(record.*member)); });
    }

    /** An int stored into a big-integer field. A field beyond the int range is written as text, which the
     * reader refuses, as the int it is declared to be. */
    template <class B>
    requires std::is_base_of_v<B, R> Properties && IntAsBigInt(std::string_view name, BigInt B::*member) && {
        return std::move(*this).Custom(
            name,
            [member](Reader& reader, const Value& value, R& out) {
                int read = 0;
                Json::ReadInto(reader, value, read);
                if (!reader.Failed()) out.*member = read;
            },
            [member](const R& record) {
                const BigInt& field = record.*member;
                const bool fits =
                    field >= std::numeric_limits<int>::min() && field <= std::numeric_limits<int>::max();
                return fits ? Value(field.template convert_to<int>()) : Value(ToString(field));
            });
    }

    /** An int stored into an enumeration field; ints that name no member fail. */
    template <class E, class B>
    requires std::is_base_of_v<B, R> && std::is_enum_v<E> Properties &&
        IntAsEnum(std::string_view name, E B::*member) && {
        return std::move(*this).Custom(
            name,
            [member](Reader& reader, const Value& value, R& out) {
                int read = 0;
                if (Detail::ReadEnumInt(reader, value, Json::EnumNames<E>::kTypeName,
                                        Json::EnumNames<E>::kNames.size(), read)) {
                    out.*member = static_cast<E>(read);
                }
            },
            [member](const R& record) { return Value(static_cast<int>(record.*member)); });
    }

    /** A property with its own reading and writing. */
    Properties&& Custom(std::string_view name, ReadFn read, WriteFn write) && {
        _entries.push_back({std::string(name), std::move(read), std::move(write)});
        return std::move(*this);
    }

    /** A step run after every read of the record, on the record read. */
    Properties&& AfterRead(AfterReadFn fixUp) && {
        _afterRead = fixUp;
        return std::move(*this);
    }

    /** Overwrites the fields of `out` whose names `object` holds; unknown names are skipped unread. */
    void Read(Reader& reader, const Value& object, R& out) const {
        if (!object.is_object()) {
            reader.Fail(Json::Detail::Expected("an object", object));
            return;
        }
        for (const auto& [name, value] : object.items()) {
            const Entry* entry = Find(name);
            if (entry == nullptr) continue;
            auto scope = reader.Enter(name);
            entry->read(reader, value, out);
        }
        if (_afterRead != nullptr) _afterRead(out);
    }

    /** Every property of `record` as one JSON object, in the declared order. */
    Value Write(const R& record) const {
        Value object = Value::object();
        for (const Entry& entry : _entries) object[entry.name] = entry.write(record);
        return object;
    }

    /** Reads the values of a JSON array by position, in the declared order, without looking at names. */
    void ReadByPosition(Reader& reader, const Value& array, R& out) const {
        if (!array.is_array()) {
            reader.Fail(Json::Detail::Expected("an array", array));
            return;
        }
        const std::size_t count = std::min(array.size(), _entries.size());
        for (std::size_t i = 0; i < count; ++i) {
            auto scope = reader.Enter(i);
            _entries[i].read(reader, array[i], out);
        }
        if (_afterRead != nullptr) _afterRead(out);
    }

    /** Every property's value as one JSON array, in the declared order. */
    Value WriteByPosition(const R& record) const {
        Value array = Value::array();
        for (const Entry& entry : _entries) array.push_back(entry.write(record));
        return array;
    }

    std::size_t Size() const { return _entries.size(); }
    std::string_view NameAt(std::size_t index) const { return _entries[index].name; }

private:
    struct Entry {
        std::string name;
        ReadFn read;
        WriteFn write;
    };

    const Entry* Find(std::string_view name) const {
        for (const Entry& entry : _entries) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }

    std::vector<Entry> _entries;
    AfterReadFn _afterRead = nullptr;
};

template <class T>
void ReadValue(Reader& reader, const Value& value, T& out) {
    if constexpr (Detail::HasFormat<T>) {
        T record{};  // every reader starts from the record's parameterless construction
        if (!value.is_null()) Format<T>::Get().Read(reader, value, record);
        out = std::move(record);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type inner{};
        ReadValue(reader, value, inner);
        out = std::move(inner);
    } else if constexpr (Detail::IsVector<T>::value) {
        out.clear();
        if (value.is_null()) return;
        if (!value.is_array()) {
            reader.Fail(Json::Detail::Expected("an array", value));
            return;
        }
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto scope = reader.Enter(i);
            typename T::value_type element{};
            ReadValue(reader, value[i], element);
            out.push_back(std::move(element));
        }
    } else {
        static_assert(!std::is_same_v<T, BigInt>, "a big integer names its parse: use Decimal or Short");
        static_assert(!Json::Detail::Record<T>, "this record needs a Format of the older save format");
        Json::ReadInto(reader, value, out);
    }
}

template <class T>
Value WriteValue(const T& value) {
    if constexpr (Detail::HasFormat<T>) {
        return Format<T>::Get().Write(value);
    } else if constexpr (Detail::IsOptional<T>::value) {
        return value ? WriteValue(*value) : Value(nullptr);
    } else if constexpr (Detail::IsVector<T>::value) {
        Value array = Value::array();
        for (const auto& element : value) array.push_back(WriteValue(element));
        return array;
    } else {
        static_assert(!std::is_same_v<T, BigInt>, "a big integer names its parse: use Decimal or Short");
        static_assert(!Json::Detail::Record<T>, "this record needs a Format of the older save format");
        return Json::ToJson(value);
    }
}

/** Reader of record R: a new R read from `value` (null gives the construction values). */
template <class R>
requires Detail::HasFormat<R> R Read(Reader& reader, const Value& value) {
    R record{};
    ReadValue(reader, value, record);
    return record;
}

/** Writer of record R: every property the reader of R reads, under the same names and kinds. */
template <class R>
requires Detail::HasFormat<R> Value Write(const R& record) {
    return Format<R>::Get().Write(record);
}

}  // namespace Data::Legacy
