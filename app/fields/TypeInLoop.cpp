// The one type-in loop of the value fields, with the name fields' and MIDI learn's additions.
#include "app/fields/TypeInLoop.h"

#include <cstring>
#include <vector>

#include "app/fields/KeyCharacters.h"
#include "app/windows/Panes.h"
#include "app/windows/WindowRegistry.h"
#include "data/codecs/MacRoman.h"
#include "midi/dispatch/MidiLearn.h"
#include "platform/Clock.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/Text.h"
#include "platform/ui/services/SystemServices.h"
#include "platform/ui/windows/Windows.h"

namespace {

bool InBox(const FieldSpot& spot, Point global, Point* local) {
  WindowRef w = kNoWindow;
  FindWindow(global, &w);
  if (w != spot.port) return false;
  *local = global;
  GlobalToLocal(local);
  return local->v >= spot.box.top && local->v < spot.box.bottom && local->h >= spot.box.left &&
         local->h < spot.box.right;
}

int16_t LimitOf(const NameRules& name) { return name.limit < 0 ? 0 : name.limit; }

// A name field's typed character: refused characters never, others only while the text
// without its selection holds fewer characters than the limit.
bool NameTakes(TextFieldRef f, const NameRules& name) {
  int16_t start = 0;
  int16_t end = 0;
  TextFieldSelection(f, &start, &end);
  const auto kept = static_cast<int>(TextFieldText(f).size()) - (end - start);
  return kept < LimitOf(name);
}

// A paste into a name field: characters a name refuses, control characters and characters
// with no Mac Roman form are dropped; the limit cuts the text at commit.
void PasteIntoName(TextFieldRef f) {
  bool lossy = false;
  const std::string utf8 = GetClipboardText();
  std::string pasted;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t n = 1;
    while (i + n < utf8.size() && (static_cast<uint8_t>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    const std::string one = Utf8ToMacRoman(std::string_view(utf8).substr(i, n), &lossy);
    i += n;
    if (lossy) {
      lossy = false;
      continue;
    }
    const auto c = static_cast<uint8_t>(one[0]);
    if (c < 32 || c == kForwardDeleteCharacter || IsRefusedNameCharacter(c)) continue;
    pasted += one;
  }
  for (char c : pasted) TextFieldKey(f, static_cast<uint8_t>(c));
}

// The next event that is not an update within `ticks`. Updates are drawn as they come (a
// registry window's contents, then the open field again when it is the field's window), so
// that other windows do not wait for the edit to end and the wait does not spin on them.
bool NextEvent(EventRecord& event, uint32_t ticks, TextFieldRef f, const FieldSpot& spot) {
  const uint32_t start = TickCount();
  for (;;) {
    const uint32_t passed = TickCount() - start;
    if (!WaitNextEvent(event, passed < ticks ? ticks - passed : 0)) return false;
    if (event.what != kUpdateEvent) return true;
    const auto w = static_cast<WindowRef>(event.message);
    if (!UpdateWindowContents(event)) {
      BeginUpdate(w);
      EndUpdate(w);
    }
    if (w == spot.port) {
      SetPort(spot.port);
      DrawTextField(f);
    }
  }
}

// Waits a quarter of the double-click time for a second click; true when one came, with the
// caret placed. Events meanwhile are kept and queued again in their order.
void PlaceCaretOrSelectAll(TextFieldRef f, const FieldSpot& spot, const FieldColumns& columns) {
  const uint32_t start = TickCount();
  const uint32_t ticks = GetDblTime() / 4;
  std::vector<EventRecord> kept;
  while (TickCount() - start < ticks) {
    EventRecord event;
    if (!NextEvent(event, ticks - (TickCount() - start), f, spot)) continue;
    Point local;
    if (event.what == kMouseDown && InBox(spot, event.where, &local)) {
      Point at = columns.caretAtClickPoint ? gClickPoint : event.where;
      GlobalToLocal(&at);
      TextFieldClick(f, at, false);
      break;
    }
    kept.push_back(event);
  }
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) PostEventToFront(*it);
}

bool IsCommitKey(uint8_t c, const FieldColumns& columns) {
  return c == kReturnCharacter || c == kEnterCharacter || (c == kTabCharacter && columns.tabCommits);
}

// The keys a field hands to its text: editing keys, and the column's characters (number
// fields) or any printable character (choice and name fields).
bool TakesKey(uint8_t c, const FieldColumns& columns, bool isName) {
  if (c == kBackspaceCharacter || c == kLeftArrowCharacter || c == kRightArrowCharacter) return true;
  if (c == kForwardDeleteCharacter) return isName;
  if (columns.keys != nullptr) return std::strchr(columns.keys, c) != nullptr && c != 0;
  return c >= 32;
}

}  // namespace

