#pragma once
// The trace log ("EC_Game.txt", "EC_Editor.txt"; switched off in normal runs)
// and the report log ("Report_Game.txt", "Report_Editor.txt"). Every write
// opens, appends one line and closes, so the file is complete even when the
// program ends abruptly; a report line is on the disk before the writer
// returns, so that a power cut leaves every line written so far, and nothing
// else. Writers may be called from any thread.
#include <string>

// Trace log.
void SetLogFile(int enable, const char* path);
int IsLogEnabled();
int WriteLog(const char* text);
int WriteLogText(const char* text);
int WriteLogF(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Report log. InitReport starts the report anew, but the last run's report
// stays the file's bytes until this run's first line (or block) replaces them
// whole: a report emptied at the start would be empty after a power cut that
// came before its first line reached the disk. 0 when the report cannot be
// opened to be written (a missing one is made, empty).
int InitReport(const char* path);
const char* GetReportPath();
int WriteReport(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Appends a block of ready lines (each ending in "\n") unchanged, in one
// piece: the machine description is written through it.
int AppendReportText(const std::string& text);
int WriteReportAndLog(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
int WriteReportLogAndBox(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// A block whose gathering takes long (the machine description measures the
// processor clock for a second) is given its place at the report's current
// end and filled in later from another thread, so that the program goes on
// starting meanwhile; later lines are written as they come, after the place.
void HoldReportPlace();
void FillReportPlace(const std::string& text);
// Returns once no place is open (tests read the report after it).
void WaitForReportPlace();

// Formatted log and error-box texts are cut to this many bytes.
constexpr int kLogTextMax = 1023;
