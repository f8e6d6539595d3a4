/*
 * Collects log lines through a sink that holds this, replaced on destruction.
 */
#include "CapturedLog.h"

#include "platform/core/Log.h"

TestSupport::CapturedLog::CapturedLog() {
    Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
}

TestSupport::CapturedLog::~CapturedLog() {
    Log::SetSink({});
}
