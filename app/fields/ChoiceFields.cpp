// Choice fields over the common press and type-in, with the typed-name parser and MIDI learn.
#include "app/fields/ChoiceFields.h"

#include <string>

#include "app/fields/ChoiceTables.h"
#include "app/fields/MacRomanLowerCase.h"
#include "app/fields/NumberField.h"
#include "app/fields/TypeInLoop.h"
#include "app/fields/ValueFieldPress.h"
#include "app/fields/ValueParsers.h"
#include "app/windows/Panes.h"
#include "data/setup/SetupChanged.h"
#include "platform/ui/drawing/Drawing.h"
#include "platform/ui/drawing/Ports.h"

namespace {

// A choice field's table, range and where it is drawn.
struct Choice {
  FieldSpot spot;
  const char* table;
  // Bytes from the start of one entry to the start of the next.
  int16_t stride;
  // Both ends are inclusive and are table indices, so a field can offer just part of its table.
  int32_t first;
  int32_t last;
  bool dialog;  // first-letter matching, Command keys type, the dialog redraws its items
};

bool Usable(const char* table, int16_t stride, int32_t first, int32_t last) {
  return table != nullptr && stride > 0 && first <= last;
}

// Leaves *c untouched when it answers false. The pane is used without a null test because PaneSpot
// has already succeeded for it.
bool PaneChoice(WindowNumber window, int16_t pane, int32_t first, int32_t last, Choice* c) {
  FieldSpot spot;
  if (!PaneSpot(window, pane, &spot)) return false;
  const Pane* p = PaneOf(window, pane);
  if (!Usable(p->stringTable, p->stride, first, last)) return false;
  *c = Choice{spot, p->stringTable, p->stride, first, last, false};
  return true;
}

void DrawEntry(const Choice& c, int32_t index) {
  DrawFieldText(c.spot, ChoiceEntry(c.table, c.stride, index));
}

// Tries an exact match over the whole range before any beginning, so a short name is not lost to
// an earlier, longer one: in gProcessorSourceNames "--" picks entry 133, although "---" at 0 also
// begins with it. Case is ignored throughout.
void Parse(const char* table, int16_t stride, int32_t first, int32_t last, const char* text,
           bool firstLetterOnly, int32_t* result) {
  if (result == nullptr || !Usable(table, stride, first, last)) return;
  const std::string typed = MacRomanLowerCase(text != nullptr ? text : "");
  // Starts from the old index, which is also clamped at the end, so text that matches nothing can
  // still pull an out-of-range value into first..last. It is 64 bits wide so that adding 1 to a
  // large typed number cannot overflow.
  int64_t index = *result;
  bool found = false;
  for (int32_t i = first; i <= last && !found; ++i) {
    if (MacRomanLowerCase(ChoiceEntry(table, stride, i)) == typed) {
      index = i;
      found = true;
    }
  }
  for (int32_t i = first; i <= last && !found; ++i) {
    const std::string entry = MacRomanLowerCase(ChoiceEntry(table, stride, i));
    // Empty text begins every entry, so in a pane it picks the first one; the first-letter test
    // refuses it and the index stays.
    const bool begins = firstLetterOnly
                            ? !typed.empty() && !entry.empty() && entry[0] == typed[0]
                            : entry.compare(0, typed.size(), typed) == 0;
    if (begins) {
      index = i;
      found = true;
    }
  }
  // Names come before numbers, so an entry that itself begins with the typed digits wins.
  // Otherwise, in the source name tables, "64" gives 65, the entry "Ctr 64", because entry 0 is
  // "---"; with last at 131, "500" gives 501 and is clamped to 131.
  if (!found && !typed.empty() && typed[0] >= '0' && typed[0] <= '9')
    index = static_cast<int64_t>(ParseLeadingInteger(typed)) + 1;
  *result = static_cast<int32_t>(ClampFieldValue(static_cast<double>(index), first, last));
}

// The index a learned message picks: controller n gives n + 1, poly pressure 129, channel
// pressure 130, pitch bend 131; other kinds keep the index.
int32_t LearnedIndex(const MidiEvent& m, int32_t index) {
  switch (MessageKind(m.status)) {
    case kControlChange:
      // The same offset of one as for typed numbers: controller 7 picks entry 8, "Ctr 7".
      return m.data1 + 1;
    case kPolyPressure:
      return 129;
    case kChannelPressure:
      return 130;
    case kPitchBend:
      return 131;
    default:
      return index;
  }
}

// The dialog's own drawing of its items over the erased item rectangle.
void RedrawForDialog(const Choice& c, DialogRef dialog) {
  // Enter has put the caller's port back by now, so the dialog's port is set again before erasing.
  SetPort(c.spot.port);
  EraseRect(c.spot.box);
  DrawDialog(dialog);
}

// Runs the type-in and turns its outcome into an index, from the learned message if there was one,
// else from the text. The caller stores the returned index.
int32_t Enter(const Choice& c, int32_t index, bool learn) {
  const WindowRef previous = GetPort();
  const FieldColumns& columns = c.dialog ? kDialogChoiceColumns : kChoicePaneColumns;
  const TypeInResult typed =
      RunTypeIn(c.spot, std::string(ChoiceEntry(c.table, c.stride, index)), columns, nullptr, learn);
  int32_t result = index;
  if (typed.learned) {
    result = static_cast<int32_t>(
        ClampFieldValue(LearnedIndex(typed.message, index), c.first, c.last));
  } else {
    Parse(c.table, c.stride, c.first, c.last, typed.text.c_str(), c.dialog, &result);
  }
  // Drawn even when the index is unchanged, because the field may still show what was typed, such
  // as "ctr 6" in place of the full entry.
  DrawEntry(c, result);
  // Compares the final index, so retyping the present name does not mark the Setup as changed,
  // while a clamp that moves the index does.
  if (result != index) gSetupChanged = 1;
  SetPort(previous);
  return result;
}

int32_t Edit(const Choice& c, int32_t index) {
  double v = index;
  // A false answer means the press did not set a value; v is then dropped and the type-in starts
  // from the original index.
  if (!PressValueField(c.spot, &v, c.first, c.last, 1, false,
                       [&](double shown) { DrawEntry(c, static_cast<int32_t>(shown)); }))
    return Enter(c, index, false);
  return static_cast<int32_t>(v);
}

void EditPaneIndex(WindowNumber window, int16_t pane, int32_t first, int32_t last,
                   int32_t (*run)(const Choice&, int32_t)) {
  Choice c;
  if (!PaneChoice(window, pane, first, last, &c)) return;
  Pane* p = PaneOf(window, pane);
  // The pane's value is written once, after the run has ended; entries drawn during a drag are not
  // stored yet.
  p->value = run(c, p->value);
}

void EditDialogIndex(DialogRef dialog, const Rect& item, const char* table, int16_t stride,
                     int32_t first, int32_t last, int32_t* value,
                     int32_t (*run)(const Choice&, int32_t)) {
  if (value == nullptr || !Usable(table, stride, first, last)) return;
  const Choice c{DialogSpot(dialog, item), table, stride, first, last, true};
  *value = run(c, *value);
  // Comes after the store, so items that the dialog draws from *value show the new choice.
  RedrawForDialog(c, dialog);
}

}  // namespace

