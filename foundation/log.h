#pragma once
// The trace log ("EC_Game.txt", "EC_Editor.txt"; switched off in normal runs)
// and the report log ("Report_Game.txt", "Report_Editor.txt"). Every write
// opens, appends one line and closes, so the file is complete even when the
// program ends abruptly. Writers may be called from any thread.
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

// Report log.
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

// Formatted log and error-box texts are cut to this many bytes.
constexpr int kLogTextMax = 1023;
