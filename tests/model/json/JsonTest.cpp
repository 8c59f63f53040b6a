// The strict JSON layer: reading rules with their exact messages, writing order and number forms.
#include "model/json/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/content/BaseTrend.h"
#include "model/content/Enums.h"
#include "model/content/Reward.h"

namespace {

using Data::BigInt;
using Data::DateTime;
using Data::Json::FieldList;

// Fixes the behaviour of the JSON layer, where a record names its keys in a JsonFields list that
// serves both reading and writing. A read collects errors and notes: errors leave the result
// without a value, while notes accompany a successful read. Messages are compared in full, each
// starting with the file name and a pointer to the place. Reading from text and from a parsed
// object model must agree, and so must the two ways of writing. The write tests then close the
// circle by reading back what was written.
struct Inner {
    int v = 7;
    static const FieldList<Inner>& JsonFields() {
        static const auto fields = FieldList<Inner>().Add("v", &Inner::v);
        return fields;
    }
    friend bool operator==(const Inner&, const Inner&) = default;
};

// One field of every kind the layer maps, with defaults that differ from zero so "kept" is visible.
struct Sample {
    // The defaults matter to the tests below: they show whether a key was left alone, cleared by
    // null or overwritten.
    int i = 1;
    uint32_t u = 2;
    uint64_t ul = 3;
    float f = 0.5f;
    bool b = true;
    std::string s = "text";
    BigInt big = 4;
    Data::Rareness r = Data::Rareness::Rare;
    DateTime d = DateTime::MinValue();
    std::optional<int> oi = 5;
    std::vector<int> list{1};
    Inner inner;
    std::optional<Inner> oinner;
    std::vector<Inner> inners;
    std::map<std::string, std::string> texts;

