#pragma once
// The life cycle every handle of the Internet client shares. A handle is
// closed when it is destroyed and when another handle is moved into it, as a
// program expects of a handle it no longer holds; both happen quietly, since
// a status callback that throws there must not end the program. A handle
// derives from Handle<itself> and has its own close(): its moves then need
// no code of their own, and its destructor is one line.
namespace vl::net::detail {

// Runs a close from a destructor or a move: a status callback that throws
// there must not end the program.
template <class Close>
void closeQuietly(Close close) noexcept {
  try {
    close();
  } catch (...) {
  }
}

template <class Derived>
class Handle {
 protected:
  Handle() = default;
  Handle(Handle&&) noexcept = default;
  // A derived handle's defaulted move assignment runs this before it moves
  // its members in: what the handle held is closed first.
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) closeQuietly();
    return *this;
  }
  ~Handle() = default;

  // For the derived handle's destructor, while its members still live.
  void closeQuietly() noexcept {
    detail::closeQuietly([this] { static_cast<Derived&>(*this).close(); });
  }
};

}  // namespace vl::net::detail
