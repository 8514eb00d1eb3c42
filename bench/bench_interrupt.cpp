// How soon an interrupt (Ctrl-C, SIGINT) ends a stand run while it is still reading a long
// stand list: a list of N stands (default 3,000,000, each naming the sample stand's tree file)
// with a CSV folder, interrupted at moments spread over its reading, each timed from the
// signal to the program's end.
//
// Target: every interrupt ends the program within 0.1 s.
//
// Usage: bench_interrupt [stands] [grove-batch]   (default: 3000000 and the grove-batch
// beside this)

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t Start(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

std::string Load() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  const long stands = argc > 1 ? std::atol(argv[1]) : 3000000;
  const std::string program =
      argc > 2 ? argv[2] : (fs::path(argv[0]).parent_path() / "grove-batch").string();
  const fs::path work = fs::temp_directory_path() / ("grove_interrupt_" + std::to_string(getpid()));
  fs::create_directories(work);
  const std::string list = (work / "stands.csv").string();
  {
    std::ofstream out(list);
    out << "stand,trees,repro\n";
    for (long i = 0; i < stands; ++i)
      out << 's' << i << ',' << GROVE_SOURCE_DIR "/examples/oak_hickory_trees.txt,\n";
  }
  const std::vector<std::string> run = {program, "--stands", list, "--database",
                                        (work / "d.sqlite").string(), "--csv-dir",
                                        (work / "csv").string(), "--results", "summary",
                                        "--quiet"};
  std::printf("%ld stands; load %s\n", stands, Load().c_str());
  double slowest = 0.0;
  for (const double after : {0.05, 0.2, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0}) {
    const pid_t pid = Start(run);
    std::this_thread::sleep_for(std::chrono::duration<double>(after));
    const Clock::time_point signalled = Clock::now();
    ::kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    const double took = std::chrono::duration<double>(Clock::now() - signalled).count();
    slowest = std::max(slowest, took);
    std::printf("interrupted at %4.2f s: ended %6.3f s later (%s)\n", after, took,
                WIFSIGNALED(status) && WTERMSIG(status) == SIGINT ? "by the interrupt"
                                                                  : "had ended");
  }
  std::printf("slowest: %.3f s (target 0.1 s); load %s\n", slowest, Load().c_str());
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return slowest <= 0.1 ? 0 : 1;
}
