#pragma once

// aarch64: no string instructions for copies and fills.
#include "arch/generic/string_instructions.hpp"
