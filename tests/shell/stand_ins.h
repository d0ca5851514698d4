// What the shell tests put in place of the programs and servers a user has: the stand-in
// program that records its arguments, and a web server's answer.
#pragma once

#include <windows.h>

#include <string>

namespace kestrel {

// The stand-in editor or viewer, built beside the test programs: it writes the arguments after
// its first (a log file) into that file, one a line.
inline std::string RecorderPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string directory = path;
  directory.resize(directory.find_last_of("\\/") + 1);
  return directory + "record_arguments.exe";
}

// A server's answer of a page of HTML.
inline std::string HtmlAnswer(const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body;
}

}  // namespace kestrel
