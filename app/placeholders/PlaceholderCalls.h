// The record of calls into placeholders: each placeholder notes its name here, so that tests
// see which neighbour start-up, the loop and the periodic task reached, and in what order.
#pragma once

#include <string>
#include <vector>

// Main thread: the names of the placeholder calls since the last ClearPlaceholderCalls.
extern std::vector<std::string> gPlaceholderCalls;
void RecordPlaceholderCall(std::string name);
void ClearPlaceholderCalls();
