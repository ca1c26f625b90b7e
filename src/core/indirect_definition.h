#pragma once
// The members of Indirect<T> that need T's definition. Included only by the
// .cpp file of T, which instantiates them once: `template class Indirect<T>;`.

#include <memory>

#include "core/indirect.h"

namespace tolvaro {

template <class T>
Indirect<T>::Indirect() : value_(std::make_unique<T>()) {}

template <class T>
Indirect<T>::Indirect(const T& value) : value_(std::make_unique<T>(value)) {}

template <class T>
Indirect<T>::Indirect(const Indirect& other) : value_(std::make_unique<T>(*other.value_)) {}

template <class T>
Indirect<T>& Indirect<T>::operator=(const Indirect& other) {
  *value_ = *other.value_;
  return *this;
}

template <class T>
Indirect<T>& Indirect<T>::operator=(const T& value) {
  *value_ = value;
  return *this;
}

template <class T>
Indirect<T>::~Indirect() = default;

template <class T>
bool Indirect<T>::operator==(const Indirect& other) const {
  return *value_ == *other.value_;
}

}  // namespace tolvaro
