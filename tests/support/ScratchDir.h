#pragma once

#include <filesystem>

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

}  // namespace engine::test
