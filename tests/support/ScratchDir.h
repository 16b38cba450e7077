#pragma once

#include <filesystem>
#include <string>

namespace engine::test {

// A new, empty folder of its own under the system's temporary directory,
// removed with everything in it when the object goes. path() is empty when
// no folder could be made.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A file's bytes as they are ("" when it can't be read), and a file made of
// exactly these bytes: for tests that damage files between two runs.
std::string readFileBytes(const std::filesystem::path& file);
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace engine::test
