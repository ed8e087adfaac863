#pragma once
// Player files are replaced only by a complete new copy: the record is written
// to "<path>.tmp" and that file takes the old one's place only when the write
// succeeded, so a full disk or a crash never leaves a cut-off file behind.
class cSerialRecord;

// 1 when the file now holds the record; 0 with the old file untouched.
int SaveRecordReplacing(cSerialRecord& record, const char* path);
