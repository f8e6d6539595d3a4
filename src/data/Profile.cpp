#include "data/Profile.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/Algorithm.h"
#include "data/SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/storage/Storage.h"

void Profile::KeepInMemory(PlayerData record) {
    inMemory_ = std::move(record);
}

void Profile::StopSaving(std::string reason) {
    stopped_ = std::move(reason);
}

void Profile::Unsaved(const std::string& message) {
    failing_ = true;
    // One line for a run of failures: a game saves after every change, and each would repeat it.
    if (!told_) Log::Write("SaveSystem: progress not saved, " + message);
    told_ = true;
}

void Profile::Save() {
    if (!record_) Log::Fatal("Profile::Save called before Load");
    if (inMemory_) return;
    if (stopped_) {
        Unsaved("saving is stopped: " + *stopped_);
        return;
    }
    std::string error;
    std::optional<std::string> path = SaveSystem::SavePath(error);
    std::vector<uint8_t> bytes = SaveSystem::Encode(*record_);
    if (!path || !Storage::ReplaceFile(*path, bytes, error)) {
        Unsaved("the previous save stays: " + error);
        return;
    }
    if (told_) Log::Write("SaveSystem: progress saved again");
    failing_ = false;
    told_ = false;
}

void Profile::Load() {
    failing_ = false;
    told_ = false;
    if (inMemory_) {
        record_ = *inMemory_;
        return;
    }
    std::string error;
    std::optional<std::string> path = SaveSystem::SavePath(error);
    if (!path) {
        record_ = PlayerData();
        Log::Write("SaveSystem: starting from a new record: " + error);
        return;
    }
    std::vector<uint8_t> bytes;
    switch (Storage::ReadFile(*path, NrbfReader::MaxBytes, bytes, error)) {
        case Storage::ReadResult::Missing:
            record_ = PlayerData();
            return;
        case Storage::ReadResult::Read:
            if (std::optional<PlayerData> data = SaveSystem::Decode(bytes, error)) {
                record_ = std::move(*data);
                return;
            }
            error = *path + ": " + error;
            break;
        case Storage::ReadResult::Denied:
            // Not damage: the progress may be whole, for a user who may read it. Nothing is
            // moved or saved over it, and the game's end says its progress was not kept.
            stopped_ = error;
            failing_ = true;
            break;
        case Storage::ReadResult::Failed:
            break;
    }
    record_ = PlayerData();
    // Nothing will be saved over it, and a folder not ours to write is not changed at all.
    if (stopped_) {
        Log::Write("SaveSystem: " + error + "; left as it is, starting from a new record");
        return;
    }
    // Kept aside so the next Save cannot overwrite what may still be recovered by hand.
    std::string kept;
    std::string keepError;
    if (Storage::KeepAside(*path, *path + std::string(SaveSystem::UnreadableSuffix),
                           SaveSystem::KeptUnreadable, kept, keepError)) {
        Log::Write("SaveSystem: " + error + "; kept as " + kept + ", starting from a new record");
        return;
    }
    stopped_ = "the unreadable " + *path + " could not be kept aside";
    // This line says it; the saves skipped after it need not.
    told_ = true;
    Log::Write("SaveSystem: " + error + "; it could not be kept aside (" + keepError +
               "), so nothing will be saved over it; starting from a new record");
}

void Profile::Pay(int64_t diamonds) {
    PlayerData& record = *record_;
    // Held within 0 and the 64-bit maximum: a save may already hold the most there is.
    record.currentDiamond =
        std::max<int64_t>(Algorithm::SaturatingAdd(record.currentDiamond, diamonds), 0);
    Save();
}

void Profile::Unlock(const std::string& character) {
    record_->ownedCharacters->push_back(character);
}

void Profile::SelectCharacter(const std::string& character) {
    record_->currentCharacter = character;
    Save();
}

void Profile::SetAudio(bool on) {
    record_->audioOn = on;
    Save();
}

void Profile::RaiseLevel() {
    record_->currentLevel = Algorithm::SaturatingAdd(record_->currentLevel, 1);
}

void Profile::KeepBestScore(int32_t score) {
    record_->bestScore = std::max(score, record_->bestScore);
    Save();
}
