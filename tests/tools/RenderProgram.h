// Running vornx-render as a program from the tools tests: its exit code and everything it
// printed, and a fresh folder for the files of one test.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Passes a command line to the shell and returns its exit code and text, with a temporary folder
// for each test. A test writes its input there, builds names with Path and hands them to Render;
// TearDown deletes the folder.
struct ProgramRun {
  int exitCode;
  std::string output;  // stdout and stderr together
};

// The shell splits the string, so a caller must quote a path that holds spaces.
inline ProgramRun Command(const std::string& command) {
  ProgramRun run{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  // A shell ended by a signal gives -1, as a failed popen does.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline ProgramRun Render(const std::string& arguments) {
  return Command(std::string(VORNX_RENDER) + " " + arguments);
}

struct CommandLine : ::testing::Test {
  void SetUp() override {
    // mkdtemp writes the unique name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/vornx-render-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Counts the top level only: a subfolder is one entry, whatever it holds.
  size_t Entries() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
  }
  std::string folder;
};
