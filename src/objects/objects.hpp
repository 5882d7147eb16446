// The class registry in one include: framework objects, class descriptions,
// messages by name and the registry's errors.
#pragma once

#include "objects/class.hpp"
#include "objects/class_builder.hpp"
#include "objects/errors.hpp"
#include "objects/names.hpp"
#include "objects/object.hpp"
#include "objects/registry.hpp"
#include "objects/send.hpp"
