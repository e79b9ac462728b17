/*
 * Checks the WAVE parser and the cutting of sounds by time. Most tests take a Wave description,
 * change what they are about, and let build() turn it into file bytes for parseWave(), which gives
 * either a sound or an error text. Only the ding is read from disk.
 */
#include "wave.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives no bytes, which parseWave() refuses, so a missing ding fails
// its test.
Bytes readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Lowest byte first, as RIFF stores numbers: 11025 (0x2B11) becomes 11 2B 00 00.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe a valid 8-bit mono file of four samples, so a test sets only what it needs
// to differ.
struct Wave {
    std::uint16_t format = 1, channels = 1, bits = 8;
    std::uint32_t rate = 11025;
    Bytes data{128, 255, 0, 128};
    std::uint32_t dataSize = 0xFFFFFFFF; // the real size unless set
    bool withFmt = true, withData = true;
};

Bytes build(const Wave& w) {
    Bytes b;
    putTag(b, "RIFF");
    // The RIFF size stays 0 even in files that must parse, so these tests also need a parser that
    // does not rely on it.
    put32(b, 0);
    putTag(b, "WAVE");
    if (w.withFmt) {
        putTag(b, "fmt ");
        put32(b, 16);
        put16(b, w.format);
        put16(b, w.channels);
        put32(b, w.rate);
        put32(b, w.rate * w.channels * w.bits / 8);
        put16(b, static_cast<std::uint16_t>(w.channels * w.bits / 8));
        put16(b, w.bits);
    }
    putTag(b, "LIST"); // a chunk of odd size that readers skip, with its pad byte
    // The size leaves out the pad byte: a reader that moved on by 3 instead of 4 would miss the
    // data chunk.
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    if (w.withData) {
        putTag(b, "data");
        put32(b, w.dataSize == 0xFFFFFFFF ? static_cast<std::uint32_t>(w.data.size()) : w.dataSize);
        b.insert(b.end(), w.data.begin(), w.data.end());
    }
    return b;
}

TEST(Wave, OurDingIsA400MsMonoSound) {
    std::string error;
    auto sound = platform::parseWave(readFile(DING_WAV), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->rate, 22050);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->durationMs(), 400u);
}

TEST(Wave, EightBitSamplesBecomeSigned16Bit) {
    std::string error;
    auto sound = platform::parseWave(build(Wave{}), error);
    ASSERT_TRUE(sound) << error;
    // 8-bit samples are unsigned around 128, so each becomes (v - 128) * 256: 255 gives 32512 and
    // 0 gives -32768.
    EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 0}));
}

TEST(Wave, StereoSixteenBit) {
    Wave w;
    w.channels = 2;
    w.bits = 16;
    w.rate = 1000;
    w.data = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F};
    std::string error;
    auto sound = platform::parseWave(build(w), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{1, -1, -32768, 32767}));
    // Four samples in two channels are two frames, 2 ms at 1000 frames a second.
    EXPECT_EQ(sound->durationMs(), 2u);
}

TEST(Wave, MalformedFilesAreRefused) {
    Wave nonPcm;
    nonPcm.format = 3;
    Wave threeChannels;
    threeChannels.channels = 3;
    Wave wideSamples;
    wideSamples.bits = 24;
    Wave noFormat;
    noFormat.withFmt = false;
    Wave noData;
    noData.withData = false;
    Wave slowRate;
    slowRate.rate = 0;
    Bytes truncatedFmt = build(Wave{});
    // The fmt body starts at byte 20, after 12 bytes of RIFF header and 8 of chunk header, so 10
    // of its 16 bytes remain.
    truncatedFmt.resize(30);
    const Bytes cases[] = {
        {},
        {'R', 'I', 'F', 'F'},
        {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
        build(nonPcm),
        build(threeChannels),
        build(wideSamples),
        build(noFormat),
        build(noData),
        build(slowRate),
        truncatedFmt,
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string error;
        EXPECT_FALSE(platform::parseWave(cases[i], error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}

TEST(Wave, DataCutShortPlaysWhatIsThere) {
    Wave w;
    // Claims a million bytes where four follow.
    w.dataSize = 1000000;
    std::string error;
    auto sound = platform::parseWave(build(w), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->samples.size(), 4u);
}

TEST(Wave, PartsOfASound) {
    platform::Sound s;
    s.rate = 1000;
    s.channels = 2;
    s.samples.assign(2000, 0); // 1 s
    EXPECT_EQ(platform::soundPart(s, 1, 1000).durationMs(), 999u);
    // 100 ms at 1000 frames a second is 100 frames, times two channels. Below, an end past the
    // sound stops at 1000 ms, and an end before the start gives an empty part.
    EXPECT_EQ(platform::soundPart(s, 500, 600).samples.size(), 200u);
    EXPECT_EQ(platform::soundPart(s, 900, 5000).durationMs(), 100u);
    EXPECT_EQ(platform::soundPart(s, 700, 100).durationMs(), 0u);
}

} // namespace
