#pragma once
// The player's settings (the assists) in a file of their own beside the save, "Settings.txt" in
// the data folder, so that the save's format and bytes never change with them: a line each,
// "steering-help on|off" and "sensitivity X". Written atomically as the save is; a file that is
// missing, damaged or holds anything else gives the defaults (the assists off), and the game
// plays on.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Assists.h"

class Settings {
  public:
    Settings() = delete;

    static constexpr std::string_view FileName = "Settings.txt";
    // A settings file is a few dozen bytes; a larger one is no settings file.
    static constexpr size_t MaxBytes = 4096;

    // The data folder's settings. `problem` says why the defaults were taken instead of a file
    // that is there (empty when the file was read, or is missing).
    static Assists Load(std::string& problem);
    // Replaces the data folder's settings file; false, with `error`, when it could not.
    static bool Store(const Assists& assists, std::string& error);

    static std::vector<uint8_t> Encode(const Assists& assists);
    // None, with `error`, for anything but the two settings' lines (each at most once, at least
    // one of them) with values within their ranges.
    static std::optional<Assists> Decode(std::span<const uint8_t> bytes, std::string& error);

  private:
    static std::optional<std::string> Path(std::string& error);
};
