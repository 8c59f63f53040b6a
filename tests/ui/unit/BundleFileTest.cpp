// The bundle file format: round trip and rejection of damaged files.
#include "ui/bundles/BundleFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace Services {
namespace {

// Checks the binary bundle format from both ends: BundleWriter must produce files that BundleFile
// reads back unchanged, and damaged files must be refused. A file is 8 bytes of magic, a 4-byte
// little-endian header length, a JSON header with the name and asset list, and then the payload
// that the offsets point into. Most damaged cases start from the sample built here and swap its
// header, so the rest of the file stays valid.
std::string SampleFile() {
    BundleWriter writer("base");
    writer.Add("Assets/Bundles/ui/icon.png", AssetType::Picture, "PNGDATA");
    // The length is passed because the data starts with a zero byte, at which a plain C string
    // would end.
    writer.Add("music.wav", AssetType::AudioClip, std::string("\0\1\2", 3));
    writer.Add("Assets/Bundles/views/card.prefab", AssetType::ViewTemplate, R"({"factory":"Card"})");
    return writer.Build();
}

// Rewrites the JSON header of a file (keeping the payload) so a test can damage one field.
std::string WithHeader(const std::string& file, const std::string& header) {
    const auto size = static_cast<std::uint32_t>(header.size());
    std::string out = file.substr(0, 8);
    // The length is written lowest byte first: a header of 300 bytes, 0x12C, gives 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    std::uint32_t oldSize = 0;
    // Reading starts at the highest byte, file[11], and shifts down to file[8]. The cast to
    // unsigned char keeps a byte of 0x80 or more from being sign-extended into the upper bits.
    for (int i = 3; i >= 0; --i) oldSize = (oldSize << 8) | static_cast<unsigned char>(file[8 + i]);
    // The old payload starts after the 12 fixed bytes and the old header, and is kept as it was.
    return out + header + file.substr(12 + oldSize);
}

TEST(BundleFile, RoundTripKeepsEveryAssetAndItsBytes) {
    const BundleFile file = BundleFile::Parse(SampleFile());
    EXPECT_EQ(file.Name(), "base");
    ASSERT_EQ(file.Assets().size(), 3u);
    const AssetEntry* icon = file.Find("Assets/Bundles/ui/icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->type, AssetType::Picture);
    EXPECT_EQ(file.Bytes(*icon), "PNGDATA");
    const AssetEntry* music = file.Find("music.wav");
    ASSERT_NE(music, nullptr);
    // The view also needs its length, or the comparison would be with nothing.
    EXPECT_EQ(file.Bytes(*music), std::string_view("\0\1\2", 3));
    EXPECT_EQ(file.Find("ui/icon.png"), nullptr);  // paths are exact keys
}

TEST(BundleFile, SameAssetsGiveTheSameBytes) {
    // The manifest hash of a bundle must not change between two runs of the generator.
    EXPECT_EQ(SampleFile(), SampleFile());
}

TEST(BundleFile, RejectsDamagedFiles) {
    const std::string good = SampleFile();
    // This list is valid by itself, so the cases that use it can fail for their name alone.
    const std::string assets = R"("assets":[{"path":"a","type":"picture","offset":0,"size":1}])";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The 10-byte file ends inside the length field, and the FF FF 00 00 length claims 65535 bytes
    // where two follow. In the overflow case the offset is 2^64 - 1, so adding the size of 2 in 64
    // bits wraps round to 1, and a plain "offset + size" test would accept it.
    const std::vector<Case> cases{
        {"empty", ""},
        {"bad magic", "XXBNDL01" + good.substr(8)},
        {"truncated preamble", good.substr(0, 10)},
        {"header longer than the file", good.substr(0, 8) + std::string("\xff\xff\x00\x00", 4) + "{}"},
        {"header not JSON", WithHeader(good, "{not json")},
        {"header not an object", WithHeader(good, "[1,2]")},
        {"no name", WithHeader(good, "{" + assets + "}")},
        {"name with a slash", WithHeader(good, R"({"name":"../base",)" + assets + "}")},
        {"upper-case name", WithHeader(good, R"({"name":"Base",)" + assets + "}")},
        {"no asset list", WithHeader(good, R"({"name":"base"})")},
        {"unknown type",
         WithHeader(good, R"({"name":"base","assets":[{"path":"a","type":"movie","offset":0,"size":1}]})")},
        {"negative offset",
         WithHeader(good,
                    R"({"name":"base","assets":[{"path":"a","type":"picture","offset":-1,"size":1}]})")},
        {"range past the payload",
         WithHeader(good,
                    R"({"name":"base","assets":[{"path":"a","type":"picture","offset":5,"size":9999}]})")},
        {"offset overflow",
         WithHeader(
             good,
             R"({"name":"base","assets":[{"path":"a","type":"picture","offset":18446744073709551615,"size":2}]})")},
        {"empty path",
         WithHeader(good, R"({"name":"base","assets":[{"path":"","type":"picture","offset":0,"size":1}]})")},
        {"duplicate path",
         WithHeader(good, R"({"name":"base","assets":[{"path":"a","type":"picture","offset":0,"size":1},)"
                          R"({"path":"a","type":"text","offset":1,"size":1}]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Broken JSON must also surface as BundleFormatError, so callers have one type to catch.
        EXPECT_THROW(BundleFile::Parse(c.bytes), BundleFormatError);
    }
}

TEST(BundleFile, HeaderNestedTooDeepIsRefusedWithItsPointer) {
    // The brackets are never closed, yet the error expected is the depth: parsing has to stop at
    // the limit, long before it reaches the end of the text.
    const std::string header = R"({"name": "base", "assets": )" + std::string(100'000, '[') + "}";
    try {
        BundleFile::Parse(WithHeader(SampleFile(), header));
        FAIL() << "no throw";
    } catch (const BundleFormatError& e) {
        const std::string message = e.what();
        // A failure prints the first 80 characters, since the pointer has a part for every level.
        EXPECT_TRUE(message.starts_with("bundle header:/assets/0/0/")) << message.substr(0, 80);
        EXPECT_TRUE(message.ends_with(": nested deeper than 256 levels"));
    }
}

TEST(BundleWriter, RefusesBadNamesAndPaths) {
    EXPECT_THROW(BundleWriter("a/b"), std::invalid_argument);
    EXPECT_THROW(BundleWriter(""), std::invalid_argument);
    BundleWriter writer("trends");
    writer.Add("x", AssetType::Text, "1");
    // A repeated path is refused even with different data, as the reader looks assets up by path.
    EXPECT_THROW(writer.Add("x", AssetType::Text, "2"), std::invalid_argument);
    EXPECT_THROW(writer.Add("bad\npath", AssetType::Text, "2"), std::invalid_argument);
}

}  // namespace
}  // namespace Services
