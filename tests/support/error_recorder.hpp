// An error block for tests: records every error it gets and answers what the
// test says; the previous block comes back at the end of the scope.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "orbel/platform/rt/error.hpp"

namespace orb::rt::testing {

class ErrorRecorder {
 public:
  explicit ErrorRecorder(Value answer = Value()) : answer_(std::move(answer)) {
    previous_ = setErrorBlock(makeBlock([this](std::span<const Value> args) {
      errors.push_back(argAt(args, 0).asObjectOf<Error>());
      return answerFor_ ? answerFor_(*errors.back()) : answer_;
    }));
  }
  ~ErrorRecorder() { setErrorBlock(previous_); }
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

  void answer(Value v) { answer_ = std::move(v); }
  void answerWith(std::function<Value(const Error&)> f) { answerFor_ = std::move(f); }
  const Error& last() const {
    if (errors.empty()) throw std::logic_error("no error was raised");
    return *errors.back();
  }

  std::vector<std::shared_ptr<Error>> errors;

 private:
  Value answer_;
  std::function<Value(const Error&)> answerFor_;
  Block previous_;
};

}  // namespace orb::rt::testing
