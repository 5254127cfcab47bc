// RenameSampleFile, its name field and its filter.
#include "app/dialogs/RenameDialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/fields/NameField.h"
#include "data/codecs/MacRoman.h"
#include "data/hooks/DataUiHooks.h"
#include "data/samples/ExportNames.h"
#include "data/samples/SampleLibraryEntries.h"
#include "data/setup/SetupChanged.h"
#include "platform/files/FileOps.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/services/SystemServices.h"
#include "platform/ui/windows/Windows.h"

// Runs a modal dialog that edits a file name, then moves the file and updates its library entry.
// RenameSampleFile puts the name in gRenameBuffer and points gNameFieldBuffer at it; drawing the
// name item creates the text field from that buffer. The filter feeds events to the field, and
// Report writes the text back and disposes of the field. Only after that does NewName read the
// buffer, so the field must be closed before the result is used.
char gRenameBuffer[kRenameBufferSize] = {};
int16_t gRenameTypedCount = 0;
TextFieldRef gRenameField = kNoTextField;

namespace {

constexpr int16_t kOkItem = 2;
constexpr int16_t kCancelItem = 3;
constexpr int16_t kNameItem = 4;
// 31 characters, which leaves the last byte of the buffer for the terminating NUL.
constexpr int kFieldCapacity = kRenameBufferSize - 1;
constexpr int16_t kMaxTyped = 30;
constexpr int kBadName = -37;
constexpr uint8_t kReturnKey = 13;
constexpr uint8_t kEnterKey = 3;
constexpr uint8_t kBackspaceKey = 8;

// The order gives the item numbers from 1, which kOkItem, kCancelItem and kNameItem must match.
constexpr DialogItemDefinition kItems[] = {
    {DialogItemKind::kStaticText, {12, 16, 28, 264}, "Rename the sample file to:", false},
    {DialogItemKind::kButton, {76, 184, 96, 254}, "OK"},
    {DialogItemKind::kButton, {76, 100, 96, 170}, "Cancel"},
    {DialogItemKind::kUserItem, {38, 16, 58, 264}, "", false},
};

// No default or cancel item of the dialog's own: the filter takes every key.
const DialogDefinition kRenameDialog{"Rename", {140, 180, 250, 460}, kItems, static_cast<int16_t>(std::size(kItems)),
                                     0, 0};

// Half open: the top and left edges are inside, the bottom and right edges are not.
bool Inside(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

// "/" would make the name a path: it is never typed into a name.
bool NameCharacter(uint8_t c) { return c != '/'; }

// The clipboard's text without "/" and control characters, typed into the field uncounted.
void PasteName() {
  // Mac Roman has one byte per character, so the loop can pass single bytes as keys without
  // splitting a character.
  const std::string text = Utf8ToMacRoman(GetClipboardText());
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    if (c >= 32 && c != 127 && NameCharacter(c)) TextFieldKey(gRenameField, c);
  }
}

// What happens to an item the filter reports: its rectangle flashes (keys only), the field is
// closed into the name buffer.
bool Report(DialogRef dialog, int16_t item, bool flash, int16_t* itemHit) {
  if (flash) FlashDialogItem(dialog, item);
  // Runs for Cancel as well, which does no harm because RenameSampleFile leaves before it reads
  // the buffer.
  CloseRenameField(gNameFieldBuffer, kFieldCapacity);
  *itemHit = item;
  return true;
}

bool KeyInRenameDialog(DialogRef dialog, const EventRecord& event, int16_t* itemHit) {
  const auto c = static_cast<uint8_t>(event.message & kCharCodeMask);
  const bool command = (event.modifiers & kCommandKey) != 0;
  if (command) {
    if (c == 'x' || c == 'X') TextFieldCut(gRenameField);
    if (c == 'c' || c == 'C') TextFieldCopy(gRenameField);
    if (c == 'v' || c == 'V') PasteName();
  }
  if (c == kReturnKey || c == kEnterKey) return Report(dialog, kOkItem, true, itemHit);
  if (command && c == '.') return Report(dialog, kCancelItem, true, itemHit);
  // Cut, copy and paste have been handled above; this stops their letters, and those of other
  // command keys, from being typed into the name.
  if (command) return false;
  if (c == kBackspaceKey) {
    // The count stops at 0, but the key still reaches the field, so characters of the original
    // name can be erased too.
    if (gRenameTypedCount > 0) --gRenameTypedCount;
  } else {
    // Counts keystrokes, not the length of the text: with 30 counted, the next character is
    // refused until a backspace lowers the count.
    if (gRenameTypedCount + 1 > kMaxTyped || !NameCharacter(c)) return false;
    ++gRenameTypedCount;
  }
  TextFieldKey(gRenameField, c);
  return false;
}

// The new name in the file system's form, checked; 0 when the file is to be renamed.
int NewName(const FileSpec& file, const std::string& initial, FileSpec& target) {
  const std::string edited(gRenameBuffer);
  if (edited.empty()) return kBadName;
  // Copying the whole spec keeps the folder; only the name is replaced.
  target = file;
  // Unchanged text renames nothing, even where the shown name could not hold the file's own.
  target.name = edited == initial ? file.name : MacRomanToUtf8(edited);
  return IsSafeNameComponent(target.name) ? 0 : kBadName;
}

// The entry found before the move takes the file under its new name.
void RenameEntry(SampleFileRecord* entry, const FileSpec& to) {
  // A file without a library entry is still renamed on disk, but then the Setup does not count as
  // changed.
  if (entry == nullptr) return;
  gBufferFileReply.file = to;
  AddSampleFile(entry);
  gSetupChanged = 1;
}

}  // namespace

