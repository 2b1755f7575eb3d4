// Writes the program's gunshot to the file named on the command line.
#include <cstdio>
#include <fstream>

#include "resources/ShotSound.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_shot_wav OUTPUT.wav\n");
    return 2;
  }
  const std::string bytes = vantorix::shotWaveFile();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_shot_wav: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
