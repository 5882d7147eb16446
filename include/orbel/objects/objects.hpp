// The class registry in one include: framework objects, class descriptions,
// messages by name and the registry's errors.
#pragma once

#include "orbel/objects/class.hpp"
#include "orbel/objects/class_builder.hpp"
#include "orbel/objects/errors.hpp"
#include "orbel/objects/names.hpp"
#include "orbel/objects/object.hpp"
#include "orbel/objects/registry.hpp"
#include "orbel/objects/send.hpp"
