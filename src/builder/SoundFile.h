#pragma once

#include "builder/BuilderLimits.h"
#include "builder/Samples.h"

#include <cstdint>
#include <string>

// Sound files (WAV, AIFF, FLAC and whatever else libsndfile reads), integer or float samples,
// any number of channels. Integer samples come as -1 to 1, float samples as they are stored.
namespace builder {

struct SoundFileInfo {
    int channels = 0;
    int64_t frames = 0;
    int sampleRate = 0;
};

// The file's layout, without reading its samples.
Outcome<SoundFileInfo> ProbeSoundFile(const std::string& path);

// The samples of one channel, numbered from 1. Refused when the file cannot be read whole, has
// no such channel, or holds more than maxFrames frames.
Outcome<Samples> ReadSoundFile(const std::string& path, int channel,
                               std::size_t maxFrames = kMaxSourceSamples);

// Whether the name ends as a sound file's does (.wav, .aif, .aiff, .aifc, .flac, .ogg, .au),
// in any case.
bool HasSoundFileExtension(const std::string& path);

} // namespace builder
