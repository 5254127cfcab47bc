// The single-line text fields: a fixed table of records, drawn with the current port's drawing
// calls in the field's window, caret and selection inverted, the clipboard through program text.
#include "platform/ui/controls/TextField.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/events/MouseTracking.h"
#include "platform/ui/drawing/Ports.h"
#include "platform/ui/drawing/ProgramText.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/services/SystemServices.h"
#include "platform/ui/drawing/Text.h"
#include "platform/Clock.h"

namespace {

// Keeps editable fields in a static table and hands out slot numbers as their references. The
// public calls resolve a reference through FieldOf, except DisposeTextField, which clears a slot
// by range alone, and NewTextField, which fills one. Edits from typing, cutting and pasting meet
// in ReplaceSelection, which checks, splices, moves the caret and redraws; selection changes go
// through Select, which does not draw, so its callers call Draw afterwards. TextFieldEvent routes
// keys and clicks to these calls for an active field, while TextFieldIdle has to be called
// repeatedly for the caret to blink.
constexpr int kMaxTextFields = 16;
constexpr uint32_t kCaretTicks = 32;
constexpr int16_t kFieldFont = kHelveticaFont;
constexpr int16_t kFieldSize = 12;
constexpr int16_t kTextInset = 2;

struct TextFieldRecord {
  bool used = false;
  WindowRef window = kNoWindow;
  Rect box;
  int16_t justification = kTextLeft;
  std::string text;  // program text
  // Both offsets count bytes of `text`, one per character, with selStart <= selEnd; equal values
  // mean a caret.
  int16_t selStart = 0;
  int16_t selEnd = 0;
  int16_t anchor = 0;  // the fixed end of a Shift-extended selection
  int16_t limit = 0;
  TextFieldFilter filter = nullptr;
  bool active = false;
  bool caretShown = true;
  uint32_t caretTick = 0;
};
TextFieldRecord gTextFields[kMaxTextFields];

TextFieldRecord* FieldOf(TextFieldRef f) {
  // A field whose window is gone counts as invalid, but its slot stays used until
  // DisposeTextField.
  if (f < 0 || f >= kMaxTextFields || !gTextFields[f].used) return nullptr;
  if (WindowRecordOf(gTextFields[f].window) == nullptr) return nullptr;
  return &gTextFields[f];
}

// Runs `work` with the field's window as the port in the field's font; the caller's port, text
// settings and clip come back afterwards.
template <typename Work>
void InFieldPort(const TextFieldRecord& field, Work work) {
  const WindowRef previous = GetPort();
  SetPort(field.window);
  PortRecord* port = CurrentPort();
  // The copy is put back member by member rather than whole, so the pixels that `work` draws into
  // the port's image stay.
  const PortRecord saved = *port;
  port->font = kFieldFont;
  port->size = kFieldSize;
  port->face = 0;
  port->penMode = kPatCopy;
  work();
  port->font = saved.font;
  port->size = saved.size;
  port->face = saved.face;
  port->penMode = saved.penMode;
  port->clip = saved.clip;
  port->pen = saved.pen;
  SetPort(previous);
}

int16_t Width(const std::string& programText) { return StringWidth(ProgramTextToUtf8(programText)); }

// The left end of the text in the port's local coordinates (field port set).
int16_t TextLeft(const TextFieldRecord& field) {
  if (field.justification != kTextCentre) return static_cast<int16_t>(field.box.left + kTextInset);
  // With a box 100 wide and text 60 wide, 40 is free and the text starts 20 in. Text 98 wide would
  // start 1 in, so the inset of 2 wins; text wider than the box also starts at the inset and runs
  // off to the right.
  const int free = field.box.right - field.box.left - Width(field.text);
  return static_cast<int16_t>(field.box.left + std::max(free / 2, static_cast<int>(kTextInset)));
}

int16_t OffsetX(const TextFieldRecord& field, int16_t offset) {
  // Measures the whole text before the offset, so the caret and the selection edges line up with
  // the string as Draw places it. The offset must not pass the text's size, or substr throws.
  return static_cast<int16_t>(TextLeft(field) + Width(field.text.substr(0, static_cast<size_t>(offset))));
}

// The character boundary nearest to a horizontal position (field port set).
int16_t OffsetAt(const TextFieldRecord& field, int16_t h) {
  int16_t best = 0;
  int bestDistance = INT32_MAX;
  // The loop includes i == size, the boundary after the last character. With boundaries at 2, 9
  // and 16, a click at 12 is 10, 3 and 4 away and gives offset 1; on a tie the strict comparison
  // keeps the earlier boundary.
  for (size_t i = 0; i <= field.text.size(); ++i) {
    const int distance = std::abs(OffsetX(field, static_cast<int16_t>(i)) - h);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int16_t>(i);
    }
  }
  return best;
}

