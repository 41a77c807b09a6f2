/*
 * Saves text through a side file, handing back nullopt on success or a readable reason on failure.
 * Once the side file is open, a failed write or rename also tries to remove it.
 */
#include "instrument/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view text) {
    // "a.cfg" goes through "a.cfg.saving", in the same folder so that the rename normally stays
    // within one file system.
    const std::string beside = path + ".saving";
    // Cleared so that an earlier call's error is not reported as this one's.
    errno = 0;
    {
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        if (!out) {
            return std::string("cannot write ") + beside + ": " +
                   (errno != 0 ? std::strerror(errno) : "unknown error");
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close(); // flushes; a full disk shows here
        if (out.fail()) {
            // Taken before the removal, which may change errno; EIO serves when none was set.
            const std::string reason = std::strerror(errno != 0 ? errno : EIO);
            std::error_code ignored;
            std::filesystem::remove(beside, ignored);
            return "cannot write " + beside + ": " + reason;
        }
    }
    std::error_code error;
    std::filesystem::rename(beside, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(beside, ignored);
        return "cannot replace " + path + ": " + error.message();
    }
    return std::nullopt;
}
