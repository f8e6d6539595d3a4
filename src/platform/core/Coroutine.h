#pragma once
// Emscripten 3.1's C++ library ships coroutines only as <experimental/coroutine>;
// everything else uses the standard header. Code names them through `coro`.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
