// db::Value is the Variant of the runtime layer: what parameters take and fields hold.
#pragma once

#include "platform/vb/variant.h"

namespace db {

using Value = vb::Variant;
using Bytes = vb::Bytes;

}  // namespace db
