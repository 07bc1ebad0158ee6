#pragma once
// One place to include coroutine support: libc++ 13 still ships it as <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace mc::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace mc::co
#else
#include <experimental/coroutine>
namespace mc::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace mc::co
#endif
