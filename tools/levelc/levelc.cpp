// sunkeep-levelc SOURCE OUTPUT: compiles a level source into a level file, written by the
// game's own level writer. A source that breaks the format or the editor's limits is
// refused with "file:line: reason" and exit code 1.
#include <cstdio>

#include "level_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sunkeep-levelc SOURCE OUTPUT\n");
    return 2;
  }
  LevelSource source;
  SourceError error;
  if (!ReadLevelSource(argv[1], source, error)) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    return 1;
  }
  std::string message;
  if (!CompileLevel(source, argv[2], message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  return 0;
}
