/*
 * Writes a record as compact JSON on one line, its keys in the order they are assigned here.
 */
#include "autopilot/LevelRecord.h"

#include <nlohmann/json.hpp>

std::string LevelRecord::ToJson() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["result"] = won ? "win" : "lose";
    line["score"] = score;
    // Without a factor the key stays, with null as its value.
    line["winFactor"] = winFactor ? nlohmann::ordered_json(*winFactor) : nullptr;
    line["diamondsPaid"] = diamondsPaid;
    line["frames"] = frames;
    line["obstaclesHit"] = obstaclesHit;
    line["diamondsPicked"] = diamondsPicked;
    line["shapes"] = shapes;
    return line.dump();
}
