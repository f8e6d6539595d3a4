/*
 * Points Storage at the folder, then away again before folder_ deletes it.
 */
#include "TemporaryDataFolder.h"

#include "platform/storage/Storage.h"

TestSupport::TemporaryDataFolder::TemporaryDataFolder() {
    Storage::SetDataFolder(path_);
}

TestSupport::TemporaryDataFolder::~TemporaryDataFolder() {
    Storage::SetDataFolder("");
}
