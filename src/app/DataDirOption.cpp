#include "DataDirOption.h"

#include "platform/storage/Storage.h"

void ApplyDataDirOption(Args& args) {
    std::optional<std::string> folder = args.Value("--data-dir");
    if (!folder) return;
    if (folder->empty()) throw UsageError{"--data-dir needs a folder, not an empty word"};
    Storage::SetDataFolder(*folder);
}
