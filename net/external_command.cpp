/*
 * Builds a command line from the program setting, a space and the path in double quotes.
 */
#include "net/external_command.h"

namespace kestrel {

std::string ExternalCommandLine(std::string_view program, std::string_view path) {
  std::string command(program);
  command += " \"";
  command.append(path);
  command += '"';
  return command;
}

}  // namespace kestrel
