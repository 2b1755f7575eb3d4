// Runs two commands in turn, RUNS times each, and prints for each its wall
// time and CPU time (user + system, children included) as median and range,
// and the ratio of the medians. Taking turns spreads a busy moment of the
// machine over both.
//   pairs RUNS LABEL_A LABEL_B -- COMMAND_A... -- COMMAND_B...
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One finished run: wall and CPU time in ms, and the number of newline bytes the command wrote to
// standard output.
struct Run {
  double wallMs;
  double cpuMs;
  std::size_t lines;
};

double ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Runs one command with stdout piped back and stderr sent to /dev/null. Returns nothing if the
// pipe or the spawn fails, or if the command does not exit with status 0.
std::optional<Run> run(const std::vector<char*>& argv) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The clock starts before the spawn, so the wall time includes starting the process and reading
  // all of its output.
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end, so read sees end of file once the child's copy is closed.
  close(fds[1]);
  if (failed) {
    close(fds[0]);
    return std::nullopt;
  }
  std::size_t lines = 0;
  char buffer[65536];
  // Drains the pipe fully before waiting, so a child that writes more than the pipe holds never
  // blocks.
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
    lines += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  // wait4 both reaps the child and fills usage with its user and system time.
  wait4(pid, &status, 0, &usage);
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Run{wall, ms(usage.ru_utime) + ms(usage.ru_stime), lines};
}

struct Spread {
  double median, low, high;
};

// Sorts a copy of the values. With an even count the median is the upper middle one, so 4 values
// give the third. Needs at least one value, which runs being at least 1 ensures.
Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

}  // namespace

int main(int argc, char** argv) {
  // argv[4] must be the first separator, and fewer than 7 arguments cannot hold both commands.
  if (argc < 7 || std::strcmp(argv[4], "--") != 0) {
    std::fprintf(stderr, "usage: pairs RUNS LABEL_A LABEL_B -- COMMAND_A... -- COMMAND_B...\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::string labels[2] = {argv[2], argv[3]};
  std::vector<char*> commands[2];
  int which = 0;
  for (int i = 5; i < argc; ++i) {
    // Only the first later "--" splits the commands; any further one is passed to command B as an
    // argument.
    if (std::strcmp(argv[i], "--") == 0 && which == 0) {
      which = 1;
      continue;
    }
    commands[which].push_back(argv[i]);
  }
  if (commands[0].empty() || commands[1].empty()) return 2;
  // posix_spawnp needs a null-terminated argument list.
  for (auto& command : commands) command.push_back(nullptr);

  std::vector<double> wall[2], cpu[2];
  std::size_t lines[2] = {0, 0};
  // Runs A, then B, in each round, so both see the same machine load.
  for (int i = 0; i < runs; ++i) {
    for (int k = 0; k < 2; ++k) {
      const auto result = run(commands[k]);
      if (!result) {
        std::fprintf(stderr, "pairs: %s failed\n", labels[k].c_str());
        return 1;
      }
      wall[k].push_back(result->wallMs);
      cpu[k].push_back(result->cpuMs);
      // Keeps the line count of the last run only.
      lines[k] = result->lines;
    }
  }
  Spread w[2], u[2];
  for (int k = 0; k < 2; ++k) {
    w[k] = spreadOf(wall[k]);
    u[k] = spreadOf(cpu[k]);
    std::printf("  %-22s %5zu lines  wall %8.2f ms (%.2f-%.2f)  cpu %7.2f ms (%.2f-%.2f)\n",
                labels[k].c_str(), lines[k], w[k].median, w[k].low, w[k].high, u[k].median,
                u[k].low, u[k].high);
  }
  std::printf("  %s / %s: wall %.2fx, cpu %.2fx  (medians of %d runs each, taken in turn)\n",
              labels[1].c_str(), labels[0].c_str(), w[1].median / w[0].median,
              u[1].median / std::max(u[0].median, 0.001), runs);
  return 0;
}
