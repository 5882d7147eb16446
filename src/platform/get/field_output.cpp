/*
 * Keeps a borrowed pointer to the current field output; setting it returns the former one.
 */
#include "orbel/platform/get/field_output.hpp"

#include <utility>

namespace orb::get {

namespace {
FieldOutput* gOutput = nullptr;
}  // namespace

FieldOutput* setFieldOutput(FieldOutput* out) { return std::exchange(gOutput, out); }
FieldOutput* fieldOutput() { return gOutput; }

}  // namespace orb::get
