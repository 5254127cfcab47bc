/*
 * Exercises the file dialogs and the helpers around them without showing a window. Answers are
 * queued on a scripted dialog object before the call, and afterwards the recorded request and the
 * caller's reply or location are compared. The other tests cover recognising files by content,
 * alerts for error codes, file references with their fork sizes, and bounded copying of Pascal
 * strings. Where files are needed, they are written into a temporary folder first.
 */
#include "data/files/FileDialogsAsk.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingAlerts.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "data/files/FileErrorAlert.h"
#include "data/files/FilePrompts.h"
#include "data/files/FileSystemHelpers.h"
#include "data/files/OpenTypeLists.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FileType.h"
#include "platform/files/Sidecar.h"
#include "tests/support/TempFolder.h"

TEST(AskPutFile, ProposesTheReplyNameAndTakesTheChoice) {
  TempFolder dir;
  ScopedScriptedDialogs dialogs;
  StandardFileReply reply;
  // The reply works both ways: its file is the proposal going in and the user's choice coming out.
  reply.file = FileSpec{dir.path, "Concert Setup"};
  dialogs->saveAnswers.push_back({true, dir.Path("New Take"), false});
  AskPutFile(kPromptSampleBuffer, kTypeSd2f, reply);
  ASSERT_EQ(dialogs->saveRequests.size(), 1u);
  EXPECT_EQ(dialogs->saveRequests[0].proposedName, "Concert Setup");
  EXPECT_EQ(dialogs->saveRequests[0].folder, dir.path);
  EXPECT_EQ(dialogs->saveRequests[0].title, "Save Sample Buffer As");
  EXPECT_EQ(dialogs->saveRequests[0].fileType, kTypeSd2f);
  EXPECT_TRUE(reply.good);
  // Nothing was written under New Take, so there is no file to replace.
  EXPECT_FALSE(reply.replacing);
  EXPECT_EQ(reply.file, dir.File("New Take"));
  EXPECT_EQ(reply.fileType, kTypeSd2f);

  // An existing file is replaced, whether or not the toolkit said so.
  WriteBytes(dir.Path("Old Take"), Bytes("x"));
  for (bool said : {true, false}) {
    dialogs->saveAnswers.push_back({true, dir.Path("Old Take"), said});
    AskPutFile(kPromptRecording, kTypeSd2f, reply);
    EXPECT_TRUE(reply.good);
    EXPECT_TRUE(reply.replacing);
  }
}

TEST(AskPutFile, CancelOrAnUnusablePathGivesGoodZero) {
  ScopedScriptedDialogs dialogs;
  StandardFileReply reply;
  reply.file = FileSpec{"/somewhere", "Keep"};
  // The last path is absolute, but it ends in "..", which cannot be the name of a file.
  const SaveFileAnswer answers[] = {
      {false, "", false},             // cancelled
      {true, "relative/name", false},  // not an absolute path
      {true, "/tmp/..", false},
  };
  for (const SaveFileAnswer& a : answers) {
    // Set again in each round, since a false left by the round before would let the check pass
    // unearned.
    reply.good = true;
    dialogs->saveAnswers.push_back(a);
    AskPutFile(kPromptSetup, 0, reply);
    EXPECT_FALSE(reply.good) << a.path;
    EXPECT_EQ(reply.file, (FileSpec{"/somewhere", "Keep"})) << a.path;
  }
}

