// vornx-soak: the soak on the tests' dummy JACK server for a length given in seconds (60 by
// default; ten minutes or more for the full run), printing its figures as key=value lines.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/soak/SoakRun.h"

int main(int argc, char** argv) {
  SoakOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const double value = std::atof(argv[i + 1]);
    if (option == "--seconds" && value > 0) options.seconds = value;
    else if (option == "--reload" && value > 0) options.reloadSeconds = value;
    else if (option == "--period" && value >= 16) options.period = static_cast<int>(value);
    else if (option == "--seed") options.seed = static_cast<uint32_t>(value);
    else {
      std::fprintf(stderr, "usage: vornx-soak [--seconds S] [--reload S] [--period N] [--seed N]\n");
      return 2;
    }
  }
  SoakReport report;
  std::string message;
  const bool ran = RunSoak(options, report, message);
  std::fputs(SoakReportText(report).c_str(), stdout);
  if (!ran) std::fprintf(stderr, "vornx-soak: %s\n", message.c_str());
  return ran ? 0 : 1;
}
