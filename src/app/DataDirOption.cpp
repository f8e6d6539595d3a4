/*
 * Hands the folder named by --data-dir to Storage and remembers whether one was given.
 */
#include "DataDirOption.h"

#include "platform/storage/Storage.h"

namespace {
bool given = false;
}

void ApplyDataDirOption(Args& args) {
    std::optional<std::string> folder = args.Value("--data-dir");
    given = folder.has_value();
    if (!folder) return;
    Storage::SetDataFolder(*folder);
}

bool DataDirGiven() {
    return given;
}
