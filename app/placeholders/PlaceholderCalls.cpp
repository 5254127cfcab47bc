// The placeholders' call record.
#include "app/placeholders/PlaceholderCalls.h"

std::vector<std::string> gPlaceholderCalls;

void RecordPlaceholderCall(const char* name) { gPlaceholderCalls.emplace_back(name); }

void ClearPlaceholderCalls() { gPlaceholderCalls.clear(); }