TEST(LocateFile, AsksWhereIsAndTakesAFileOfTheRightKind) {
  TempFolder dir;
  ScopedScriptedDialogs dialogs;
  // The length of 12 is given because the text contains zero bytes, which would otherwise end it
  // after FORM. The literal is split after \x04 because the A of AIFF would be read as another hex
  // digit.
  WriteBytes(dir.Path("song.aif"), Bytes(std::string("FORM\0\0\0\x04" "AIFF", 12)));
  WriteBytes(dir.Path("notes.txt"), Bytes("hello, not a sound"));
  FileSpec location{"/gone", "Loop"};

  // The user confirms here, but the file is no sound, so the call fails and leaves the location
  // alone.
  dialogs->openAnswers.push_back({true, {dir.Path("notes.txt")}});
  EXPECT_FALSE(LocateFile(location, kOpenSampleFiles));
  EXPECT_EQ(location, (FileSpec{"/gone", "Loop"}));
  ASSERT_EQ(dialogs->openRequests.size(), 1u);
  EXPECT_EQ(dialogs->openRequests[0].title, "Where is Loop");
  EXPECT_FALSE(dialogs->openRequests[0].several);

  // No answer is queued for this call, which the scripted dialogs treat as a cancel.
  EXPECT_FALSE(LocateFile(location, kOpenSampleFiles));  // cancelled
  dialogs->openAnswers.push_back({true, {}});
  EXPECT_FALSE(LocateFile(location, kOpenSampleFiles));  // empty selection

  // Only the first path counts: the text file behind it is the wrong kind, yet the call succeeds.
  dialogs->openAnswers.push_back({true, {dir.Path("song.aif"), dir.Path("notes.txt")}});
  ASSERT_TRUE(LocateFile(location, kOpenSampleFiles));
  EXPECT_EQ(location, dir.File("song.aif"));
  // Success also changes the global working reply, not just the caller's location.
  EXPECT_EQ(gWorkingFileReply.file, dir.File("song.aif"));
}

