// The application layer's native members and arguments as run-time values,
// for messages sent by name through the class registry.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orbel/app/key_table.hpp"
#include "orbel/app/server_window.hpp"
#include "orbel/platform/rt/value.hpp"

namespace orb::app {

rt::Value stringsValue(std::span<const std::string> strings);
rt::Value numbersValue(std::span<const int> numbers);
// Key entries without keys are NIL.
rt::Value keysValue(const KeyTable& table);
rt::Value windowsValue(std::span<const WindowPtr> windows);

// False (and nothing stored) when the value is not an array of that kind;
// a fixed size, when given, must match.
bool stringsFrom(const rt::Value& v, std::vector<std::string>& out, std::optional<size_t> size = {});
bool numbersFrom(const rt::Value& v, std::vector<int>& out);
bool keysFrom(const rt::Value& v, KeyTable& out);
bool windowsFrom(const rt::Value& v, std::vector<WindowPtr>& out);

// Argument i (0-based) of a message: NIL is an argument not given; a value
// of another kind raises an argument error naming the operation and counts
// as not given.
std::optional<int> intArg(std::span<const rt::Value> args, size_t i, const char* operation);
std::optional<bool> boolArg(std::span<const rt::Value> args, size_t i, const char* operation);
std::optional<std::string> stringArg(std::span<const rt::Value> args, size_t i, const char* operation);
WindowPtr windowArg(std::span<const rt::Value> args, size_t i, const char* operation);

}  // namespace orb::app
