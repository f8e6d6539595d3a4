#include "DataDirOption.h"

#include "platform/storage/Storage.h"

void ApplyDataDirOption(Args& args) {
    std::optional<std::string> folder = args.Value("--data-dir");
    if (!folder) return;
    Storage::SetDataFolder(*folder);
}
