#pragma once
// The global option --data-dir DIR: every command keeps the player's files in DIR instead of
// the usual data folder.
#include "Command.h"

// Takes the option from a command's words, if given, before the command reads its own.
void ApplyDataDirOption(Args& args);
// Whether the command line named a data folder.
bool DataDirGiven();