    // The order of the Add calls is the order of the written keys, and the write test compares the
    // complete text, so moving a line here changes that expectation. The static local builds the
    // list once, on first use.
    static const FieldList<Sample>& JsonFields() {
        static const auto fields = FieldList<Sample>()
                                       .Add("i", &Sample::i)
                                       .Add("u", &Sample::u)
                                       .Add("ul", &Sample::ul)
                                       .Add("f", &Sample::f)
                                       .Add("b", &Sample::b)
                                       .Add("s", &Sample::s)
                                       .Add("big", &Sample::big)
                                       .Add("r", &Sample::r)
                                       .Add("d", &Sample::d)
                                       .Add("oi", &Sample::oi)
                                       .Add("list", &Sample::list)
                                       .Add("inner", &Sample::inner)
                                       .Add("oinner", &Sample::oinner)
                                       .Add("inners", &Sample::inners)
                                       .Add("texts", &Sample::texts);
        return fields;
    }
};

// The name passed here is the prefix of the messages expected below. Nothing is opened under it.
Data::Json::ReadResult<Sample> Read(const std::string& text) {
    return Data::Json::ReadText<Sample>(text, "t.json");
}

TEST(JsonRead, AbsentKeysKeepDefaultsAndPresentKeysOverwrite) {
    auto empty = Read("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.value->i, 1);
    EXPECT_EQ(empty.value->s, "text");
    EXPECT_EQ(empty.value->big, 4);
    // An absent key leaves 5 in place, whereas an explicit null, in the second document, empties
    // the optional.
    EXPECT_EQ(empty.value->oi, 5);
    EXPECT_TRUE(empty.notes.empty());

    // Keys come in a different order than declared, which must not matter. The integers sit at the
    // top of their unsigned types, and the empty objects check that a record which is present but
    // bare still gets its own defaults, so v is 7.
    auto read = Read(R"({"s":"hello","i":-3,"u":4294967295,"ul":18446744073709551615,"f":0.1,"b":false,
        "big":"12500","r":"Epic","d":"2024-05-01T09:30:00.0000000+02:00","oi":null,"list":[3,4],
        "inner":{"v":9},"oinner":{},"inners":[{"v":1},{}],"texts":{"a":"b"}})");
    ASSERT_TRUE(read) << read.ErrorText();
    const Sample& v = *read.value;
    EXPECT_EQ(v.i, -3);
    EXPECT_EQ(v.u, 4294967295u);
    EXPECT_EQ(v.ul, 18446744073709551615ull);
    // The text is compared with the float literal, so the value has to end as the float nearest to
    // 0.1.
    EXPECT_EQ(v.f, 0.1f);
    EXPECT_FALSE(v.b);
    EXPECT_EQ(v.s, "hello");
    EXPECT_EQ(v.big, 12500);
    EXPECT_EQ(v.r, Data::Rareness::Epic);
    EXPECT_EQ(v.d.ToString(), "2024-05-01T09:30:00.0000000+02:00");
    EXPECT_FALSE(v.oi.has_value());
    EXPECT_EQ(v.list, (std::vector<int>{3, 4}));
    EXPECT_EQ(v.inner.v, 9);
    // An optional without a value would compare unequal, so this also proves that {} creates the
    // record.
    EXPECT_EQ(v.oinner, Inner{});
    EXPECT_EQ(v.inners, (std::vector<Inner>{Inner{1}, Inner{}}));
    EXPECT_EQ(v.texts.at("a"), "b");
}

TEST(JsonRead, KeysMatchExactlyUnknownOnesAreNotedAndTheLastDuplicateWins) {
    auto read = Read(R"({"I":5,"i":1,"i":2,"extra":[1,2]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value->i, 2);
    // Keys are case sensitive, so "I" counts as unknown. Unknown keys produce a note and not an
    // error, while the repeated "i" is accepted silently.
    EXPECT_EQ(read.notes, (std::vector<std::string>{"t.json:/I: unknown key ignored",
                                                    "t.json:/extra: unknown key ignored"}));
}

TEST(JsonRead, NullMeansAbsentForTextsListsAndRecords) {
    auto read = Read(R"({"s":null,"list":null,"inner":null,"oinner":null,"inners":null})");
    ASSERT_TRUE(read) << read.ErrorText();
    // Null clears the field instead of keeping its default: "text" becomes empty, and the list
    // loses its 1. Numbers, booleans and dates refuse null instead, as the table of bad values
    // shows.
    EXPECT_EQ(read.value->s, "");
    EXPECT_TRUE(read.value->list.empty());
    EXPECT_EQ(read.value->inner, Inner{});
    EXPECT_FALSE(read.value->oinner.has_value());
}

TEST(JsonRead, BigIntegersGoThroughTheShortFormReader) {
    struct Case {
        const char* text;
        BigInt expected;
        bool noted;
    };
    // A result of 0 is ambiguous by itself, so the note tells the cases apart: "0K" really is zero
    // and passes silently, while "1.5K" cannot be read and is noted. Neither fails the read.
    const Case cases[] = {
        {"\"-5\"", -5, false}, {"\"5K\"", 5000, false}, {"\"3AA\"", BigInt("3000000000000"), false},
        {"\"0\"", 0, false},   {"\"0K\"", 0, false},    {"\"1.5K\"", 0, true},
        {"\"abc\"", 0, true},  {"\"\"", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto read = Read(std::string("{\"big\":") + c.text + "}");
        ASSERT_TRUE(read);
        EXPECT_EQ(read.value->big, c.expected);
        EXPECT_EQ(read.notes.size(), c.noted ? 1u : 0u);
    }
    // The second character is a capital letter O, not a zero.
    auto noted = Read(R"({"big":"1O00"})");
    ASSERT_EQ(noted.notes.size(), 1u);
    EXPECT_EQ(noted.notes[0], "t.json:/big: \"1O00\" is not a number; it reads as 0");
}

TEST(JsonRead, BoundsOfIntegerFieldsAreAccepted) {
    auto read = Read(R"({"i":-2147483648,"u":0,"ul":0})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value->i, -2147483648);
    // A whole number is accepted for a float field, although the reverse, 5.0 for an integer
    // field, is an error.
    auto high = Read(R"({"i":2147483647,"f":3})");
    ASSERT_TRUE(high);
    EXPECT_EQ(high.value->i, 2147483647);
    EXPECT_EQ(high.value->f, 3.0f);
}

TEST(JsonRead, BadValuesFailTheWholeReadWithFilePointerKeyAndProblem) {
    struct Case {
        const char* document;
        const char* error;
    };
    // An integer field refuses a number written with a point or exponent even if it is whole, and
    // the message shows it as parsed, so 1e3 appears as 1000.0. For 1e10 the range complaint wins
    // over the form. An integer past 64 bits is held as a double by the parser, hence
    // 1.8446744073709552e+19. In pointers a slash inside a key is written ~1 and a tilde ~0, so
    // a/b~c becomes a~1b~0c.
    const Case cases[] = {
        {R"({"big":5})", "t.json:/big: expected a string holding an integer, got a number"},
        {R"({"big":null})", "t.json:/big: expected a string holding an integer, got null"},
        {R"({"big":true})", "t.json:/big: expected a string holding an integer, got a boolean"},
        {R"({"i":null})", "t.json:/i: expected an integer, got null"},
        {R"({"i":"5"})", "t.json:/i: expected an integer, got a string"},
        {R"({"i":1.5})", "t.json:/i: expected an integer, got a fractional number"},
        {R"({"i":5.0})", "t.json:/i: expected an integer, got 5.0"},
        {R"({"u":1e3})", "t.json:/u: expected an integer, got 1000.0"},
        {R"({"i":1e10})", "t.json:/i: 10000000000.0 is out of range (-2147483648 to 2147483647)"},
        {R"({"i":2147483648})", "t.json:/i: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {R"({"i":-2147483649})", "t.json:/i: -2147483649 is out of range (-2147483648 to 2147483647)"},
        {R"({"u":-1})", "t.json:/u: -1 is out of range (0 to 4294967295)"},
        {R"({"u":4294967296})", "t.json:/u: 4294967296 is out of range (0 to 4294967295)"},
        {R"({"ul":18446744073709551616})",
         "t.json:/ul: 1.8446744073709552e+19 is out of range (0 to 18446744073709551615)"},
        {R"({"b":null})", "t.json:/b: expected true or false, got null"},
        {R"({"b":1})", "t.json:/b: expected true or false, got a number"},
        {R"({"f":"1"})", "t.json:/f: expected a number, got a string"},
        {R"({"f":1e39})", "t.json:/f: 1e+39 is out of range for a 32-bit floating-point number"},
        {R"({"s":5})", "t.json:/s: expected a string, got a number"},
        {R"({"s":{}})", "t.json:/s: expected a string, got an object"},
        {R"({"r":"Legendary"})", "t.json:/r: \"Legendary\" is not a member of Rareness (Common, Rare, Epic)"},
        {R"({"r":"epic"})", "t.json:/r: \"epic\" is not a member of Rareness (Common, Rare, Epic)"},
        {R"({"r":2})", "t.json:/r: expected a member name of Rareness, got a number"},
        {R"({"d":"yesterday"})",
         "t.json:/d: \"yesterday\" is not a date (expected the form 2024-05-01T09:30:00.0000000+02:00)"},
        {R"({"d":null})", "t.json:/d: expected a string holding a date, got null"},
        {R"({"oi":"x"})", "t.json:/oi: expected an integer, got a string"},
        {R"({"list":{}})", "t.json:/list: expected an array, got an object"},
        {R"({"list":[1,"2"]})", "t.json:/list/1: expected an integer, got a string"},
        {R"({"inner":{"v":true}})", "t.json:/inner/v: expected an integer, got a boolean"},
        {R"({"inner":[]})", "t.json:/inner: expected an object, got an array"},
        {R"({"inners":[{},{"v":[]}]})", "t.json:/inners/1/v: expected an integer, got an array"},
        {R"({"texts":{"a/b~c":5}})", "t.json:/texts/a~1b~0c: expected a string, got a number"},
        {R"([])", "t.json: expected an object, got an array"},
        {R"(null)", "t.json: expected an object, got null"},
        {R"({"i":)",
         "t.json: not valid JSON: parse error at line 1, column 6: syntax error while parsing value - "
         "unexpected "
         "end of input; expected '[', '{', or a literal"},
        {R"({"f":1e400})", "t.json: not valid JSON: number overflow parsing '1e400'"},
        {"{\"s\":\"\xff\"}",
         "t.json: not valid JSON: parse error at line 1, column 7: syntax error while parsing value - "
         "invalid "
         "string: ill-formed UTF-8 byte; last read: '\"\xff'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        auto read = Read(c.document);
        // A single bad field withholds the entire record, so a caller never receives one that is
        // half filled.
        EXPECT_FALSE(read.value.has_value());
        EXPECT_EQ(read.ErrorText(), c.error);
    }
}

TEST(JsonRead, EveryProblemOfADocumentIsReportedInDocumentOrder) {
    auto read = Read(R"({"s":1,"inners":[{"v":"x"}],"big":2})");
    EXPECT_FALSE(read);
    // Reading goes on after a problem. "big" is declared before "inners" but stands later in the
    // text, so this order proves that errors follow the document and not the field list.
    EXPECT_EQ(read.errors, (std::vector<std::string>{
                               "t.json:/s: expected a string, got a number",
                               "t.json:/inners/0/v: expected an integer, got a string",
                               "t.json:/big: expected a string holding an integer, got a number",
                           }));
}

// Files are read from a flat token list, not the object model; both must give the same record, errors and
// notes, repeated keys included (the object model keeps a repeated key in its first place, with its last
// value).
TEST(JsonRead, ReadingTextAgreesWithReadingTheObjectModel) {
    // Repeated keys are the hard part. In the second document the first "inner" has a bad v, but
    // the later one replaces it, so its error must vanish and only the one for "i" may remain. The
    // long map repeats k3 after many other keys, so its last value, a number, decides the error
    // for a key first seen near the start.
    const char* documents[] = {
        R"({"I":5,"i":1,"i":2,"extra":[1,2]})",
        R"({"inner":{"v":"x"},"i":"bad","inner":{"v":3}})",
        R"({"inner":{"v":3},"inner":{"w":1},"s":5})",
        R"({"x":1,"y":2,"x":3,"s":5,"y":{}})",
        R"({"texts":{"a":"1","b":5,"a":"y"}})",
        R"({"texts":{"a":5,"b":"x","a":"y","c":[]}})",
        R"({"inners":[{"v":1,"v":"x"},{"v":"y","v":2},null,{"v":2,"q":1,"v":true,"q":2}]})",
        R"({"oinner":{"v":1},"oinner":null,"list":[1,2],"list":null,"oi":3,"oi":"x"})",
        R"({"list":[1,"2",3.5,-4,18446744073709551615,1e3],"f":1e39,"u":-1,"ul":1.5})",
        R"({"s":"Привет \u00e9 \"q\" \/","big":"12K","d":"2024-05-01T09:30:00.0000000+02:00","r":"Epic"})",
        R"({"texts":{"k1":"1","k2":"2","k3":"3","k4":"4","k5":"5","k6":"6","k7":"7","k8":"8","k9":"9",
            "k10":"10","k11":"11","k12":"12","k13":"13","k14":"14","k15":"15","k16":"16","k17":"17","k3":7}})",
        R"({"a/b":1,"c~d":2,"texts":{"a/b~c":{}}})",
        R"([1,2])",
        R"("text")",
        R"(null)",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        const auto fromText = Read(document);
        // The same text is parsed into the object model first, which settles repeated keys before
        // any field is read.
        const auto fromModel = Data::Json::ReadValue<Sample>(Data::Json::Value::parse(document), "t.json");
        EXPECT_EQ(fromText.errors, fromModel.errors);
        EXPECT_EQ(fromText.notes, fromModel.notes);
        ASSERT_EQ(fromText.value.has_value(), fromModel.value.has_value());
        // Values exist only for documents without errors. The records are compared through their
        // written text, since Sample defines no equality.
        if (fromText) {
            EXPECT_EQ(Data::Json::WriteText(*fromText.value), Data::Json::WriteText(*fromModel.value));
        }
    }
}

// A key with its own reader sees the object model of its value.
TEST(JsonRead, CustomFieldsReadTheirValueAsTheObjectModel) {
    struct Raw {
        std::string text;
        static const FieldList<Raw>& JsonFields() {
            // The first function reads the value into the record and the second rebuilds it for
            // writing, so both have to agree on what the text holds.
            static const auto fields = FieldList<Raw>().AddCustom(
                "raw",
                [](Data::Json::Reader&, const Data::Json::Value& value, Raw& out) {
                    out.text = value.dump();
                },
                [](const Raw& raw) { return Data::Json::Value::parse(raw.text); });
            return fields;
        }
    };
    const auto read =
        Data::Json::ReadText<Raw>(R"({"raw":{"b":[1,-2,true,null,"x",{}],"a":0.5,"b":3}})", "r.json");
    ASSERT_TRUE(read) << read.ErrorText();
    // The repeated "b" keeps its first place but carries its last value. The whole array before it
    // is gone, and the keys are not sorted.
    EXPECT_EQ(read.value->text, R"({"b":3,"a":0.5})");
}

TEST(JsonRead, ManyProblemsAreCappedWithACountOfTheRest) {
    std::string document = "{\"list\":[";
    for (int i = 0; i < 150; ++i) document += i == 0 ? "\"x\"" : ",\"x\"";
    document += "]}";
    auto read = Read(document);
    // The extra entry is the closing line that counts the rest: 150 bad elements with 50 left out
    // means 100 are listed. The check is fatal because front and back need a list that is not
    // empty.
    ASSERT_EQ(read.errors.size(), Data::Json::Reader::kMaxErrors + 1);
    EXPECT_EQ(read.errors.front(), "t.json:/list/0: expected an integer, got a string");
    EXPECT_EQ(read.errors.back(), "t.json: 50 more problems not shown");
}

TEST(JsonRead, TheMessageNamesTheFileThePointerAndTheKeyOfANestedRecord) {
    // Four trends; the fourth has a level cost written as a number.
    std::string document = "[{},{},{},{\"levelups\":[{},{},{\"levelupCost\":5}]}]";
    // The top level may be a list as well as a record. Positions count from 0, so the fourth trend
    // is /3 and its third level is /2, and the empty objects before them are valid because absent
    // keys keep defaults.
    auto read = Data::Json::ReadText<std::vector<Data::BaseTrend>>(document, "trends.json");
    EXPECT_EQ(read.ErrorText(),
              "trends.json:/3/levelups/2/levelupCost: expected a string holding an integer, got a number");
}

TEST(JsonRead, ReadFileNamesTheFileWithoutItsFolder) {
    auto missing = Data::Json::ReadFile<Sample>("/nonexistent/folder/state.json");
    // Only the last part of the path appears, and a missing file is reported like any other read
    // error instead of being thrown.
    EXPECT_EQ(missing.ErrorText(), "state.json: file not found");
}

TEST(JsonWrite, KeysFollowTheDeclaredOrderInCompactText) {
    Sample sample;
    // Nothing is left out: an empty optional is written as null, and empty lists and maps keep
    // their brackets. Big integers are written as strings, the only form the reader accepts for
    // them, and enum values by member name.
    EXPECT_EQ(
        Data::Json::WriteText(sample),
        R"({"i":1,"u":2,"ul":3,"f":0.5,"b":true,"s":"text","big":"4","r":"Rare",)"
        R"("d":"0001-01-01T00:00:00.0000000","oi":5,"list":[1],"inner":{"v":7},"oinner":null,"inners":[],)"
        R"("texts":{}})");
    Data::Reward reward;
    reward.type = Data::ObjectType::SkipTime;
    EXPECT_EQ(Data::Json::WriteText(reward), R"({"minCount":0,"maxCount":0,"type":"SkipTime","objectId":0,)"
                                             R"("showRewardPopup":false,"value":0,"time":0})");
}

TEST(JsonWrite, FloatsUseTheShortestTextThatReadsBackTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    // Widening 0.1f to double and printing that would give 0.10000000149011612. The table also
    // holds the largest finite float and the smallest positive one, where a digit too few would
    // change the value.
    const Case cases[] = {
        {0.1f, "0.1"},     {1.0f, "1.0"}, {1.15f, "1.15"}, {-2.5f, "-2.5"}, {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"}, {0.0f, "0.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string written = Data::Json::ToJson(c.value).dump();
        EXPECT_EQ(written, c.text);
        Sample read;
        Data::Json::Reader reader("t.json");
        // Reads the single value through the reader directly, without a record around it. The
        // comparison that follows is exact, as the text must lead back to the same float.
        Data::Json::ReadInto(reader, Data::Json::Value::parse(written), read.f);
        EXPECT_EQ(read.f, c.value);
    }
}

TEST(JsonWrite, WhatIsWrittenReadsBackTheSame) {
    Sample sample;
    // Written as a subtraction because 2147483648 does not fit in an int, so negating that literal
    // would start from a wider type.
    sample.i = -2147483647 - 1;
    sample.ul = 18446744073709551615ull;
    sample.f = 0.3f;
    sample.s = "Привет \"quoted\"\n";
    // Thirty digits are far beyond 64 bits and would lose precision as a JSON number, which the
    // string form avoids.
    sample.big = BigInt("-123456789012345678901234567890");
    sample.r = Data::Rareness::Common;
    sample.d = *DateTime::Parse("2026-12-29T09:15:00.1234567+01:00");
    // Clearing this and the list below differs from their defaults of 5 and {1}. If the writer
    // skipped empty fields, reading would bring those defaults back and the texts would differ.
    sample.oi.reset();
    sample.list = {};
    sample.oinner = Inner{3};
    sample.inners = {Inner{4}};
    sample.texts = {{"k", "v"}};
    const std::string text = Data::Json::WriteText(sample);
    auto read = Read(text);
    ASSERT_TRUE(read) << read.ErrorText();
    // Comparing the two texts covers the fields together, and the checks after it look at the big
    // integer and the date as values. The date has to keep its seven decimals and its offset.
    EXPECT_EQ(Data::Json::WriteText(*read.value), text);
    EXPECT_EQ(read.value->big, sample.big);
    EXPECT_EQ(read.value->d.ToString(), "2026-12-29T09:15:00.1234567+01:00");
}

TEST(JsonWrite, CompactTextIsWhatTheObjectModelWouldWrite) {
    // The texts cover what a string writer has to treat specially or leave alone: quotes,
    // backslashes, control characters, multi-byte letters, an invalid byte, and characters such as
    // / and 0x7f.
    const char* texts[] = {"plain",
                           "",
                           "quote \" and \\ backslash",
                           "tab\tnew\nline\x01\x1f",
                           "Привет 🎁",
                           "bad \xff byte",
                           "del \x7f",
                           "/slash"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Sample sample;
        sample.s = text;
        // The text serves as key and as value, because keys need the same escaping.
        sample.texts = {{text, text}};
        sample.f = 0.1f;
        sample.oi.reset();
        sample.oinner = Inner{};
        // The direct writer has to match the object model's dump byte for byte under these
        // settings: -1 means no line breaks or indentation, false leaves non-ASCII letters
        // unescaped, and the last argument replaces invalid bytes.
        EXPECT_EQ(
            Data::Json::WriteText(sample),
            Data::Json::ToJson(sample).dump(-1, ' ', false, Data::Json::Value::error_handler_t::replace));
    }
}

TEST(JsonWrite, InvalidUtf8IsReplacedInsteadOfThrowing) {
    Sample sample;
    sample.s = "bad \xff byte";
    std::string text;
    // A plain dump would throw on the invalid byte, and one bad string would then prevent the
    // record from being written.
    EXPECT_NO_THROW(text = Data::Json::WriteText(sample));
    // These three bytes are U+FFFD, the Unicode replacement character. The text around it is kept,
    // but the original byte is lost, so such a string does not read back the same.
    EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos);
}

}  // namespace
