#pragma once

#include "builder/Samples.h"

#include <string>

// A file as the builder takes it: a sound file by its name's ending, else CSV or text.
namespace builder {

struct LoadedSource {
    Samples samples;
    int channels = 0; // of a sound file; 0 for text
    std::string description;
};

// channel (from 1) picks a sound file's channel; text files ignore it.
Outcome<LoadedSource> LoadSourceFile(const std::string& path, int channel);

} // namespace builder
