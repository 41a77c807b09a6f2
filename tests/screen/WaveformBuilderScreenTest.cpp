// The waveform builder on the screen: opened from the Systems menu with the keyboard in
// Emulated mode, a stereo WAV loaded from its file box, and its preview plot drawing the trace.
#include "Picture.h"
#include "ScreenFixture.h"
#include "builder/SoundFileWriter.h"
#include "resources/ResourceIds.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace screen {
namespace {

namespace ids = resources::ids;
namespace wave = resources::ids::wavebuilder;

constexpr gui::Color kTrace{255, 255, 0};

// A tenth of a second of 48 kHz stereo: a sine with its third harmonic left, a ramp right.
std::vector<double> Clip() {
    constexpr int kRate = 48000;
    std::vector<double> frames;
    for (int i = 0; i < kRate / 10; ++i) {
        const double t = double(i) / kRate;
        frames.push_back(0.7 * std::sin(2 * std::numbers::pi * 50 * t) +
                         0.2 * std::sin(2 * std::numbers::pi * 150 * t));
        frames.push_back(2.0 * (i % 800) / 800 - 1);
    }
    return frames;
}

int TracePixels(const gui::Bitmap& picture) {
    return CountColor(picture, {0, 0, picture.width, picture.height}, kTrace);
}

using WaveformBuilderOnScreen = ScreenTest;

TEST_P(WaveformBuilderOnScreen, AStereoWavLoadedShowsItsTraceInThePreview) {
    const std::string clip = Scratch().Write("clip.wav", "").string();
    buildertest::WriteSoundFile(clip, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000, Clip());
    StartEmulated();
    Display().Keys({"alt+s", "w"});
    const std::string builder = WaitForWindowNamed("Waveform Builder");
    ASSERT_FALSE(builder.empty());
    EXPECT_EQ(TracePixels(Display().Grab(builder)), 0) << "a trace before anything was loaded";
    // Without a window manager nothing gives the new window the keyboard: the click into the
    // file box does. Enter there loads the file.
    Display().Click(builder, Centre(DialogControl(ids::kIddWaveformBuilder, wave::kFilePath)));
    Display().Type(clip);
    Display().Keys({"Return"});
    const gui::Bitmap shown =
        WaitForPicture(builder, [](const gui::Bitmap& p) { return TracePixels(p) >= 300; });
    Save(shown, "waveform-builder.png");
    EXPECT_GE(TracePixels(shown), 300) << "the preview plot shows no trace";
}

K2260_SCREEN_TEST_SUITE(WaveformBuilderOnScreen);

} // namespace
} // namespace screen
