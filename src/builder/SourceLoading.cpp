/*
 * Loads a file by the reader its name calls for and describes it in a line for the user. The
 * extension alone decides: a sound file that fails to load is reported and not tried as text.
 */
#include "builder/SourceLoading.h"

#include "builder/DelimitedText.h"
#include "builder/SoundFile.h"

namespace builder {

Outcome<LoadedSource> LoadSourceFile(const std::string& path, int channel) {
    LoadedSource source;
    if (HasSoundFileExtension(path)) {
        // Probed first for the channel count and sample rate, which the samples do not carry; the
        // file is opened again for reading.
        const auto info = ProbeSoundFile(path);
        if (!info) {
            return Outcome<LoadedSource>::Failure(info.Message());
        }
        auto samples = ReadSoundFile(path, channel);
        if (!samples) {
            return Outcome<LoadedSource>::Failure(samples.Message());
        }
        source.samples = std::move(*samples);
        source.channels = info->channels;
        source.description = std::to_string(source.samples.values.size()) + " samples at " +
                             std::to_string(info->sampleRate) + " Hz, channel " +
                             std::to_string(channel) + " of " + std::to_string(info->channels);
        return source;
    }
    auto samples = ReadDelimitedFile(path);
    if (!samples) {
        return Outcome<LoadedSource>::Failure(samples.Message());
    }
    source.samples = std::move(*samples);
    // channels keeps its 0 here, which tells a caller that there is no channel to choose.
    source.description = std::to_string(source.samples.values.size()) +
                         (source.samples.times.empty() ? " values" : " times and values");
    return source;
}

} // namespace builder
