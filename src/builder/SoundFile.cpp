/*
 * Reads one channel of a sound file through libsndfile, whose functions are looked up at run time.
 * Probing and reading both go through OpenSound, which refuses what is not a regular file, what
 * libsndfile cannot open and what its log shows to be cut short. The handle it returns closes the
 * file on every path out. Reading then checks the channel and the length before it allocates
 * memory for the samples.
 */
#include "builder/SoundFile.h"

#include "builder/LateLibrary.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sndfile.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace builder {

namespace {

// Frames read at a time from a file of several channels, which bounds the interleaved buffer
// however long the file is.
constexpr sf_count_t kBlockFrames = 16384;

// libsndfile's entries, bound the first time a sound file is read.
struct SoundLibrary {
    decltype(&sf_open_fd) openFd = nullptr;
    decltype(&sf_close) close = nullptr;
    decltype(&sf_command) command = nullptr;
    decltype(&sf_strerror) strerror = nullptr;
    decltype(&sf_readf_double) readDouble = nullptr;
    decltype(&sf_error) error = nullptr;
    std::string failure; // why the library cannot be used, or empty
};

// The entries are bound once, on first use. The library object is static too, so the function
// pointers stay valid after the binding is done.
const SoundLibrary& Sound() {
    static const SoundLibrary bound = [] {
        static LateLibrary library(K2260_SNDFILE_LIBRARY);
        SoundLibrary entries;
        // One text serves all six lookups. A lookup that succeeds does not clear it, so an empty
        // text at the end means that every pointer is set.
        std::string& failure = entries.failure;
        library.Bind(entries.openFd, "sf_open_fd", failure);
        library.Bind(entries.close, "sf_close", failure);
        library.Bind(entries.command, "sf_command", failure);
        library.Bind(entries.strerror, "sf_strerror", failure);
        library.Bind(entries.readDouble, "sf_readf_double", failure);
        library.Bind(entries.error, "sf_error", failure);
        return entries;
    }();
    return bound;
}

// Runs only for a handle that is not null, which exists only after the library was bound, so close
// is set by then.
struct SoundFileCloser {
    void operator()(SNDFILE* file) const { Sound().close(file); }
};
using SoundFileHandle = std::unique_ptr<SNDFILE, SoundFileCloser>;

struct OpenedSound {
    SoundFileHandle handle;
    SF_INFO info{};
};

// libsndfile reads a file cut short as far as it goes and only notes, in its log, that the
// sample data's chunk (WAV "data", AIFF "SSND") is shorter than its header says.
bool DataChunkCutShort(SNDFILE* file) {
    std::array<char, 4096> log{};
    Sound().command(file, SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    // Keeps the text terminated even when the log fills the whole buffer.
    log.back() = '\0';
    const std::string_view text(log.data());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Chunk lines may be indented in the log, and the test below looks at the start of the
        // line.
        while (!line.empty() && line.front() == ' ') {
            line.remove_prefix(1);
        }
        // Matches a line such as "data : 1000 (should be 2000)". Both parts are needed, since the
        // remark can also follow other chunks' names.
        if ((line.rfind("data", 0) == 0 || line.rfind("SSND", 0) == 0) &&
            line.find("(should be") != std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Opened through a descriptor of our own, so that a fifo or a device never keeps the program
// waiting: only a regular file reaches libsndfile.
Outcome<OpenedSound> OpenSound(const std::string& path) {
    const auto failed = [&path](const std::string& reason) {
        return Outcome<OpenedSound>::Failure("Cannot read the sound file \"" + path + "\" (" +
                                             reason + ").");
    };
    const SoundLibrary& sound = Sound();
    if (!sound.failure.empty()) {
        return failed(sound.failure);
    }
    // Without O_NONBLOCK, opening a fifo that has no writer would wait here, before its type could
    // be checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return failed(std::strerror(errno));
    }
    struct stat status {};
    // Asked of the descriptor and not of the path, so the type belongs to the very file that was
    // opened.
    if (::fstat(fd, &status) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return failed(std::strerror(error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return failed(S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    }
    // From here on the descriptor belongs to libsndfile, so the returns below do not close it
    // themselves.
    OpenedSound opened;
    // libsndfile closes the descriptor with the file, also when the open fails.
    opened.handle.reset(sound.openFd(fd, SFM_READ, &opened.info, SF_TRUE));
    if (!opened.handle) {
        // With no handle to ask, a null file gives libsndfile's reason for the last failed open.
        return failed(sound.strerror(nullptr));
    }
    // Callers rely on this: they divide the samples by channel and convert the frame count to an
    // unsigned number.
    if (opened.info.channels < 1 || opened.info.frames < 0) {
        return failed("no samples");
    }
    if (DataChunkCutShort(opened.handle.get())) {
        return failed("it ends before all the samples its header announces");
    }
    return opened;
}

} // namespace

// Opening already fills in the layout, so no sample is read; the file closes when opened goes out
// of scope.
Outcome<SoundFileInfo> ProbeSoundFile(const std::string& path) {
    auto opened = OpenSound(path);
    if (!opened) {
        return Outcome<SoundFileInfo>::Failure(opened.Message());
    }
    return SoundFileInfo{opened->info.channels, opened->info.frames, opened->info.samplerate};
}

Outcome<Samples> ReadSoundFile(const std::string& path, int channel, std::size_t maxFrames) {
    auto opened = OpenSound(path);
    if (!opened) {
        return Outcome<Samples>::Failure(opened.Message());
    }
    const SF_INFO& info = opened->info;
    if (channel < 1 || channel > info.channels) {
        return Outcome<Samples>::Failure(
            "The sound file \"" + path + "\" has " + std::to_string(info.channels) + " channel" +
            (info.channels == 1 ? "" : "s") + ", not a channel " + std::to_string(channel) + ".");
    }
    // Compared before the resize below, so a huge frame count in a header does not lead to a huge
    // allocation.
    if (static_cast<uint64_t>(info.frames) > maxFrames) {
        return Outcome<Samples>::Failure("The sound file \"" + path + "\" holds " +
                                         std::to_string(info.frames) + " samples, more than the " +
                                         std::to_string(maxFrames) + " the builder resamples.");
    }
    if (info.frames == 0) {
        return Outcome<Samples>::Failure("The sound file \"" + path + "\" holds no samples.");
    }
    Samples samples;
    samples.values.resize(static_cast<std::size_t>(info.frames));
    const auto channels = static_cast<std::size_t>(info.channels);
    const auto index = static_cast<std::size_t>(channel - 1);
    sf_count_t done = 0;
    // A single channel needs no picking apart and is read straight into the result.
    if (channels == 1) {
        done = Sound().readDouble(opened->handle.get(), samples.values.data(), info.frames);
    } else {
        std::vector<double> block(static_cast<std::size_t>(kBlockFrames) * channels);
        while (done < info.frames) {
            // The last block is shorter: 40,000 frames are read as 16,384, 16,384 and 7,232.
            const sf_count_t wanted = std::min(kBlockFrames, info.frames - done);
            const sf_count_t got = Sound().readDouble(opened->handle.get(), block.data(), wanted);
            for (sf_count_t f = 0; f < got; ++f) {
                // Frames are interleaved: in a stereo file channel 2 has index 1, so its sample of
                // frame 3 is block[7].
                samples.values[static_cast<std::size_t>(done + f)] =
                    block[static_cast<std::size_t>(f) * channels + index];
            }
            done += got;
            // A short read means that no more will come; without the break a read of 0 frames
            // would repeat forever.
            if (got < wanted) {
                break;
            }
        }
    }
    // Catches both a file that gave fewer frames than announced and one whose decoder reported an
    // error, so a partly filled result is never returned.
    if (done != info.frames || Sound().error(opened->handle.get()) != SF_ERR_NO_ERROR) {
        return Outcome<Samples>::Failure("The sound file \"" + path +
                                         "\" ends early: " + std::to_string(done) + " of its " +
                                         std::to_string(info.frames) + " samples could be read.");
    }
    return samples;
}

bool HasSoundFileExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "takes.wav/notes" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return false;
    }
    std::string extension = path.substr(dot + 1);
    // ASCII only, whatever the locale.
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    constexpr std::array<const char*, 7> kExtensions{"wav",  "aif", "aiff", "aifc",
                                                     "flac", "ogg", "au"};
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

} // namespace builder
