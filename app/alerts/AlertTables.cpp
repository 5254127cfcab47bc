// The tables of note alerts, questions and file error texts.
#include "app/alerts/AlertTables.h"

namespace {

// One row of the file error table. FileErrorText hands out only the text, so a row needs no title:
// FileErrorByCode puts the same "File Error!" above each of them.
struct FileErrorEntry {
  // Sixteen bits hold every code listed, the lowest being -124. Comparisons widen it to int, so an
  // argument outside the 16-bit range is not cut down to a listed code: -65579, which is -43 less
  // 65536, does not match the row of -43.
  int16_t code;
  const char* text;
};

// Searched from the top by code, so the rising order is only for the reader, but a code entered
// twice would always give its first row. Numbers missing here, such as 5 or 12, show no alert;
// some of them belong to the questions. Notes and questions are looked up separately, so 95 can
// stand in both tables with different texts. WindowServices.cpp uses 7 and 110 by number. Keep
// texts to plain ASCII: they are converted from Mac Roman byte by byte, so a curly quote saved as
// UTF-8 would come out as three wrong characters.
constexpr NoteAlertEntry kNoteAlerts[] = {
    {1, "System too old!", "You need at least System 8.0 to run Vorn!"},
    {2, "Audio start!", "The audio engine is already running!"},
    {3, "Audio stop!", "The audio engine has already stopped!"},
    {4, "OMS is not installed in this System!", "External Midi control will be disabled."},
    {7, "Not enough memory available!", "Try quitting other applications."},
    {8, "There is less memory available than you preferred.", "You may want to change the memory allocation for Vorn!"},
    {9, "An error occurred when allocating Vorn's memory settings.", "Try quitting other applications."},
    {10, "A fatal memory allocation error occurred!", "Vorn will return to the Finder."},
    {11, "Memory problem", "Not enough free memory to play the whole sample file! Try quitting other applications."},
    {14, "Unable to open the preferred Core Audio Input device.", "Check your connections, switched to the default device."},
    {15, "Unable to open the preferred Core Audio Output device.", "Check your connections, switched to the default device."},
    {16, "Unable to open the preferred Core Audio device.", "Check your connections, switched to the default device."},
    {17, "Audio Output error", "Vorn can't create audio outputs and will quit to the Finder!"},
    {18, "Sound Manager Hardware Error", "Vorn can't create audio channels using the Sound Manager."},
    {19, "File I/O Error!", "Try again!"},
    {20, "Problems handling the event properly.", "Sorry about that."},
    {21, "For some Zones the 'Start' settings have been changed!", "Reason:they point outside the actual Sample Buffer."},
    {22, "For some Zones the 'Movement Range' settings have been changed!", "Reason: they point outside the actual Sample Buffer!"},
    {23, "For some Zones the 'End' settings have been changed!", "Reason: they point outside the actualSample Buffer."},
    {24, "You can not shorten the pattern!", "Not while voices are playing, sorry about that!"},
    {25, "Library Full!", "This Library already contains the maximum number of Patterns!"},
    {26, "Library Full!", "This Library already contains the maximum number of Zones!"},
    {27, "Library Full!", "This Library already contains the maximum number of Envelopes!"},
    {28, "Library Full!", "This Library already contains the maximum number of Tables!"},
    {29, "Library Full!", "This Library already contains the maximum number of Samples!"},
    {30, "Library Full!", "This Library already contains the maximum number of Controllers!"},
    {31, "Library Full!", "This Library already contains the maximum number of Midi Processors!"},
    {32, "Old File format!", "It is not supported any more. Please consult your dealer!"},
    {33, "Zone already recording!", "You are not allowed to start more than one recording per Zone!"},
    {39, "Only one selection!", "You can use this function only with one selected Sample at a time! "},
    {40, "Sound Manager too old!", "You need to install Sound Manager v3.3 or later in your System Folder to run Vorn."},
    {41, "The selected Sound Input device can not be used.", "Please select another input device in the Audio Input menu."},
    {54, "For some Zones the Pattern selection has been changed!", "Reason: they point to a non existing Pattern."},
    {55, "For some Zones the Envelope selection has beenchanged!", "Reason: they point to a non existing Envelope."},
    {56, "For some Presets the Zone assignment has been changed!", "Reason: they point to a non existing Zone."},
    {57, "For some Zones the Table assignment has been changed!", "Reason: they point to a non existing Table."},
    {58, "For some Load Samples Zones the Sample assignment changed!", "Reason: they point to a non existing Sample."},
    {59, "For some Presets the Controller assignment has changed!", "Reason: they point to a non existing Controller."},
    {60, "Appending this Library will exceed the maximum of Patterns.", "Therefore Vorn can not load ALL this Library's Patterns!"},
    {62, "You cannot delete the selected Preset", "since it is the current Preset!"},
    {67, "Name box only!", "Assign a sample file to this Zone by dragging a Sample Library entry onto this Name Box."},
    {68, "You can't assign a Sample File to", "an empty Preset!"},
    {69, "An error occurred while reading", "the Sample Library file!"},
    {71, "No Recording possible", "Since recording has been disabled, you can not activate this Recording Zone at this moment!"},
    {74, "This Snap is empty!", "Hold the shift key to store the current Zoom settings."},
    {75, "No Parameter Selected.", "Before assigning a Controller select the Parameter to be controlled!"},
    {77, "Failure!", "Sorry, unable to trash the Sample file(s)..."},
    {80, "Voices are playing!", "You can't change a Parameter or Controller assignment now."},
    {81, "Can't do that!", "At least one item has to remain in the Library!"},
    {82, "Controller is in use!", "You may only cut an unused Controller."},
    {83, "Snapshot is in use!", "You may only cut an unused Snapshot."},
    {84, "Unable to display all found sample files!", "Vorn will show the first 2048."},
    {85, "Parameter already used!", "The selected Parameter is already assigned."},
    {86, "QuickTime not installed!", "To use the import function you must have QuickTime installed."},
    {87, "'Play File' button not selected!", "To use the 'No Load' function the 'Play File' button has to be selected."},
    {88, "Sample file assignment:", "This sample file will be assigned to the selected Preset in this window."},
    {89, "Maximum reached...", "You can't use more than 128 Controller Snapshots!"},
    {91, "Maximum reached...", "You can't edit more than 1024 Midi Snapshot events!"},
    {93, "'Audio Input not available!", "The preferred Audio Input as stored in the Setup is currently not available!"},
    {94, "This Midi event is already in the list!", "You cannot change this event into an event that's already in the Snapshot!"},
    {95, "Old File Format!", "You need to use Vorn v2.5x to convert this Setup into a Vorn X Setup."},
    {96, "Sample Buffer Full!", "You will have to increase the SampleBuffer size to use this function."},
    {97, "Sample Buffer too small!", "The Zone's length will be adjusted. The sample won't be loaded completely."},
    {98, "Scratch buffer error!", "Unfortunately Vorn could not create a scratch buffer."},
    {101, "Scratch file error!", "Unfortunately Vorn could not read the scratch buffer file."},
    {103, "Midi Processor is in use!", "You may only cut an unused Midi Processor."},
    {107, "Link not permitted!", "You can't link to a Zone that is already linked. Make only direct links."},
    {108, "Wrong Sample Format!", "One or more of the found samples were not 44.1 kHz, 16 bits. Those are not added to the library."},
    {110, "Not working yet in OSX!", "Coming real soon...."},
    {111, "Can't play Output Buffer!", "Copy the Output buffer data to the Sample Buffer to listen to it."},
};

// The last number of a row is the item that counts as yes, and it has to follow the buttons. In
// row 34 the first button is "Cancel" and the accepting item is 2, so Return hits item 1 and the
// answer is false; in row 12 the first button is "Create" and the accepting item is 1, so Return
// answers true. Swapping two labels without changing the number would reverse the answer. Row 53
// lends only its title and text: QuestionByCode shows it with the three save buttons and makes its
// own comparison, so its labels and accepting item have no effect.
constexpr QuestionEntry kQuestions[] = {
    {12, "This Preset is still empty.", "Do you want to create a new Preset?", "Create", "Cancel", 1},
    {34, "This Table is in use by one or more Zones", "Are you sure you want to remove it from the Table Library? It can't be undone!", "Cancel", "Remove", 2},
    {35, "This Table is in use by one or more Controllers", "Are you sure you want to remove it from the Table Library? It can't be undone!", "Cancel", "Remove", 2},
    {36, "This Table is in use by one or more Midi Processors", "Are you sure you want to remove it from the Table Library? It can't be undone!", "Cancel", "Remove", 2},
    {37, "This Zone has been assigned to some keys.", "Are you sure you want to remove it from the Zone Library? It can't be undone!", "Cancel", "Remove", 2},
    {38, "This Pattern is in use by one or more Zones", "Are you sure you want to remove it from the Pattern Library? It can't be undone!", "Cancel", "Remove", 2},
    {43, "Store Preset", "Do you want to store the changes made in the current Preset?", "Yes", "Cancel", 1},
    {44, "Clear Preset", "Are you sure you want to clear the current Preset?", "Cancel", "Yes", 2},
    {45, "Delete Preset", "Are you sure you want to delete the selected Preset? It can't be undone!", "Cancel", "Yes", 2},
    {46, "Clear Sample Selection", "Are you sure you want to CLEAR the selected samples in the Sample Buffer? It can't be undone!", "Cancel", "Yes", 2},
    {47, "Move sample selection", "Are you sure you want to MOVE the selected samples to a new location in the Sample Buffer? It can't be undone!", "Cancel", "Yes", 2},
    {48, "Copy sample selection", "Are you sure you want to COPY the selected samples to a new location in the Sample Buffer? It can't be undone!", "Cancel", "Yes", 2},
    {49, "This Envelope is in use by one or more Zones", "Are you sure you want to remove it from the Envelope Library? It can't be undone!", "Cancel", "Remove", 2},
    {50, "Pasting will result in losing sample data at the end of the Sample Buffer. ", "Are you sure you want to do this? It can't be undone!", "Cancel", "Yes", 2},
    {52, "Save Sample Buffer", "Do you want to save the current Sample Buffer as a Sound sample file?", "Cancel", "Yes", 2},
    {53, "Save Vorn Setup", "Do you want to save the current Setup?", "Save", "Cancel", 1},
    {61, "Move File", "The selected file will be moved to a folder named 'Moved Samples'. Are you sure you want to do this?", "Cancel", "Yes", 2},
    {63, "Chromatic Scale", "Are you sure that you want to change the keyboard scaling for this Voice Layer into chromatic scaling?", "Cancel", "Yes", 2},
    {64, "Quartertone Scale", "Are you sure that you want to change the keyboard scaling for this Voice Layer into quartertone scaling?", "Cancel", "Yes", 2},
    {65, "Unison Scale", "Are you sure that you want to change the keyboard scaling for this Voice Layer into unison scaling?", "Cancel", "Yes", 2},
    {72, "Remove sample file from Library.", "Are you sure you want to remove the selected sample(s) from the Sample Library? It can't be undone!", "Cancel", "Yes", 2},
    {73, "Put sample file in Finder's Trash.", "Are you sure you want to move the selected sample(s) from the Sample Library into the Finder's trash? It can't be undone!", "Cancel", "Yes", 2},
    {76, "Clear whole Sample Buffer", "Are you sure you want to clear the whole Sample Buffer? It can't be undone!", "Cancel", "Yes", 2},
    {79, "Delete unused Library items.", "Are you sure you want to delete all the Library items that are unused? It can't be undone!", "Cancel", "Yes", 2},
    {90, "Store Snap Set", "Do you want to store the current Snapshot assignment?", "Yes", "Cancel", 1},
    {95, "Old Vorn Setup", "Do you want to convert this Setup to work with Vorn 2.5?", "Yes", "Cancel", 1},
    {102, "Sample Buffer too small", "Pasting will result in sample data loss at the end of the buffer. Do you want to continue?", "Yes", "Cancel", 1},
    {106, "Sound Manager Setup", "This Setup was created using the Sound Manager. Do you want to switch back to Sound Manger?", "Yes", "No", 1},
    {109, "Delete Current Environment", "Are you sure you want to delete the Current Environment?", "Yes", "Cancel", 1},
};

// Holds negative codes only, since FileErrorText answers 0 and above before it looks here; a row
// with a positive code would never be reached. The codes have gaps: -50, -39 and -37, for example,
// have no row and give "Unknown Error!". The order does not matter to the search, but a second row
// for the same code would never be found.
constexpr FileErrorEntry kFileErrors[] = {
    {-124, "Server volume has been disconnected!"},
    {-123, "*Wrong volume type error!"},
    {-122, "Move into offspring error!"},
    {-121, "No free WDCB available!"},
    {-120, "Directory not found!"},
    {-61, "Write permission error!"},
    {-60, "Bad master directory block!"},
    {-59, "File system internal error!"},
    {-58, "Volume in question belongs to an external File System"},
    {-57, "This is not a Mac disk!"},
    {-56, "No such drive!"},
    {-55, "Drive volume already on-line!"},
    {-54, "File permissions error."},
    {-53, "Volume is not online (Ejected?)."},
    {-52, "File position error!"},
    {-51, "File reference number error!"},
    {-49, "File already open with with write permission!"},
    {-48, "Duplicate file name error!"},
    {-47, "File is busy!"},
    {-46, "Volume is locked!"},
    {-45, "File is Locked!"},
    {-44, "Disk is write protected!"},
    {-43, "File not found!"},
    {-42, "Too many files are open!"},
    {-41, "Memory full (open) or file won't fit (load)!"},
    {-40, "Tried to position to before start of file (r/w)!"},
    {-38, "File is not open!"},
    {-36, "I/O Error"},
    {-35, "No such Volume!"},
    {-34, "Disk Full!"},
    {-33, "Directory Full!"},
};

// The position in this array is the library kind, so the order is fixed: kind 1 asks about Zones,
// 3 about Patterns, 8 about the last entry. Inserting or removing an entry in the middle would
// shift every later kind to the wrong question. A kind without a question keeps its place with a
// null, as 0 and 6 do, and LoadLibraryQuestionByKind then answers false without showing an alert.
constexpr const char* kLoadLibraryTexts[] = {
    nullptr,
    "Do you want to append to or replace the current Zone Library?",
    "Do you want to append to or replace the current Envelope Library?",
    "Do you want to append to or replace the current Pattern Library?",
    "Do you want to append to or replace the current Table Library?",
    "Do you want to append to or replace the current Controller Library?",
    nullptr,  // the Sample Library is never asked about
    "Do you want to append to or replace the current Midi Processor Library?",
    "Do you want to append to or replace the current Midi Sanpshot Library?",
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. Callers have to test for null before reading the title or text, as NoteAlertByCode does.
const NoteAlertEntry* FindNoteAlert(int code) {
  // The loop variable must stay a reference, because its address is returned. With a copy, the
  // caller would get a pointer to a local that is gone once the function returns.
  for (const NoteAlertEntry& e : kNoteAlerts)
    if (e.code == code) return &e;
  // Reached for a number that is only a question, too: 12 is found by FindQuestion but not here.
  return nullptr;
}

// Works like FindNoteAlert on the other table, with the same lifetime and the same need for a null
// test. The row carries the accepting item along with the texts, so QuestionByCode can compare the
// item hit without knowing which button means yes.
const QuestionEntry* FindQuestion(int code) {
  // A reference here as well, since the address of the row itself is handed out.
  for (const QuestionEntry& e : kQuestions)
    if (e.code == code) return &e;
  // QuestionByCode turns this null into false, so an unknown question counts as refused and no
  // alert appears.
  return nullptr;
}

// Null covers two cases the caller need not tell apart: a kind outside the array, and a kind
// inside it whose entry is null.
const char* LoadLibraryQuestionText(int kind) {
  // Counted from the array, nine entries at present, so a text added at the end widens the
  // accepted range by itself.
  constexpr int kKinds = static_cast<int>(sizeof kLoadLibraryTexts / sizeof kLoadLibraryTexts[0]);
  // Both bounds are tested before the array is read. Kind -1 and kind 9 give null without touching
  // it, kind 8 reads the last entry, and kind 6 passes the test but yields the null stored there.
  return kind >= 0 && kind < kKinds ? kLoadLibraryTexts[kind] : nullptr;
}

// Unlike the other lookups this one returns a text for every input and never null, so
// FileErrorByCode passes the result straight to the alert.
const char* FileErrorText(int osErr) {
  // Tested first, so 0 is reported as several errors, not as success; a caller must not come here
  // when nothing failed.
  if (osErr >= 0) return "Multiple File Errors!";
  // For example, -43 runs down to its row and returns "File not found!".
  for (const FileErrorEntry& e : kFileErrors)
    if (e.code == osErr) return e.text;
  // Reached only by negative codes without a row, such as -39 or -200.
  return "Unknown Error!";
}