void Draw(TextFieldRecord& field) {
  InFieldPort(field, [&] {
    // Clipping keeps overlong text inside the box; InFieldPort restores the caller's clip. Erasing
    // before drawing means the inversions below start from fresh pixels, so a blink or a changed
    // selection leaves no trace of the last one.
    ClipRect(field.box);
    EraseRect(field.box);
    FontInfo info;
    GetFontInfo(&info);
    const int height = field.box.bottom - field.box.top;
    // Centres the font's ascent plus descent in the box. For top 10, height 16, ascent 9 and
    // descent 3 the baseline is 10 + 22 / 2 = 21, so the text spans 12 to 24 with 2 pixels free on
    // both sides.
    const auto baseline = static_cast<int16_t>(field.box.top + (height + info.ascent - info.descent) / 2);
    MoveTo(TextLeft(field), baseline);
    DrawString(ProgramTextToUtf8(field.text));
    // Leaves only the lambda, so InFieldPort still restores the port. An inactive field keeps its
    // selection but does not show it.
    if (!field.active) return;
    const int16_t left = OffsetX(field, field.selStart);
    if (field.selStart != field.selEnd) {
      InvertRect(MakeRect(left, field.box.top + 1, OffsetX(field, field.selEnd), field.box.bottom - 1));
    } else if (field.caretShown) {
      InvertRect(MakeRect(left, field.box.top + 2, left + 1, field.box.bottom - 2));
    }
  });
}

// Takes the ends in either order and clamps them, so callers may pass one step beyond the text.
// The anchor is left alone: callers that end a Shift-extension must set it themselves.
void Select(TextFieldRecord& field, int start, int end) {
  const int size = static_cast<int>(field.text.size());
  start = std::clamp(start, 0, size);
  end = std::clamp(end, 0, size);
  field.selStart = static_cast<int16_t>(std::min(start, end));
  field.selEnd = static_cast<int16_t>(std::max(start, end));
  // Any selection change shows the caret at once and restarts its blink interval, so it does not
  // vanish while the user types or moves.
  field.caretShown = true;
  field.caretTick = TickCount();
}

// Replaces the selection, when the filter and the limit allow the new text; beeps otherwise.
bool ReplaceSelection(TextFieldRecord& field, const std::string& insert) {
  // Every byte is checked before anything changes, so a refusal leaves text and selection as they
  // were. Control characters are refused even without a filter; pasted text with a line break
  // therefore fails as a whole.
  for (const char c : insert) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || (field.filter != nullptr && !field.filter(byte))) {
      SysBeep(1);
      return false;
    }
  }
  // The selected text is about to go, so it does not count against the limit. With limit 5, five
  // characters and two selected, 3 are kept: inserting 2 fits, inserting 3 is refused.
  const size_t kept = field.text.size() - static_cast<size_t>(field.selEnd - field.selStart);
  if (field.limit > 0 && kept + insert.size() > static_cast<size_t>(field.limit)) {
    SysBeep(1);
    return false;
  }
  field.text.replace(static_cast<size_t>(field.selStart), static_cast<size_t>(field.selEnd - field.selStart), insert);
  const int caret = field.selStart + static_cast<int>(insert.size());
  Select(field, caret, caret);
  field.anchor = field.selStart;
  Draw(field);
  return true;
}

}  // namespace

TextFieldRef NewTextField(WindowRef w, const Rect& box, int16_t justification) {
  if (WindowRecordOf(w) == nullptr) return kNoTextField;
  for (int f = 0; f < kMaxTextFields; ++f) {
    if (gTextFields[f].used) continue;
    // Resetting the slot drops the previous field's text, filter and limit. The new field starts
    // inactive and is not drawn here.
    gTextFields[f] = TextFieldRecord{};
    gTextFields[f].used = true;
    gTextFields[f].window = w;
    gTextFields[f].box = box;
    gTextFields[f].justification = justification;
    return static_cast<TextFieldRef>(f);
  }
  return kNoTextField;
}

void DisposeTextField(TextFieldRef f) {
  // Does not use FieldOf, so a field can still be freed after its window has gone. Nothing is
  // erased on screen.
  if (f >= 0 && f < kMaxTextFields) gTextFields[f] = TextFieldRecord{};
}

