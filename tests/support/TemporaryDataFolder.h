#pragma once
// A data folder of the test's own, made in the system's temporary folder: Storage keeps the
// game's files there while this lives; it goes, with them, after.
#include <string>

#include "TemporaryFolder.h"

namespace TestSupport {

class TemporaryDataFolder {
  public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    TemporaryFolder folder_;
    std::string path_ = folder_.path().string();
};

}  // namespace TestSupport
