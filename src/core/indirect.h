#pragma once
// A member held on the heap but used as a value: a copy copies the value, ==
// compares values, and there is always a value (a moved-from one keeps its
// value, as moves copy). A record holds a member through it when the member's
// own header should stay out of the record's header: ConfigRecord holds the
// options so, and a new option field recompiles only the files that use the
// options, not every file that passes a configuration along.
//
// Its members that need T's definition are in "core/indirect_definition.h";
// the .cpp file of T includes that header and instantiates them
// (`template class Indirect<T>;`), so the other files need only T's name.

#include <memory>

namespace tolvaro {

template <class T>
class Indirect {
 public:
  Indirect();
  explicit Indirect(const T& value);
  Indirect(const Indirect& other);
  Indirect& operator=(const Indirect& other);
  Indirect& operator=(const T& value);
  ~Indirect();

  T& operator*() { return *value_.get(); }
  const T& operator*() const { return *value_.get(); }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }
  // Where a reference to the value is taken (a function that edits the
  // options, a reference member), the member reads as the value itself.
  operator T&() { return *value_.get(); }              // NOLINT(google-explicit-constructor)
  operator const T&() const { return *value_.get(); }  // NOLINT(google-explicit-constructor)

  bool operator==(const Indirect& other) const;

 private:
  std::unique_ptr<T> value_;
};

}  // namespace tolvaro