void DrawRenameField(DialogRef dialog, int16_t item) {
  const Rect r = GetDialogItemRect(dialog, item);
  TextFace(0);
  TextSize(12);
  TextFont(kHelveticaFont);
  EraseRect(r);
  const std::string name = MacRomanToUtf8(gNameFieldBuffer != nullptr ? gNameFieldBuffer : "");
  // Centres the text: in a field from 16 to 264, a name 100 wide starts at (16 + 264 - 100) / 2 =
  // 90.
  MoveTo(static_cast<int16_t>((r.left + r.right - StringWidth(name)) / 2), static_cast<int16_t>(r.bottom - 6));
  DrawString(name);
}

void CreateRenameField(DialogRef dialog, int16_t item) {
  // The item procedure may run again on a redraw, so an earlier field is disposed of first and
  // just one exists at a time.
  if (gRenameField != kNoTextField) DisposeTextField(gRenameField);
  gRenameField = NewTextField(GetDialogWindow(dialog), GetDialogItemRect(dialog, item), kTextCentre);
  SetTextFieldLimit(gRenameField, kFieldCapacity);
  SetTextFieldText(gRenameField, gNameFieldBuffer != nullptr ? gNameFieldBuffer : "");
  ActivateTextField(gRenameField, true);
  // With everything selected, the first character typed replaces the old name.
  TextFieldSelectAll(gRenameField);
  DrawTextField(gRenameField);
}

void RenameFieldItemProc(DialogRef dialog, int16_t item) {
  DrawRenameField(dialog, item);
  CreateRenameField(dialog, item);
}

// The buffer must hold size + 1 bytes. With size 31, a text of 31 characters is kept whole and its
// NUL goes to index 31, while one of 32 is cut to 30. Without an open field the buffer stays
// untouched, so a second call is harmless.
void CloseRenameField(char* buffer, int size) {
  if (gRenameField == kNoTextField) return;
  std::string text = TextFieldText(gRenameField);
  if (static_cast<int>(text.size()) > size) text.resize(static_cast<size_t>(size - 1));
  if (buffer != nullptr) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
  }
  SetTextFieldSelection(gRenameField, 0, 0);
  ActivateTextField(gRenameField, false);
  DisposeTextField(gRenameField);
  gRenameField = kNoTextField;
}

// Returns whether the event was taken, which is not the same as an item being chosen: taken events
// that choose nothing set the item to 0, and the loop in RenameSampleFile goes round again.
bool RenameDialogFilter(DialogRef dialog, EventRecord& event, int16_t* itemHit) {
  const WindowRef previous = GetPort();
  SetPort(GetDialogWindow(dialog));
  bool reported = false;
  bool consumed = false;
  if (event.what == kMouseDown) {
    WindowRef w = kNoWindow;
    if (FindWindow(event.where, &w) == kInContent && w == GetDialogWindow(dialog)) {
      Point local = event.where;
      GlobalToLocal(&local);
      if (Inside(GetDialogItemRect(dialog, kNameItem), local)) {
        TextFieldClick(gRenameField, local, false);
        consumed = true;
      }
      for (const int16_t button : {kOkItem, kCancelItem}) {
        if (consumed || !Inside(GetDialogItemRect(dialog, button), local)) continue;
        consumed = true;
        // The click is consumed even if tracking returns false, so a press that is abandoned does
        // not choose the button.
        if (TrackButtonRect(GetDialogItemRect(dialog, button))) reported = Report(dialog, button, false, itemHit);
      }
    }
  } else if (event.what == kKeyDown || event.what == kAutoKey) {
    reported = KeyInRenameDialog(dialog, event, itemHit);
    consumed = true;
  } else if (event.what == kNullEvent) {
    TextFieldIdle(gRenameField);
  }
  // After a report the dialog's port stays current; RenameSampleFile restores the caller's port
  // once the dialog is gone.
  if (!reported) SetPort(previous);
  // A click or key the filter took is over: the dialog reports "nothing" for it.
  if (consumed && !reported) *itemHit = 0;
  return consumed;
}

void RenameSampleFile(const FileSpec& file) {
  const WindowRef previous = GetPort();
  const DialogRef dialog = NewDialog(kRenameDialog);
  if (dialog == kNoDialog) return;
  char* const previousNameField = gNameFieldBuffer;
  SetPort(GetDialogWindow(dialog));
  // Cut to 31 bytes, so the copy below with its NUL fills at most the 32 bytes of the buffer.
  const std::string shown = Utf8ToMacRoman(file.name).substr(0, kFieldCapacity);
  std::memcpy(gRenameBuffer, shown.c_str(), shown.size() + 1);
  gNameFieldBuffer = gRenameBuffer;
  gRenameTypedCount = 0;
  // Must precede DrawDialog, because drawing this item is what creates the text field.
  SetDialogUserItem(dialog, kNameItem, RenameFieldItemProc);
  DrawDialog(dialog);
  int16_t item = 0;
  do {
    ModalDialog(dialog, RenameDialogFilter, &item);
  } while (item < 1 || item > kCancelItem);
  // Normally Report has already closed the field and this does nothing; the null buffer makes sure
  // the edited name is not overwritten.
  CloseRenameField(nullptr, kFieldCapacity);
  DisposeDialog(dialog);
  gNameFieldBuffer = previousNameField;
  SetPort(previous);
  if (item != kOkItem) return;
  FileSpec target;
  int err = NewName(file, shown, target);
  if (err == 0 && target.name == file.name) return;
  // Looked up while the file still has its old name, which is what the entry is found by.
  SampleFileRecord* entry = FindSampleFileEntry(file);
  if (err == 0) err = MoveFile(file, target);
  if (err != 0) {
    ReportFileError(err);
    return;
  }
  RenameEntry(entry, target);
}
