// vornx-render run as a program: exit codes, messages and files read back by sox.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/RenderProgram.h"

namespace {

// One note on key 60, velocity 100, held one second (format 0, 480 ticks per quarter at 120 bpm).
const std::vector<uint8_t> kOneNote = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 13,
    0x00, 0x90, 60, 100, 0x87, 0x40, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};

// The peak resident memory in kB of one run of vornx-render with these arguments, its output
// discarded; -1 when it did not run or did not exit with 0.
long PeakKilobytes(std::vector<std::string> arguments) {
  // The program's path becomes argv[0], and posix_spawn below takes it as the file to run, without
  // a PATH search.
  arguments.insert(arguments.begin(), VORNX_RENDER);
  std::vector<char*> argv;
  // These pointers lead into the function's own copy of the strings, so arguments must not change
  // between here and the spawn.
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child. getrusage with RUSAGE_CHILDREN would give the
  // largest peak of all children reaped so far, so a later, smaller run could not be measured. The
  // status is looked at only after the wait has returned this pid.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  // Linux gives ru_maxrss in kilobytes, the unit the memory test below compares in.
  return usage.ru_maxrss;
}

}  // namespace

TEST_F(CommandLine, UsageErrorsNameWhatIsWrongAndExitWith2) {
  // Each message is matched as a substring, so it may leave out the offending value. Some rows sit
  // just past a limit: the Sample Buffer has frames 0 to 88199, so @88200 is refused, and with a
  // single zone a map entry may not name zone 2.
  const struct {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"--loud", "unknown option --loud"},
      {"--buffer 100", "bad value for --buffer: 100"},
      {"--max-voices 129", "bad value for --max-voices"},
      {"--tone", "--tone needs a value"},
      {"--scale just", "bad value for --scale"},
      {"--map 0:17:0-127:1", "bad value for --map"},
      {"--map 0:1:0-127:2", "names zone 2, but only 1 exist"},
      {"--out x.mp3", "bad value for --out"},
      {"--float --out x.aif", "--float writes WAV only"},
      {"--sample x.aif@88200", "bad value for --sample: x.aif@88200"},
      {"--sample /nonexistent/x.aif", "cannot read /nonexistent/x.aif"},
      {"--sample a.aif --sample b.aif@100", "--sample may be given once"},
      {"--input /nonexistent/x.wav", "cannot read /nonexistent/x.wav"},
      {"--write-buffer b.aif", "bad value for --write-buffer"},
      {"--save-setup s", "--save-setup needs --setup"},
      {"--setup s --map 0:1:0-127:1", "the Setup brings its own"},
      {"--setup s --library-sample x.aif", "the Setup brings its own"},
      {"--library-sample /nonexistent/x.aif", "cannot read /nonexistent/x.aif"},
      {"--recordings", "--recordings needs a value"},
      {"--setup /nonexistent/s", "cannot read /nonexistent/s"},
      {"--midi /nonexistent/x.mid", "cannot read /nonexistent/x.mid"},
      {"--midi /dev/null", "cannot read /dev/null"},
      {"--setup /dev/null", "cannot read /dev/null"},
      {"--input /dev/null", "cannot read /dev/null"},
      {"--route 16:134:4", "--route layer 16 is not 0..15"},
      {"--route 0:256:4", "--route source 256 is not 0..255"},
      {"--route 0:134:4+32", "--route bit 32 is not 0..31"},
      {"--route 0:134", "--route takes layer:source:bit"},
      {"--table 257=1", "bad value for --table"},
      {"--table 1=", "bad value for --table"},
      {"--table 1=1,x", "bad value for --table"},
      {"--controller 101:rate=1", "bad value for --controller"},
      {"--controller 1:rate", "bad value for --controller"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after one fails; the arguments in the
  // failure text tell which row it was.
  for (const auto& c : cases) {
    const ProgramRun run = Render(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
  }
  // These two are written in the right form but carry a field value or a field name that is
  // refused, and they end with 1 instead of 2. Compare "--controller 1:rate" in the table, which
  // lacks its value and ends with 2.
  const ProgramRun bad = Render("--zone voiceLimit=0");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("voiceLimit"), std::string::npos);
  const ProgramRun badField = Render("--controller 1:colour=1");
  EXPECT_EQ(badField.exitCode, 1);
  EXPECT_NE(badField.output.find("unknown Controller field colour"), std::string::npos);
}

TEST_F(CommandLine, ABadMidiFileWritesNothing) {
  // The full image has 35 bytes: 22 of headers and 13 of track. Without the last 6 the track keeps
  // bytes 22 to 28, and byte 28 is the note off's status with no data after it. The stated length
  // is set to 7 to match, so the reader meets the broken event and not a chunk running past the
  // end of the file.
  std::vector<uint8_t> cut(kOneNote.begin(), kOneNote.end() - 6);
  cut[21] = 7;  // the track now ends inside the note off
  WriteFile("cut.mid", cut);
  const ProgramRun run = Render("--midi " + Path("cut.mid") + " --out " + Path("out.wav"));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("track 0, byte 28: truncated event"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(Path("out.wav")));
}

TEST_F(CommandLine, AFailedWriteLeavesNothingAndExitsWith1) {
  WriteFile("one.mid", kOneNote);
  // The folder "missing" is not there, so the output cannot be created although the song itself is
  // valid. That ends with 1, where an unreadable input ends with 2.
  const ProgramRun run = Render("--midi " + Path("one.mid") + " --out " + Path("missing/out.wav"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("cannot write " + Path("missing/out.wav")), std::string::npos)
      << run.output;
  // The one entry is one.mid, so neither the folder nor a partial output was made.
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(CommandLine, WavAndAiffFilesReadBackWithSox) {
  WriteFile("one.mid", kOneNote);
  // The extension picks the container, and --float changes the sample encoding of a WAV; the third
  // column is the name sox prints for that encoding.
  const struct {
    const char* name;
    const char* extra;
    const char* encoding;
  } cases[] = {{"a.wav", "", "Signed Integer PCM"},
               {"b.wav", "--float", "Floating Point PCM"},
               {"c.aif", "", "Signed Integer PCM"}};
  for (const auto& c : cases) {
    const ProgramRun run = Render("--midi " + Path("one.mid") + " --buffer 256 --tail 0.5 " + c.extra +
                           " --out " + Path(c.name));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // 1 s of note (960 ticks) and 0.5 s of tail after the last event's frame: 44101 + 22050
    // frames, rounded up to 259 buffers of 256.
    EXPECT_NE(run.output.find("frames=66304\n"), std::string::npos) << run.output;
    // The note on and the note off count; the end-of-track event does not.
    EXPECT_NE(run.output.find("midi_events=2\n"), std::string::npos) << run.output;
    const ProgramRun info = Command("sox --i " + Path(c.name));
    ASSERT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("Channels       : 2"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Sample Rate    : 44100"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("66304 samples"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find(c.encoding), std::string::npos) << info.output;
    const ProgramRun stat = Command("sox " + Path(c.name) + " -n stat");
    ASSERT_EQ(stat.exitCode, 0) << stat.output;
    const size_t at = stat.output.find("Maximum amplitude:");
    // This has to be an ASSERT: with npos the pointer arithmetic below would leave the string.
    ASSERT_NE(at, std::string::npos) << stat.output;
    // The label "Maximum amplitude:" is 18 characters long, and atof skips the blanks between it
    // and the number.
    const double peak = std::atof(stat.output.c_str() + at + 18);
    EXPECT_NEAR(peak, 0.5 * 100 / 127, 0.001) << c.name;  // the half-scale tone at velocity 100
  }
}

// The output goes to its file as it is rendered: three minutes take no more memory than one
// second (kept whole, they would take 64 MB of floats and 32 MB of file image more).
TEST_F(CommandLine, ALongRenderStreamsItsOutputWithFlatMemory) {
  WriteFile("one.mid", kOneNote);
  // Both runs share the song and the buffer size and differ only in tail and file name, so a
  // difference in peak comes from the length of the output.
  const auto peak = [&](const char* tail, const char* name) {
    return PeakKilobytes({"--midi", Path("one.mid"), "--buffer", "1024", "--tail", tail, "--out",
                          Path(name)});
  };
  // The short run is the baseline: it holds the cost of the program and its libraries, which the
  // subtraction below removes.
  const long brief = peak("0", "brief.wav");
  const long longer = peak("180", "long.wav");
  // Without these two checks a pair of failed runs would give -1 - -1 = 0 and pass the comparison.
  ASSERT_GT(brief, 0);
  ASSERT_GT(longer, 0);
  // The limit is 16 MB in kilobytes. It leaves room for noise between runs, yet is half of the 32
  // MB that keeping just the file image would add.
  EXPECT_LT(longer - brief, 16 * 1024) << brief << " kB for 1 s, " << longer << " kB for 181 s";
  // 1 s of note and 180 s of tail after the last event's frame, in buffers of 1024.
  const ProgramRun info = Command("sox --i " + Path("long.wav"));
  // 44101 + 180 × 44100 = 7982101 frames, rounded up to 7796 buffers of 1024, make 7983104. This
  // shows that the long file was written in full, so the flat memory does not come from a render
  // that stopped early.
  EXPECT_NE(info.output.find("7983104 samples"), std::string::npos) << info.output;
}
