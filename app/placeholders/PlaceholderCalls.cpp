// The placeholders' call record.
#include "app/placeholders/PlaceholderCalls.h"

#include <utility>

// Names are kept in call order, repeats included, until a clear empties the list.
std::vector<std::string> gPlaceholderCalls;

void RecordPlaceholderCall(std::string name) { gPlaceholderCalls.push_back(std::move(name)); }

void ClearPlaceholderCalls() { gPlaceholderCalls.clear(); }
