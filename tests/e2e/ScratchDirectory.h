// A fresh folder for one test's files, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes the text to a file of that name in the folder and answers its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

} // namespace e2e
