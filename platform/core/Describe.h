#pragma once

// What a file that defines a component type's describe() needs: the table builder (in
// TypeRegistry.h) with the codecs that read settings and method arguments from content.
#include "platform/core/FieldCodec.h"
#include "platform/core/MethodArgument.h"
#include "platform/core/TypeRegistry.h"
