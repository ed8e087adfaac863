#pragma once
// The one-line text of a command in every command list of the editor: the
// flows of the character action page and the effects of an item.
//
// A line reads: time head, " ◆", kind name, " ◆", details ("12 ◆ ウエイト ◆").
// The head is prefixed "P-" for a command that runs in parallel with the next.
// Summaries read the command and what it points to in the project's globals:
// Database, CommonPalette, Stage (stage palette and stage variable names),
// CommonVarNames, and the tables the editor fills at start-up: ArrangeParamTable
// (BuildArrangeParamTable) and SystemFlagDescs (FillSystemFlagDescs). A
// reference outside its table shows an empty name, never a bounds error.
#include <cstdint>

#include "datamodel/command.h"
#include "foundation/str.h"

// Appends the command's line to `out` (a list passes an empty string per row).
typedef void (*CommandSummaryFn)(cString& out, const cEdCommand& command);

// By flow command kind; entry 0 is null.
extern const CommandSummaryFn CommandSummaryTable[kCommandKindCount];
// By item-effect kind; entry 0 is null, entry 1 "フローの変更", entry k >= 2
// the summary of flow kind k + 15.
extern const CommandSummaryFn ItemCommandSummaryTable[kItemCommandKindCount];

// The line of any command: the table of its variant, by its kind. Appends
// nothing for kind 0 or a kind outside the table.
void CommandSummary(cString& out, const cEdCommand& command);

// Pieces of a line, in the order a line is built.
// "P-%d" or "%d" of a time value the kind chooses.
void AppendSummaryTime(cString& line, const cEdCommand& command, int time);
// "P-%s" or "%s".
void AppendSummaryText(cString& line, const cEdCommand& command, const char* text);
// "P-%d(%d)" or "%d(%d)" of 0 and a total time (1/10 s).
void AppendSummaryTimeTotal(cString& line, const cEdCommand& command, int64_t total);
// " ◆ %s" of the kind's name in the table of the command's variant.
void AppendSummaryKindName(cString& line, const cEdCommand& command);
// " ◆".
void AppendSummaryMark(cString& line);

// Estimated running times (1/10 s) of movements whose time is not stored, at
// 60 frames a second. Distance in half blocks of 16 dots (unit 0, "(hbl)で指定")
// or in dots (unit 1); a speed of 10 moves one dot a frame. 0 when the speed
// is 0.
double EstimateMoveTime(int speed, int distance, int unit);
// Angles in degrees, speed as the circle movement stores it. 0 when the speed is 0.
double EstimateCircleTime(int endAngle, int startAngle, int speed);
