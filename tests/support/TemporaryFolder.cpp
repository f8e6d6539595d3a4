/*
 * Makes a uniquely named folder and removes it on destruction.
 */
#include "TemporaryFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

TestSupport::TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lanechase-test-XXXXXX").string();
    // mkdtemp writes the final name into pattern itself.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder: " + pattern);
    path_ = pattern;
}

TestSupport::TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal doesn't throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
