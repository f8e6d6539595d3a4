#include "TemporaryDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "platform/storage/Storage.h"

TestSupport::TemporaryDataFolder::TemporaryDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lanechase-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder: " + pattern);
    path_ = pattern;
    Storage::SetDataFolder(path_);
}

TestSupport::TemporaryDataFolder::~TemporaryDataFolder() {
    Storage::SetDataFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
