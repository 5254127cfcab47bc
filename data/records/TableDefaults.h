// Tables with their values blocks: allocation, release, and the values of a new Table.
// Every values block holds kTableValueCount floats whatever the Table's length.
#pragma once

#include "data/records/TableRecord.h"

// A zeroed Table with a zeroed 512-value block, or null (after the memory alert) when either
// allocation fails; nothing is kept half-made. Main thread.
TableRecord* AllocateTable();

// Frees a Table made by AllocateTable together with its values block. Main thread, never while
// the audio thread can read the Table.
void FreeTable(TableRecord* table);

// Makes `table` a new Table named "Table <number>": length 512 and random values 0..127
// (Random() & 0x7F). Its values block must exist. Main thread.
void InitNewTable(TableRecord& table, int number);

// Makes Table 1 "Randoms" (512 values Random() & 0x7F) the only Table, with its name in the
// three Table menus; when memory runs out (the user has been told once) Table 1 is the built-in
// Default Table instead. The Table library must be empty. Main thread, engine stopped.
void CreateRandomsTable();
