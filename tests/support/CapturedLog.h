#pragma once
// The debug log's lines while one of these lives; standard error hears the log again once it is
// gone.
#include <string>
#include <vector>

namespace TestSupport {

class CapturedLog {
  public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> lines;
};

}  // namespace TestSupport
