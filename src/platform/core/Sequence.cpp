/*
 * Reads the frame counter for waits and makes escaped exceptions fatal.
 */
#include "Sequence.h"

#include "Log.h"
#include "Time.h"

void Sequence::promise_type::unhandled_exception() noexcept {
    Log::Fatal("an exception escaped a sequence");
}

long detail::CurrentFrame() {
    return Time::frameCount;
}
