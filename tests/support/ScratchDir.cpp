/*
 * Gives a test a uniquely named temporary folder, deletes it with its contents on destruction, and
 * reads or writes whole files as raw bytes.
 */
#include "ScratchDir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace engine::test {

ScratchDir::ScratchDir() {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (temp / "vantorel-test-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so path_ is copied afterwards; on failure
    // path_ stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchDir::~ScratchDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::test
