/*
 * Writes test sound files through libsndfile, throwing std::runtime_error when the file cannot be
 * opened or fewer frames are written than asked for.
 */
#pragma once

#include <sndfile.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace buildertest {

// Writes interleaved frames of the channels as a sound file of the format (SF_FORMAT_...).
inline void WriteSoundFile(const std::string& path, int format, int channels, int rate,
                           const std::vector<double>& interleaved) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error(std::string("cannot write ") + path + ": " + sf_strerror(nullptr));
    }
    // Without clipping, a value beyond full scale could wrap to the opposite sign when converted
    // to integer samples.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // The channel count must not be 0, and values left over after the last whole frame are not
    // written.
    const auto frames =
        static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(channels));
    if (sf_writef_double(file, interleaved.data(), frames) != frames) {
        sf_close(file);
        throw std::runtime_error("short write to " + path);
    }
    sf_close(file);
}

} // namespace buildertest
