#pragma once

#include <string>

namespace engine {

// An exclusive lock on a folder (the game's data folder), held while the
// object lives. The lock is the kernel's, on the folder itself: no file is
// made for it, and it goes with the process however that ends, a kill
// included, so a copy that crashed never keeps the next start out.
class FolderLock {
  public:
    enum class State {
        Held,     // this object holds the lock
        Taken,    // another holder has it: a second copy of the program
        Refused,  // the folder could not be locked (it is missing, or may not be read)
    };

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock was refused, "" unless it was.
    const std::string& reason() const { return reason_; }

  private:
    int fd_ = -1;
    State state_ = State::Refused;
    std::string reason_;
};

}  // namespace engine