bool IsRefusedNameCharacter(uint8_t c) {
  return c != 0 && std::strchr(";^!</(-", c) != nullptr;
}

TypeInResult RunTypeIn(const FieldSpot& spot, std::string_view text, const FieldColumns& columns,
                       const NameRules* name, bool learn) {
  TypeInResult result;
  const WindowRef previous = GetPort();
  SetPort(spot.port);
  TextFace(spot.face);
  TextSize(spot.textSize);
  TextFont(spot.font);
  const TextFieldRef f = NewTextField(spot.port, spot.box, kTextCentre);
  SetTextFieldText(f, text);
  ActivateTextField(f, true);
  DrawTextField(f);
  if (learn) ArmMidiLearn();
  PlaceCaretOrSelectAll(f, spot, columns);

  std::vector<EventRecord> highLevel;
  for (bool open = true; open;) {
    if (learn && TakeMidiLearnEvent(result.message)) {
      result.learned = true;
      break;
    }
    EventRecord event;
    // One tick at most, so a captured message is seen within a periodic tick.
    if (!NextEvent(event, 1, f, spot)) {
      TextFieldIdle(f);
      continue;
    }
    switch (event.what) {
      case kKeyDown:
      case kAutoKey: {
        const auto c = static_cast<uint8_t>(event.message & kCharCodeMask);
        if ((event.modifiers & kCommandKey) != 0 && columns.commandEditsText) {
          if (c == 'x' || c == 'X') TextFieldCut(f);
          if (c == 'c' || c == 'C') TextFieldCopy(f);
          if (c == 'v' || c == 'V') {
            if (name != nullptr) {
              PasteIntoName(f);
            } else {
              TextFieldPaste(f);
            }
          }
          break;
        }
        if (IsCommitKey(c, columns)) {
          open = false;
          break;
        }
        if (!TakesKey(c, columns, name != nullptr)) break;
        if (name != nullptr && c >= 32 && c != kForwardDeleteCharacter &&
            (IsRefusedNameCharacter(c) || !NameTakes(f, *name)))
          break;
        if (learn) {
          CancelMidiLearn();
          learn = false;
        }
        TextFieldKey(f, c);
        break;
      }
      case kMouseDown: {
        Point local;
        if (InBox(spot, event.where, &local)) {
          TextFieldClick(f, local, name != nullptr && (event.modifiers & kShiftKey) != 0);
        } else {
          PostEventToFront(event);
          open = false;
        }
        break;
      }
      case kHighLevelEvent:
        highLevel.push_back(event);
        break;
      default:
        break;
    }
  }
  if (learn) CancelMidiLearn();
  if (!result.learned) result.text = TextFieldText(f);
  if (name != nullptr && result.text.size() > static_cast<size_t>(LimitOf(*name)))
    result.text.resize(static_cast<size_t>(LimitOf(*name)));
  DisposeTextField(f);
  for (const EventRecord& event : highLevel) PostEvent(event);
  SetPort(previous);
  return result;
}
