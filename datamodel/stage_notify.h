#pragma once
// Message boxes used by the stage, palette and world map code: the program's
// error box and the one that appears only while the trace log is on.
namespace stage_notify {
int ErrorBoxF(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
int DebugErrorBoxF(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
}  // namespace stage_notify
