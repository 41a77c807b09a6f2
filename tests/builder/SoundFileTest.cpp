// Sound files written by the test itself: 8, 16 and 24-bit integer and 32-bit float WAV, AIFF
// and FLAC, stereo with each channel chosen, and files the reader must refuse.
#include "builder/SoundFile.h"

#include "SoundFileWriter.h"
#include "builder/SourceLoading.h"
#include "lists/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using builder::ReadSoundFile;

// Each value is a multiple of 1/128, so it falls on a step of the 8-bit size and of the finer
// ones. 1.0 is left out because signed integer samples end one step below it.
const std::vector<double> kRamp{-1.0, -0.5, -0.25, 0.0, 0.25, 0.5, 0.75};

// The tolerance is the weight of the lowest bit at full scale 1, for example 1/32768 for 16 bits.
// For float it is 0, so those samples must come back exactly.
struct FormatCase {
    const char* name;
    const char* file;
    int format;
    double tolerance; // one step of the sample size
};

class ReadsFormat : public ::testing::TestWithParam<FormatCase> {
protected:
    liststest::TempFolder folder;
};

TEST_P(ReadsFormat, GivesTheSamplesToTheirResolution) {
    const std::string path = folder.File(GetParam().file);
    buildertest::WriteSoundFile(path, GetParam().format, 1, 48000, kRamp);
    const auto samples = ReadSoundFile(path, 1);
    ASSERT_TRUE(samples) << samples.Message();
    ASSERT_EQ(samples->values.size(), kRamp.size());
    // A sound file gives evenly spaced samples, so the times stay empty and resampling goes by
    // position.
    EXPECT_TRUE(samples->times.empty());
    for (std::size_t i = 0; i < kRamp.size(); ++i) {
        EXPECT_NEAR(samples->values[i], kRamp[i], GetParam().tolerance) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReadsFormat,
    ::testing::Values(
        FormatCase{"Wav8BitUnsigned", "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1.0 / 128},
        FormatCase{"Wav16Bit", "b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0 / 32768},
        FormatCase{"Wav24Bit", "c.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1.0 / 8388608},
        FormatCase{"Wav32BitFloat", "d.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0.0},
        FormatCase{"Aiff16Bit", "e.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1.0 / 32768},
        FormatCase{"Flac16Bit", "f.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.0 / 32768}),
    [](const auto& info) { return std::string(info.param.name); });

// This fixture serves the tests that take no format parameter.
class SoundFiles : public ::testing::Test {
protected:
    liststest::TempFolder folder;
};

// Float files can hold values beyond full scale; the reader must neither clip them to 1 nor scale
// them down.
TEST_F(SoundFiles, FloatSamplesBeyondOneStayAsStored) {
    const std::string path = folder.File("loud.wav");
    buildertest::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 8000,
                                {2.5, -3.0, 0.125, 4.0});
    const auto samples = ReadSoundFile(path, 1);
    ASSERT_TRUE(samples) << samples.Message();
    EXPECT_EQ(samples->values, (std::vector<double>{2.5, -3.0, 0.125, 4.0}));
}

// The frames are interleaved, left then right, and channels count from 1. Eight values in two
// channels make the 4 frames that the probe reports.
TEST_F(SoundFiles, EachChannelOfAStereoFile) {
    const std::string path = folder.File("stereo.wav");
    buildertest::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000,
                                {0.1, -0.1, 0.2, -0.2, 0.3, -0.3, 0.4, -0.4});
    const auto left = ReadSoundFile(path, 1);
    const auto right = ReadSoundFile(path, 2);
    ASSERT_TRUE(left && right);
    // The f suffix is needed: the file stores 32-bit floats, and 0.1f widened to double differs
    // from the double 0.1.
    EXPECT_EQ(left->values, (std::vector<double>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(right->values, (std::vector<double>{-0.1f, -0.2f, -0.3f, -0.4f}));

    const auto third = ReadSoundFile(path, 3);
    ASSERT_FALSE(third);
    EXPECT_EQ(third.Message(), "The sound file \"" + path + "\" has 2 channels, not a channel 3.");
    EXPECT_FALSE(ReadSoundFile(path, 0));

    const auto info = builder::ProbeSoundFile(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->frames, 4);
    EXPECT_EQ(info->sampleRate, 48000);
}

// Each value depends on frame and channel, so a sample taken from the neighbouring channel or
// frame differs from the one expected. Multiples of 1/128 are exact in 16 bits, which allows the
// close comparison below.
TEST_F(SoundFiles, ManyChannelsReadAcrossBlocks) {
    const std::string path = folder.File("six.wav");
    constexpr int kChannels = 6;
    constexpr std::size_t kFrames = 40000;
    std::vector<double> frames(kFrames * kChannels);
    for (std::size_t f = 0; f < kFrames; ++f) {
        for (int c = 0; c < kChannels; ++c) {
            frames[f * kChannels + static_cast<std::size_t>(c)] =
                static_cast<double>((f + static_cast<std::size_t>(c)) % 100) / 128.0;
        }
    }
    buildertest::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kChannels, 48000, frames);
    const auto fifth = ReadSoundFile(path, 5);
    ASSERT_TRUE(fifth) << fifth.Message();
    ASSERT_EQ(fifth->values.size(), kFrames);
    for (const std::size_t f :
         {std::size_t{0}, std::size_t{16383}, std::size_t{16384}, kFrames - 1}) {
        // Channel 5 has index 4, hence f + 4: frame 16384 should hold 88 / 128 = 0.6875. Frames
        // 16383 and 16384 lie on both sides of a power of two, where a fault at a block's edge
        // would show.
        EXPECT_DOUBLE_EQ(fifth->values[f], static_cast<double>((f + 4) % 100) / 128.0) << f;
    }
}

TEST_F(SoundFiles, ATruncatedFileIsRefused) {
    // 1000 samples announced, 300 there.
    const std::string path = folder.File("cut.wav");
    buildertest::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000,
                                std::vector<double>(1000, 0.5));
    // The header of a plain PCM WAV file takes 44 bytes, and 600 more are 300 samples of 2 bytes.
    // The header still announces 1000, so the reader has to notice the shortage rather than return
    // what is there.
    std::filesystem::resize_file(path, 44 + 600);
    const auto samples = ReadSoundFile(path, 1);
    ASSERT_FALSE(samples);
    EXPECT_EQ(samples.Message(), "Cannot read the sound file \"" + path +
                                     "\" (it ends before all the samples its header announces).");
}

// The name ends in .wav but the content is plain text, so opening must fail on the content. Only
// the message up to the parenthesis is compared, since the reason inside may vary.
TEST_F(SoundFiles, NoSoundOrNoFileIsRefused) {
    const std::string text = folder.File("text.wav");
    liststest::WriteText(text, "1\n2\n3\n");
    const auto notSound = ReadSoundFile(text, 1);
    ASSERT_FALSE(notSound);
    EXPECT_EQ(notSound.Message().rfind("Cannot read the sound file \"" + text + "\" (", 0), 0u);
    EXPECT_FALSE(ReadSoundFile(folder.File("missing.wav"), 1));
    EXPECT_FALSE(ReadSoundFile(folder.Path().string(), 1));
}

// The bound is inclusive: 101 samples pass a limit of 101 and are refused at 100.
TEST_F(SoundFiles, MoreFramesThanTakenAreRefused) {
    const std::string path = folder.File("long.wav");
    buildertest::WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000,
                                std::vector<double>(101, 0.0));
    EXPECT_TRUE(ReadSoundFile(path, 1, 101));
    const auto samples = ReadSoundFile(path, 1, 100);
    ASSERT_FALSE(samples);
    EXPECT_EQ(samples.Message(), "The sound file \"" + path +
                                     "\" holds 101 samples, more than the 100 the builder "
                                     "resamples.");
}

// The extension is matched without regard to case and only at the end of the last path component,
// so a folder named a.wav does not count, nor does a bare "wav" without a dot.
TEST_F(SoundFiles, TheNameDecidesBetweenSoundAndText) {
    EXPECT_TRUE(builder::HasSoundFileExtension("/a/b.WAV"));
    EXPECT_TRUE(builder::HasSoundFileExtension("x.flac"));
    EXPECT_TRUE(builder::HasSoundFileExtension("x.aiff"));
    EXPECT_FALSE(builder::HasSoundFileExtension("x.csv"));
    EXPECT_FALSE(builder::HasSoundFileExtension("/a.wav/b"));
    EXPECT_FALSE(builder::HasSoundFileExtension("wav"));

    const std::string csv = folder.File("v.csv");
    liststest::WriteText(csv, "1\n2\n");
    const auto text = builder::LoadSourceFile(csv, 1);
    ASSERT_TRUE(text) << text.Message();
    // Zero channels marks a text source, for which the channel argument has no meaning.
    EXPECT_EQ(text->channels, 0);
    EXPECT_EQ(text->description, "2 values");

    const std::string wav = folder.File("v.wav");
    buildertest::WriteSoundFile(wav, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100,
                                {0.5, 0.25, 0.5, 0.25});
    const auto sound = builder::LoadSourceFile(wav, 2);
    ASSERT_TRUE(sound) << sound.Message();
    EXPECT_EQ(sound->channels, 2);
    // Channel 2 is the second value of each frame, 0.25 both times; the four values written are
    // therefore described as 2 samples.
    EXPECT_EQ(sound->samples.values, (std::vector<double>{0.25, 0.25}));
    EXPECT_EQ(sound->description, "2 samples at 44100 Hz, channel 2 of 2");
}

} // namespace
