#pragma once
// A folder of the test's own in the system's temporary folder, gone with what it holds when this
// goes.
#include <filesystem>

namespace TestSupport {

class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace TestSupport