void DrawChoicePane(WindowNumber window, int16_t pane) {
  const Pane* p = PaneOf(window, pane);
  if (p == nullptr || p->stringTable == nullptr || p->stride <= 0) return;
  // The copy into a string supplies the terminating NUL, which a view of an entry filling its
  // whole stride would lack. A value outside the table draws as empty text.
  DrawPaneText(window, pane, std::string(ChoiceEntry(p->stringTable, p->stride, p->value)).c_str());
}

void DrawTextInPane(WindowNumber window, int16_t pane, const char* text) {
  DrawPaneText(window, pane, text);
}

void EditChoicePane(WindowNumber window, int16_t pane, int32_t first, int32_t last) {
  EditPaneIndex(window, pane, first, last, Edit);
}

void EnterChoiceText(WindowNumber window, int16_t pane, int32_t first, int32_t last) {
  EditPaneIndex(window, pane, first, last,
                [](const Choice& c, int32_t index) { return Enter(c, index, false); });
}

void TypeChoicePane(WindowNumber window, int16_t pane, int32_t first, int32_t last) {
  EditPaneIndex(window, pane, first, last,
                [](const Choice& c, int32_t index) { return Enter(c, index, true); });
}

void ParseChoiceText(WindowNumber window, int16_t pane, int32_t first, int32_t last,
                     const char* text, int32_t* result) {
  const Pane* p = PaneOf(window, pane);
  // The table and range are tested inside Parse; a missing pane or an unusable table leaves
  // *result unclamped.
  if (p != nullptr) Parse(p->stringTable, p->stride, first, last, text, false, result);
}

void EditDialogChoice(DialogRef dialog, const Rect& item, const char* table, int16_t stride,
                      int32_t first, int32_t last, int32_t* value) {
  EditDialogIndex(dialog, item, table, stride, first, last, value, Edit);
}

void EnterDialogChoiceText(DialogRef dialog, const Rect& item, const char* table, int16_t stride,
                           int32_t first, int32_t last, int32_t* value) {
  EditDialogIndex(dialog, item, table, stride, first, last, value,
                  [](const Choice& c, int32_t index) { return Enter(c, index, false); });
}

void ParseDialogChoiceText(const char* table, int16_t stride, int32_t first, int32_t last,
                           const char* text, int32_t* result) {
  Parse(table, stride, first, last, text, true, result);
}