bool SetTextFieldText(TextFieldRef f, std::string_view text) {
  TextFieldRecord* field = FieldOf(f);
  if (field == nullptr) return false;
  // Only the limit is checked here; the filter applies to typed and pasted text.
  if (field->limit > 0 && text.size() > static_cast<size_t>(field->limit)) return false;
  field->text = std::string(text);
  Select(*field, 0, static_cast<int>(field->text.size()));
  field->anchor = 0;
  Draw(*field);
  return true;
}

std::string TextFieldText(TextFieldRef f) {
  const TextFieldRecord* field = FieldOf(f);
  return field != nullptr ? field->text : std::string();
}

void SetTextFieldLimit(TextFieldRef f, int16_t maxLength) {
  // A negative limit becomes 0, no limit. Text already in the field is not shortened.
  if (TextFieldRecord* field = FieldOf(f)) field->limit = std::max<int16_t>(maxLength, 0);
}

void SetTextFieldFilter(TextFieldRef f, TextFieldFilter filter) {
  if (TextFieldRecord* field = FieldOf(f)) field->filter = filter;
}

void SetTextFieldSelection(TextFieldRef f, int16_t start, int16_t end) {
  TextFieldRecord* field = FieldOf(f);
  if (field == nullptr) return;
  Select(*field, start, end);
  field->anchor = field->selStart;
  Draw(*field);
}

void TextFieldSelection(TextFieldRef f, int16_t* start, int16_t* end) {
  const TextFieldRecord* field = FieldOf(f);
  // An invalid field reports 0 and 0, and either pointer may be null.
  if (start != nullptr) *start = field != nullptr ? field->selStart : 0;
  if (end != nullptr) *end = field != nullptr ? field->selEnd : 0;
}

void TextFieldSelectAll(TextFieldRef f) {
  TextFieldRecord* field = FieldOf(f);
  if (field != nullptr) SetTextFieldSelection(f, 0, static_cast<int16_t>(field->text.size()));
}

void TextFieldClick(TextFieldRef f, Point local, bool extend) {
  TextFieldRecord* field = FieldOf(f);
  if (field == nullptr) return;
  int16_t at = 0;
  // The offset has to be measured inside InFieldPort, because character widths depend on the
  // field's font.
  InFieldPort(*field, [&] { at = OffsetAt(*field, local.h); });
  // A plain click sets a new anchor; an extending click keeps the old one, and Select orders the
  // two ends. With the anchor at 4, a Shift-click at 2 selects 2 to 4.
  if (!extend) field->anchor = at;
  Select(*field, field->anchor, at);
  Draw(*field);
  const WindowRef previous = GetPort();
  // GetMouse is read with the field's window as the port, so that p.h is in the same coordinates
  // as the box.
  SetPort(field->window);
  while (StillDown()) {
    Point p;
    GetMouse(&p);
    InFieldPort(*field, [&] { at = OffsetAt(*field, p.h); });
    const int16_t start = std::min(field->anchor, at);
    const int16_t end = std::max(field->anchor, at);
    // Redraws only when the pointer has crossed into another character boundary, not on each pass
    // of the loop.
    if (start == field->selStart && end == field->selEnd) continue;
    Select(*field, start, end);
    Draw(*field);
  }
  SetPort(previous);
}

bool TextFieldKey(TextFieldRef f, uint8_t c) {
  TextFieldRecord* field = FieldOf(f);
  if (field == nullptr) return false;
  const bool empty = field->selStart == field->selEnd;
  switch (c) {
    case 8:
      // Nothing lies before the caret, but the key still counts as taken.
      if (empty && field->selStart == 0) return true;
      // With no selection, the character before the caret is selected and then replaced by
      // nothing: a caret at 3 selects 2 to 3 and ends at 2. Forward delete does the same with the
      // character after it.
      if (empty) Select(*field, field->selStart - 1, field->selEnd);
      return ReplaceSelection(*field, "");
    case 127:
      if (empty && field->selEnd == static_cast<int16_t>(field->text.size())) return true;
      if (empty) Select(*field, field->selStart, field->selEnd + 1);
      return ReplaceSelection(*field, "");
    case 28:
    case 29: {
      // An arrow collapses a selection to the end it points to: from 2 to 5, left gives 2 and
      // right gives 5. A bare caret moves by one, and Select stops it at both ends of the text.
      const int caret = empty ? field->selStart + (c == 28 ? -1 : 1) : (c == 28 ? field->selStart : field->selEnd);
      Select(*field, caret, caret);
      field->anchor = field->selStart;
      Draw(*field);
      return true;
    }
    default:
      // Other control codes are declined without a beep.
      if (c < 0x20) return false;
      return ReplaceSelection(*field, std::string(1, static_cast<char>(c)));
  }
}