TEST(OpenTypeLists, LibraryAndSetupFilesAreKnownByContent) {
  TempFolder dir;
  std::vector<uint8_t> zones(20, 0);
  std::memcpy(zones.data(), "Vorn3Zones", 10);
  WriteBytes(dir.Path("z"), zones);
  std::vector<uint8_t> longer = zones;
  // In the first file a zero follows the ten letters. Here an X does, so comparing only the first
  // ten bytes would wrongly accept it.
  std::memcpy(longer.data(), "Vorn3ZonesX", 11);  // a longer text is another magic
  WriteBytes(dir.Path("zx"), longer);
  WriteBytes(dir.Path("setup"), {0x00, 0x01, 0xD5, 0xEF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Sidecar sd2;
  // The data of "take" has no header to go by, so its kind must come from the Finder info: four
  // bytes of file type, then four of creator.
  sd2.hasFinderInfo = true;
  std::memcpy(sd2.finderInfo.data(), "Sd2fSd2a", 8);
  WriteBytes(dir.Path("take"), Bytes("raw frames"));
  ASSERT_EQ(WriteSidecar(dir.File("take"), sd2), kNoErr);
  const struct { const char* name; int list; bool fits; } cases[] = {
      {"z", kOpenZones, true},          {"z", kOpenLibraryFiles, true},
      {"z", kOpenEnvelopes, false},     {"zx", kOpenZones, false},
      {"setup", kOpenSetupFiles, true}, {"z", kOpenSetupFiles, false},
      {"take", kOpenSampleFiles, true}, {"setup", kOpenSampleFiles, false},
      {"z", 131, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileFitsOpenList(c.list, dir.File(c.name)), c.fits) << c.name << " " << c.list;
}

TEST(ShowFileErrorAlert, KnownCodesShowTheirMessageOthersNothing) {
  ScopedRecordingAlerts alerts;
  const struct { int code; const char* message; } known[] = {
      {-33, "Directory full!"},   {-35, "No such volume!"},   {-36, "I/O error!"},
      {-37, "Bad file name!"},    {-38, "File not open!"},    {-39, "Unexpected end of file!"},
      {-42, "Too many files open!"}, {-43, "File not found!"}, {-44, "Disk is write protected!"},
      {-46, "Volume is locked!"}, {-48, "Duplicate filename already exists!"},
      {-49, "File already open for writing!"}, {-51, "Bad file reference number!"},
      {-58, "External file system!"}, {-120, "Directory not found!"},
  };
  for (const auto& k : known) {
    EXPECT_EQ(ShowFileErrorAlert(k.code), 1) << k.code;
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(alerts->notes.empty());
    EXPECT_EQ(alerts->notes.back().title, k.message);
    EXPECT_EQ(alerts->notes.back().text, "");
    EXPECT_EQ(alerts->notes.back().button, "OK");
  }
  const size_t shown = alerts->notes.size();
  for (int code : {-47, -34, 0, 5, -1302}) EXPECT_EQ(ShowFileErrorAlert(code), 0) << code;
  EXPECT_EQ(alerts->notes.size(), shown);
  // The arrow cursor is set on every call, with or without an alert: 15 known codes and 5 others
  // make 20.
  EXPECT_EQ(alerts->arrowCursors, 20);
}

TEST(FileSystemHelpers, ForkSizesNodeIdsAndMissingArguments) {
  TempFolder dir;
  WriteBytes(dir.Path("take"), Bytes("12345678"));
  FSRef ref;
  EXPECT_EQ(MakeFSRef(dir.File("take"), nullptr), kParamErr);
  EXPECT_EQ(MakeFSRef(dir.File("nothing"), &ref), kFileNotFoundErr);
  ASSERT_EQ(MakeFSRef(dir.File("take"), &ref), kNoErr);
  EXPECT_EQ(FSSpecFromFSRef(ref, nullptr), kParamErr);
  FileSpec location;
  ASSERT_EQ(FSSpecFromFSRef(ref, &location), kNoErr);
  EXPECT_EQ(location, dir.File("take"));

  // 99 is neither expected size, so the 0 for the missing resource fork proves that it was
  // written.
  uint64_t data = 99, resource = 99;
  ASSERT_EQ(GetForkSizes(ref, &data, &resource), kNoErr);
  EXPECT_EQ(data, 8u);
  EXPECT_EQ(resource, 0u);
  Sidecar s;
  s.hasResourceFork = true;
  s.resourceFork.assign(300, 7);
  ASSERT_EQ(WriteSidecar(dir.File("take"), s), kNoErr);
  // The sidecar was written after ref was made, so the sizes are looked up at the time of the
  // call. Null skips a size that is not wanted.
  ASSERT_EQ(GetForkSizes(ref, nullptr, &resource), kNoErr);
  EXPECT_EQ(resource, 300u);

  std::filesystem::create_directory(dir.Path("folder"));
  FSRef folder;
  ASSERT_EQ(MakeFSRef(dir.File("folder"), &folder), kNoErr);
  // Reset because the earlier calls left 8 and 300. A failing call must leave both outputs
  // untouched.
  data = resource = 99;
  EXPECT_EQ(GetForkSizes(folder, &data, &resource), kNotAFileErr);
  EXPECT_EQ(data, 99u);
  EXPECT_EQ(resource, 99u);

  bool isFolder = false;
  uint64_t node = 0;
  ASSERT_EQ(GetNodeIdAndKind(folder, &node, &isFolder), kNoErr);
  EXPECT_TRUE(isFolder);
  struct stat st {};
  ::stat(dir.Path("folder").c_str(), &st);
  EXPECT_EQ(node, static_cast<uint64_t>(st.st_ino));
  // isFolder is still true from the folder, so the false below has to come from this call.
  ASSERT_EQ(GetNodeIdAndKind(ref, nullptr, &isFolder), kNoErr);
  EXPECT_FALSE(isFolder);
}

TEST(CopyPascalString, CopiesTheLengthByteAndNoMoreThanFits) {
  const uint8_t empty[] = {0, 'x', 'y'};
  uint8_t out[8];
  // 0xEE marks the bytes that the copy did not reach.
  std::memset(out, 0xEE, sizeof out);
  CopyPascalString(empty, out);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0xEE);  // only the length byte

  const uint8_t take[] = {4, 'T', 'a', 'k', 'e'};
  uint8_t small[3];
  // The destination has room for the length byte and two letters, so the length is rewritten from
  // 4 to 2 and still matches what follows it.
  CopyPascalString(take, small);
  EXPECT_EQ(small[0], 2);
  EXPECT_EQ(small[1], 'T');
  EXPECT_EQ(small[2], 'a');

  const uint8_t lying[] = {200, 'a', 'b'};  // length byte longer than its data
  std::memset(out, 0xEE, sizeof out);
  // The source array bounds the copy as well: the smallest of 200 claimed, 2 present and 7 that
  // fit is 2.
  CopyPascalString(lying, out);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[3], 0xEE);
}
