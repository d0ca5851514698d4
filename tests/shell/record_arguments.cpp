// A stand-in for an external program the browser starts (the image viewer): it writes the
// arguments it was given after the first, one a line, into the file the first one names, and
// ends. The file is written under another name and then renamed, so that a test waiting for
// it never reads half of it.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string log = argv[1];
  const std::string partial = log + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return 1;
  for (int i = 2; i < argc; ++i) {
    std::fputs(argv[i], file);
    std::fputc('\n', file);
  }
  std::fclose(file);
  return std::rename(partial.c_str(), log.c_str()) == 0 ? 0 : 1;
}
