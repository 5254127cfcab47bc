// The Envelope editor's pane handlers: the number, the name and the four settings. Each acts on
// gEditedEnvelope; a setting's edit writes it with the derived steps in one hold of gEngineLock.
// Main thread.
#pragma once

void SelectEnvelopeByNumber();
void EditEnvelopeName();
void EditEnvelopeAttack();
void EditEnvelopeDecay();
void EditEnvelopeSustain();
void EditEnvelopeRelease();
