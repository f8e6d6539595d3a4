#pragma once
// The page's side of the browser's entry (WebPage.cpp): the hooks its scripts call, reading the
// game the entry wired.
#include <optional>

#include "record/RaceLink.h"

class GameContext;
class Ghost;
class Recorder;

// What of the played game the page may read; the entry hands it over once it is wired.
struct PageView {
    const GameContext* game = nullptr;
    Recorder* recorder = nullptr;
    const Ghost* ghost = nullptr;
    // The link of the last won run, none before (or in a race).
    const std::optional<RaceLink>* wonLink = nullptr;
    bool racing = false;
};

void ShowToPage(const PageView& view);
// Tells the page the game's state if it changed since it was last told; after every frame.
void TellPageOfChanges();

// The race a link offered (lanechase_offer_race), read before the game starts.
const std::optional<RaceLink>& OfferedRace();