void TextFieldCopy(TextFieldRef f) {
  const TextFieldRecord* field = FieldOf(f);
  if (field == nullptr || field->selStart == field->selEnd) return;
  SetClipboardText(ProgramTextToUtf8(
      field->text.substr(static_cast<size_t>(field->selStart), static_cast<size_t>(field->selEnd - field->selStart))));
}

void TextFieldCut(TextFieldRef f) {
  TextFieldRecord* field = FieldOf(f);
  if (field == nullptr || field->selStart == field->selEnd) return;
  // The copy must come first, since the replacement discards the selected text.
  TextFieldCopy(f);
  ReplaceSelection(*field, "");
}

bool TextFieldPaste(TextFieldRef f) {
  TextFieldRecord* field = FieldOf(f);
  if (field == nullptr) return false;
  return ReplaceSelection(*field, Utf8ToProgramText(GetClipboardText()));
}

void ActivateTextField(TextFieldRef f, bool active) {
  TextFieldRecord* field = FieldOf(f);
  // Repeating the current state neither redraws nor restarts the blink.
  if (field == nullptr || field->active == active) return;
  field->active = active;
  field->caretShown = true;
  field->caretTick = TickCount();
  Draw(*field);
}

void DrawTextField(TextFieldRef f) {
  if (TextFieldRecord* field = FieldOf(f)) Draw(*field);
}

void TextFieldIdle(TextFieldRef f) {
  TextFieldRecord* field = FieldOf(f);
  // A selection has no caret to blink, so only an active field with an empty selection goes on.
  if (field == nullptr || !field->active || field->selStart != field->selEnd) return;
  if (TickCount() - field->caretTick < kCaretTicks) return;
  field->caretShown = !field->caretShown;
  field->caretTick = TickCount();
  Draw(*field);
}

TextFieldOutcome TextFieldEvent(TextFieldRef f, const EventRecord& event) {
  TextFieldRecord* field = FieldOf(f);
  if (field == nullptr || !field->active) return TextFieldOutcome::kIgnored;
  if (event.what == kKeyDown || event.what == kAutoKey) {
    const auto c = static_cast<uint8_t>(event.message & kCharCodeMask);
    if ((event.modifiers & kCommandKey) != 0) {
      // Setting bit 0x20 folds capitals to small letters, so 'X' (0x58) becomes 'x' (0x78) and
      // Caps Lock or Shift makes no difference.
      switch (c | 0x20) {
        case 'x': TextFieldCut(f); return TextFieldOutcome::kHandled;
        case 'c': TextFieldCopy(f); return TextFieldOutcome::kHandled;
        case 'v': TextFieldPaste(f); return TextFieldOutcome::kHandled;
        case 'a': TextFieldSelectAll(f); return TextFieldOutcome::kHandled;
        default: return TextFieldOutcome::kIgnored;
      }
    }
    // Tested before TextFieldKey, which would decline these codes as control characters.
    if (c == 13 || c == 3 || c == 9) return TextFieldOutcome::kCommitted;
    // The result is dropped on purpose of the outcome: a refused character is still the field's
    // event, so the caller does not get it back.
    TextFieldKey(f, c);
    return TextFieldOutcome::kHandled;
  }
  if (event.what == kMouseDown) {
    WindowRef w = kNoWindow;
    const int16_t part = FindWindow(event.where, &w);
    Point local = event.where;
    // Turns the global point into the port's local coordinates: subtract the content's corner,
    // then add the port's origin. With h 150, content left 100 and origin 20, local h is 70.
    const Rect content = WindowContentRect(field->window);
    local.h = static_cast<int16_t>(local.h - content.left);
    local.v = static_cast<int16_t>(local.v - content.top);
    const WindowRef previous = GetPort();
    // GetOrigin answers for the current port, so the field's window is made current just for this
    // call.
    SetPort(field->window);
    const Point origin = GetOrigin();
    SetPort(previous);
    local.h = static_cast<int16_t>(local.h + origin.h);
    local.v = static_cast<int16_t>(local.v + origin.v);
    // The window is compared too, because a point in another window lying over the field could
    // fall inside the box by its numbers alone.
    if (part == kInContent && w == field->window && PtInRect(local, field->box)) {
      TextFieldClick(f, local, (event.modifiers & kShiftKey) != 0);
      return TextFieldOutcome::kHandled;
    }
    // The click that ends editing is the program's to handle as well.
    PostEventToFront(event);
    return TextFieldOutcome::kCommitted;
  }
  return TextFieldOutcome::kIgnored;
}
