// The Envelope editor's panes, picture and window size, and the record it shows.
#pragma once

#include <cstdint>

#include "app/windows/WindowRegistry.h"
#include "data/records/EnvelopeRecord.h"

constexpr WindowNumber kEnvelopeEditor = kEnvelopeEditorWindow;

constexpr int16_t kEnvelopeNumberPane = 1;
constexpr int16_t kEnvelopeNamePane = 2;
constexpr int16_t kAttackPane = 3;
constexpr int16_t kDecayPane = 4;
constexpr int16_t kSustainPane = 5;
constexpr int16_t kReleasePane = 6;

constexpr int16_t kEnvelopeEditorPicture = 146;
constexpr int16_t kEnvelopeEditorWidth = 300;
constexpr int16_t kEnvelopeEditorHeight = 80;

// Main thread: gEnvelopes[gEditedEnvelope], or null when the index lies outside the library.
EnvelopeRecord* EditedEnvelopeRecord();
