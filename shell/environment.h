// The process environment, as the shell reads it.
#pragma once

#include <string>

namespace kestrel {

// The value of the environment variable `name`; empty when it is unset.
std::string EnvironmentValue(const char* name);

}  // namespace kestrel
