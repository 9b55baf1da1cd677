#pragma once
// The coroutine library types routines are made of. Standard libraries that predate C++20's
// <coroutine> (the browser toolchain's) keep them in <experimental/coroutine>; routines use
// these names and build on either.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
